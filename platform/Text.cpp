/*
 * Splits, trims, escapes, parses and formats text without keeping any state between calls. Escape
 * and unescape functions come in pairs that share one table, so text escaped by one is restored
 * only by its partner. The parsers skip leading blanks, read the longest number they can and
 * ignore what follows; they report no errors, giving 0 when there are no digits and applying their
 * own limits to numbers that are too large. FormatV is the general printf-like writer and passes
 * integer and fixed-point conversions on to FormatIntSpec and FormatFixed. Lengths and widths are
 * counted in bytes, not characters.
 */
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace potflow {

// The size of the code point picks one to four bytes. The first byte carries the length mark and
// the top bits, and each later byte carries six bits under the mark 0x80. For 0xE9, 0xE9 >> 6 is 3
// and the low six bits are 0x29, giving the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Empty fields are kept, so "a::b" split at ':' gives three parts, and an empty text gives one
// empty part. The result is never empty.
CStringArray Tokenize(const std::string& text, char separator)
{
    CStringArray parts;
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string::npos) break;
        parts.emplace_back(text, start, found - start);
        start = found + 1;
        // A field reading "uml_note" ends the splitting, and all that follows it becomes one last
        // part, separators included: "x:uml_note:a:b" gives "x", "uml_note" and "a:b".
        if (parts.back() == "uml_note") break;
    }
    parts.emplace_back(text, start);
    return parts;
}

