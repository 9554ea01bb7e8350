#include "platform/Archive.h"

#include "platform/Text.h"

#include <cstdint>

namespace potflow {

namespace {

void AppendUtf16(std::string& out, uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

} // namespace

std::string Utf8ToUtf16LE(std::string_view s)
{
    std::string out;
    // Two output bytes per input byte is the upper bound, reached by ASCII and by bytes replaced
    // one at a time, so appending never outgrows this.
    out.reserve(s.size() * 2);
    AppendUtf8AsUtf16LE(out, s);
    return out;
}

void AppendUtf8AsUtf16LE(std::string& out, std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        // A run of ASCII, nearly all of a drawing file, is widened in one go.
        std::size_t run = i;
        while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
        if (run > i) {
            std::size_t at = out.size();
            out.resize(at + 2 * (run - i));
            for (; i < run; ++i, at += 2) {
                out[at] = s[i];
                out[at + 1] = '\0';
            }
            // The run may have reached the end, so the loop condition must be tested again before
            // s[i] is read.
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            uint32_t v = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = i + len <= s.size();
            for (std::size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                v = (v << 6) | (cc & 0x3F);
            }
            // Besides broken or cut-off sequences, this turns down surrogates, values past
            // U+10FFFF and overlong forms: C0 80 decodes to 0, which fits in one byte.
            if (ok && !(v >= 0xD800 && v <= 0xDFFF) && v <= 0x10FFFF &&
                !((len == 2 && v < 0x80) || (len == 3 && v < 0x800) || (len == 4 && v < 0x10000))) {
                cp = v;
            } else {
                cp = 0xFFFD;
                // Only the lead byte is consumed, so a good character right after it survives: E2
                // 41 gives U+FFFD and then A.
                len = 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // The remaining 20 bits are split ten and ten: U+1F600 leaves F600, giving the pair
            // D83D DE00.
            cp -= 0x10000;
            AppendUtf16(out, 0xD800 | (cp >> 10));
            AppendUtf16(out, 0xDC00 | (cp & 0x3FF));
        } else {
            AppendUtf16(out, cp);
        }
    }
}

std::string Utf16LEToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    AppendUtf16LEAsUtf8(out, bytes);
    return out;
}

void AppendUtf16LEAsUtf8(std::string& out, std::string_view bytes)
{
    std::size_t n = bytes.size() / 2;
    auto unitAt = [&](std::size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * k])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
    };
    for (std::size_t k = 0; k < n; ++k) {
        // A run of ASCII units is narrowed in one go.
        std::size_t run = k;
        while (run < n && bytes[2 * run + 1] == 0 && static_cast<unsigned char>(bytes[2 * run]) < 0x80) ++run;
        if (run > k) {
            std::size_t at = out.size();
            out.resize(at + (run - k));
            for (; k < run; ++k) out[at++] = bytes[2 * k];
            // Without this, unitAt below would read past the end when the text finishes in ASCII.
            if (k == n) break;
        }
        uint32_t u = unitAt(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
            uint32_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // The low half is used up here as well; the loop's own step passes the high half.
                ++k;
                continue;
            }
        }
        // A surrogate still here has no partner, and UTF-8 cannot carry it.
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        AppendUtf8(out, u);
    }
}

CMemoryInputArchive::CMemoryInputArchive(std::string bytes) : m_bytes(std::move(bytes))
{
    // A byte-order mark is not part of the first line.
    if (m_bytes.size() >= 2 && static_cast<unsigned char>(m_bytes[0]) == 0xFF &&
        static_cast<unsigned char>(m_bytes[1]) == 0xFE)
        m_pos = 2;
}

namespace {

// A CR or LF read one byte out of step.
bool IsShiftedLineEnd(uint32_t unit) { return unit == 0x0A00 || unit == 0x0D00; }

// An ASCII character read one byte out of step: what text looks like after a lost byte.
bool IsShiftedAscii(uint32_t unit) { return (unit & 0xFF) == 0 && (unit >> 8) >= 0x20 && (unit >> 8) < 0x7F; }

} // namespace

bool CMemoryInputArchive::ReadString(std::string& line)
{
    const std::size_t size = m_bytes.size();
    auto unitAt = [&](std::size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[at])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[at + 1])) << 8);
    };
    for (;;) {
        std::size_t at = m_pos;
        if (at + 2 > size) return false;
        const std::size_t start = at;
        bool shifted = false;
        while (at + 2 <= size) {
            const uint32_t u = unitAt(at);
            if (u == '\n' || u == '\r') break;
            if (IsShiftedLineEnd(u)) {
                shifted = true;
                break;
            }
            at += 2;
        }
        if (shifted) {
            // The real line end starts one byte further on; the line before it is out of step.
            ++m_lostLines;
            at += 1;
        } else if (at + 2 > size && (size - start) % 2 == 1) {
            // The last line, of an odd number of bytes: out of step if it reads as shifted text,
            // else a stray byte at the end.
            for (std::size_t k = start; k + 2 <= size; k += 2) {
                if (IsShiftedAscii(unitAt(k))) {
                    shifted = true;
                    break;
                }
            }
            if (shifted) {
                ++m_lostLines;
                m_pos = size;
                return false;
            }
        }
        if (!shifted) {
            // Into the caller's string, whose room is used again line after line.
            line.clear();
            AppendUtf16LEAsUtf8(line, std::string_view(m_bytes).substr(start, at - start));
        }
        if (at + 2 <= size) {
            const uint32_t u = unitAt(at);
            at += 2;
            if (u == '\r' && at + 2 <= size && unitAt(at) == '\n') at += 2;
        }
        m_pos = at;
        if (!shifted) return true;
    }
}

} // namespace potflow
