#pragma once
// COutputWnd: the "Output" pane. Three tabs, "Build", "Debug" and "Find", each a list of lines, with
// a context menu that offers Copy, Clear and Hide (which hides the pane).

#include <QWidget>

#include <vector>

class QListWidget;
class QMenu;
class QTabWidget;

namespace potflow {

class COutputWnd : public QWidget {
    Q_OBJECT
public:
    explicit COutputWnd(QWidget* parent = nullptr);

    // The lists take the current look's font again (after a look or system setting changed).
    void UpdateFonts();
    // A line of the program's own at the end of the first list, which is brought to the front.
    void AddMessage(const QString& text);
    // The context menu's commands: 57634 Copy, 57632 Clear, 149 Hide. False for other ids.
    bool OnCommand(unsigned id);

    QTabWidget* GetTabs() const { return m_tabs; }
    const std::vector<QListWidget*>& GetLists() const { return m_lists; }
    QMenu* GetContextMenu() const { return m_contextMenu; }

protected:
    bool event(QEvent* event) override;

private:
    QTabWidget* m_tabs = nullptr;
    std::vector<QListWidget*> m_lists;
    QMenu* m_contextMenu = nullptr;
};

} // namespace potflow
