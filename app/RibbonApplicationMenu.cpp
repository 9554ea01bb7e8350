/*
 * Lets a menu entry with sub-items act as a command as well. Such entries carry a property on
 * their action; the mouse and key handlers test for it through RunCommandOf and pass on to QMenu
 * whatever that declines. The menu also owns the style for itself and its direct sub-menus, and
 * renews a stale one when it is about to show.
 */
#include "app/RibbonApplicationMenu.h"

#include "app/RibbonMenuStyle.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace potflow {

namespace {
const char kRunsCommand[] = "potflowRunsCommand";
}

CRibbonApplicationMenu::CRibbonApplicationMenu(QWidget* parent) : QMenu(parent)
{
    setToolTipsVisible(false);
    UpdateStyle();
    connect(this, &QMenu::aboutToShow, this, &CRibbonApplicationMenu::UpdateStyle);
}

void CRibbonApplicationMenu::UpdateStyle()
{
    if (!m_style || m_style->IsStale()) {
        auto* style = new CRibbonMenuStyle;
        // setStyle does not take ownership, hence the parent. The menu moves to the new style
        // before the old one is deleted.
        style->setParent(this);
        setStyle(style);
        delete m_style;
        m_style = style;
    }
    // Runs even when the style is unchanged, as sub-menus may have been added since the last
    // showing.
    for (QAction* action : actions())
        if (QMenu* menu = action->menu()) menu->setStyle(m_style);
}

void CRibbonApplicationMenu::SetRunsCommand(QAction* action) { action->setProperty(kRunsCommand, true); }

bool CRibbonApplicationMenu::RunsCommand(const QAction* action)
{
    return action && action->property(kRunsCommand).toBool();
}

bool CRibbonApplicationMenu::RunCommandOf(QAction* action)
{
    // Null, unmarked and disabled entries are declined, which leaves the event to QMenu.
    if (!RunsCommand(action) || !action->isEnabled()) return false;
    // Close the menus first, as for any other entry; then run the command.
    for (QWidget* w = this; w;) {
        // Climbs from a sub-menu through its parents and stops at the first one that is not a
        // menu.
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu) break;
        menu->hide();
        w = menu->parentWidget();
    }
    action->trigger();
    return true;
}

void CRibbonApplicationMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && RunCommandOf(actionAt(event->position().toPoint()))) return;
    QMenu::mouseReleaseEvent(event);
}

void CRibbonApplicationMenu::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && RunCommandOf(activeAction())) return;
    QMenu::keyPressEvent(event);
}

} // namespace potflow
