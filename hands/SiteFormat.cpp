/*
 * Keeps one table of sites and answers from it which site a header line belongs to, what a site is
 * called and which formats can be read. ByHeader goes through the table from the top and stops at
 * the first match, so the order of entries decides between sites whose headers overlap. An entry
 * knows its header through its reader, through the table line that follows, or through its
 * prefixes; one with none of these, such as PHH, is never found by a header. The table is built on
 * first use and not changed afterwards, so the references and pointers given out stay valid while
 * the program runs.
 */
#include "hands/SiteFormat.h"

#include "hands/Pacific888Reader.h"
#include "hands/PartyPokerReader.h"
#include "hands/BossMediaReader.h"
#include "hands/EntractionReader.h"
#include "hands/MergeReader.h"
#include "hands/OnGameReader.h"
#include "hands/IPokerReader.h"
#include "hands/MicroGamingReader.h"
#include "hands/WinamaxReader.h"
#include "hands/WpnReader.h"
#include "hands/IgnitionReader.h"

#include <algorithm>

namespace potflow {

const std::vector<CSiteFormat>& CSiteFormat::All()
{
    using Game = CHand::Game;
    // The values are matched to the members of CSiteFormat by position, so a member added in the
    // middle of the struct shifts what follows it in these entries.
    static const std::vector<CSiteFormat> kSites = {
        {Site::PokerStars, "PokerStars", "text", Layout::Stars,
         {{"PokerStars ", nullptr}, {"Раздача PokerStars ", &CSiteLanguage::PokerStarsRussian()}},
         {},
         nullptr,
         ""},
        {Site::GGPoker, "GGPoker", "text", Layout::Stars,
         {{"Poker Hand #", nullptr}, {"GGPoker Hand #", nullptr}},
         {{"PLO-6", Game::SixCardOmaha, true},
          {"PLO-5", Game::FiveCardOmaha, true},
          {"PLO", Game::Omaha, true},
          {"ShortDeck", Game::ShortDeckHoldem, false}},
         &CSiteLanguage::GGPokerWords(),
         ""},
        {Site::FullTilt, "Full Tilt", "text", Layout::Tilt,
         {{"Full Tilt Poker ", nullptr}},
         {},
         nullptr,
         "The button is in seat #"},
        {Site::Phh, "PHH", "PHH", Layout::None, {}, {}, nullptr, ""},
        // 888poker's skins write their own names in the header; its reader knows any of them.
        {Site::Pacific888, "888poker", "text", Layout::Own,
         {{"***** 888poker Hand History for Game ", nullptr}, {"***** Cassava Hand History for Game ", nullptr},
          {"***** LuckyAcePoker.com Hand History for Game ", nullptr}},
         {{"Holdem", Game::Holdem, false}, {"Hold'em", Game::Holdem, false}, {"Omaha", Game::Omaha, true}},
         nullptr, "", false, &CPacific888Reader::Instance()},
        {Site::PartyPoker, "partypoker", "text", Layout::Own,
         {{"***** Hand History for Game ", nullptr}},
         {{"Texas Hold'em", Game::Holdem, false}, {"Hold'em", Game::Holdem, false},
          {"5 Card Omaha", Game::FiveCardOmaha, true}, {"Omaha", Game::Omaha, true}},
         nullptr, "", false, &CPartyPokerReader::Instance()},
        {Site::IPoker, "iPoker", "XML", Layout::Own, {}, {}, nullptr, "", false, &CIPokerReader::Instance()},
        {Site::MicroGaming, "MicroGaming", "XML", Layout::Own, {}, {}, nullptr, "", false, &CMicroGamingReader::Instance()},
        {Site::Winamax, "Winamax", "text", Layout::Own, {}, {}, nullptr, "", false, &CWinamaxReader::Instance()},
        {Site::Wpn, "WPN", "text", Layout::Own, {}, {}, nullptr, "", false, &CWpnReader::Instance()},
        {Site::Ignition, "Ignition/Bovada", "text", Layout::Own, {}, {}, nullptr, "", false, &CIgnitionReader::Instance()},
        {Site::OnGame, "OnGame", "text", Layout::Own, {}, {}, nullptr, "", false, &COnGameReader::Instance()},
        {Site::Entraction, "Entraction", "text", Layout::Own, {}, {}, nullptr, "", false, &CEntractionReader::Instance()},
        {Site::BossMedia, "Boss Media", "XML", Layout::Own, {}, {}, nullptr, "", false, &CBossMediaReader::Instance()},
        {Site::Merge, "Merge", "XML", Layout::Own, {}, {}, nullptr, "", false, &CMergeReader::Instance()},
        // Last, so that every site with a name of its own is found first.
        {Site::StarsLayout, "", "text", Layout::Stars, {}, {}, nullptr, "", true},
    };
    return kSites;
}

const CSiteFormat& CSiteFormat::Of(Site site)
{
    // Kept out of the table, so that neither ReadableList nor ByHeader meets it; a site without an
    // entry still gets a usable reference.
    static const CSiteFormat kUnknown{Site::Unknown, "unknown", "", Layout::None, {}, {}, nullptr, ""};
    for (const CSiteFormat& f : All())
        if (f.site == site) return f;
    return kUnknown;
}

const char* CSiteFormat::NameOf(Site site) { return Of(site).name; }

const char* CSiteFormat::ShownName(Site site)
{
    // Site::StarsLayout needs no test here, as its name in the table is already empty. PHH has a
    // name there because ReadableList needs it.
    return site == Site::Phh || site == Site::Unknown ? "" : Of(site).name;
}

std::string CSiteFormat::ReadableList()
{
    // "A, B or C text, D or E XML, or PHH": the sites of each kind, the kinds in the order the
    // table first names them, a format of its own last.
    std::vector<std::pair<std::string, std::vector<std::string>>> kinds;
    for (const CSiteFormat& f : All()) {
        if (!*f.name) continue;
        auto k = std::find_if(kinds.begin(), kinds.end(), [&](const auto& e) { return e.first == f.kind; });
        // The insertion may move the vector's storage, so k is taken anew from its result.
        if (k == kinds.end()) k = kinds.insert(kinds.end(), {f.kind, {}});
        // PHH has the same text as name and kind, so its kind stays without sites; that empty list
        // is what sends it to the end and prints it as the bare kind.
        if (f.name != k->first) k->second.push_back(f.name);
    }
    // A kind that is a format of its own (PHH) after the sites.
    std::stable_partition(kinds.begin(), kinds.end(), [](const auto& e) { return !e.second.empty(); });
    std::string out;
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        const auto& [kind, names] = kinds[n];
        std::string group;
        // Three names give "A, B or C", two give "A or B"; a single name gets no separator,
        // because k == 0 is tested first.
        for (std::size_t k = 0; k < names.size(); ++k)
            group += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
        group += group.empty() ? kind : " " + kind;
        out += (n == 0 ? "" : ", or ") + group;
    }
    return out;
}

