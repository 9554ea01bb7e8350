/*
 * Paints translucent white patches, grey covers and one frame over the editor's viewport, from the
 * lists last given to Show. Those pointers serve only as keys: paintEvent walks the document's
 * container and follows a pointer only when the container still returns it, so a box deleted since
 * the last Show is skipped. Places are asked of the editor at each paint, so a scroll needs
 * nothing more than an update.
 */
#include "app/HandStepOverlay.h"

#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/UMLEntityContainer.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"

#include <QEvent>
#include <QPainter>

#include <unordered_set>

namespace potflow {

// The view must already have its editor widget. As a child of the viewport the overlay shares its
// coordinates and is deleted with it.
CHandStepOverlay::CHandStepOverlay(CPotflowView* view)
    : QWidget(view->GetEditorWidget()->viewport()), m_view(view)
{
    setObjectName(QStringLiteral("HandStepOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A child is not told when its parent changes size, so the viewport's own events are watched.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    hide();
}

// With nothing to veil, frame or cover the overlay hides itself. The update is needed when it was
// visible already, as setVisible then repaints nothing.
void CHandStepOverlay::Show(std::vector<const CDiagramEntity*> notYet, const CDiagramEntity* current,
                            std::vector<const CDiagramEntity*> hiddenCards)
{
    m_notYet = std::move(notYet);
    m_current = current;
    m_hiddenCards = std::move(hiddenCards);
    setVisible(!m_notYet.empty() || m_current || !m_hiddenCards.empty());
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
        // The corners are put in order first, so that growing always moves the edges outwards.
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized().adjusted(-grow, -grow, grow, grow);
    };
    const int count = container.GetSize();
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        if (veiled.count(entity)) painter.fillRect(rectOf(*entity, 3), veil);
    }
    const std::unordered_set<const CDiagramEntity*> covered(m_hiddenCards.begin(), m_hiddenCards.end());
    for (int i = 0; i < count && !covered.empty(); ++i) {
        const auto* player = dynamic_cast<const CUMLEntityPlayer*>(container.GetAt(i));
        if (!player || !covered.count(player)) continue;
        const CRect box = editor.GetClientRectOf(*player);
        const CRect range = player->GetRangeRowRect(box);
        const int line = range.bottom - range.top;
        // With a Range row from 40 to 60 a line is 20, so the cover runs from 60 to 100; in a box
        // ending at 90 it stops at 88.
        const QRect rows(QPoint(box.left + 2, range.bottom), QPoint(box.right - 2, std::min(box.bottom - 2, range.bottom + 2 * line)));
        // This grey is opaque, unlike the veil, so the cards below cannot be read through it.
        painter.fillRect(rows, QColor(200, 200, 200));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(rows, Qt::AlignCenter, QStringLiteral("cards not shown yet"));
    }
    // The frame is drawn last, to lie above veils and covers.
    for (int i = 0; i < count && m_current; ++i) {
        if (container.GetAt(i) != m_current) continue;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kCurrentFrame, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rectOf(*m_current, 5), 4, 4);
    }
}

} // namespace potflow