namespace {
// Compares against the six ASCII blanks directly, so the result does not depend on the locale and
// the bytes of UTF-8 characters, which may be negative as char, are never taken for blanks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

std::string TrimLeft(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

// Works from left to right and does not search the inserted text again, so `to` may contain
// `from`. Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position without moving `start` forward, so the loop
    // below would never end.
    if (from.empty()) return text;
    // Most texts hold nothing to replace: they are handed back as they are, without a copy.
    std::size_t found = text.find(from);
    if (found == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        // The first round uses the match found above. After a replacement `start` is above 0,
        // because `from` is not empty.
        if (start != 0) found = text.find(from, start);
        if (found == std::string::npos) break;
        out.append(text, start, found - start);
        out.append(to);
        start = found + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

namespace {

// One table entry: `text` is what the user's text holds, and a backslash plus `word` is what is
// written for it. Within a table no word is the beginning of another and no two texts start with
// the same character, so the order of entries does not affect the result. New entries must keep to
// this.
struct SEscape {
    std::string_view text;
    std::string_view word; // after the backslash
};

// The escapes of titles and names, and those the domain texts add. A backslash of the text itself
// is escaped too, first, so that a text that holds "\comma" comes back as it was; a text without a
// backslash is written as it always was.
constexpr SEscape kBaseEscapes[] = {{"\\", "backslash"}, {":", "colon"}, {";", "semicolon"}, {",", "comma"},
                                    {"\r\n", "newline"}};
constexpr SEscape kListPartEscapes[] = {{"\\", "backslash"}, {"#", "hash"}, {"=", "equals"}, {"@", "at"}};
constexpr SEscape kDomainEscapes[] = {{"\\", "backslash"}, {":", "colon"},   {";", "semicolon"}, {",", "comma"},
                                      {"|", "bar"},        {"#", "hash"},    {"\r\n", "newline"}};

// `special` must hold the first character of every `text` in the table; a text with none of these
// characters is returned before the table is looked at. With the base table "a:b" becomes
// "a\colonb".
std::string EscapeWith(const std::string& text, std::span<const SEscape> escapes, const char* special)
{
    // Most texts hold nothing to escape: they go back as they are.
    if (text.find_first_of(special) == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        bool escaped = false;
        for (const SEscape& escape : escapes) {
            // compare stops at the end of the text, so a tail shorter than the escape simply does
            // not match.
            if (text.compare(i, escape.text.size(), escape.text) == 0) {
                out += '\\';
                out += escape.word;
                i += escape.text.size();
                escaped = true;
                break;
            }
        }
        if (!escaped) out += text[i++];
    }
    return out;
}

// Left to right, so that what one escape gives is never read as part of another; a backslash
// that starts no escape stays as it is (files written before backslashes were escaped).
std::string UnescapeWith(const std::string& text, std::span<const SEscape> escapes)
{
    if (text.find('\\') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            bool matched = false;
            for (const SEscape& escape : escapes) {
                // A backslash at the very end is fine here: i + 1 then equals the size, which
                // compare accepts, and the empty rest matches no word.
                if (text.compare(i + 1, escape.word.size(), escape.word) == 0) {
                    out += escape.text;
                    i += 1 + escape.word.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace

// '\r' is in the special set on behalf of "\r\n". A '\r' or '\n' on its own has no table entry and
// is written unchanged.
std::string EscapeBase(const std::string& text) { return EscapeWith(text, kBaseEscapes, ":;,\r\\"); }

std::string UnescapeBase(const std::string& text) { return UnescapeWith(text, kBaseEscapes); }

std::string EscapeDomain(const std::string& text) { return EscapeWith(text, kDomainEscapes, ":;,|#\r\\"); }

std::string UnescapeDomain(const std::string& text) { return UnescapeWith(text, kDomainEscapes); }

// Leaves ':', ';' and ',' alone; the base or domain escapes cover those.
std::string EscapeListPart(const std::string& text) { return EscapeWith(text, kListPartEscapes, "#=@\\"); }

std::string UnescapeListPart(const std::string& text) { return UnescapeWith(text, kListPartEscapes); }

// Gives six decimals with a point in any locale: 1.5 becomes "1.500000". NaN and the infinities
// are answered first.
std::string FormatFixed(double value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point; with the sign, the point and six
    // decimals that is 317 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return "0.000000";
    return std::string(buffer, result.ptr);
}

std::string FormatInt(long long value) { return std::to_string(value); }

namespace {
std::string_view SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}
} // namespace

// Numbers outside the int32 range stop at its ends: "99999999999" gives 2147483647. "12abc" gives
// 12.
int32_t ParseInt(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            // Lets 2147483648 through, one more than the largest int32, because "-2147483648"
            // needs it. After an overflow the value no longer grows, so the 64-bit sum cannot
            // overflow, while the loop still passes over the remaining digits.
            if (value > static_cast<long long>(std::numeric_limits<int32_t>::max()) + 1) overflow = true;
        }
    }
    if (negative) value = -value;
    if (overflow || value > std::numeric_limits<int32_t>::max())
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Unlike ParseInt, keeps the low 32 bits instead of stopping at the int32 range: "-1" and
// "4294967295" both give 0xFFFFFFFF.
uint32_t ParseColor(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The size of the number, held at 2^63 once it gets there: the largest size either sign can
    // take.
    constexpr uint64_t kLimit = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        // The test comes before the multiplication, so the product cannot wrap round. Once at the
        // limit, the value stays there whatever digits follow.
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    // Two's complement of the 64-bit value; its low 32 bits are the colour.
    const uint64_t value = negative ? uint64_t{0} - magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<uint32_t>(value);
}

// Shortens each field between separators to at most `limit` bytes and returns how many were cut.
// With a limit of 3, "ab,abcdef" becomes "ab,abc" and the answer is 1. Separators are kept, so the
// number of fields does not change.
std::size_t CutLongFields(std::string& line, std::size_t limit)
{
    auto isSeparator = [](char c) { return c == ',' || c == ';' || c == ':' || c == '|'; };
    std::size_t cut = 0;
    std::string result;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start;
        while (end < line.size() && !isSeparator(line[end])) ++end;
        if (end - start <= limit) {
            if (cut) result.append(line, start, end - start);
        } else {
            // The copy is started only at the first cut, with everything before this field. From
            // then on every field and separator has to be appended to it, while a line with no
            // long field is never copied.
            if (!cut) result.assign(line, 0, start);
            // This field is longer than the limit, so line[start + keep] below is still inside it.
            // With a limit of 4, "abcé" is five bytes and byte 4 is the second half of the "é", so
            // three bytes are kept.
            std::size_t keep = limit;
            // Not inside a character: back to the first byte of the one that would be split.
            while (keep > 0 && (static_cast<unsigned char>(line[start + keep]) & 0xC0) == 0x80) --keep;
            // Not inside an escape ("\newline" is the longest): the last backslash of its length and
            // what follows it go.
            const std::size_t tail = std::min<std::size_t>(keep, 9);
            // Nine bytes back are enough: a split "\semicolon" has ten characters, of which at
            // most nine were kept. A complete escape that begins within these nine bytes is
            // dropped as well.
            const std::size_t slash = line.rfind('\\', start + keep - 1);
            if (keep > 0 && slash != std::string::npos && slash >= start + keep - tail) keep = slash - start;
            result.append(line, start, keep);
            ++cut;
        }
        if (end < line.size() && cut) result += line[end];
        start = end + 1;
    }
    if (cut) line = std::move(result);
    return cut;
}

// Reads a point as the decimal sign in any locale. Text without digits, such as "inf", "nan" or
// ".", gives 0.
double ParseDouble(std::string_view text)
{
    text = SkipBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here and put back at the end, since from_chars does not accept a
    // leading '+'.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Longest prefix of the form digits [. digits] [e [sign] digits]; from_chars does the rest.
    std::size_t begin = i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
        // An exponent counts only when it has digits, so "2e" and "2e+" are both read as 2.
        if (expDigits > 0) mantissaEnd = j;
    }
    double value = 0.0;
    auto result = std::from_chars(text.data() + begin, text.data() + mantissaEnd, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large in magnitude gives infinity's stand-in, too small gives 0.
        bool tiny = false;
        for (std::size_t k = begin; k < mantissaEnd; ++k) {
            if (text[k] == 'e' || text[k] == 'E') {
                tiny = k + 1 < mantissaEnd && text[k + 1] == '-';
                break;
            }
        }
        // "1e400" gives the largest finite double and "1e-400" gives 0, so no infinity reaches the
        // caller.
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

namespace {

// Rebuilds a printf conversion from the parsed pieces, where -1 means that the width or precision
// was not given. Flags "0", width 5 and value 42 make "%05lld" and print "00042".
std::string FormatIntSpec(long long v, char conv, const std::string& flags, int width, int precision)
{
    std::string conversion = "%" + flags;
    if (width >= 0) conversion += std::to_string(width);
    if (precision >= 0) conversion += "." + std::to_string(precision);
    char buffer[128];
    if (conv == 'x' || conv == 'X' || conv == 'u') {
        // Integers and longs were 32 bits wide where the files come from: unsigned and hexadecimal
        // output shows the low 32 bits (-12 is "fffffff4").
        unsigned long long u = static_cast<uint32_t>(v);
        // The length has to match the 64-bit argument passed to snprintf, even though its value
        // was reduced to 32 bits.
        conversion += "ll";
        conversion += conv;
        std::snprintf(buffer, sizeof buffer, conversion.c_str(), u);
    } else {
        conversion += "lld";
        std::snprintf(buffer, sizeof buffer, conversion.c_str(), v);
    }
    return buffer;
}

} // namespace

// Arguments are used in order and carry their own kind, so a conversion that does not fit the
// argument converts it instead of misreading memory: %s with an integer writes its digits, and %d
// with 2.9 writes 2. Arguments left over are ignored.
std::string FormatV(std::string_view format, std::span<const CFormatArg> args)
{
    std::string out;
    std::size_t reserve = format.size();
    // 24 bytes per number is only an estimate to save reallocations; the result grows when it
    // needs more.
    for (const CFormatArg& arg : args) reserve += arg.m_kind == CFormatArg::Kind::String ? arg.m_string.size() : 24;
    out.reserve(reserve);
    std::size_t next = 0;
    // Gives null once the arguments run out. The conversions below then write an empty string for
    // %s and zero for numbers.
    auto take = [&]() -> const CFormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            // The text up to the next conversion goes over as it is.
            const std::size_t percent = format.find('%', i);
            out.append(format.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i));
            if (percent == std::string_view::npos) break;
            i = percent;
        }
        // "%%" writes one percent sign and uses no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::string flags;
        // A leading '0' is taken as a flag before the width is read, so "%05d" has flag "0" and
        // width 5.
        while (j < format.size() && (format[j] == '-' || format[j] == '+' || format[j] == ' ' || format[j] == '0' || format[j] == '#'))
            flags += format[j++];
        int width = -1;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            width = (width < 0 ? 0 : width * 10) + (format[j] - '0');
            ++j;
        }
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            ++j;
            // A point without digits means precision 0, so "%.f" writes no decimals.
            precision = 0;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') precision = precision * 10 + (format[j++] - '0');
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h')) ++j;
        // The length letters 'l' and 'h' have been skipped without effect, since integer arguments
        // are held as long long: "%ld" equals "%d". A format that ends before its conversion
        // letter is copied as plain text.
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        const CFormatArg* arg = take();
        // The plain conversions, which make up nearly every line of a drawing file, are written
        // straight into the result; they give what the general way below gives.
        if (flags.empty() && width < 0 && precision < 0) {
            if (conv == 's' && arg && arg->m_kind == CFormatArg::Kind::String) {
                out.append(arg->m_string);
                i = j;
                continue;
            }
            if ((conv == 'd' || conv == 'i') && (!arg || arg->m_kind == CFormatArg::Kind::Int)) {
                char buffer[24];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, arg ? arg->m_int : 0LL);
                out.append(buffer, r.ptr);
                i = j;
                continue;
            }
        }
        std::string piece;
        switch (conv) {
        case 's':
            piece = arg ? (arg->m_kind == CFormatArg::Kind::String ? std::string(arg->m_string)
                           : arg->m_kind == CFormatArg::Kind::Int  ? std::to_string(arg->m_int)
                                                                   : FormatFixed(arg->m_double))
                        : std::string();
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            long long v = 0;
            if (arg) v = arg->m_kind == CFormatArg::Kind::Double ? static_cast<long long>(arg->m_double) : arg->m_int;
            piece = FormatIntSpec(v, conv, flags, width, precision);
            break;
        }
        case 'f': {
            double v = 0.0;
            if (arg) v = arg->m_kind == CFormatArg::Kind::Double ? arg->m_double : static_cast<double>(arg->m_int);
            if (precision < 0 || precision == 6) {
                piece = FormatFixed(v);
            } else {
                char buffer[400];
                auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
                piece = r.ec == std::errc() ? std::string(buffer, r.ptr) : "0";
            }
            // The number is right-aligned: "%8.2f" with 3.14159 gives "3.14" after four spaces.
            if (width > 0 && static_cast<int>(piece.size()) < width) piece.insert(0, width - piece.size(), ' ');
            break;
        }
        default:
            // An unknown conversion is copied as it stands, but its argument has already been
            // taken, so the next conversion gets the one after it.
            piece = std::string(format.substr(i, j - i + 1));
            break;
        }
        // Only strings are padded here; numbers got their width above. "%-5s" with "ab" puts three
        // spaces after the text, "%5s" puts them before it.
        if (conv == 's' && width > 0 && static_cast<int>(piece.size()) < width) {
            if (flags.find('-') != std::string::npos)
                piece.append(width - piece.size(), ' ');
            else
                piece.insert(0, width - piece.size(), ' ');
        }
        out += piece;
        i = j;
    }
    return out;
}

} // namespace potflow
