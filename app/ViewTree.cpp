/*
 * Sets up a single-column tree without header or editing, and handles context menu requests itself
 * instead of passing them to the base class.
 */
#include "app/ViewTree.h"

#include <QContextMenuEvent>
#include <QHeaderView>

namespace potflow {

CViewTree::CViewTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void CViewTree::contextMenuEvent(QContextMenuEvent* event)
{
    // A request from the keyboard names no point: nothing is hit then.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // With single selection, making the item current also selects it. A click on empty space
        // leaves the current item as it was.
        if (QTreeWidgetItem* item = itemAt(event->pos())) setCurrentItem(item);
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

} // namespace potflow
