#pragma once
// The menu of the ribbon's "File" button. An entry that has sub-items and a command of its own
// (Print) runs its command when it is clicked or chosen with Enter; pointing at it, or the Right
// key, shows its sub-items.

#include <QMenu>

namespace potflow {

class CRibbonMenuStyle;

class CRibbonApplicationMenu : public QMenu {
    Q_OBJECT
public:
    explicit CRibbonApplicationMenu(QWidget* parent = nullptr);

    // Marks an entry with sub-items as one that runs its own command too.
    static void SetRunsCommand(QAction* action);
    static bool RunsCommand(const QAction* action);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool RunCommandOf(QAction* action);
    // The larger icons, on the style of the current look.
    void UpdateStyle();

    CRibbonMenuStyle* m_style = nullptr;
};

} // namespace potflow
