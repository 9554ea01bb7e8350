#include "app/HandStepOverlay.h"

#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/UMLEntityContainer.h"
#include "qt/EditorWidget.h"

#include <QEvent>
#include <QPainter>

#include <unordered_set>

namespace potflow {

CHandStepOverlay::CHandStepOverlay(CPotflowView* view)
    : QWidget(view->GetEditorWidget()->viewport()), m_view(view)
{
    setObjectName(QStringLiteral("HandStepOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    hide();
}

void CHandStepOverlay::Show(std::vector<const CDiagramEntity*> notYet, const CDiagramEntity* current)
{
    m_notYet = std::move(notYet);
    m_current = current;
    setVisible(!m_notYet.empty() || m_current);
    raise();
    update();
}

bool CHandStepOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CHandStepOverlay::paintEvent(QPaintEvent*)
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return;
    const CUMLEditor& editor = m_view->GetEditor();
    const CUMLEntityContainer& container = doc->GetContainer();
    const std::unordered_set<const CDiagramEntity*> veiled(m_notYet.begin(), m_notYet.end());
    QPainter painter(this);
    QColor veil = palette().color(QPalette::Base);
    veil = Qt::white;
    veil.setAlpha(190);
    auto rectOf = [&](const CDiagramEntity& entity, int grow) {
        const CRect r = editor.GetClientRectOf(entity);
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized().adjusted(-grow, -grow, grow, grow);
    };
    const int count = container.GetSize();
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        if (veiled.count(entity)) painter.fillRect(rectOf(*entity, 3), veil);
    }
    for (int i = 0; i < count && m_current; ++i) {
        if (container.GetAt(i) != m_current) continue;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kCurrentFrame, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rectOf(*m_current, 5), 4, 4);
    }
}

} // namespace potflow
