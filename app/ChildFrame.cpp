/*
 * Joins one view of a drawing to its tab: it passes print commands on, rebuilds the title whenever
 * the document signals TitleChanged, and lets closeEvent decide whether the window may go.
 * CloseWithoutAsking and closeEvent share a flag, which has to be set before close() because the
 * close event is handled inside that call.
 */
#include "app/ChildFrame.h"

#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "qt/QtText.h"

#include <QCloseEvent>

#include <algorithm>

namespace potflow {

CChildFrame::CChildFrame(CPotflowView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    if (CPotflowDoc* doc = view->GetDocument()) connect(doc, &CPotflowDoc::TitleChanged, this, &CChildFrame::UpdateTitle);
    UpdateTitle();
}

CChildFrame::~CChildFrame() = default;

bool CChildFrame::OnCommand(unsigned id)
{
    if (!m_view) return false;
    switch (id) {
    case ID_FILE_PRINT: m_view->OnFilePrint(); return true;
    case ID_FILE_PRINT_DIRECT: m_view->OnFilePrintDirect(); return true;
    case ID_FILE_PRINT_PREVIEW: m_view->OnFilePrintPreview(); return true;
    default: return false;
    }
}

void CChildFrame::CloseWithoutAsking()
{
    m_skipQuestion = true;
    close();
}

// The star comes before the number: the second of two windows on a changed drawing "Hand" reads
// "Hand*:2". Without a document the old title stays.
void CChildFrame::UpdateTitle()
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return;
    QString title = ToQString(doc->GetTitle());
    if (doc->HasUnsavedChanges()) title += "*";
    const auto& views = doc->GetViews();
    if (views.size() > 1) {
        auto it = std::find(views.begin(), views.end(), m_view);
        if (it != views.end()) title += QString(":%1").arg(int(it - views.begin()) + 1);
    }
    setWindowTitle(title);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    // Only the drawing's last window asks; the others simply go.
    if (doc && !m_skipQuestion && doc->GetViews().size() == 1 && !doc->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // The base class may still refuse the close, and then the window needs its document.
    if (!event->isAccepted()) return;
    // The drawing is closed now, not when the window is finally deleted, so the list of open
    // drawings never holds one without windows.
    if (m_view) m_view->DetachFromDocument();
}

} // namespace potflow
