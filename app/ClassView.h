#pragma once
// CClassView: the "Class View" pane. An empty tree under a toolbar whose sort button offers four
// orders; choosing one moves the check mark and the button's picture to it (the first choice is
// "Group by type"). "Add Member Function..." and "New Folder..." only say what they would do.

#include <QWidget>

#include <map>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;

namespace potflow {

class CViewTree;

class CClassView : public QWidget {
    Q_OBJECT
public:
    explicit CClassView(QWidget* parent = nullptr);

    // The pane's commands: the sort orders (145-148), 139 and 143 with their messages, 140-142
    // without an action. False for an id that is not the pane's.
    bool OnCommand(unsigned id);
    unsigned GetSortOrder() const { return m_sortOrder; }

    CViewTree* GetTree() const { return m_tree; }
    QToolButton* GetSortButton() const { return m_sortButton; }
    QMenu* GetSortMenu() const { return m_sortMenu; }
    QAction* GetAction(unsigned id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAction* AddCommand(unsigned id, const QString& text, const char* icon);
    void OnSort(unsigned id);

    CViewTree* m_tree = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolButton* m_sortButton = nullptr;
    QMenu* m_sortMenu = nullptr;
    QActionGroup* m_sortGroup = nullptr;
    std::map<unsigned, QAction*> m_actions;
    unsigned m_sortOrder = 0;
};

} // namespace potflow
