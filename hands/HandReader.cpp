#include "hands/HandReader.h"

#include "hands/HandLegality.h"
#include "hands/HandReadError.h"
#include "hands/HandText.h"
#include "hands/PhhReader.h"
#include "hands/SiteFormat.h"
#include "hands/TextHandReader.h"

#include <algorithm>
#include <map>

namespace potflow {

namespace {

// Whether the lines before the first hand are blank, or the frame of the first hand's format.
bool NothingBefore(const std::vector<CHandText::CLine>& lines, std::size_t firstHeader, const CSiteReader* reader)
{
    for (std::size_t i = 0; i < firstHeader && i < lines.size(); ++i)
        if (!lines[i].text.empty() && !(reader && reader->IsFrame(lines[i].text))) return false;
    return true;
}

CSiteReader::CRange OwnRange(const CTextHandReader::CRange& range) { return {range.begin, range.end, range.site}; }

// The lines of the text, a line that holds a hand's start after other text cut there (each site
// that writes whole documents on one line says where).
std::vector<CHandText::CLine> LinesOf(const std::string& text)
{
    std::vector<CHandText::CLine> lines = CHandText::SplitLines(text);
    std::vector<const CSiteReader*> cutters;
    for (const CSiteFormat& f : CSiteFormat::All())
        if (f.reader) cutters.push_back(f.reader);
    std::vector<CHandText::CLine> out;
    out.reserve(lines.size());
    for (CHandText::CLine& line : lines) {
        std::vector<std::size_t> cuts;
        // Only markup holds a document's elements: a line of text is passed on as it is.
        if (line.text.find('<') != std::string::npos) {
            for (const CSiteReader* r : cutters) {
                const auto at = r->CutPoints(line.text);
                cuts.insert(cuts.end(), at.begin(), at.end());
            }
        }
        if (cuts.empty()) {
            out.push_back(std::move(line));
            continue;
        }
        std::sort(cuts.begin(), cuts.end());
        std::size_t start = 0;
        for (std::size_t cut : cuts) {
            if (cut <= start || cut >= line.text.size()) continue;
            std::string piece = line.text.substr(start, cut - start);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.pop_back();
            out.push_back({std::move(piece), line.number});
            start = cut;
        }
        out.push_back({line.text.substr(start), line.number});
    }
    return out;
}

const char* const kInternalFault = "the hand cannot be read (internal fault: ";

// The format of decoded text: the first line that is not blank tells a text history, TOML keys a
// PHH one; failing both, a header further down (a text file may start with something else).
HandFormat DetectIn(const std::string& text)
{
    auto siteAt = [](const std::vector<CHandText::CLine>& lines, std::size_t i) {
        return CSiteFormat::ByHeader(lines[i].text, nullptr, i + 1 < lines.size() ? lines[i + 1].text : "");
    };
    const auto head = LinesOf(text.substr(0, std::min<std::size_t>(text.size(), 4096)));
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i].text.empty()) continue;
        if (const CSiteFormat* site = siteAt(head, i)) return site->site;
        break;
    }
    if (CPhhReader::Looks(text)) return HandFormat::Phh;
    const auto lines = LinesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const CSiteFormat* site = siteAt(lines, i)) return site->site;
    return HandFormat::Unknown;
}

// One reading of a file, behind both Read and List.
struct CReading {
    CHandReadResult result;
    // For each hand of the file in order: the index of its CHand in result.hands, or -1 when it
    // was refused (with the reason, and what its header says).
    struct CEntry {
        int hand = -1;
        std::string refused;
        CHand header;
        int firstLine = 0;
    };
    std::vector<CEntry> entries;
};

