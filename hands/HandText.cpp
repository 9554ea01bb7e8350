#include "hands/HandText.h"

#include "platform/Text.h"

#include "hands/HandWorkers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace potflow {

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,
    0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0, 0x017E, 0x0178};

} // namespace

bool CHandText::IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    const char* const data = bytes.data();
    while (i < n) {
        // Text is mostly ASCII: eight bytes at a time while none has its high bit.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const auto c = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= n) return false;
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((follow == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

std::string CHandText::Decode(std::string_view bytes)
{
    std::string storage;
    const std::string_view text = DecodeView(bytes, storage);
    return storage.empty() ? std::string(text) : storage;
}

std::string_view CHandText::DecodeView(std::string_view bytes, std::string& storage)
{
    storage.clear();
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return bytes;
    // Line by line: files of several clients joined together mix UTF-8 lines with Windows-1252
    // ones, and each line is read in its own encoding.
    std::string& out = storage;
    out.reserve(bytes.size() + bytes.size() / 8);
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end);
        if (IsValidUtf8(line)) {
            out += line;
            continue;
        }
        for (char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x80) out += ch;
            else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
            else AppendUtf8(out, c);
        }
    }
    return out;
}

namespace {

// The lines of text[begin, end), numbered from `number`; returns the number after the last line
// end. A piece that starts a line and ends just after a '\n' reads as it does within the whole.
int SplitPiece(std::string_view text, std::size_t begin, std::size_t end, int number,
               std::vector<CHandText::CLine>& lines)
{
    // The bytes at which a line may end or a mark begin.
    static const auto kStops = [] {
        std::array<bool, 256> stops{};
        stops['\n'] = stops['\r'] = stops[0xEF] = stops[0xC3] = true;
        return stops;
    }();
    std::size_t start = begin;
    const std::size_t n = end;
    const char* const data = text.data();
    auto push = [&](std::size_t at) {
        std::size_t e = at;
        while (e > start && (data[e - 1] == ' ' || data[e - 1] == '\t')) --e;
        lines.push_back({std::string(data + start, e - start), number});
    };
    // Files joined one after another ("cat *.txt") keep each file's byte-order mark, as UTF-8 or,
    // when the whole is read as Windows-1252, as "ï»¿"; a file that does not end its last line puts
    // the next file's mark and first line on that line. A mark ends the line it is in.
    auto markAt = [&](std::size_t i) -> std::size_t {
        for (std::string_view mark : {std::string_view("\xEF\xBB\xBF"), std::string_view("\xC3\xAF\xC2\xBB\xC2\xBF")})
            if (text.substr(i, mark.size()) == mark) return mark.size();
        return 0;
    };
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    for (std::size_t i = begin; i < n; ++i) {
        // Eight bytes at a time while none is below 0x0E (line ends among them) nor above 0x7F
        // (the first bytes of the marks among them).
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (((word - kOnes * 0x0E) & ~word & kHigh) | (word & kHigh)) break;
            i += 8;
        }
        if (i >= n) break;
        if (!kStops[static_cast<unsigned char>(data[i])]) continue;
        if (data[i] == '\n' || data[i] == '\r') {
            push(i);
            ++number;
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
            start = i + 1;
        } else if (const std::size_t mark = markAt(i)) {
            if (i > start) push(i); // the rest of the physical line keeps its number
            start = i + mark;
            i = start - 1;
        }
    }
    if (start < n) push(n);
    return number;
}

// Below this a text is split on one thread: threads cost more than they save.
constexpr std::size_t kPieceBytes = 1 << 20;

} // namespace

std::vector<CHandText::CLine> CHandText::SplitLines(std::string_view text, unsigned threads)
{
    const unsigned workers = CHandWorkers::Count(text.size(), kPieceBytes, threads);
    std::vector<CLine> lines;
    if (workers <= 1) {
        SplitPiece(text, 0, text.size(), 1, lines);
        return lines;
    }
    // Pieces of about equal size, each ending just after a '\n' (or at the end of the text).
    std::vector<std::size_t> cuts = {0};
    for (unsigned k = 1; k < workers; ++k) {
        std::size_t at = std::max(cuts.back(), text.size() * k / workers);
        at = text.find('\n', at);
        if (at == std::string_view::npos) break;
        if (at + 1 > cuts.back()) cuts.push_back(at + 1);
    }
    cuts.push_back(text.size());
    const std::size_t pieces = cuts.size() - 1;
    std::vector<std::vector<CLine>> parts(pieces);
    std::vector<int> ends(pieces, 1);
    CHandWorkers::Run(static_cast<unsigned>(pieces), [&](unsigned k) {
        parts[k].reserve((cuts[k + 1] - cuts[k]) / 32);
        ends[k] = SplitPiece(text, cuts[k], cuts[k + 1], 1, parts[k]);
    });
    // Each piece numbered its lines from 1: move them into place, each after the lines before it.
    std::vector<std::size_t> first(pieces + 1, 0);
    std::vector<int> offset(pieces, 0);
    for (std::size_t k = 0; k < pieces; ++k) {
        first[k + 1] = first[k] + parts[k].size();
        offset[k] = k == 0 ? 0 : offset[k - 1] + ends[k - 1] - 1;
    }
    lines.resize(first[pieces]);
    CHandWorkers::Run(static_cast<unsigned>(pieces), [&](unsigned k) {
        std::size_t at = first[k];
        for (CLine& line : parts[k]) {
            lines[at].text = std::move(line.text);
            lines[at].number = line.number + offset[k];
            ++at;
        }
        std::vector<CLine>().swap(parts[k]);
    });
    return lines;
}

} // namespace potflow
