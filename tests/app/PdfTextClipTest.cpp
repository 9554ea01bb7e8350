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
        surface.SelectFont(font);
        draw(surface);
    }
    return bytes;
}

// The pages of a PDF as pixels, one string per page; empty when they cannot be rendered.
std::vector<QByteArray> Pixels(const QByteArray& pdf, const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + ".pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess render;
    render.start("pdftoppm", {"-r", "300", path, folder.filePath(name)});
    if (!render.waitForFinished(120000) || render.exitCode() != 0) return {};
    std::vector<QByteArray> pages;
    for (int page = 1;; ++page) {
        QFile ppm(folder.filePath(QString("%1-%2.ppm").arg(name).arg(page)));
        if (!ppm.open(QIODevice::ReadOnly)) break;
        pages.push_back(ppm.readAll());
    }
    return pages;
}

class PdfTextClipTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override
    {
        CQtSurface::SetClipEveryText(false);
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
                CRect rect = c.rect;
                surface.DrawText(c.text, rect, c.flags);
            });
            ASSERT_FALSE(PageContents(pdf).empty());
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
        CQtSurface::SetClipEveryText(false);
        const QByteArray fast = CDrawingExporter(doc).RenderPdf();
        CQtSurface::SetClipEveryText(true);
        const QByteArray clipped = CDrawingExporter(doc).RenderPdf();
        // Most texts go without their clip, or the comparison shows nothing.
        EXPECT_LT(2 * TextClips(fast), TextClips(clipped));
        const std::vector<QByteArray> seen = Pixels(fast, folder, "fast");
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen == Pixels(clipped, folder, "clipped"));
    }
}

} // namespace
} // namespace potflow::test
