/*
 * Builds the viewer's main window around a tabbed area of picture windows and routes its commands
 * to the active one. Actions are registered under their command ids first, and the menus, toolbar
 * and state updates then look them up by id. Commands on a picture find their target through
 * ActiveChild or ActiveView and do nothing, or open a new window, when there is none. Signals from
 * the area and from each picture window bring the title, the enabled commands and the zoom readout
 * back in step. A single printer object serves the print, preview and setup commands, so settings
 * made in one carry over to the next.
 */
#include "viewer/MainFrame.h"

#include "viewer/AboutDlg.h"
#include "viewer/ApplicationLook.h"
#include "viewer/ChildFrame.h"
#include "viewer/GlimpserApp.h"
#include "viewer/GlimpserDoc.h"
#include "viewer/GlimpserView.h"
#include "viewer/Resource.h"
#include "viewer/ToolbarIcons.h"
#include "viewer/ViewerMessages.h"
#include "viewer/WindowListDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace potflow {

namespace {

constexpr unsigned kDefaultLook = ID_VIEW_APPLOOK_WINDOWS_7;
// The constructor reads the look under this name and OnApplicationLook writes it, so both must
// keep using the same one.
const char* const kLookValue = "ApplicationLook";

} // namespace

// The order of the Create calls matters: menus and toolbar need the registered actions,
// CreateToolBar fills the toolbar that CreateMenus makes, and the closing updates write to the
// label that CreateStatusBar makes.
CMainFrame::CMainFrame(QString commandLine, QWidget* parent)
    : QMainWindow(parent), m_commandLine(std::move(commandLine)), m_mdiArea(new QMdiArea(this)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowIcon(GlimpserIcon());
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    // Tabs carry the picture's name only, no document icon.
    if (auto* tabs = m_mdiArea->findChild<QTabBar*>()) tabs->setIconSize(QSize(0, 0));
    setCentralWidget(m_mdiArea);
    // The area can report a null window, for instance when the program loses the focus.
    // m_lastActive then keeps its value, so that ActiveChild still has something to fall back on.
    // The handler uses actions and a label that do not exist yet at this point, so no window may
    // be added before the Create calls are done.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window) m_lastActive = window;
        UpdateTitle();
        UpdateCommandStates();
        UpdateZoomReadout();
    });

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    QSettings settings(CGlimpserApp::ProfileKey(), CGlimpserApp::ProgramName());
    if (!settings.contains(kLookValue)) {
        // A look chosen with an earlier version moves over, so it is read from there only once.
        const QSettings old(CGlimpserApp::OldProfileKey(), CGlimpserApp::ProgramName());
        // Copies only when the current key has no look of its own, so a later choice is not
        // overwritten by the old one. With neither stored, the default below applies.
        if (old.contains(kLookValue)) settings.setValue(kLookValue, old.value(kLookValue));
    }
    m_look = settings.value(kLookValue, kDefaultLook).toUInt();
    // setChecked emits toggled but not triggered, so this marks the menu entry without running
    // OnApplicationLook. The null test covers a stored number that belongs to no action.
    if (QAction* look = Action(m_look)) look->setChecked(true);
    ApplyApplicationLook(m_look);

    UpdateTitle();
    UpdateCommandStates();
    UpdateZoomReadout();
}

CMainFrame::~CMainFrame() = default;

// Makes an action owned by the main window and files it under its id. Registering an id twice
// would replace the entry in the map while the first action lived on, so each id is to be added
// once.
QAction* CMainFrame::AddAction(unsigned id, const QString& text, const QString& tip)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setStatusTip(tip);
    m_actions[id] = action;
    return action;
}