CReading ReadFile(std::string_view bytes, const std::string& fileName)
{
    CReading reading;
    CHandReadResult& result = reading.result;
    const std::string text = CHandText::Decode(bytes);
    result.format = DetectIn(text);
    if (result.format == HandFormat::Phh) {
        result.hands = CPhhReader::Read(text, fileName, result.messages);
        // Hands are numbered from 1 over those read and those refused alike.
        std::map<int, std::string> refused;
        for (const CHandMessage& m : result.messages)
            if (m.severity == CHandMessage::Severity::Error && m.hand > 0) refused.emplace(m.hand, m.text);
        const int total = static_cast<int>(result.hands.size() + refused.size());
        int next = 0;
        for (int number = 1; number <= total; ++number) {
            CReading::CEntry e;
            if (const auto r = refused.find(number); r != refused.end()) e.refused = r->second;
            else e.hand = next++;
            reading.entries.push_back(std::move(e));
        }
        return reading;
    }
    if (result.format == HandFormat::Unknown) {
        result.messages.push_back(
            CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "", 0, CHandReader::NotAHandHistory()));
        return reading;
    }
    const auto lines = LinesOf(text);
    const auto ranges = CTextHandReader::Split(lines);
    if (!NothingBefore(lines, ranges.empty() ? lines.size() : ranges.front().begin,
                       ranges.empty() ? nullptr : ranges.front().site->reader))
        result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, 0, "", lines[0].number,
                                          "lines before the first hand are not part of any hand and are passed over"));
    int number = 0;
    for (const CTextHandReader::CRange& range : ranges) {
        ++number;
        std::vector<std::pair<int, std::string>> warnings;
        CReading::CEntry entry;
        entry.firstLine = lines[range.begin].number;
        auto refuse = [&](int line, const std::string& why) {
            entry.refused = why;
            entry.header = range.site->reader ? range.site->reader->ReadHeader(lines, OwnRange(range))
                                              : CTextHandReader::ReadHeader(lines, range);
            for (const auto& [at, w] : warnings)
                result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number,
                                                             entry.header.handId, at, w));
            result.messages.push_back(
                CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, entry.header.handId, line, why));
        };
        try {
            CHand hand = range.site->reader ? range.site->reader->Read(lines, OwnRange(range), warnings)
                                            : CTextHandReader::Read(lines, range, warnings);
            if (const CHandLegality::CFault fault = CHandLegality::Check(hand)) {
                if (fault.refused) throw CHandReadError(fault.line, "the hand cannot have been played: " + fault.text);
                warnings.emplace_back(fault.line, fault.text);
            }
            for (const auto& [line, w] : warnings)
                result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, hand.handId, line, w));
            entry.hand = static_cast<int>(result.hands.size());
            result.hands.push_back(std::move(hand));
        } catch (const CHandReadError& e) {
            refuse(e.Line(), e.what());
        } catch (const std::exception& e) {
            // A fault of the reader itself: the hand is lost, never the file or the program.
            refuse(lines[range.begin].number, std::string(kInternalFault) + e.what() + ")");
        }
        reading.entries.push_back(std::move(entry));
    }
    return reading;
}

} // namespace

bool CHandReadResult::HasErrors() const
{
    for (const CHandMessage& m : messages)
        if (m.severity == CHandMessage::Severity::Error) return true;
    return false;
}

HandFormat CHandReader::DetectFormat(std::string_view bytes)
{
    return DetectIn(CHandText::Decode(bytes));
}

const char* CHandReader::FormatName(HandFormat format) { return CSiteFormat::NameOf(format); }

std::string CHandReader::NotAHandHistory()
{
    return "this is not a hand history Potflow can read (" + CSiteFormat::ReadableList() + ")";
}

CHandReadResult CHandReader::Read(std::string_view bytes, const std::string& fileName)
{
    return ReadFile(bytes, fileName).result;
}

CHandListResult CHandReader::List(std::string_view bytes, const std::string& fileName)
{
    const CReading reading = ReadFile(bytes, fileName);
    CHandListResult result;
    result.format = reading.result.format;
    for (const CHandMessage& m : reading.result.messages)
        if (m.hand == 0) result.messages.push_back(m);
    int number = 0;
    for (const CReading::CEntry& e : reading.entries) {
        ++number;
        CHandListing listing;
        if (e.hand >= 0) {
            listing = CHandListing::Of(reading.result.hands[static_cast<std::size_t>(e.hand)], number);
        } else {
            listing = CHandListing::Of(e.header, number);
            listing.winners.clear();
            listing.totalPot = 0;
            listing.refused = e.refused;
        }
        listing.firstLine = e.firstLine;
        result.hands.push_back(std::move(listing));
    }
    return result;
}

} // namespace potflow
