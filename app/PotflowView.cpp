#include "app/PotflowView.h"

#include "app/DrawingExporter.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "platform/Shell.h"
#include "qt/EditorWidget.h"
#include "qt/QtSurface.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>

#include <cmath>

#include <algorithm>

namespace potflow {

CPotflowView::CPotflowView(CPotflowDoc* doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    m_editorWidget = new CEditorWidget(this);
    m_editorWidget->setGeometry(rect());
    setFocusProxy(m_editorWidget);
    if (m_doc) m_doc->AddView(this);
}

CPotflowView::~CPotflowView() { DetachFromDocument(); }

void CPotflowView::OnInitialUpdate()
{
    if (m_editor.IsWindow()) {
        m_editor.Clear();
        return;
    }
    if (!m_doc) return;

    CUMLEntityContainer& container = m_doc->GetContainer();
    if (CPotflowApp* app = CPotflowApp::Instance()) container.SetClipboardHandler(&app->m_clipboardHandler);

    m_editorWidget->setGeometry(rect());
    m_editorWidget->show();
    m_editorWidget->SetWindow(&m_editor);
    m_editor.Create(&container, CRect(0, 0, width(), height()));

    m_screenResolution = logicalDpiX();
    // The paper is the same number of inches on every screen; the size read from the file yields,
    // unless the drawing needs more room than that (an imported hand grows its paper).
    const CSize paper = container.GetVirtualSize();
    m_editor.SetVirtualSize(CSize(std::max(kPaperWidthInches * m_screenResolution, paper.cx),
                                  std::max(kPaperHeightInches * m_screenResolution, paper.cy)));
    m_editor.SetWheelMode(CDiagramEditor::WHEEL_SCROLL_CTRL_ZOOM);
    // A picture that cannot be found is told in the Output pane too.
    m_editor.SetMessageSink([](const std::string& text) { CMainFrame::ShowInOutput(text); });
    // Escape in one drawing puts the tool away in all of them: Link arms every open drawing.
    m_editor.SetToolPutAwayObserver([] { CMainFrame::PutToolAwayInEveryDrawing(); });
    // A freshly opened or created drawing has no unsaved changes. A further window on a drawing
    // (New Window) must not forget the changes made in the first one.
    if (m_doc->GetFirstView() == this) container.SetModified(false);
}

double CPotflowView::PrintScale(int printerDpi, int screenDpi)
{
    if (screenDpi <= 0) return 1.0;
    int whole = printerDpi / screenDpi;
    // A printer coarser than the screen would get zoom 0 and a blank page; it prints at zoom 1.
    return whole < 1 ? 1.0 : static_cast<double>(whole);
}

namespace {

// One page of a layout: the page's part of the printed area at the page's top left.
void PrintPage(CUMLEditor& editor, CDrawingSurface& dc, const CPrintLayout& layout, int page)
{
    // Lines as wide on paper as on screen, not one printer dot.
    if (auto* qt = dynamic_cast<CQtSurface*>(&dc)) qt->SetLineScale(layout.GetScale());
    const CPoint origin = dc.SetWindowOrg(layout.GetOrigin(page));
    editor.Print(dc, layout.GetTarget(), layout.GetScale());
    dc.SetWindowOrg(origin);
}

// The page is printed on white whatever paper colour the screen shows; the screen gets its own
// colour back afterwards.
class CWhitePaper {
public:
    explicit CWhitePaper(CUMLEditor& editor) : m_editor(editor), m_background(editor.GetPaperColor())
    {
        m_editor.SetRedraw(false);
        m_editor.SetPaperColor(RGB(255, 255, 255));
        m_editor.RedrawWindow();
    }
    ~CWhitePaper()
    {
        m_editor.SetPaperColor(m_background);
        m_editor.RedrawWindow();
        m_editor.SetRedraw(true);
    }
    CWhitePaper(const CWhitePaper&) = delete;
    CWhitePaper& operator=(const CWhitePaper&) = delete;

private:
    CUMLEditor& m_editor;
    COLORREF m_background;
};

CPrintLayout PlanFor(const CUMLEditor& editor, const CDrawingSurface& dc, int screenDpi)
{
    return CPotflowView::PlanPages(editor, dc.GetDeviceCaps(LOGPIXELSX),
                                   CSize(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)), screenDpi);
}

} // namespace

CPrintLayout CPotflowView::PlanPrint(const CDrawingSurface& dc) const { return PlanFor(m_editor, dc, m_screenResolution); }

void CPotflowView::OnDraw(CDrawingSurface& dc)
{
    if (!m_doc || !dc.IsPrinting()) return;
    const CWhitePaper white(m_editor);
    PrintPage(m_editor, dc, PlanPrint(dc), 0);
}

bool CPotflowView::PrintDrawing(CUMLEditor& editor, QPagedPaintDevice& device, int screenDpi)
{
    int printed = 0;
    return PrintDrawing(editor, device, screenDpi, 0, 1, printed);
}