void CMainFrame::CreateActions()
{
    QAction* action = AddAction(ID_FILE_NEW, QStringLiteral("&New"), QStringLiteral("Open a new window"));
    action->setIcon(NewIcon());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(action, &QAction::triggered, this, [this] { OnFileNew(); });

    action = AddAction(ID_FILE_OPEN, QStringLiteral("&Open..."), QStringLiteral("Open a picture file"));
    action->setIcon(OpenIcon());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(action, &QAction::triggered, this, &CMainFrame::OnFileOpen);

    // Save, Cut, Copy and Paste have nothing to work on in a viewer: they stay greyed.
    action = AddAction(ID_FILE_SAVE, QStringLiteral("&Save"), QStringLiteral("Save the active document"));
    action->setIcon(SaveIcon());
    action->setEnabled(false);
    action = AddAction(ID_EDIT_CUT, QStringLiteral("Cu&t"), QStringLiteral("Cut the selection"));
    action->setIcon(CutIcon());
    action->setEnabled(false);
    action = AddAction(ID_EDIT_COPY, QStringLiteral("&Copy"), QStringLiteral("Copy the selection"));
    action->setIcon(CopyIcon());
    action->setEnabled(false);
    action = AddAction(ID_EDIT_PASTE, QStringLiteral("&Paste"), QStringLiteral("Insert the clipboard"));
    action->setIcon(PasteIcon());
    action->setEnabled(false);

    action = AddAction(ID_FILE_PRINT, QStringLiteral("&Print..."), QStringLiteral("Print the active picture"));
    action->setIcon(PrintIcon());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(action, &QAction::triggered, this, &CMainFrame::OnFilePrint);
    action = AddAction(ID_FILE_PRINT_DIRECT, QStringLiteral("&Quick Print"),
                       QStringLiteral("Print the active picture on the current printer"));
    connect(action, &QAction::triggered, this, &CMainFrame::OnFilePrintDirect);
    action = AddAction(ID_FILE_PRINT_PREVIEW, QStringLiteral("Print Pre&view"),
                       QStringLiteral("Show the page as it will be printed"));
    connect(action, &QAction::triggered, this, &CMainFrame::OnFilePrintPreview);
    action = AddAction(ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."),
                       QStringLiteral("Change the printer and printing options"));
    connect(action, &QAction::triggered, this, &CMainFrame::OnFilePrintSetup);
    action = AddAction(ID_APP_EXIT, QStringLiteral("E&xit"), QStringLiteral("Quit the viewer"));
    // Exit takes the same path as closing the window by its frame, so any handling of the close
    // event applies to both.
    connect(action, &QAction::triggered, this, &QWidget::close);

    action = AddAction(ID_ZOOM_IN, QStringLiteral("Zoom &In"), QStringLiteral("Enlarge the picture by one step"));
    action->setIcon(ZoomInIcon());
    connect(action, &QAction::triggered, this, &CMainFrame::OnZoomIn);
    action = AddAction(ID_ZOOM_OUT, QStringLiteral("Zoom &Out"), QStringLiteral("Reduce the picture by one step"));
    action->setIcon(ZoomOutIcon());
    connect(action, &QAction::triggered, this, &CMainFrame::OnZoomOut);
    action = AddAction(ID_ZOOM_ACTUAL, QStringLiteral("&Actual Size"), QStringLiteral("Show the picture at its own size"));
    connect(action, &QAction::triggered, this, [this] {
        if (CGlimpserView* view = ActiveView()) view->OnZoomActual();
    });

    action = AddAction(ID_APP_ABOUT, QStringLiteral("&About Glimpser..."),
                       QStringLiteral("Show the program's name and version"));
    action->setIcon(AboutIcon());
    connect(action, &QAction::triggered, this, &CMainFrame::OnAppAbout);

    action = AddAction(ID_WINDOW_MANAGER, QStringLiteral("&Windows..."),
                       QStringLiteral("Activate or close open windows"));
    connect(action, &QAction::triggered, this, &CMainFrame::OnWindowManager);

    m_lookGroup = new QActionGroup(this);
    // Each action captures its own id by value, as the loop variable is gone by the time the
    // action is triggered. The group is exclusive by default, which keeps one look checked at a
    // time.
    for (unsigned id : ApplicationLooks()) {
        action = AddAction(id, ApplicationLookText(id), QStringLiteral("Change the look of the windows"));
        action->setCheckable(true);
        m_lookGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, id] { OnApplicationLook(id); });
    }
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(Action(ID_FILE_NEW));
    file->addAction(Action(ID_FILE_OPEN));
    file->addSeparator();
    file->addAction(Action(ID_FILE_PRINT));
    file->addAction(Action(ID_FILE_PRINT_DIRECT));
    file->addAction(Action(ID_FILE_PRINT_PREVIEW));
    file->addAction(Action(ID_FILE_PRINT_SETUP));
    file->addSeparator();
    file->addAction(Action(ID_APP_EXIT));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // The toolbar is made here, ahead of CreateToolBar, because its show/hide action goes into
    // this menu.
    m_standardToolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_standardToolBar->setObjectName(QStringLiteral("Standard"));
    QMenu* bars = view->addMenu(QStringLiteral("&Toolbars and Docking Windows"));
    bars->addAction(m_standardToolBar->toggleViewAction());
    QAction* statusBarAction = AddAction(ID_VIEW_STATUS_BAR, QStringLiteral("&Status Bar"),
                                         QStringLiteral("Show or hide the status bar"));
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);
    // Connected after the initial setChecked, so the check mark set at start does not call the
    // slot. Listening to toggled also follows changes of the check mark made from code.
    connect(statusBarAction, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    view->addAction(statusBarAction);
    // The window is fitted tightly around a small picture, which can push the zoom buttons into
    // the toolbar's overflow: the menu and the usual keys reach them too.
    view->addSeparator();
    // The second sequence lets Ctrl and the equals key zoom in without Shift on keyboards where
    // plus shares that key.
    Action(ID_ZOOM_IN)->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Action(ID_ZOOM_OUT)->setShortcut(QKeySequence::ZoomOut);
    Action(ID_ZOOM_ACTUAL)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addAction(Action(ID_ZOOM_IN));
    view->addAction(Action(ID_ZOOM_OUT));
    view->addAction(Action(ID_ZOOM_ACTUAL));
    view->addSeparator();
    QMenu* looks = view->addMenu(QStringLiteral("&Application Look"));
    for (unsigned id : ApplicationLooks()) looks->addAction(Action(id));

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    // The entries hold titles and a check mark that go stale as windows open, close or load
    // another picture, so the list is rebuilt just before it is shown.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
    FillWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(Action(ID_APP_ABOUT));
}

