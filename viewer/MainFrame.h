#pragma once
// The viewer's main window: tabbed picture windows, the menu, the "Standard" toolbar and the status
// bar. Commands for a picture go to the active window's document or view.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace potflow {

class CChildFrame;
class CGlimpserView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the picture every new document starts with (empty: the default picture).
    explicit CMainFrame(QString commandLine, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // A new document in a new window; nullptr when the document cannot be made.
    CChildFrame* OnFileNew();
    void OnFileOpen();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnZoomIn();
    void OnZoomOut();
    void OnWindowManager();
    void OnApplicationLook(unsigned id);

    unsigned Look() const { return m_look; }
    CChildFrame* ActiveChild() const;
    QMdiArea& MdiArea() { return *m_mdiArea; }
    // The action of a command id; nullptr for an id the window does not offer.
    QAction* Action(unsigned id) const;
    QToolBar& StandardToolBar() { return *m_standardToolBar; }
    // The status bar's zoom of the active picture, "100 %" at its own size; empty without one.
    const QLabel& ZoomReadout() const { return *m_zoomReadout; }

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    // A window for the picture of path, or the default picture when it is empty; nullptr when
    // the file cannot be shown.
    CChildFrame* NewWindow(const QString& path);
    QAction* AddAction(unsigned id, const QString& text, const QString& tip);
    CGlimpserView* ActiveView() const;
    void UpdateTitle();
    void UpdateCommandStates();
    void UpdateZoomReadout();
    void FillWindowMenu();

    QString m_commandLine;
    unsigned m_look;
    QMdiArea* m_mdiArea;
    QToolBar* m_standardToolBar = nullptr;
    QMenu* m_windowMenu = nullptr;
    QLabel* m_zoomReadout = nullptr;
    QActionGroup* m_lookGroup = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::unique_ptr<QPrinter> m_printer;
    // The child window last activated: the area forgets its active window while the program is
    // not the active one, but commands still go to the window the user sees.
    QPointer<QMdiSubWindow> m_lastActive;
};

} // namespace potflow
