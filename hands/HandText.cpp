#include "hands/HandText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace potflow {

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,
    0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool CHandText::IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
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
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    // Line by line: files of several clients joined together mix UTF-8 lines with Windows-1252
    // ones, and each line is read in its own encoding.
    std::string out;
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

std::vector<CHandText::CLine> CHandText::SplitLines(const std::string& text)
{
    std::vector<CLine> lines;
    std::size_t start = 0;
    int number = 1;
    const std::size_t n = text.size();
    auto push = [&](std::size_t end) {
        std::size_t e = end;
        while (e > start && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
        lines.push_back({text.substr(start, e - start), number});
    };
    // Files joined one after another ("cat *.txt") keep each file's byte-order mark, as UTF-8 or,
    // when the whole is read as Windows-1252, as "ï»¿"; a file that does not end its last line puts
    // the next file's mark and first line on that line. A mark ends the line it is in.
    auto markAt = [&](std::size_t i) -> std::size_t {
        for (std::string_view mark : {std::string_view("\xEF\xBB\xBF"), std::string_view("\xC3\xAF\xC2\xBB\xC2\xBF")})
            if (std::string_view(text).substr(i, mark.size()) == mark) return mark.size();
        return 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            push(i);
            ++number;
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            start = i + 1;
        } else if (const std::size_t mark = (text[i] == '\xEF' || text[i] == '\xC3') ? markAt(i) : 0) {
            if (i > start) push(i); // the rest of the physical line keeps its number
            start = i + mark;
            i = start - 1;
        }
    }
    if (start < n) push(n);
    return lines;
}

} // namespace potflow
