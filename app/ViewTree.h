#pragma once
// CViewTree: the tree of the folder and hand panes. A right click makes the item under the mouse
// the selected one and gives the tree the focus; it shows no menu.

#include <QTreeWidget>

namespace potflow {

class CViewTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CViewTree(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace potflow
