// Text on a PDF page is clipped to its rectangle only where it reaches out of it: the pages look
// exactly as with a clip around every text (compared as pixels, rendered by poppler's pdftoppm).
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "qt/QtShell.h"
#include "qt/QtSurface.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace potflow::test {
namespace {

// In a PDF, `W*` makes the current path the clip by the even-odd rule and `n` ends the path
// without painting it, so the pair marks a clip being set. The sum runs over all pages.
int TextClips(const QByteArray& pdf)
{
    int clips = 0;
    for (const QByteArray& page : PageContents(pdf)) clips += int(page.count("W* n"));
    return clips;
}

QByteArray PdfOf(const std::function<void(CQtSurface&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The inner block ends the surface, the painter and the writer, in that order, while the
    // buffer is still open. Only then is the document complete in `bytes`.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(288);
        QPainter painter(&writer);
        CQtSurface surface(painter, true);
        surface.SetBkMode(TRANSPARENT);
        LOGFONT font{};
        font.lfHeight = -12;
        font.lfFaceName = "Arial";
        // This font is only a default: `draw` runs afterwards and may select another.
        surface.SelectFont(font);
        draw(surface);
    }
    return bytes;
}

// Installs a Qt shell for each test and puts the previous one back. The two drawing switches are
// static, so a test that leaves one on would change the tests after it.
class PdfTextClipTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override
    {
        // Done here and not at the end of the tests, because a failed ASSERT leaves a test early
        // while the teardown still runs.
        CQtSurface::SetClipEveryText(false);
        CQtSurface::SetShapeEveryText(false);
        SetShell(m_previous);
    }

    CQtShell m_shell;
    CShell* m_previous = nullptr;
};

TEST_F(PdfTextClipTest, OnlyTextThatReachesOutOfItsRectangleIsClipped)
{
    struct Case {
        const char* name;
        CRect rect;
        std::string text;
        unsigned flags;
        // The clips expected while the switch for clipping every text is off.
        int clips;
    } cases[] = {
        {"well inside", CRect(100, 100, 400, 140), "Stack: 100", DT_SINGLELINE | DT_NOPREFIX, 0},
        {"centred, well inside", CRect(100, 100, 400, 140), "PREFLOP", DT_SINGLELINE | DT_CENTER | DT_NOPREFIX, 0},
        {"wider than its rectangle", CRect(100, 100, 130, 140), "Stack: 100", DT_SINGLELINE | DT_NOPREFIX, 1},
        {"lower than its rectangle", CRect(100, 100, 400, 106), "Stack: 100", DT_SINGLELINE | DT_NOPREFIX, 1},
        {"right-aligned past the left", CRect(100, 100, 120, 140), "Position: BTN", DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX, 1},
        {"two lines, the second outside", CRect(100, 100, 400, 118), "Stack: 100\nRange: AA", DT_NOPREFIX, 1},
        {"not to be clipped", CRect(100, 100, 130, 106), "Stack: 100", DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX, 0},
        {"with an underlined letter", CRect(100, 100, 400, 140), "&File", DT_SINGLELINE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool every : {false, true}) {
            CQtSurface::SetClipEveryText(every);
            const QByteArray pdf = PdfOf([&c](CQtSurface& surface) {
                // Each run draws with its own copy of the rectangle, so both start from the one in
                // the table.
                CRect rect = c.rect;
                surface.DrawText(c.text, rect, c.flags);
            });
            // Without this check a PDF with no pages would count 0 clips and pass the cases that
            // expect none.
            ASSERT_FALSE(PageContents(pdf).empty());
            // With the switch on, a text gets one clip unless it has DT_NOCLIP. So "well inside"
            // goes from 0 to 1, "not to be clipped" stays at 0 although it overflows, and the
            // underlined letter has 1 either way.
            EXPECT_EQ(TextClips(pdf), every && !(c.flags & DT_NOCLIP) ? 1 : c.clips);
        }
    }
}

TEST_F(PdfTextClipTest, PagesLookAsWithAClipAroundEveryText)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is missing";
    const QTemporaryDir folder;
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        SCOPED_TRACE(name);
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / name).string(), doc, error)) << error;
        // Set anew for each example, since the turn before left the switch on.
        CQtSurface::SetClipEveryText(false);
        const QByteArray fast = CDrawingExporter(doc).RenderPdf();
        CQtSurface::SetClipEveryText(true);
        const QByteArray clipped = CDrawingExporter(doc).RenderPdf();
        // Most texts go without their clip, or the comparison shows nothing.
        EXPECT_LT(2 * TextClips(fast), TextClips(clipped));
        const std::vector<QByteArray> seen = Pixels(fast, folder, "fast");
        // Two failed renderings would both be empty and compare as equal.
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen == Pixels(clipped, folder, "clipped"));
    }
}

