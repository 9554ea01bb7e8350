#include "hands/HandReader.h"

#include "hands/HandLegality.h"
#include "hands/HandReadError.h"
#include "hands/HandText.h"
#include "hands/PhhReader.h"
#include "hands/TextHandReader.h"

namespace potflow {

namespace {

struct CTextHandRange {
    std::size_t begin = 0, end = 0;
    CTextHandReader::Dialect dialect = CTextHandReader::Dialect::PokerStars;
};

HandFormat FormatOf(CTextHandReader::Dialect d)
{
    switch (d) {
    case CTextHandReader::Dialect::PokerStars: return HandFormat::PokerStars;
    case CTextHandReader::Dialect::GGPoker: return HandFormat::GGPoker;
    case CTextHandReader::Dialect::FullTilt: return HandFormat::FullTilt;
    }
    return HandFormat::Unknown;
}

// Each text hand runs from its header line to the next header (or the end), so that a hand cut
// short, or one not followed by a blank line, does not swallow the next.
std::vector<CTextHandRange> SplitHands(const std::vector<CHandText::CLine>& lines, std::size_t& firstHeader)
{
    std::vector<CTextHandRange> hands;
    firstHeader = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CTextHandReader::Dialect dialect;
        if (!CTextHandReader::IsHeader(lines[i].text, dialect)) continue;
        if (!hands.empty()) hands.back().end = i;
        else firstHeader = i;
        hands.push_back({i, lines.size(), dialect});
    }
    return hands;
}

std::string HandIdOf(const std::string& header)
{
    const std::size_t hash = header.find('#');
    const std::size_t colon = header.find(':', hash);
    if (hash == std::string::npos || colon == std::string::npos) return "";
    return header.substr(hash + 1, colon - hash - 1);
}

bool NothingBefore(const std::vector<CHandText::CLine>& lines, std::size_t firstHeader)
{
    for (std::size_t i = 0; i < firstHeader && i < lines.size(); ++i)
        if (!lines[i].text.empty()) return false;
    return true;
}

const char* const kInternalFault = "the hand cannot be read (internal fault: ";
const char* const kNotAHistory = "this is not a hand history Potflow can read (PokerStars, GGPoker, Full Tilt or PHH)";

} // namespace

bool CHandReadResult::HasErrors() const
{
    for (const CHandMessage& m : messages)
        if (m.severity == CHandMessage::Severity::Error) return true;
    return false;
}

namespace {

// The format of decoded text: the first line that is not blank tells a text history, TOML keys a
// PHH one; failing both, a header further down (a text file may start with something else).
HandFormat DetectIn(const std::string& text)
{
    const auto head = CHandText::SplitLines(text.substr(0, std::min<std::size_t>(text.size(), 4096)));
    for (const auto& line : head) {
        if (line.text.empty()) continue;
        CTextHandReader::Dialect dialect;
        if (CTextHandReader::IsHeader(line.text, dialect)) return FormatOf(dialect);
        break;
    }
    if (CPhhReader::Looks(text)) return HandFormat::Phh;
    for (const auto& line : CHandText::SplitLines(text)) {
        CTextHandReader::Dialect dialect;
        if (CTextHandReader::IsHeader(line.text, dialect)) return FormatOf(dialect);
    }
    return HandFormat::Unknown;
}

// Notes the format in a reading's or listing's result. A PHH file is handed whole to its reader,
// a file of no known format gets its one error; true when the text is a site's, to be split into
// hands.
template <class Result, class ReadPhh>
bool IsSiteText(Result& result, HandFormat format, const std::string& fileName, ReadPhh readPhh)
{
    result.format = format;
    if (format == HandFormat::Phh) {
        result.hands = readPhh();
        return false;
    }
    if (format == HandFormat::Unknown) {
        result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "", 0, kNotAHistory));
        return false;
    }
    return true;
}

} // namespace

HandFormat CHandReader::DetectFormat(std::string_view bytes)
{
    return DetectIn(CHandText::Decode(bytes));
}

const char* CHandReader::FormatName(HandFormat format)
{
    switch (format) {
    case HandFormat::PokerStars: return "PokerStars";
    case HandFormat::GGPoker: return "GGPoker";
    case HandFormat::FullTilt: return "Full Tilt";
    case HandFormat::Phh: return "PHH";
    case HandFormat::Unknown: break;
    }
    return "unknown";
}

CHandReadResult CHandReader::Read(std::string_view bytes, const std::string& fileName)
{
    CHandReadResult result;
    const std::string text = CHandText::Decode(bytes);
    if (!IsSiteText(result, DetectIn(text), fileName, [&] { return CPhhReader::Read(text, fileName, result.messages); }))
        return result;
    const auto lines = CHandText::SplitLines(text);
    std::size_t firstHeader = 0;
    const auto ranges = SplitHands(lines, firstHeader);
    if (!NothingBefore(lines, firstHeader))
        result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, 0, "", lines[0].number,
                                          "lines before the first hand are not part of any hand and are passed over"));
    int number = 0;
    for (const CTextHandRange& range : ranges) {
        ++number;
        std::vector<std::pair<int, std::string>> warnings;
        const std::string id = HandIdOf(lines[range.begin].text);
        try {
            CHand hand = CTextHandReader::Read(lines, range.begin, range.end, range.dialect, warnings);
            if (const CHandLegality::CFault fault = CHandLegality::Check(hand)) {
                if (fault.refused) throw CHandReadError(fault.line, "the hand cannot have been played: " + fault.text);
                warnings.emplace_back(fault.line, fault.text);
            }
            for (const auto& [line, w] : warnings)
                result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, id, line, w));
            result.hands.push_back(std::move(hand));
        } catch (const CHandReadError& e) {
            for (const auto& [line, w] : warnings)
                result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, id, line, w));
            result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, e.Line(), e.what()));
        } catch (const std::exception& e) {
            // A fault of the reader itself: the hand is lost, never the file or the program.
            result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, lines[range.begin].number,
                                              std::string(kInternalFault) + e.what() + ")"));
        }
    }
    return result;
}

CHandListResult CHandReader::List(std::string_view bytes, const std::string& fileName)
{
    CHandListResult result;
    const std::string text = CHandText::Decode(bytes);
    if (!IsSiteText(result, DetectIn(text), fileName, [&] { return CPhhReader::List(text, fileName, result.messages); }))
        return result;
    const auto lines = CHandText::SplitLines(text);
    std::size_t firstHeader = 0;
    int number = 0;
    for (const CTextHandRange& range : SplitHands(lines, firstHeader)) {
        CHandListing listing;
        try {
            listing = CTextHandReader::List(lines, range.begin, range.end, range.dialect);
        } catch (const std::exception& e) {
            listing.refused = std::string(kInternalFault) + e.what() + ")";
        }
        listing.number = ++number;
        result.hands.push_back(std::move(listing));
    }
    return result;
}

} // namespace potflow
