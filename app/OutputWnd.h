#pragma once
// COutputWnd: the "Output" pane. Three tabs, "Build", "Debug" and "Find", each a list of lines, with
// a context menu that offers Copy, Clear and Hide (which hides the pane). The program's messages
// (warnings while reading a hand history and the like) go to the first list, newest last, each
// with the time it came.

#include <QWidget>

#include <string>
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
    // A line of the program's own at the end of the first list, after the time of day
    // ("21:07:45  ..."); the list is brought to the front.
    void AddMessage(const QString& text);
    // The context menu's commands: 57634 Copy (the selected lines of the list in front, or all of
    // them, to the clipboard), 57632 Clear (empties that list), 149 Hide. False for other ids.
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
