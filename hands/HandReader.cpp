#include "hands/HandReader.h"

#include "hands/HandLegality.h"
#include "hands/HandReadError.h"
#include "hands/HandText.h"
#include "hands/HandWorkers.h"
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
std::vector<CHandText::CLine> LinesOf(std::string_view text, unsigned threads = 0)
{
    std::vector<CHandText::CLine> lines = CHandText::SplitLines(text, threads);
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
HandFormat DetectIn(std::string_view text)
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

// One hand of a text file read on its own, on whichever thread: put in its place afterwards.
struct CHandOutcome {
    CReading::CEntry entry;
    bool read = false;
    CHand hand;
    std::vector<CHandMessage> messages;
};

CHandOutcome ReadRange(const std::vector<CHandText::CLine>& lines, const CTextHandReader::CRange& range, int number,
                       const std::string& fileName)
{
    CHandOutcome outcome;
    std::vector<std::pair<int, std::string>> warnings;
    CReading::CEntry& entry = outcome.entry;
    entry.firstLine = lines[range.begin].number;
    auto refuse = [&](int line, const std::string& why) {
        entry.refused = why;
        entry.header = range.site->reader ? range.site->reader->ReadHeader(lines, OwnRange(range))
                                          : CTextHandReader::ReadHeader(lines, range);
        for (const auto& [at, w] : warnings)
            outcome.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number,
                                                          entry.header.handId, at, w));
        outcome.messages.push_back(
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
            outcome.messages.push_back(
                CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, hand.handId, line, w));
        outcome.hand = std::move(hand);
        outcome.read = true;
    } catch (const CHandReadError& e) {
        refuse(e.Line(), e.what());
    } catch (const std::exception& e) {
        // A fault of the reader itself: the hand is lost, never the file or the program.
        refuse(lines[range.begin].number, std::string(kInternalFault) + e.what() + ")");
    }
    return outcome;
}

// Hands a thread takes at a time, and the fewest hands that are worth a thread of their own.
constexpr std::size_t kHandsPerBlock = 16;
constexpr std::size_t kHandsPerThread = 64;

CReading ReadFile(std::string_view bytes, const std::string& fileName, unsigned threads)
{
    CReading reading;
    CHandReadResult& result = reading.result;
    std::string decoded;
    const std::string_view text = CHandText::DecodeView(bytes, decoded);
    result.format = DetectIn(text);
    if (result.format == HandFormat::Phh) {
        result.hands = CPhhReader::Read(text, fileName, result.messages, threads);
        // Hands are numbered from 1 over those read and those refused alike.
        std::map<int, std::string> refused;
        for (const CHandMessage& m : result.messages)
            if (m.severity == CHandMessage::Severity::Error && m.hand > 0) refused.emplace(m.hand, m.text);
        const int total = static_cast<int>(result.hands.size() + refused.size());
        int next = 0;
        reading.entries.reserve(static_cast<std::size_t>(total));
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
    auto lines = LinesOf(text, threads);
    const auto ranges = CTextHandReader::Split(lines, threads);
    if (!NothingBefore(lines, ranges.empty() ? lines.size() : ranges.front().begin,
                       ranges.empty() ? nullptr : ranges.front().site->reader))
        result.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, 0, "", lines[0].number,
                                          "lines before the first hand are not part of any hand and are passed over"));
    // Each hand is read on its own, on as many threads as pay; they are put back in file order.
    std::vector<CHandOutcome> outcomes(ranges.size());
    CHandWorkers::ForEach(CHandWorkers::Count(ranges.size(), kHandsPerThread, threads), ranges.size(), kHandsPerBlock,
                          [&](std::size_t begin, std::size_t end) {
                              for (std::size_t k = begin; k < end; ++k)
                                  outcomes[k] = ReadRange(lines, ranges[k], static_cast<int>(k) + 1, fileName);
                          });
    reading.entries.reserve(outcomes.size());
    result.hands.reserve(outcomes.size());
    for (CHandOutcome& outcome : outcomes) {
        for (CHandMessage& m : outcome.messages) result.messages.push_back(std::move(m));
        if (outcome.read) {
            outcome.entry.hand = static_cast<int>(result.hands.size());
            result.hands.push_back(std::move(outcome.hand));
        }
        reading.entries.push_back(std::move(outcome.entry));
    }
    // Millions of lines are given back on the threads too: one thread alone takes as long to free
    // them as all took to read them.
    CHandWorkers::ForEach(CHandWorkers::Count(lines.size(), 1 << 15, threads), lines.size(), 1 << 14,
                          [&](std::size_t begin, std::size_t end) {
                              for (std::size_t k = begin; k < end; ++k) std::string().swap(lines[k].text);
                          });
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
    std::string decoded;
    return DetectIn(CHandText::DecodeView(bytes, decoded));
}

const char* CHandReader::FormatName(HandFormat format) { return CSiteFormat::NameOf(format); }

std::string CHandReader::NotAHandHistory()
{
    return "this is not a hand history Potflow can read (" + CSiteFormat::ReadableList() + ")";
}

CHandReadResult CHandReader::Read(std::string_view bytes, const std::string& fileName, unsigned threads)
{
    return ReadFile(bytes, fileName, threads).result;
}

CHandListResult CHandReader::List(std::string_view bytes, const std::string& fileName, unsigned threads)
{
    CReading reading = ReadFile(bytes, fileName, threads);
    CHandListResult result;
    result.format = reading.result.format;
    for (const CHandMessage& m : reading.result.messages)
        if (m.hand == 0) result.messages.push_back(m);
    result.hands.resize(reading.entries.size());
    const std::size_t count = reading.entries.size();
    CHandWorkers::ForEach(CHandWorkers::Count(count, kHandsPerThread, threads), count, kHandsPerBlock,
                          [&](std::size_t begin, std::size_t end) {
                              for (std::size_t k = begin; k < end; ++k) {
                                  const CReading::CEntry& e = reading.entries[k];
                                  const int number = static_cast<int>(k) + 1;
                                  CHandListing& listing = result.hands[k];
                                  if (e.hand >= 0) {
                                      listing = CHandListing::Of(reading.result.hands[static_cast<std::size_t>(e.hand)], number);
                                  } else {
                                      listing = CHandListing::Of(e.header, number);
                                      listing.winners.clear();
                                      listing.totalPot = 0;
                                      listing.refused = e.refused;
                                  }
                                  listing.firstLine = e.firstLine;
                              }
                          });
    // The hands read are given back side by side too, once listed.
    std::vector<CHand>& hands = reading.result.hands;
    CHandWorkers::ForEach(CHandWorkers::Count(hands.size(), kHandsPerThread, threads), hands.size(), kHandsPerBlock,
                          [&](std::size_t begin, std::size_t end) {
                              for (std::size_t k = begin; k < end; ++k) hands[k] = CHand();
                          });
    return result;
}

} // namespace potflow
