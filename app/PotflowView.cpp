#include "app/PotflowView.h"

#include "app/ChildFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "platform/Shell.h"
#include "qt/EditorWidget.h"
#include "qt/QtSurface.h"

#include <QContextMenuEvent>
#include <QMenu>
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
    m_editor.SetWheelMode(CDiagramEditor::WHEEL_ZOOM);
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

CRect CPotflowView::PrintTarget(CSize paper, double scale)
{
    return CRect(0, 0, static_cast<int>(std::trunc(paper.cx * scale + 0.5)),
                 static_cast<int>(std::trunc(paper.cy * scale + 0.5)));
}

void CPotflowView::OnDraw(CDrawingSurface& dc)
{
    if (!m_doc || !dc.IsPrinting()) return;

    double scale = PrintScale(dc.GetDeviceCaps(LOGPIXELSX), m_screenResolution);
    CSize paper = m_doc->GetContainer().GetVirtualSize();
    CRect client = m_editor.GetClientRect();
    if (paper.cx == 0) paper.cx = client.Width();
    if (paper.cy == 0) paper.cy = client.Height();
    CRect target = PrintTarget(paper, scale);

    // The page is printed on white whatever paper colour the screen shows; the screen gets its own
    // colour back afterwards.
    m_editor.SetRedraw(false);
    COLORREF background = m_editor.GetPaperColor();
    m_editor.SetPaperColor(RGB(255, 255, 255));
    m_editor.RedrawWindow();
    m_editor.Print(dc, target, scale);
    m_editor.SetPaperColor(background);
    m_editor.RedrawWindow();
    m_editor.SetRedraw(true);
}

void CPotflowView::PrintOn(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        Shell().MessageBox("The drawing could not be printed: the printer cannot be used.", "Potflow",
                           MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    {
        CQtSurface surface(painter, true);
        OnDraw(surface);
    }
    painter.end();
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