bool CPotflowView::PrintDrawing(CUMLEditor& editor, QPagedPaintDevice& device, int screenDpi, int first, int step,
                                int& printed, const std::function<void(int pages)>& firstPrinted,
                                const CDrawnBoundsIndex* index)
{
    printed = 0;
    if (first < 0 || step < 1) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    CPrintLayout layout;
    {
        const CQtSurface probe(painter, true);
        layout = PlanFor(editor, probe, screenDpi);
    }
    if (!layout.WhyNotPrinted().empty()) {
        painter.end();
        return false;
    }
    // What shows of a page is its sheet, margins included, whose origin is the printable area's top
    // left: each page draws only what meets it (a few dots more on every side for rounding).
    const int resolution = device.logicalDpiX();
    const QPageLayout pageLayout = device.pageLayout();
    const QRect printable = pageLayout.paintRectPixels(resolution);
    const QRect sheet = pageLayout.fullRectPixels(resolution).translated(-printable.topLeft()).adjusted(-4, -4, 4, 4);
    // The pages share one index of where the entities draw at the print scale.
    struct CPrinting {
        CUMLEditor& editor;
        CPrinting(CUMLEditor& e, bool shared, const CDrawnBoundsIndex* index) : editor(e) { editor.BeginPrint(shared, index); }
        ~CPrinting() { editor.EndPrint(); }
    } printing(editor, step > 1, index);
    for (int page = first; page < layout.GetPageCount(); page += step) {
        if (printed > 0 && !device.newPage()) break;
        CQtSurface surface(painter, true);
        if (sheet.isValid()) surface.SetPaintArea(sheet);
        PrintPage(editor, surface, layout, page);
        if (++printed == 1 && firstPrinted) firstPrinted(layout.GetPageCount());
    }
    painter.end();
    return true;
}

CPrintLayout CPotflowView::PlanPages(const CUMLEditor& editor, int printerDpi, CSize printable, int screenDpi)
{
    const CUMLEntityContainer* container = editor.GetUMLEntityContainer();
    const CRect area = container ? CPrintLayout::PrintedArea(*container) : CRect();
    return CPrintLayout::Plan(area, PrintScale(printerDpi, screenDpi), printable);
}

QPageLayout CPotflowView::DefaultPageLayout()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    return printer.pageLayout();
}

void CPotflowView::PrintOn(QPrinter& printer)
{
    if (!m_doc) return;
    // Print, Quick Print and Print Preview put the drawing on paper exactly as the command line's
    // PDF does: the same printer dots per inch and screen dots per inch, so the same scale, the
    // same pages and texts measured alike, whatever the printer's own resolution or the screen's.
    printer.setResolution(CDrawingExporter::kPdfDpi);
    const int screenDpi = CDrawingExporter::kScreenDpi;
    const CPrintLayout planned =
        PlanPages(m_editor, printer.logicalDpiX(), CSize(printer.width(), printer.height()), screenDpi);
    if (const std::string why = planned.WhyNotPrinted(); !why.empty()) {
        Shell().MessageBox("The drawing could not be printed: " + why + ".", "Potflow", MessageIcon::Error,
                           MessageButtons::Ok);
        return;
    }
    const CWhitePaper white(m_editor);
    if (!PrintDrawing(m_editor, printer, screenDpi))
        Shell().MessageBox("The drawing could not be printed: the printer cannot be used.", "Potflow",
                           MessageIcon::Error, MessageButtons::Ok);
}

void CPotflowView::OnFilePrint()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    QPrinter& printer = app->GetPrinter();
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PrintOn(printer);
}

void CPotflowView::OnFilePrintDirect()
{
    if (CPotflowApp* app = CPotflowApp::Instance()) PrintOn(app->GetPrinter());
}

void CPotflowView::OnFilePrintPreview()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    QPrintPreviewDialog preview(&app->GetPrinter(), window());
    preview.setWindowTitle("Print Preview");
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintOn(*printer); });
    preview.exec();
}

void CPotflowView::ShowEditMenu(const QPoint& globalPos)
{
    // Cut, Copy and Paste belong to the editor window, which is not on this view's command route.
    QMenu menu(this);
    for (const char* text : {"Cu&t", "&Copy", "&Paste"}) menu.addAction(text)->setEnabled(false);
    menu.exec(globalPos);
}

void CPotflowView::RedrawEditor()
{
    if (m_editor.IsWindow()) m_editor.RedrawWindow();
}

void CPotflowView::DetachFromDocument()
{
    if (m_editorWidget) m_editorWidget->SetWindow(nullptr);
    CPotflowDoc* doc = m_doc;
    m_doc = nullptr;
    if (doc) doc->RemoveView(this);
}

void CPotflowView::CloseFrameWithoutAsking()
{
    if (CChildFrame* frame = GetFrame()) {
        frame->CloseWithoutAsking();
    } else {
        DetachFromDocument();
    }
}

CChildFrame* CPotflowView::GetFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CChildFrame*>(w)) return frame;
    return nullptr;
}

void CPotflowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_editorWidget->setGeometry(0, 0, event->size().width(), event->size().height());
    if (m_editor.IsWindow()) m_editorWidget->viewport()->update();
}

void CPotflowView::contextMenuEvent(QContextMenuEvent* event) { ShowEditMenu(event->globalPos()); }

} // namespace potflow
