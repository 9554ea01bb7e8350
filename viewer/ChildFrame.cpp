#include "viewer/ChildFrame.h"

#include "viewer/GlimpserDoc.h"
#include "viewer/GlimpserView.h"

namespace potflow {

CChildFrame::CChildFrame(std::unique_ptr<CGlimpserDoc> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new CGlimpserView(*m_document, this);
    setWidget(m_view);
    setWindowTitle(m_document->Title());
    connect(m_document.get(), &CGlimpserDoc::TitleChanged, this, &QWidget::setWindowTitle);
}

CChildFrame::~CChildFrame()
{
    // The view refers to the document, so it goes first.
    setWidget(nullptr);
    delete m_view;
}

} // namespace potflow
