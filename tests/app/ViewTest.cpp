/*
 * Starts the application with a fake shell that records its messages, and checks what the view
 * does to a drawing on screen, on paper and on the clipboard. A test takes a document from the
 * freshly initialised application and follows it through its view to a surface, a printer or a
 * file. Printing is checked at three depths: the scale and page plan as plain numbers, the calls
 * sent to a recording surface, and the pixels or PDF bytes that come out. The application has to
 * be initialised before a test asks for a document, and it is destroyed before the store it was
 * built with.
 */
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "RecordingSurface.h"
#include "app/ChildFrame.h"
#include "app/DrawingExporter.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/LinkSettings.h"
#include "poker/UMLEntityNote.h"
#include "qt/EditorWidget.h"
#include "qt/QtSurface.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace potflow::test {
namespace {

class ViewTest : public ::testing::Test {
protected:
    // The assertion sits in SetUp, so when initialisation fails the test body is not run and
    // FirstDoc is not asked for a document.
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
    }
    void TearDown() override
    {
        // The application goes first, while the store is still alive. The link settings live
        // outside this fixture, so they are reset here or one test's settings would reach the
        // next.
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    // Returns null when no document is open. The tests use the result unchecked, so they rely on
    // InitInstance having opened one.
    CPotflowDoc* FirstDoc() const
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        return docs.empty() ? nullptr : docs.front();
    }
    // The container owns the note from Add on; the returned pointer is for use while the note
    // stays in that container. The rectangle matters to the print tests: with a margin of 16 on
    // each side, (16, 16, 160, 80) becomes an area of 176 x 96.
    static CUMLEntityNote* AddNote(CPotflowDoc& doc, const char* text)
    {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetTitle(text);
        note->SetRect(16, 16, 160, 80);
        CUMLEntityNote* raw = note.get();
        doc.GetContainer().Add(std::move(note));
        return raw;
    }

    QTemporaryDir m_dir;
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    // Declared last and so destroyed first, should it still be set when the fixture goes.
    std::unique_ptr<CPotflowApp> m_app;
};

TEST_F(ViewTest, TheViewSetsItsOwnPaperAndTheOpenedDrawingHasNoChanges)
{
    QString path = m_dir.filePath("small.pfl");
    // The file states a paper of 800 x 600, a size the view has to replace, so the checks below
    // can't pass by reading the file's own value back.
    WriteBytes(path, DrawingBytes({"paper:800,600,0;"}, "\r\n"));
    CPotflowDoc* doc = m_app->OpenDocumentFile(path.toStdString());
    ASSERT_NE(doc, nullptr);
    CPotflowView* view = doc->GetFirstView();
    ASSERT_NE(view, nullptr);

    const int dpi = view->GetScreenResolution();
    EXPECT_EQ(dpi, view->logicalDpiX());
    // At 96 dots per inch this is 1920 x 1056.
    const CSize paper(20 * dpi, 11 * dpi);
    EXPECT_EQ(view->GetEditor().GetVirtualSize(), paper);
    EXPECT_EQ(view->GetEditor().GetWheelMode(), CDiagramEditor::WHEEL_SCROLL_CTRL_ZOOM);
    EXPECT_EQ(view->GetEditorWidget()->GetWindow(), &view->GetEditor());
    EXPECT_EQ(view->GetEditor().GetDiagramEntityContainer(), &doc->GetContainer());
    // Asked before the save below: the paper already differs from the file here, yet the document
    // must not count as changed, and no question may reach the user.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_shell.Messages().empty());

    // An explicit save does write the view's paper. The bytes are compared whole, so the encoding
    // and the line ending are checked as well.
    ASSERT_TRUE(doc->DoFileSave());
    std::string expected = "paper:" + std::to_string(paper.cx) + "," + std::to_string(paper.cy) + ",0;\r\n";
    EXPECT_EQ(ReadBytes(path), Utf8ToUtf16LE(expected));
}

TEST_F(ViewTest, TwoDrawingsShareOneClipboard)
{
    CPotflowDoc* first = FirstDoc();
    CPotflowDoc* second = m_app->OnFileNew();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetContainer().GetClipboardHandler(), &m_app->m_clipboardHandler);
    EXPECT_EQ(second->GetContainer().GetClipboardHandler(), &m_app->m_clipboardHandler);

    // CopyAllSelected takes the selection, so the note has to be selected first. The paste goes
    // through the other document's container, which finds the note because both point at the same
    // handler.
    AddNote(*first, "copied across")->Select(true);
    first->GetContainer().CopyAllSelected();
    second->GetContainer().Paste();
    ASSERT_EQ(second->GetContainer().GetSize(), 1);
    EXPECT_EQ(second->GetContainer().GetAt(0)->GetTitle(), "copied across");
    EXPECT_EQ(first->GetContainer().GetSize(), 1);
}