TEST_F(PdfTextClipTest, TextsShapedOnceAreDrawnAsTextsShapedEveryTime)
{
    // Texts of one face and of several (the suits and the CJK come from fallback faces), accents,
    // ligatures and kerning, mixed scripts, right to left and a tab (the last three left to the
    // painter), in plain, bold and underlined faces.
    const std::string texts[] = {"Stack: 100",      "Caf\xc3\xa9 na\xc3\xafve \xc3\x85se",
                                 "A\xe2\x99\xa0 K\xe2\x99\xa5 Q\xe2\x99\xa6 J\xe2\x99\xa3",
                                 "\xe6\x89\x8b\xe7\x89\x8c Hero", "\xe6\x89\x8b\xe7\x89\x8c", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 3", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 fi ffl",
                                 "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 3bb", "Pot:\t12.5", "   ", "AV Ta W."};
    for (const std::string& text : texts) {
        for (const int weight : {FW_NORMAL, FW_BOLD}) {
            for (const bool underline : {false, true}) {
                SCOPED_TRACE(text + (weight == FW_BOLD ? " bold" : "") + (underline ? " underlined" : ""));
                auto draw = [&](CQtSurface& surface) {
                    LOGFONT font{};
                    font.lfHeight = -15;
                    font.lfWeight = weight;
                    font.lfUnderline = underline;
                    font.lfFaceName = "Arial";
                    surface.SelectFont(font);
                    // The same text is drawn three times, 40 units apart, with the middle line
                    // centred, so the glyphs are also reused at another horizontal position.
                    for (int line = 0; line < 3; ++line) {
                        CRect rect(100, 100 + 40 * line, 600, 130 + 40 * line);
                        surface.DrawText(text, rect, DT_SINGLELINE | DT_NOPREFIX | (line == 1 ? DT_CENTER : 0));
                    }
                };
                CQtSurface::SetShapeEveryText(false);
                // The counter runs on from text to text, so only its growth during this drawing
                // counts.
                const std::uint64_t kept = CQtSurface::LinesFromKeptGlyphs();
                // Page contents are compared and not whole files, as a PDF also carries its
                // creation date.
                const std::vector<QByteArray> once = PageContents(PdfOf(draw));
                // Every line of a text laid out in one piece comes from its glyphs.
                const bool onePiece = text.find_first_of("\t\xd7") == std::string::npos && text.find(" Hero") == std::string::npos &&
                                      text.find(" fi") == std::string::npos;
                // Plain "Stack: 100" adds 3, one for each line, and underlined it adds 0. The tab,
                // the Hebrew text (its letters start with the byte 0xd7) and the two texts of
                // mixed scripts add 0 in every face, while the CJK pair without "Hero" still adds
                // 3.
                EXPECT_EQ(CQtSurface::LinesFromKeptGlyphs() - kept, onePiece && !underline ? 3u : 0u);
                CQtSurface::SetShapeEveryText(true);
                const std::vector<QByteArray> every = PageContents(PdfOf(draw));
                // The sizes are asserted first because the comparison below takes element 0 of
                // both.
                ASSERT_EQ(once.size(), 1u);
                ASSERT_EQ(every.size(), 1u);
                EXPECT_EQ(once[0].toStdString(), every[0].toStdString());
            }
        }
    }
}

TEST_F(PdfTextClipTest, ExamplesPrintTheSamePagesWithTextsShapedOnce)
{
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        SCOPED_TRACE(name);
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / name).string(), doc, error)) << error;
        // The switch is still on from the example before, so it goes off before the counter is
        // read.
        CQtSurface::SetShapeEveryText(false);
        const std::uint64_t kept = CQtSurface::LinesFromKeptGlyphs();
        const std::vector<QByteArray> once = PageContents(CDrawingExporter(doc).RenderPdf());
        // At least 21 lines must come from kept glyphs; otherwise both prints could have been
        // shaped the same way and their equality would prove nothing.
        EXPECT_GT(CQtSurface::LinesFromKeptGlyphs(), kept + 20);
        CQtSurface::SetShapeEveryText(true);
        const std::vector<QByteArray> every = PageContents(CDrawingExporter(doc).RenderPdf());
        // Two prints without pages would be equal too.
        ASSERT_FALSE(once.empty());
        EXPECT_EQ(once, every);
    }
}

} // namespace
} // namespace potflow::test
