#pragma once
// Text helpers shared by every line format of the drawing files. Strings are UTF-8.

#include <array>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace potflow {

using CStringArray = std::vector<std::string>;

// Splits at a one-character separator, keeping empty parts. Once a part equals "uml_note" the
// rest of the text stays whole as the last part ("uml_note:x:y" at ':' gives two parts).
CStringArray Tokenize(const std::string& text, char separator);

// Removes blanks, tabs, carriage returns, line feeds, vertical tabs and form feeds from both ends.
// The UTF-8 bytes of one code point, appended.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Replaces every occurrence of `from` (not empty) with `to`, scanning left to right.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Four-way escaping of titles and names: ":" ";" "," and CR LF, and a backslash of the text itself
// ("\backslash"), so that every text reads back as it was written.
std::string EscapeBase(const std::string& text);
std::string UnescapeBase(const std::string& text);

// Six-way escaping of domain texts: adds "|" and "#" (and the backslash).
std::string EscapeDomain(const std::string& text);
std::string UnescapeDomain(const std::string& text);

// Escaping of a part of a list held in one domain text (a property's "tag=value", a parameter's
// "name#type#..."): the list's separators "#", "=" and "@" ("\hash", "\equals", "\at") and the
// backslash, so that a part holding a separator reads back as it was. A part without them is
// written as it always was, and a backslash that starts no escape reads as itself.
std::string EscapeListPart(const std::string& text);
std::string UnescapeListPart(const std::string& text);

// "%f": six decimals, full stop, whatever the user's locale.
std::string FormatFixed(double value);
// "%i".
std::string FormatInt(long long value);

// Lenient number reading: skip leading white space, read as far as the text can belong to the
// number, no digits give 0. Out-of-range integers saturate.
int32_t ParseInt(std::string_view text);
double ParseDouble(std::string_view text);

// Cuts every field of a drawing file's line (a run of text between the separators , ; : and |) that
// is longer than `limit` bytes to at most that many: at a character, and before an escape it would
// split. Returns how many fields were cut. A text that long is no drawing's, and laying it out
// would take minutes and gigabytes.
std::size_t CutLongFields(std::string& line, std::size_t limit);
// A colour, read the same lenient way as a 64-bit number (out-of-range values saturate) of which
// the low 32 bits are kept: "4294967295" and "-1" both give 0xFFFFFFFF, and a colour written as an
// unsigned or as a signed number reads back as it was.
uint32_t ParseColor(std::string_view text);

// printf-style formatting with locale-independent "%f". Understands %s %i %d %u %x %lx %f %%, with
// optional flags/width/precision for the numeric ones. Arguments are taken as given. An argument
// only refers to a text it is given, so it must not outlive the call it is made for.
class CFormatArg {
public:
    CFormatArg(int v) : m_kind(Kind::Int), m_int(v) {}
    CFormatArg(long v) : m_kind(Kind::Int), m_int(v) {}
    CFormatArg(long long v) : m_kind(Kind::Int), m_int(v) {}
    CFormatArg(unsigned v) : m_kind(Kind::Int), m_int(v) {}
    CFormatArg(unsigned long v) : m_kind(Kind::Int), m_int(static_cast<long long>(v)) {}
    CFormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    CFormatArg(const char* v) : m_kind(Kind::String), m_string(v ? v : "") {}
    CFormatArg(const std::string& v) : m_kind(Kind::String), m_string(v) {}
    CFormatArg(std::string_view v) : m_kind(Kind::String), m_string(v) {}

    enum class Kind { Int, Double, String };
    Kind m_kind;
    long long m_int = 0;
    double m_double = 0.0;
    std::string_view m_string;
};

std::string FormatV(std::string_view format, std::span<const CFormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    const std::array<CFormatArg, sizeof...(Args)> list{CFormatArg(args)...};
    return FormatV(format, list);
}

} // namespace potflow
