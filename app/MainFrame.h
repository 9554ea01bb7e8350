#pragma once
// CMainFrame: the editor's main window. Every open drawing is a tab of its multi-document area.
// Each command is a QAction whose trigger hands its command id to OnCommand, the one place where
// the window's commands are carried out. Closing the window writes the settings back and asks about
// every drawing with unsaved changes.

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace potflow {

class CChildFrame;
class CPotflowDoc;
class CPotflowView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Carries out a command; false when the id is not one of the window's or there is nothing for
    // it to act on.
    bool OnCommand(unsigned id);
    // Whether a command can act now (a drawing is needed for Save, Print, Close ...).
    bool IsCommandEnabled(unsigned id) const;
    // The action that stands for a command id, or null.
    QAction* GetAction(unsigned id) const;

    // A new child window with a view of the drawing; the view is initialised and shown.
    CChildFrame* CreateChildFrame(CPotflowDoc* doc);
    CChildFrame* GetActiveFrame() const;
    CPotflowView* GetActiveView() const;
    CPotflowDoc* GetActiveDocument() const;
    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    std::vector<CChildFrame*> GetChildFrames() const;

    // The recent-file entries of the File menu, after the list changed.
    void UpdateRecentFileMenu();
    // "<drawing> - Potflow", or the program name alone with no drawing open.
    void UpdateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, unsigned id, const QString& text);
    void UpdateCommandStates();

    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_statusPane = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::map<unsigned, QAction*> m_actions;
};

} // namespace potflow