// `language` is written only when a site is found; on a nullptr result the caller's value is left
// as it was.
const CSiteFormat* CSiteFormat::ByHeader(std::string_view line, const CSiteLanguage** language, std::string_view next)
{
    for (const CSiteFormat& f : All()) {
        // A reader decides alone: the prefixes in its entry are not consulted here.
        if (f.reader) {
            if (!f.reader->IsHeader(line, next)) continue;
            if (language) *language = nullptr;
            return &f;
        }
        if (f.anyClient) {
            // "Name Hand #1: ..." or "Name Game #1: ...", the name short and without "#" or ":",
            // followed by "Table '...'".
            std::size_t at = line.find(" Hand #");
            if (at == std::string_view::npos) at = line.find(" Game #");
            if (at == std::string_view::npos || at == 0 || at > 64) continue;
            if (line.substr(0, at).find_first_of("#:") != std::string_view::npos) continue;
            // The id runs up to the colon: "#1234: ", never "#1234 - Tournament ...".
            const std::size_t id = line.find('#', at) + 1;
            // In "Site Hand #1234: ..." the name ends at 4, the id starts at 11 and the colon
            // stands at 15. In "#1234 - Tournament" the blank comes first, so the line is refused.
            const std::size_t end = line.find_first_of(" :", id);
            if (end == std::string_view::npos || end == id || line[end] != ':' || next.substr(0, 7) != "Table '") continue;
            if (language) *language = nullptr;
            return &f;
        }
        for (const CHeader& h : f.headers) {
            const std::string_view prefix = h.prefix;
            // substr stops at the end of a short line, which then simply differs from the prefix.
            if (line.substr(0, prefix.size()) != prefix) continue;
            // The hand's number and the colon after it; a Russian header numbers it with "№".
            const std::size_t mark = line.find(h.language ? "\xe2\x84\x96" : "#");
            // The prefix alone is not enough: a line that merely begins with "PokerStars " and has
            // no number mark with a colon after it is no header.
            if (mark == std::string_view::npos || line.find(':', mark) == std::string_view::npos) continue;
            if (language) *language = h.language;
            return &f;
        }
    }
    return nullptr;
}

} // namespace potflow
