/*
 * Pins down the text helpers and the in-memory archives with exact strings: splitting on a
 * separator, two escaping schemes, number formatting, lenient number reading, and UTF-16LE lines.
 * Expected results are mostly spelled out beside their input, and table rows stream their own text
 * so that a failure names its row. The archive tests build their bytes with Utf8ToUtf16LE, read
 * until ReadString returns false, and then ask the archive how many lines it lost.
 */
#include "platform/Archive.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace potflow {
namespace {

TEST(Tokenize, KeepsEmptyPartsAndStopsAfterNote)
{
    // Splitting stops once a part equals "uml_note": the rest stays one part, separators included,
    // so "x,uml_note,a,b" gives three parts ending in "a,b". Empty text gives one empty part, not
    // an empty list.
    struct Case {
        std::string text;
        char sep;
        CStringArray parts;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"", ',', {""}},
        {"a,", ',', {"a", ""}},
        {"uml_note:x:y", ':', {"uml_note", "x:y"}},
        {"basic:1:2", ':', {"basic", "1", "2"}},
        {"x,uml_note,a,b", ',', {"x", "uml_note", "a,b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokenize(c.text, c.sep), c.parts) << c.text;
}

TEST(Escaping, BaseAndDomainRoundTripInOrder)
{
    const std::string title = "a:b;c,d\r\ne";
    EXPECT_EQ(EscapeBase(title), "a\\colonb\\semicolonc\\commad\\newlinee");
    EXPECT_EQ(UnescapeBase(EscapeBase(title)), title);
    EXPECT_EQ(EscapeBase("a\nb"), "a\nb"); // a lone line feed stays
    EXPECT_EQ(UnescapeBase("x\\commay"), "x,y");
    EXPECT_EQ(EscapeBase("p|q#r"), "p|q#r");
    // The domain scheme also escapes the bar and the hash, which the base scheme leaves alone in
    // the line above.
    EXPECT_EQ(EscapeDomain("P:1,2|#"), "P\\colon1\\comma2\\bar\\hash");
    EXPECT_EQ(UnescapeDomain(EscapeDomain("P:1,2|#\r\n;")), "P:1,2|#\r\n;");
}

TEST(Escaping, TextsWithBackslashesComeBackExactly)
{
    const char* texts[] = {"\\newli ne", "\\comma", "\\", "a\\b", "C:\\hands\\new", "\\\\colon;", "end\\",
                           "\\backslash", "\\newline\r\n"};
    for (const char* text : texts) {
        EXPECT_EQ(UnescapeBase(EscapeBase(text)), text) << text;
        EXPECT_EQ(UnescapeDomain(EscapeDomain(text)), text) << text;
        // Whatever a text holds, its escaped form has no separator left in it.
        EXPECT_EQ(EscapeDomain(text).find_first_of(":;,|#\r"), std::string::npos) << text;
    }
    // Because the backslash itself is escaped, reading restores it first and leaves "comma" as a
    // plain word. Unescaped, the text would come back as ",".
    EXPECT_EQ(EscapeBase("\\comma"), "\\backslashcomma");
    // Files written before backslashes were escaped read as they did: a backslash that starts no
    // escape stays, and the escapes are undone left to right.
    EXPECT_EQ(UnescapeDomain("C\\colon\\hands\\x"), "C:\\hands\\x");
    EXPECT_EQ(UnescapeBase("\\q\\semicolon\\"), "\\q;\\");
}

TEST(Numbers, FixedFormattingIgnoresTheLocale)
{
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may not exist; the format must not care either way
    EXPECT_EQ(FormatFixed(10), "10.000000");
    EXPECT_EQ(FormatFixed(-2.5), "-2.500000");
    EXPECT_EQ(FormatFixed(0.0000004), "0.000000");
    EXPECT_EQ(Format("%s:%f,%i;", "basic", 1.25, -3), "basic:1.250000,-3;");
    // The %lx result has eight hex digits even where long is 64 bits wide: 2^32 - 12 is fffffff4.
    EXPECT_EQ(Format("%lx/%x/%s", -12, 255, "Times New Roman"), "fffffff4/ff/Times New Roman");
    EXPECT_EQ(Format("100%%"), "100%");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, "C");
}

TEST(Numbers, LenientReading)
{
    EXPECT_EQ(ParseInt("  42abc"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("x1"), 0);
    EXPECT_EQ(ParseInt(""), 0);
    EXPECT_EQ(ParseInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(ParseInt("-99999999999999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(ParseDouble(" 1.5e2x"), 150.0);
    EXPECT_DOUBLE_EQ(ParseDouble("-0.25"), -0.25);
    EXPECT_DOUBLE_EQ(ParseDouble("3e"), 3.0);
    EXPECT_DOUBLE_EQ(ParseDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ParseDouble("abc"), 0.0);
    // A value too large for a double becomes the largest finite one, not infinity.
    EXPECT_DOUBLE_EQ(ParseDouble("1e999999"), std::numeric_limits<double>::max());
}

TEST(Archive, WritesUtf16LittleEndianAndReadsAnyLineEnd)
{
    CMemoryOutputArchive out;
    out.WriteString("p\xC3\xA9\r\n"); // "pé"
    // The length 8 is needed because the expected bytes contain zeros; without it the string would
    // end after "p".
    EXPECT_EQ(out.Bytes(), std::string("p\0\xE9\0\r\0\n\0", 8));

    std::string bytes = Utf8ToUtf16LE("a\r\nb\nc\rd\r\n\r\ne");
    CMemoryInputArchive in(bytes + "x"); // an odd last byte is ignored
    std::vector<std::string> lines;
    std::string line;
    while (in.ReadString(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));

    EXPECT_EQ(Utf16LEToUtf8(Utf8ToUtf16LE("\xF0\x9F\x82\xA1")), "\xF0\x9F\x82\xA1"); // a playing card
}

std::vector<std::string> ReadAll(CInputArchive& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (in.ReadString(line)) lines.push_back(line);
    return lines;
}

TEST(Archive, StepsBackIntoLineAfterALostOrAddedByteAndCountsTheLinesLost)
{
    // Each line is 17 characters, so 34 bytes, and the third starts at byte 68. Removing or adding
    // one byte at an odd offset such as third + 7 shifts the pairing of the bytes behind it.
    std::string file;
    for (int i = 0; i < 8; ++i) file += Utf8ToUtf16LE("uml_line" + std::to_string(i) + ":1,2,3\r\n");
    const std::size_t third = file.find(Utf8ToUtf16LE("uml_line2"));
    // Where two bytes are deleted, the sixth line is cut first, so that the offset of the third
    // still holds.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        std::size_t lost;
    } cases[] = {
        {"intact", file, {}, 0},
        {"a byte deleted in the third line", std::string(file).erase(third + 7, 1), {}, 1},
        {"a byte added in the third line", std::string(file).insert(third + 7, 1, 'x'), {}, 1},
        {"a byte deleted in the last line", std::string(file).erase(file.size() - 9, 1), {}, 1},
        {"a byte deleted in the third and one in the sixth line",
         std::string(file).erase(file.find(Utf8ToUtf16LE("uml_line5")) + 3, 1).erase(third + 7, 1), {}, 2},
        {"a byte-order mark", "\xFF\xFE" + file, {}, 0},
    };
    for (Case& c : cases) {
        CMemoryInputArchive in(c.bytes);
        const std::vector<std::string> lines = ReadAll(in);
        EXPECT_EQ(in.LostLines(), c.lost) << c.what;
        EXPECT_EQ(lines.size() + c.lost, 8u) << c.what;
        // Every line read is one of the file's, whole.
        for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 6), ":1,2,3") << c.what << ": " << line;
        // With nothing lost, the first line must match exactly, which would show a byte-order mark
        // left in front.
        if (c.lost == 0) {
            EXPECT_EQ(lines.front(), "uml_line0:1,2,3") << c.what;
        }
    }
}

} // namespace
} // namespace potflow
