// A drawing printed across many pages: each page draws what shows on its sheet and leaves out the
// rest of the drawing, so that printing does not draw the whole drawing once a page.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/PrintLayout.h"
#include "domain/EntityFactory.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Text.h"
#include "FakeWindowHost.h"
#include "RecordingSurface.h"
#include "umlmodel/EntityTypes.h"
#include "qt/QtShell.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

// The texts begun in each page's content of a PDF written by Qt, page by page.
std::vector<int> TextsPerPage(const QByteArray& pdf)
{
    std::vector<int> counts;
    for (const QByteArray& page : PageContents(pdf)) counts.push_back(int(page.count("\nBT\n")));
    return counts;
}

// A street box with two rows at a place.
std::unique_ptr<CUMLEntity> Street(int left)
{
    return CreateEntityFromLine("uml_element:" + std::to_string(left) + ".000000,0.000000," + std::to_string(left + 112) +
                                ".000000,64.000000,PREFLOP,b" + std::to_string(left) +
                                ",0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
}

TEST(PrintPagesTest, EachPageDrawsWhatMeetsItsSheetAndNothingFarFromIt)
{
    CQtShell shell;
    CShell* previous = SetShell(&shell);
    InstallEntityTypes();
    // The texts one box draws.
    CPotflowDoc one;
    one.GetContainer().Add(Street(0));
    const std::vector<int> alone = TextsPerPage(CDrawingExporter(one).RenderPdf());
    ASSERT_EQ(alone.size(), 1u);
    const int perBox = alone[0];
    ASSERT_GT(perBox, 0);

    // A row of boxes far wider than the page, printed at half size.
    constexpr int kBoxes = 60;
    CPotflowDoc wide;
    for (int i = 0; i < kBoxes; ++i) wide.GetContainer().Add(Street(200 * i));
    const std::vector<int> texts = TextsPerPage(CDrawingExporter(wide).RenderPdf());
    SetShell(previous);

    // Where the pages lie, as the print lays them out on the default page.
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    QPdfWriter writer(&probe);
    writer.setResolution(CDrawingExporter::kPdfDpi);
    writer.setPageLayout(CPotflowView::DefaultPageLayout());
    const CPrintLayout layout = CPrintLayout::Plan(CPrintLayout::PrintedArea(wide.GetContainer()), 3.0,
                                                   CSize(writer.width(), writer.height()));
    ASSERT_GT(layout.GetPageCount(), 3);
    ASSERT_EQ(int(texts.size()), layout.GetPageCount());
    const QPageLayout page = CPotflowView::DefaultPageLayout();
    const QRect printable = page.paintRectPixels(CDrawingExporter::kPdfDpi);
    const QRect sheet = page.fullRectPixels(CDrawingExporter::kPdfDpi).translated(-printable.topLeft());
    int total = 0;
    for (int p = 0; p < layout.GetPageCount(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const CPoint origin = layout.GetOrigin(p);
        int inside = 0, near = 0;
        for (int i = 0; i < kBoxes; ++i) {
            const double scale = layout.GetScale();
            const QRect box(int(200 * i * scale) - origin.x, -origin.y, int(112 * scale), int(64 * scale));
            if (QRect(QPoint(0, 0), printable.size()).contains(box)) ++inside;
            if (box.adjusted(-100, -100, 100, 100).intersects(sheet)) ++near;
        }
        // Every box on the printed part of the page has its texts there; none far off the sheet does.
        EXPECT_GE(texts[p], inside * perBox);
        EXPECT_LE(texts[p], near * perBox);
        total += texts[p];
    }
    EXPECT_GE(total, kBoxes * perBox);
}

std::string Edges(int l, int t, int r, int b)
{
    return FormatFixed(l) + "," + FormatFixed(t) + "," + FormatFixed(r) + "," + FormatFixed(b);
}

std::string Link(int l, int t, int r, int b, int name, int start, int end, int startSide, int endSide,
                 int startOffset, int endOffset)
{
    return "uml_line:" + Edges(l, t, r, b) + ",," + std::to_string(name) + ",0,,," + std::to_string(start) + "," +
           std::to_string(end) + "," + std::to_string(startSide) + "," + std::to_string(endSide) +
           ",0,Arial,16777215,,," + std::to_string(startOffset) + "," + std::to_string(endOffset) + ",,,2,0;";
}

// The calls of every page of a print, each page on a printing surface that shows only its sheet;
// within one print (BeginPrint to EndPrint) or as pages printed each on their own.
std::vector<std::vector<std::string>> PrintedPages(CUMLEditor& editor, const CPrintLayout& layout, CSize page,
                                                   bool onePrint)
{
    if (onePrint) editor.BeginPrint();
    std::vector<std::vector<std::string>> pages;
    for (int p = 0; p < layout.GetPageCount(); ++p) {
        CRecordingSurface surface;
        surface.SetPrinting(true);
        surface.SetPaintArea(CRect(-4, -4, page.cx + 4, page.cy + 4));
        const CPoint origin = surface.SetWindowOrg(layout.GetOrigin(p));
        editor.Print(surface, layout.GetTarget(), layout.GetScale());
        surface.SetWindowOrg(origin);
        pages.push_back(surface.Lines());
    }
    if (onePrint) editor.EndPrint();
    return pages;
}

TEST(PrintPagesTest, PagesOfOnePrintDrawTheCallsOfPagesPrintedEachOnTheirOwn)
{
    InstallEntityTypes();
    CUMLEntityContainer container;
    auto add = [&container](const std::string& line) {
        std::unique_ptr<CUMLEntity> entity = CreateEntityFromLine(line);
        ASSERT_TRUE(entity) << line;
        container.Add(std::move(entity));
    };
    // Rows of boxes joined by Z-shaped links, spaced so that boxes, links and their crossings lie
    // across the edges of the pages, and a free segment across the vertical links, which hop over it.
    constexpr int kRows = 12, kColumns = 20;
    int name = 0;
    for (int row = 0; row < kRows; ++row) {
        std::vector<int> boxes;
        for (int i = 0; i < kColumns; ++i) {
            const int l = 20 + i * 170, t = 30 + row * 170 + (i % 2) * 50;
            boxes.push_back(++name);
            add("uml_element:" + Edges(l, t, l + 112, t + 64) + ",PREFLOP," + std::to_string(name) +
                ",0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
        }
        for (int i = 0; i + 1 < kColumns; ++i) {
            const int al = 20 + i * 170, at = 30 + row * 170 + (i % 2) * 50;
            const int bl = al + 170, bt = 30 + row * 170 + ((i + 1) % 2) * 50;
            const int ya = at + 24, yb = bt + 24, xm = (al + 112 + bl) / 2;
            const int s1 = ++name, s2 = ++name, s3 = ++name;
            add(Link(al + 112, ya, xm, ya, s1, boxes[i], s2, 2, 16, 24, 0));
            add(Link(xm, ya, xm, yb, s2, s1, s3, 32, 16, 0, 0));
            add(Link(xm, yb, bl, yb, s3, s2, boxes[i + 1], 32, 1, 0, 24));
        }
        auto across = std::make_unique<CUMLLineSegment>();
        across->SetRect(10, 30 + row * 170 + 50, 20 + kColumns * 170, 30 + row * 170 + 50);
        container.Add(std::move(across));
    }
    CFakeWindowHost host;
    CUMLEditor editor;
    editor.AttachHost(&host);
    editor.Create(&container);
    container.GetAt(3)->Select(true);

    // Printed at half size on small pages: many pages, each with a part of the drawing.
    const CSize page(500, 350);
    const CPrintLayout layout = CPrintLayout::Plan(CPrintLayout::PrintedArea(container), 1.0, page);
    ASSERT_GT(layout.GetColumns(), 2);
    ASSERT_GT(layout.GetRows(), 2);
    const auto alone = PrintedPages(editor, layout, page, false);
    container.GetAt(3)->Select(true);
    const auto together = PrintedPages(editor, layout, page, true);
    EXPECT_FALSE(container.GetAt(3)->IsSelected());
    // Each page printed on its own walks every entity.
    ASSERT_EQ(together.size(), alone.size());
    int arcs = 0;
    std::size_t most = 0, least = SIZE_MAX;
    for (std::size_t p = 0; p < alone.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        EXPECT_EQ(together[p], alone[p]);
        for (const std::string& line : alone[p]) arcs += line.rfind("Ellipse", 0) == 0;
        most = std::max(most, alone[p].size());
        least = std::min(least, alone[p].size());
    }
    // The pages differ: each draws its own part, crossings included.
    EXPECT_GT(arcs, 0);
    EXPECT_LT(least, most);
    // Another print after a move sees where the box is now.
    container.GetAt(0)->SetRect(400, 400, 512, 464);
    const CPrintLayout moved = CPrintLayout::Plan(CPrintLayout::PrintedArea(container), 1.0, page);
    EXPECT_EQ(PrintedPages(editor, moved, page, true), PrintedPages(editor, moved, page, false));
    editor.AttachHost(nullptr);
}

// What poppler reads as the text of each page of a PDF, one string per page.
std::vector<QString> PageTexts(const QByteArray& pdf, const QTemporaryDir& folder)
{
    const QString path = folder.filePath("texts.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess text;
    text.start("pdftotext", {path, "-"});
    if (!text.waitForFinished(120000) || text.exitCode() != 0) return {};
    std::vector<QString> pages;
    for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'))) pages.push_back(page);
    return pages;
}

TEST(PrintPagesTest, ALongPrintWrittenOnTwoThreadsHasThePagesOfOneWriter)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is missing";
    CQtShell shell;
    CShell* previous = SetShell(&shell);
    const QTemporaryDir folder;
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const QString picturePath = folder.filePath("flop.png");
    ASSERT_TRUE(picture.save(picturePath));

    // The examples side by side, again and again, with a box of every other kind beside each copy.
    std::vector<std::unique_ptr<CPotflowDoc>> examples;
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        examples.push_back(std::make_unique<CPotflowDoc>());
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / name).string(), *examples.back(), error)) << error;
    }
    CPotflowDoc doc;
    CUMLEntityContainer& container = doc.GetContainer();
    std::vector<std::function<std::unique_ptr<CUMLEntity>()>> others = {
        [] { return std::make_unique<CUMLEntityClass>(); },     [] { return std::make_unique<CUMLEntityClassTemplate>(); },
        [] { return std::make_unique<CUMLEntityInterface>(); }, [] { return std::make_unique<CUMLEntityPackage>(); },
        [] { return std::make_unique<CUMLEntityLabel>(); },     [] { return std::make_unique<CUMLEntityImage>(); },
    };
    for (int copy = 0; container.GetSize() < CDrawingExporter::kSharedPdfEntities; ++copy) {
        const CPotflowDoc& example = *examples[std::size_t(copy) % examples.size()];
        const double dx = (copy % 4) * 1500.0, dy = (copy / 4) * 1100.0;
        for (const auto& entity : example.GetContainer().GetData()) {
            std::unique_ptr<CDiagramEntity> clone = entity->Clone();
            clone->MoveRect(dx, dy);
            container.Add(std::move(clone));
        }
        for (std::size_t k = 0; k < others.size(); ++k) {
            std::unique_ptr<CUMLEntity> other = others[k]();
            other->SetRect(dx + 1300, dy + 20 + 130 * double(k), dx + 1440, dy + 120 + 130 * double(k));
            other->SetTitle(k + 1 == others.size() ? picturePath.toStdString() : "Kind " + std::to_string(k));
            container.Add(std::move(other));
        }
    }
    container.GetAt(5)->Select(true);

    // The same print by one writer, as it was always written.
    CUMLEditor editor;
    editor.Create(&container);
    editor.ShowGrid(false);
    editor.SetPaperColor(RGB(255, 255, 255));
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(CDrawingExporter::kPdfDpi);
        writer.setPageLayout(CPotflowView::DefaultPageLayout());
        ASSERT_TRUE(CPotflowView::PrintDrawing(editor, writer, CDrawingExporter::kScreenDpi));
    }
    container.GetAt(5)->Select(true);
    const QByteArray shared = CDrawingExporter(doc).RenderPdf();
    EXPECT_FALSE(container.GetAt(5)->IsSelected());

    const std::vector<QByteArray> pages = PageContents(shared);
    ASSERT_GT(pages.size(), 4u);
    ASSERT_EQ(pages.size(), PageContents(whole).size());
    // Two writers wrote it (each has its fonts), and no page is empty.
    EXPECT_GT(shared.count("/FontDescriptor"), whole.count("/FontDescriptor"));
    for (const QByteArray& page : pages) EXPECT_TRUE(page.contains(" re\n"));
    const std::vector<QString> texts = PageTexts(shared, folder);
    ASSERT_GE(texts.size(), pages.size());
    EXPECT_EQ(texts, PageTexts(whole, folder));
    const std::vector<QByteArray> seen = Pixels(shared, folder, "shared", 30);
    ASSERT_EQ(seen.size(), pages.size());
    EXPECT_TRUE(seen == Pixels(whole, folder, "whole", 30));
    SetShell(previous);
}

} // namespace
} // namespace potflow::test
