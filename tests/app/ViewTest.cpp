#include "AppTestSupport.h"
#include "FakeShell.h"
#include "RecordingSurface.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/LinkSettings.h"
#include "poker/UMLEntityNote.h"
#include "qt/EditorWidget.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
    }
    void TearDown() override
    {
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    CPotflowDoc* FirstDoc() const
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        return docs.empty() ? nullptr : docs.front();
    }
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
    std::unique_ptr<CPotflowApp> m_app;
};

TEST_F(ViewTest, TheViewSetsItsOwnPaperAndTheOpenedDrawingHasNoChanges)
{
    QString path = m_dir.filePath("small.pfl");
    WriteBytes(path, DrawingBytes({"paper:800,600,0;"}, "\r\n"));
    CPotflowDoc* doc = m_app->OpenDocumentFile(path.toStdString());
    ASSERT_NE(doc, nullptr);
    CPotflowView* view = doc->GetFirstView();
    ASSERT_NE(view, nullptr);

    const int dpi = view->GetScreenResolution();
    EXPECT_EQ(dpi, view->logicalDpiX());
    const CSize paper(20 * dpi, 11 * dpi);
    EXPECT_EQ(view->GetEditor().GetVirtualSize(), paper);
    EXPECT_EQ(view->GetEditor().GetWheelMode(), CDiagramEditor::WHEEL_ZOOM);
    EXPECT_EQ(view->GetEditorWidget()->GetWindow(), &view->GetEditor());
    EXPECT_EQ(view->GetEditor().GetDiagramEntityContainer(), &doc->GetContainer());
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_shell.Messages().empty());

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
    for (const Case& c : {Case{600, 96, 6.0}, Case{300, 96, 3.0}, Case{96, 96, 1.0}, Case{1200, 120, 10.0},
                          // a coarser printer would get zoom 0 and a blank page
                          Case{72, 96, 1.0}, Case{600, 0, 1.0}})
        EXPECT_EQ(CPotflowView::PrintScale(c.printer, c.screen), c.scale) << c.printer << "/" << c.screen;
    EXPECT_EQ(CPotflowView::PrintTarget(CSize(1920, 1056), 6.0), CRect(0, 0, 11520, 6336));
    EXPECT_EQ(CPotflowView::PrintTarget(CSize(1920, 1056), 3.0), CRect(0, 0, 5760, 3168));
}

TEST_F(ViewTest, PrintsTheWholePaperOnWhiteAndGivesTheScreenItsColourBack)
{
    CPotflowDoc* doc = FirstDoc();
    AddNote(*doc, "printed");
    CPotflowView* view = doc->GetFirstView();
    CUMLEditor& editor = view->GetEditor();
    const COLORREF screenColor = RGB(10, 20, 30);
    editor.SetPaperColor(screenColor);
    doc->GetContainer().SetVirtualSize(CSize(1920, 1056));

    CRecordingSurface screen;
    view->OnDraw(screen);
    EXPECT_TRUE(screen.Lines().empty()) << "nothing is drawn on screen";

    CRecordingSurface printer;
    printer.SetPrinting(true);
    printer.SetDpi(view->GetScreenResolution() * 6 + 5);
    view->OnDraw(printer);
    ASSERT_FALSE(printer.Lines().empty());
    EXPECT_EQ(printer.Lines().front(), "FillSolidRect 0,0,11520,6336 rgb(255,255,255)");
    EXPECT_EQ(editor.GetPaperColor(), screenColor);
    // The note (16, 16, 160, 80) is drawn at zoom 6.
    EXPECT_EQ(printer.LinesStartingWith("Polygon 96,96 ").size(), 1u) << printer.Joined();
}

TEST_F(ViewTest, PrintsThroughARealPrinter)
{
    CPotflowDoc* doc = FirstDoc();
    AddNote(*doc, "on paper");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    QString pdf = m_dir.filePath("hand.pdf");
    printer.setOutputFileName(pdf);
    doc->GetFirstView()->PrintOn(printer);
    EXPECT_GT(QFileInfo(pdf).size(), 500);
    EXPECT_TRUE(m_shell.Messages().empty());
}

TEST_F(ViewTest, TheEditorAlwaysFillsTheView)
{
    CMainFrame* frame = m_app->GetMainFrame();
    frame->show();
    frame->resize(900, 700);
    QApplication::processEvents();
    CPotflowView* view = FirstDoc()->GetFirstView();
    EXPECT_EQ(view->GetEditorWidget()->geometry(), view->rect());
    const int narrower = view->width();
    frame->resize(1100, 640);
    QApplication::processEvents();
    EXPECT_EQ(view->GetEditorWidget()->geometry(), view->rect());
    // The panes keep their width; the drawing takes what the window gained.
    EXPECT_GT(view->width(), narrower);
}

} // namespace
} // namespace potflow::test
