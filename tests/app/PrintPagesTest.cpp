// A drawing printed across many pages: each page draws what shows on its sheet and leaves out the
// rest of the drawing, so that printing does not draw the whole drawing once a page.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/PrintLayout.h"
#include "domain/EntityFactory.h"
#include "domain/UMLEntity.h"
#include "umlmodel/EntityTypes.h"
#include "qt/QtShell.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace potflow::test {
namespace {

// The texts begun in each page's content of a PDF written by Qt, page by page.
std::vector<int> TextsPerPage(const QByteArray& pdf)
{
    std::vector<int> counts;
    const QRegularExpression contents("/Contents (\\d+) 0 R");
    for (auto it = contents.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QByteArray object = it.next().captured(1).toLatin1() + " 0 obj";
        qsizetype at = pdf.indexOf("\n" + object);
        if (at < 0) return {};
        at = pdf.indexOf("stream\n", at);
        const qsizetype end = pdf.indexOf("endstream", at);
        if (at < 0 || end < 0) return {};
        // qUncompress wants the length first; a generous one, it grows as needed.
        QByteArray zlib(4, '\0');
        qToBigEndian<quint32>(1u << 20, zlib.data());
        zlib += pdf.mid(at + 7, end - at - 7);
        counts.push_back(int(qUncompress(zlib).count("\nBT\n")));
    }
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

} // namespace
} // namespace potflow::test