void CMainFrame::CreateToolBar()
{
    QToolBar* bar = m_standardToolBar;
    bar->setIconSize(QSize(24, 24));
    // The zoom buttons come first: they are what the viewer is for, and a narrow window keeps the
    // first buttons in view.
    bar->addAction(Action(ID_ZOOM_IN));
    bar->addAction(Action(ID_ZOOM_OUT));
    bar->addSeparator();
    for (unsigned id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}) bar->addAction(Action(id));
    bar->addSeparator();
    for (unsigned id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) bar->addAction(Action(id));
    bar->addSeparator();
    bar->addAction(Action(ID_FILE_PRINT));
    bar->addAction(Action(ID_APP_ABOUT));
    addToolBar(Qt::TopToolBarArea, bar);
}

void CMainFrame::CreateStatusBar()
{
    // The stretch of 1 gives this label the spare width and pushes the readout to the right-hand
    // end.
    statusBar()->addWidget(new QLabel(QStringLiteral("Ready"), this), 1);
    // At the largest step, 50, ZoomPercent gives 100 * 51, so the label reserves room for "5100 %"
    // and 6 pixels more.
    m_zoomReadout = new QLabel(this);
    m_zoomReadout->setObjectName(QStringLiteral("ZoomPercent"));
    // Wide enough for the largest zoom, so that the status bar does not jump while zooming.
    m_zoomReadout->setMinimumWidth(
        m_zoomReadout->fontMetrics().horizontalAdvance(
            QStringLiteral("%1 %").arg(CGlimpserView::ZoomPercent(CGlimpserView::kMaxZoomStep))) + 6);
    m_zoomReadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A permanent widget is not covered by temporary messages, so the readout stays visible while
    // an action's status tip is shown.
    statusBar()->addPermanentWidget(m_zoomReadout);
}

void CMainFrame::FillWindowMenu()
{
    // Clearing deletes the window entries, which the menu owns. The window manager action belongs
    // to the main window, so it survives and can be added again.
    m_windowMenu->clear();
    m_windowMenu->addAction(Action(ID_WINDOW_MANAGER));
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty()) m_windowMenu->addSeparator();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        // The third window, titled "cat.png", becomes "&3 cat.png", with 3 as its access key. The
        // title is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        QAction* entry = m_windowMenu->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(window == ActiveChild());
        connect(entry, &QAction::triggered, this,
                [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

// Looks up without inserting, so an unknown id gives null and leaves the map unchanged.
QAction* CMainFrame::Action(unsigned id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    // Asks in order of certainty: activeSubWindow is null while the program is inactive, and
    // currentSubWindow usually still answers then. The remembered window is the last resort, and
    // counts only while the area still lists it.
    QMdiSubWindow* window = m_mdiArea->activeSubWindow();
    if (!window) window = m_mdiArea->currentSubWindow();
    if (!window && m_lastActive && m_mdiArea->subWindowList().contains(m_lastActive.data()))
        window = m_lastActive;
    // The cast yields null both for no window and for a subwindow of another type, so callers need
    // a single test.
    return qobject_cast<CChildFrame*>(window);
}

CGlimpserView* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChild();
    return child ? &child->View() : nullptr;
}

void CMainFrame::UpdateTitle()
{
    const CChildFrame* child = ActiveChild();
    const QString program = CGlimpserApp::ProgramName();
    setWindowTitle(child ? child->windowTitle() + QStringLiteral(" - ") + program : program);
}

void CMainFrame::UpdateCommandStates()
{
    // The zoom commands stay enabled at the ends of the range too; the view itself ignores a step
    // beyond its limits.
    const bool picture = ActiveChild() != nullptr;
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_ACTUAL})
        Action(id)->setEnabled(picture);
}

void CMainFrame::UpdateZoomReadout()
{
    // Step 2 reads "300 %" and step -2 reads "33 %", from (100 + 1) / 3 in whole numbers. Without
    // a view the label is emptied.
    const CGlimpserView* view = ActiveView();
    m_zoomReadout->setText(view ? QStringLiteral("%1 %").arg(CGlimpserView::ZoomPercent(view->ZoomStep()))
                                : QString());
}