TEST_F(ViewTest, PrintScaleIsWholePrinterDotsPerScreenDot)
{
    struct Case {
        int printer, screen;
        double scale;
    };
    // The quotient is cut to a whole number: 600 / 96 is 6.25 and gives 6, 300 / 96 is 3.125 and
    // gives 3. A screen resolution of 0 gives 1 instead of a division by zero.
    for (const Case& c : {Case{600, 96, 6.0}, Case{300, 96, 3.0}, Case{96, 96, 1.0}, Case{1200, 120, 10.0},
                          // a coarser printer would get zoom 0 and a blank page
                          Case{72, 96, 1.0}, Case{600, 0, 1.0}})
        EXPECT_EQ(CPotflowView::PrintScale(c.printer, c.screen), c.scale) << c.printer << "/" << c.screen;
}

// An origin is the scaled drawing position that falls on a page's top left corner, so it is
// negative where white space comes before the drawing.
TEST_F(ViewTest, APrintedDrawingFitsThePageOrSpansPagesWhenItWouldBeTooSmallToRead)
{
    struct Case {
        const char* what;
        CRect area;
        double wholeScale;
        CSize page;
        double scale;
        int columns, rows;
        CPoint firstOrigin, lastOrigin;
    };
    // Small: 176 * 6 = 1056 dots, and (6600 - 1056) / 2 = 2772 is left on each side. Wide: 1200 *
    // 6 = 7200 is halved to fit 3600, so the left origin is 100 * 3 = 300. Huge: fitting 28800
    // dots into 6000 would need scale 1.25, below half of 6, so scale 3 is used; 14400 dots take
    // three columns, and the last one starts at -48 + 2 * 6000 = 11952.
    const Case cases[] = {
        // Room to spare: the whole-number scale, never more, in the middle of the page.
        {"small", CRect(0, 0, 176, 96), 6.0, CSize(6600, 4800), 6.0, 1, 1, CPoint(-2772, -2112), CPoint(-2772, -2112)},
        // Twice as wide as the page at scale 6: scaled down to fit, on one page.
        {"wide", CRect(100, 50, 1300, 250), 6.0, CSize(3600, 2400), 3.0, 1, 1, CPoint(300, -750), CPoint(300, -750)},
        {"tall", CRect(0, 0, 200, 1600), 3.0, CSize(2400, 2400), 1.5, 1, 1, CPoint(-1050, 0), CPoint(-1050, 0)},
        // Smaller than half its size: half its size, across pages, rows from the top left.
        {"huge", CRect(-16, -16, 4784, 1184), 6.0, CSize(6000, 4000), 3.0, 3, 1, CPoint(-48, -48), CPoint(11952, -48)},
        {"no page size", CRect(0, 0, 100, 100), 2.0, CSize(0, 0), 2.0, 1, 1, CPoint(0, 0), CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPrintLayout layout = CPrintLayout::Plan(c.area, c.wholeScale, c.page);
        EXPECT_DOUBLE_EQ(layout.GetScale(), c.scale);
        EXPECT_EQ(layout.GetColumns(), c.columns);
        EXPECT_EQ(layout.GetRows(), c.rows);
        EXPECT_EQ(layout.GetOrigin(0), c.firstOrigin);
        EXPECT_EQ(layout.GetOrigin(layout.GetPageCount() - 1), c.lastOrigin);
        // The page without a size is left out, as no target could fit into 0 x 0.
        if (layout.GetPageCount() == 1 && c.page.cx > 0) {
            EXPECT_LE(layout.GetTarget().Width(), c.page.cx);
            EXPECT_LE(layout.GetTarget().Height(), c.page.cy);
        }
    }
}

TEST_F(ViewTest, PrintsWhatTheDrawingUsesOnWhiteAndGivesTheScreenItsColourBack)
{
    CPotflowDoc* doc = FirstDoc();
    AddNote(*doc, "printed");
    CPotflowView* view = doc->GetFirstView();
    CUMLEditor& editor = view->GetEditor();
    const COLORREF screenColor = RGB(10, 20, 30);
    // A colour other than white, so that both the white fill on paper and the return of the old
    // colour can be told apart from doing nothing.
    editor.SetPaperColor(screenColor);

    CRecordingSurface screen;
    view->OnDraw(screen);
    EXPECT_TRUE(screen.Lines().empty()) << "nothing is drawn on screen";

    CRecordingSurface printer;
    printer.SetPrinting(true);
    // The 5 dots over must be dropped: at 96 dots per inch this is 581, and 581 / 96 still gives
    // scale 6.
    printer.SetDpi(view->GetScreenResolution() * 6 + 5);
    view->OnDraw(printer);
    ASSERT_FALSE(printer.Lines().empty());
    // The note (16, 16, 160, 80) and the margin of 16, (0, 0, 176, 96), at zoom 6 in the middle
    // of the recording surface's 1920 x 1080 page.
    EXPECT_EQ(view->PlanPrint(printer).GetPageCount(), 1);
    // (1920 - 1056) / 2 = 432 and (1080 - 576) / 2 = 252.
    EXPECT_EQ(printer.Lines()[0], "SetWindowOrg -432,-252");
    EXPECT_EQ(printer.Lines()[1], "FillSolidRect 0,0,1056,576 rgb(255,255,255)");
    EXPECT_EQ(editor.GetPaperColor(), screenColor);
    // The note's corner at 16 lands on 16 * 6 = 96.
    EXPECT_EQ(printer.LinesStartingWith("Polygon 96,96 ").size(), 1u) << printer.Joined();
}

TEST_F(ViewTest, PrintsThroughARealPrinter)
{
    CPotflowDoc* doc = FirstDoc();
    AddNote(*doc, "on paper");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QString pdf = m_dir.filePath("hand.pdf");
    printer.setOutputFileName(pdf);
    doc->GetFirstView()->PrintOn(printer);
    const std::string bytes = ReadBytes(pdf);
    // A4 in landscape, in points of 1/72 inch: 297 mm is about 842 and 210 mm about 595.
    EXPECT_NE(bytes.find("/MediaBox [0 0 842.000000 595.000000]"), std::string::npos);
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
    EXPECT_TRUE(m_shell.Messages().empty());
    // The program's printer starts in landscape.
    EXPECT_EQ(m_app->GetPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(ViewTest, ADrawingOfMorePagesThanAPrintMayHaveIsNotPrintedAndTheUserIsTold)
{
    CPotflowDoc* doc = FirstDoc();
    AddNote(*doc, "here");
    // And one a damaged file put far down and across.
    auto far = std::make_unique<CUMLEntityNote>();
    // The bounds have to hold both notes, so the distance between them sets the page count,
    // however little there is to draw.
    far->SetRect(9e7, 9e7, 9e7 + 160, 9e7 + 80);
    doc->GetContainer().Add(std::move(far));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath("spread.pdf");
    printer.setOutputFileName(pdf);
    doc->GetFirstView()->PrintOn(printer);
    // The refusal has to come before the printer is started, or an empty or partial file would be
    // left behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    const std::string& text = m_shell.Messages()[0].text;
    EXPECT_EQ(text.rfind("The drawing could not be printed: it would take ", 0), 0u) << text;
    EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Error);
}

TEST_F(ViewTest, PrintedOutlinesAreAsWideAsOnScreen)
{
    // At 576 dots per inch a screen pixel is 6 printer dots; the note's one-pixel outline too.
    CPotflowDoc* doc = FirstDoc();
    // No title, so the black dots counted below belong to the outline and not to text.
    AddNote(*doc, "");
    QImage page(1200, 700, QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(std::lround(576 / 0.0254)));
    page.setDotsPerMeterY(page.dotsPerMeterX());
    page.fill(Qt::white);
    CPrintLayout layout;
    {
        CQtSurface surface(&page, true);
        // Plan and drawing use the same surface, so the origin read below is the one the note was
        // drawn at.
        layout = doc->GetFirstView()->PlanPrint(surface);
        doc->GetFirstView()->OnDraw(surface);
    }
    // The positions below are worked out with 6, so another scale stops the test here.
    ASSERT_DOUBLE_EQ(layout.GetScale(), 6.0);
    // The note's top edge, (16, 16) on the paper, half way along.
    const int x = 88 * 6 - layout.GetOrigin(0).x;
    // The page of 1200 x 700 leaves 72 dots beside and 62 above the 1056 x 576 area, so the scan
    // is centred on x = 528 + 72 = 600 and y = 96 + 62 = 158.
    const int y = 16 * 6 - layout.GetOrigin(0).y;
    int edge = 0;
    // Counting over 25 rows finds the line's full width however it lies about the edge.
    for (int dy = -12; dy <= 12; ++dy) edge += page.pixel(x, y + dy) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(edge, 6);
}

TEST_F(ViewTest, EveryExamplePrintsWholeWithinThePrintableAreaOfALetterPage)
{
    // The printable area of Letter in landscape at 192 dots per inch (2 printer dots per screen
    // dot), drawn as the printer would, then looked at: the drawing is all there, off the edges.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    const QRect printable = printer.pageLayout().paintRectPixels(192);
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        SCOPED_TRACE(name);
        CPotflowDoc* doc = m_app->OpenDocumentFile((ExamplesFolder() / name).string());
        ASSERT_NE(doc, nullptr);
        QImage page(printable.size(), QImage::Format_RGB32);
        page.setDotsPerMeterX(static_cast<int>(std::lround(192 / 0.0254)));
        page.setDotsPerMeterY(page.dotsPerMeterX());
        page.fill(Qt::white);
        {
            CQtSurface surface(&page, true);
            doc->GetFirstView()->OnDraw(surface);
        }
        const CPrintLayout layout = doc->GetFirstView()->PlanPrint(CQtSurface(&page, true));
        EXPECT_EQ(layout.GetPageCount(), 1);
        // Between the whole-number scale of 2 and half of it; below half, the plan would spread
        // the drawing over several pages.
        EXPECT_LE(layout.GetScale(), 2.0);
        EXPECT_GE(layout.GetScale(), 1.0);
        // What is not white: the boxes, all of them, inside the page with white round them.
        QRect inked;
        // Grows from an empty rectangle, which a union ignores, to the smallest one round all the
        // ink.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
        const CRect bounds = CPrintLayout::DrawingBounds(doc->GetContainer());
        EXPECT_GT(inked.left(), 8);
        EXPECT_GT(inked.top(), 8);
        EXPECT_LT(inked.right(), page.width() - 8);
        EXPECT_LT(inked.bottom(), page.height() - 8);
        // A box cut off at the page's edge would make the ink smaller than the scaled bounds. The
        // tolerance is 4 drawing units, 8 dots at scale 2.
        EXPECT_NEAR(inked.width(), bounds.Width() * layout.GetScale(), 4 * layout.GetScale());
        EXPECT_NEAR(inked.height(), bounds.Height() * layout.GetScale(), 4 * layout.GetScale());
    }
}

// Print and Print Preview from the window and the command line's PDF share one page plan and one way
// of drawing text: a drawing too wide for one page prints on the program's printer (here writing a
// PDF) the very pages the export writes, whatever resolution the printer had.
TEST_F(ViewTest, ThePrintFromTheWindowHasThePagesOfTheExportedPdf)
{
    CPotflowDoc* doc = m_app->OpenDocumentFile((ExamplesFolder() / "multiway-pot.pfl").string());
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 12; ++i) {
        CUMLEntityNote* note = AddNote(*doc, "Size: BTN 1.8bb (33%) and a line long enough to wrap in the note");
        // The last note ends at 1400 + 11 * 400 = 5800, far too wide for one page even at half
        // size.
        note->SetRect(1200 + i * 400, 40, 1400 + i * 400, 120);
    }
    std::string error;
    const QString exported = m_dir.filePath("exported.pdf");
    {
        CDrawingExporter exporter(*doc);
        ASSERT_TRUE(exporter.Export(exported.toStdString(), 1.0, error)) << error;
    }
    QPrinter& printer = m_app->GetPrinter();
    printer.setResolution(1200);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_dir.filePath("printed.pdf");
    printer.setOutputFileName(printed);
    // The counter is shared by all surfaces and keeps running, so it is compared with its value
    // before the print, not with zero.
    const std::uint64_t cutBefore = CQtSurface::TextsCut();
    doc->GetFirstView()->PrintOn(printer);
    EXPECT_EQ(CQtSurface::TextsCut(), cutBefore);
    EXPECT_TRUE(m_shell.Messages().empty());

    QFile a(exported), b(printed);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const std::vector<QByteArray> want = Pixels(a.readAll(), m_dir, "exported", 40);
    const std::vector<QByteArray> got = Pixels(b.readAll(), m_dir, "printed", 40);
    // With a single page the test would say nothing about where pages break.
    ASSERT_GT(want.size(), 1u);
    // The loop indexes both lists by the same page number, so unequal counts must stop the test
    // first.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t page = 0; page < want.size(); ++page) EXPECT_TRUE(got[page] == want[page]) << "page " << page + 1;
}

TEST_F(ViewTest, TheEditorAlwaysFillsTheView)
{
    CMainFrame* frame = m_app->GetMainFrame();
    frame->show();
    frame->resize(900, 700);
    // The new size reaches the child widgets through the event loop, so the geometry is read after
    // the events have run.
    QApplication::processEvents();
    CPotflowView* view = FirstDoc()->GetFirstView();
    EXPECT_EQ(view->GetEditorWidget()->geometry(), view->rect());
    const int narrower = view->width();
    // Wider but lower, so the editor has to follow growth and shrinking at once.
    frame->resize(1100, 640);
    QApplication::processEvents();
    EXPECT_EQ(view->GetEditorWidget()->geometry(), view->rect());
    // The panes keep their width; the drawing takes what the window gained.
    EXPECT_GT(view->width(), narrower);
}

} // namespace
} // namespace potflow::test