CChildFrame* CMainFrame::OnFileNew()
{
    // Opens the command line's picture again in another window, or the default picture under the
    // next untitled number when the command line is empty. The result is null if the file cannot
    // be loaded.
    return NewWindow(m_commandLine);
}

CChildFrame* CMainFrame::NewWindow(const QString& path)
{
    auto document = std::make_unique<CGlimpserDoc>();
    // The picture is loaded before any window exists, so a failure simply drops the document and
    // leaves the open windows untouched.
    if (!document->OnNewDocument(path)) return nullptr;
    auto* child = new CChildFrame(std::move(document));
    connect(child, &QWidget::windowTitleChanged, this, [this] { UpdateTitle(); });
    connect(&child->View(), &CGlimpserView::ZoomChanged, this, [this] { UpdateZoomReadout(); });
    // Queued, so the refresh runs from the event loop after the destructor has finished, and
    // ActiveChild does not query the area in the middle of the destruction.
    connect(child, &QObject::destroyed, this, [this] {
        UpdateTitle();
        UpdateCommandStates();
        UpdateZoomReadout();
    }, Qt::QueuedConnection);
    m_mdiArea->addSubWindow(child);
    // A tabbed window always fills the area, also before the program is first activated.
    child->showMaximized();
    m_mdiArea->setActiveSubWindow(child);
    // Set directly, along with the updates below, so that the new window counts as active without
    // waiting for the area's activation signal.
    m_lastActive = child;
    // Comes after the window has been added and maximised, since the scroll ranges are worked out
    // from the view's size as well as the picture's.
    child->View().OnInitialUpdate();
    UpdateTitle();
    UpdateCommandStates();
    UpdateZoomReadout();
    return child;
}

void CMainFrame::OnFileOpen()
{
    if (CChildFrame* child = ActiveChild()) {
        // This only records the path and asks for a redraw; the view loads the file when it next
        // paints. If loading fails, the window keeps its present picture.
        child->Document().OpenPictureFile(this);
        return;
    }
    // No window to show it in: the chosen picture gets a new one.
    const QString chosen = ChoosePictureFile(this, CGlimpserDoc::OpenDialogTitle(),
                                             CGlimpserDoc::OpenDialogFilter());
    if (chosen.isEmpty()) return;
    NewWindow(chosen);
}

void CMainFrame::OnFilePrint()
{
    CGlimpserView* view = ActiveView();
    if (!view) return;
    QPrintDialog dialog(m_printer.get(), this);
    // The dialog writes the user's choices into m_printer, which is then used for this job and
    // stays set for later ones.
    if (dialog.exec() == QDialog::Accepted) view->OnPrint(*m_printer);
}

void CMainFrame::OnFilePrintDirect()
{
    // Prints with whatever m_printer holds now: the defaults, or the settings left by an earlier
    // print or setup dialog.
    if (CGlimpserView* view = ActiveView()) view->OnPrint(*m_printer);
}

void CMainFrame::OnFilePrintPreview()
{
    CGlimpserView* view = ActiveView();
    if (!view) return;
    QPrintPreviewDialog preview(m_printer.get(), this);
    // The preview asks again whenever its pages must be redone, such as after a change of paper or
    // orientation. OnPrint begins and ends its own painter on the printer it is handed, so none
    // may be active on it here.
    connect(&preview, &QPrintPreviewDialog::paintRequested, view,
            [view](QPrinter* printer) { view->OnPrint(*printer); });
    preview.exec();
}

void CMainFrame::OnFilePrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnZoomIn()
{
    // The readout is not touched here: the view emits ZoomChanged when the step really changes,
    // and NewWindow has connected that to UpdateZoomReadout.
    if (CGlimpserView* view = ActiveView()) view->OnZoomIn();
}

void CMainFrame::OnZoomOut()
{
    if (CGlimpserView* view = ActiveView()) view->OnZoomOut();
}

void CMainFrame::OnWindowManager()
{
    CWindowListDlg dialog(*m_mdiArea, this);
    dialog.exec();
}

void CMainFrame::OnApplicationLook(unsigned id)
{
    // Override cursors stack, so this call needs its matching restore at the end; an early return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_look = id;
    // A click has already checked the entry; this keeps the menu right when the method is called
    // from elsewhere.
    if (QAction* look = Action(id)) look->setChecked(true);
    ApplyApplicationLook(id);
    update();
    QSettings settings(CGlimpserApp::ProfileKey(), CGlimpserApp::ProgramName());
    settings.setValue(kLookValue, id);
    QApplication::restoreOverrideCursor();
}

} // namespace potflow
