#include "app/MainFrame.h"
#include "domain/LinkSettings.h"

#include "app/ApplicationLook.h"
#include "app/ChildFrame.h"
#include "app/ClassView.h"
#include "app/FileView.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/RecentFileList.h"
#include "app/Resource.h"
#include "app/RibbonBar.h"
#include "app/RibbonIcons.h"
#include "domain/UMLLineSegment.h"
#include "platform/Shell.h"
#include "poker/BoxKind.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"
#include "qt/QtShell.h"
#include "qt/QtText.h"

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QDir>
#include <QPushButton>
#include <QMessageBox>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace potflow {

namespace {
const char kProgramName[] = "Potflow";
// The zoom slider's range in percent; the zoom commands reach further than the slider shows.
constexpr int kZoomSliderMin = 10;
constexpr int kZoomSliderMax = 400;
constexpr int kZoomSliderStep = 10;
// The smallest zoom the zoom commands go down to.
constexpr double kSmallestCommandZoom = 0.1;
} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    // One prototype for each prototype name of the kind table, then the note's and the label's.
    for (const SBoxKind& kind : BoxKinds())
        if (!m_kindPrototypes.count(kind.prototype)) m_kindPrototypes[kind.prototype] = CreateEmptyBox(kind);
    m_notePrototype = std::make_unique<CUMLEntityNote>();
    m_labelPrototype = std::make_unique<CUMLEntityLabel>();
    CPotflowApp* app = CPotflowApp::Instance();
    if (app) {
        app->ReadLook();
        SetLinkedBoxesFollow(app->GetProfile().GetInt(kLinkedBoxesSection, kLinkedBoxesFollowName, 0) != 0);
    }
    setObjectName(QStringLiteral("MainFrame"));
    resize(1280, 860);

    CreateDocumentArea();
    CreateRibbon();
    CreateStatusBar();
    CreatePanes();

    // The stored look; one outside the range of looks gives the blue Office 2007 look.
    const unsigned look = app ? app->m_look : ID_VIEW_APPLOOK_OFF_2007_BLUE;
    if (!CApplicationLook::Apply(look)) CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_BLUE);
    m_outputWnd->UpdateFonts();

    RestoreWindowLayout();
    // The viewer mode is never kept between runs.
    PublishViewerMode();

    UpdateRecentFileMenu();
    UpdateCommandStates();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    // The child widgets outlive this part of the window: nothing they signal while they go, and
    // no state the ribbon reads, may reach it any more.
    m_ribbon->SetEnabledQuery(nullptr);
    m_ribbon->SetCheckedQuery(nullptr);
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
    // The drawings' windows go first, while the documents they show and the prototypes their
    // editors may be armed with are still there.
    for (CChildFrame* frame : GetChildFrames()) delete frame;
}

// ---- Building the window ------------------------------------------------------------------------

void CMainFrame::CreateDocumentArea()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);
    if (auto* tabs = m_mdiArea->findChild<QTabBar*>()) {
        // Tabs as wide as their titles, not stretched over the whole row.
        tabs->setExpanding(false);
        tabs->setElideMode(Qt::ElideRight);
        connect(tabs, &QTabBar::currentChanged, this, &CMainFrame::UpdateTabCloseButtons);
    }
    CreateTabList();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* frame = qobject_cast<CChildFrame*>(window)) m_lastActive = frame;
        // The hand pane shows the drawing in front, and nothing once the last one has closed.
        if (m_classView) m_classView->SetView(GetActiveView());
        UpdateTitle();
        UpdateTabCloseButtons();
        UpdateCommandStates();
    });
}

void CMainFrame::CreateRibbon()
{
    m_ribbon = new CRibbonBar(this);
    setMenuWidget(m_ribbon);
    m_ribbon->SetEnabledQuery([this](unsigned id) { return IsCommandEnabled(id); });
    m_ribbon->SetCheckedQuery([this](unsigned id) { return IsCommandChecked(id); });
    m_ribbon->SetRecentFilesQuery([] {
        QStringList paths;
        if (CPotflowApp* app = CPotflowApp::Instance())
            for (const std::string& path : app->GetRecentFiles().GetFiles()) paths << ToQString(path);
        return paths;
    });
    connect(m_ribbon, &CRibbonBar::commandTriggered, this, [this](unsigned id) { OnCommand(id); });
    if (QAction* windows = m_ribbon->GetAction(ID_WINDOW_MANAGER))
        if (windows->menu()) WatchWindowMenu(windows->menu());

    // The application menu is the window's "File" menu; the web-page export joins the ribbon's
    // own File commands after "Save As...".
    QMenu* fileMenu = m_ribbon->GetApplicationMenu();
    fileMenu->setTitle(QStringLiteral("&File"));
    auto* exportAction = new QAction(QStringLiteral("&Export as Web Page..."), this);
    exportAction->setData(ID_FILE_EXPORT_WEB_PAGE);
    exportAction->setIcon(CRibbonIcons::Get("drawing"));
    exportAction->setIconText(QStringLiteral("Export as Web Page"));
    exportAction->setStatusTip(QStringLiteral("Write the active drawing as a web page with its pictures."));
    exportAction->setToolTip(
        QStringLiteral("<b>Export as Web Page</b><br>Write the active drawing as a web page with its pictures."));
    connect(exportAction, &QAction::triggered, this, [this] { OnCommand(ID_FILE_EXPORT_WEB_PAGE); });
    fileMenu->insertAction(m_ribbon->GetAction(ID_FILE_PRINT), exportAction);
    m_ownActions[ID_FILE_EXPORT_WEB_PAGE] = exportAction;
    // File > Export...: every form, the hand's shared forms too.
    auto* exportAnyAction = new QAction(QStringLiteral("E&xport..."), this);
    exportAnyAction->setData(ID_FILE_EXPORT_ANY);
    exportAnyAction->setIcon(CRibbonIcons::Get("drawing"));
    exportAnyAction->setStatusTip(
        QStringLiteral("Write the active drawing or its hand as a picture, PDF, web page, replay, forum text or PHH."));
    connect(exportAnyAction, &QAction::triggered, this, [this] { OnCommand(ID_FILE_EXPORT_ANY); });
    fileMenu->insertAction(exportAction, exportAnyAction);
    m_ownActions[ID_FILE_EXPORT_ANY] = exportAnyAction;
    // Importing a hand history follows "Open...".
    auto* importAction = new QAction(QStringLiteral("&Import Hand History..."), this);
    importAction->setData(ID_FILE_IMPORT_HAND_HISTORY);
    importAction->setIcon(CRibbonIcons::Get("open"));
    importAction->setStatusTip(QStringLiteral("Draw the hands of a hand history file, each in a drawing of its own."));
    connect(importAction, &QAction::triggered, this, [this] { OnCommand(ID_FILE_IMPORT_HAND_HISTORY); });
    fileMenu->insertAction(m_ribbon->GetAction(ID_FILE_SAVE), importAction);
    m_ownActions[ID_FILE_IMPORT_HAND_HISTORY] = importAction;
    connect(fileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);

    // The usual keys of the File commands, wherever the focus is in the window.
    const std::pair<unsigned, QKeySequence::StandardKey> keys[] = {{ID_FILE_NEW, QKeySequence::New},
                                                                    {ID_FILE_OPEN, QKeySequence::Open},
                                                                    {ID_FILE_SAVE, QKeySequence::Save},
                                                                    {ID_FILE_PRINT, QKeySequence::Print}};
    for (const auto& [id, key] : keys) {
        if (QAction* action = m_ribbon->GetAction(id)) {
            action->setShortcut(key);
            addAction(action);
        }
    }
    // Undo, Redo and the zoom keys work wherever the focus is in the window, the drawing's own
    // window included (a text field keeps its own undo).
    const std::pair<unsigned, std::vector<QKeySequence>> editKeys[] = {
        {ID_EDIT_UNDO, {QKeySequence::Undo}},
        {ID_EDIT_REDO, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {ID_VIEW_ZOOM_IN, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}},
        {ID_VIEW_ZOOM_OUT, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {ID_VIEW_ZOOM_ACTUAL, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {ID_VIEW_ZOOM_FIT, {QKeySequence(Qt::CTRL | Qt::Key_9)}},
        // Closes the drawing's tab, as in every tabbed program.
        {ID_FILE_CLOSE, {QKeySequence(Qt::CTRL | Qt::Key_W)}}};
    for (const auto& [id, sequences] : editKeys) {
        if (QAction* action = m_ribbon->GetAction(id)) {
            action->setShortcuts(QList<QKeySequence>(sequences.begin(), sequences.end()));
            addAction(action);
        }
    }
    // Paste Hand sits beside Paste, one key further.
    if (QAction* pasteHand = m_ribbon->GetAction(ID_EDIT_PASTE_HAND)) {
        pasteHand->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        pasteHand->setShortcutContext(Qt::WindowShortcut);
        addAction(pasteHand);
    }
    // Hand histories and drawings dropped on the window open.
    setAcceptDrops(true);
}

void CMainFrame::CreateStatusBar()
{
    // The one status pane shows the maker's web address.
    const std::string address = CPotflowApp::Instance() ? CPotflowApp::Instance()->m_webAddress : std::string();
    // Without one it tells what the pointer is over or which tool is armed.
    m_statusPane = new QLabel(address.empty() ? QStringLiteral("Ready") : ToQString(address), this);
    m_statusPane->setProperty("showsWhereThePointerIs", address.empty());
    m_statusPane->setObjectName(QStringLiteral("StatusPane1"));
    m_statusPane->setProperty("paneId", ID_STATUSBAR_PANE1);
    statusBar()->addWidget(m_statusPane, 1);

    // The zoom at the right end, as office programs show it: a slider and the percentage.
    m_zoomSlider = new QSlider(Qt::Horizontal, this);
    m_zoomSlider->setObjectName(QStringLiteral("ZoomSlider"));
    m_zoomSlider->setRange(kZoomSliderMin, kZoomSliderMax);
    m_zoomSlider->setValue(100);
    // Even steps of ten percentage points, each as wide as the next: 10 % to 150 % take a third
    // of the slider, not a sliver of it.
    m_zoomSlider->setSingleStep(kZoomSliderStep);
    m_zoomSlider->setPageStep(kZoomSliderStep);
    m_zoomSlider->setFixedWidth(240);
    m_zoomSlider->setToolTip(QStringLiteral("Zoom"));
    m_zoomSlider->setFocusPolicy(Qt::NoFocus);
    m_zoomLabel = new QLabel(QStringLiteral("100 %"), this);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomPercent"));
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("1000 %")) + 6);
    m_zoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addPermanentWidget(m_zoomSlider);
    statusBar()->addPermanentWidget(m_zoomLabel);
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this](int percent) {
        // A drag lands on the nearest step.
        const int step = (percent + kZoomSliderStep / 2) / kZoomSliderStep * kZoomSliderStep;
        if (step != percent) {
            m_zoomSlider->setValue(step);
            return;
        }
        m_zoomLabel->setText(QStringLiteral("%1 %").arg(percent));
        SetActiveZoom(percent / 100.0);
    });
    // The wheel zooms inside the drawing's window without telling anyone; the status bar catches up.
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(200);
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        // The tab in front may have changed without the area activating it (while a popup had the
        // focus).
        if (m_classView) m_classView->SetView(GetActiveView());
        UpdateZoomControls();
        UpdateStatusPane();
    });
    m_statusTimer->start();
}

QDockWidget* CMainFrame::AddPane(QWidget* content, const QString& title, const char* objectName, unsigned paneId,
                                 const char* icon)
{
    auto* pane = new QDockWidget(title, this);
    pane->setObjectName(QString::fromLatin1(objectName));
    pane->setProperty("paneId", paneId);
    pane->setWindowIcon(CRibbonIcons::Get(icon));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->setWidget(content);
    return pane;
}

void CMainFrame::CreatePanes()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    m_classView = new CClassView(this);
    // The dock keeps the old pane's name, so a stored layout still puts it where the user left it.
    m_classDock = AddPane(m_classView, QStringLiteral("Hand"), "ClassView", ID_CLASS_VIEW_PANE, "class-view");
    m_fileView = new CFileView(this);
    m_fileDock = AddPane(m_fileView, QStringLiteral("File View"), "FileView", ID_FILE_VIEW_PANE, "file-view");
    m_outputWnd = new COutputWnd(this);
    m_outputDock = AddPane(m_outputWnd, QStringLiteral("Output"), "Output", ID_OUTPUT_PANE, "output");

    // The folder pane docks first and the hand pane joins it as a second tab; the folder pane is
    // the one in front.
    addDockWidget(Qt::LeftDockWidgetArea, m_fileDock);
    tabifyDockWidget(m_fileDock, m_classDock);
    m_fileDock->raise();
    addDockWidget(Qt::BottomDockWidgetArea, m_outputDock);
    resizeDocks({m_fileDock}, {200}, Qt::Horizontal);
    resizeDocks({m_outputDock}, {120}, Qt::Vertical);

    connect(m_fileView, &CFileView::openDocumentRequested, this, [](const QString& path) {
        if (CPotflowApp* app = CPotflowApp::Instance()) app->OpenDocumentFile(ToStdString(path));
    });
    for (QDockWidget* pane : {m_fileDock, m_classDock, m_outputDock})
        connect(pane, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::ShowInOutput(const std::string& text)
{
    CPotflowApp* app = CPotflowApp::Instance();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    if (frame && frame->m_outputWnd) frame->m_outputWnd->AddMessage(ToQString(text));
}

QDockWidget* CMainFrame::GetPane(unsigned paneId) const
{
    switch (paneId) {
    case ID_FILE_VIEW_PANE: return m_fileDock;
    case ID_CLASS_VIEW_PANE: return m_classDock;
    case ID_OUTPUT_PANE: return m_outputDock;
    default: return nullptr;
    }
}

// ---- Commands -----------------------------------------------------------------------------------

QAction* CMainFrame::GetAction(unsigned id) const
{
    auto it = m_ownActions.find(id);
    if (it != m_ownActions.end()) return it->second;
    return m_ribbon ? m_ribbon->GetAction(id) : nullptr;
}

void CMainFrame::UpdateCommandStates()
{
    if (m_ribbon) m_ribbon->UpdateCommandStates();
    for (auto& [id, action] : m_ownActions) action->setEnabled(IsCommandEnabled(id));
    UpdateZoomControls();
}

void CMainFrame::UndoOrRedo(unsigned id)
{
    CPotflowView* view = GetActiveView();
    CPotflowDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) return;
    if (id == ID_EDIT_UNDO)
        view->GetEditor().Undo();
    else
        view->GetEditor().Redo();
    // Every window on the drawing shows the state brought back.
    for (CPotflowView* other : doc->GetViews())
        if (other != view) other->RedrawEditor();
    doc->SetModifiedFlag(doc->GetContainer().IsModified());
    UpdateCommandStates();
}

void CMainFrame::OnLinkButton()
{
    // The button's second press of a double click keeps the tool armed for several links.
    const bool twice = m_linkPressed.isValid() && m_linkPressed.elapsed() <= QApplication::doubleClickInterval();
    m_linkPressed.restart();
    InsertLink(twice);
    if (twice) m_linkPressed.invalidate();
}

void CMainFrame::ZoomActiveView(unsigned id)
{
    CPotflowView* view = GetActiveView();
    if (!view) return;
    CUMLEditor& editor = view->GetEditor();
    // Steps of ten percentage points from the zoom rounded to whole percent, as the slider shows it.
    const double percent = std::round(editor.GetZoom() * 100.0);
    switch (id) {
    case ID_VIEW_ZOOM_IN: SetActiveZoom((percent + 10.0) / 100.0); break;
    case ID_VIEW_ZOOM_OUT: SetActiveZoom(std::max((percent - 10.0) / 100.0, kSmallestCommandZoom)); break;
    case ID_VIEW_ZOOM_ACTUAL: SetActiveZoom(1.0); break;
    case ID_VIEW_ZOOM_FIT: editor.ZoomToFit(); break;
    default: return;
    }
    UpdateZoomControls();
}

void CMainFrame::SetActiveZoom(double zoom)
{
    CPotflowView* view = GetActiveView();
    if (!view) return;
    CUMLEditor& editor = view->GetEditor();
    if (std::abs(editor.GetZoom() - zoom) < 1e-9) return;
    editor.ZoomKeepingCentre(zoom);
}

QString CMainFrame::DescribePointer() const
{
    CPotflowView* view = GetActiveView();
    if (!view || !view->GetEditor().IsWindow()) return QStringLiteral("Ready");
    CUMLEditor& editor = const_cast<CPotflowView*>(view)->GetEditor();
    if (editor.GetInteractMode() == CDiagramEditor::MODE_DRAWING && editor.GetDrawingObject()) {
        CDiagramEntity* tool = editor.GetDrawingObject();
        if (tool->GetType() == "uml_line")
            return editor.IsLinkToolKeptArmed()
                       ? QStringLiteral("Link (kept armed): press inside a box and drag to another box; Escape ends")
                       : QStringLiteral("Link: press inside a box and drag to another box");
        const std::string title = tool->GetTitle();
        return QStringLiteral("Click on the paper to place %1").arg(title.empty() ? ToQString(tool->GetType())
                                                                                   : ToQString(title));
    }
    const QPoint at = view->GetEditorWidget()->viewport()->mapFromGlobal(QCursor::pos());
    if (!view->GetEditorWidget()->viewport()->rect().contains(at)) return QStringLiteral("Ready");
    const CPoint paper = editor.ClientToPaper(CPoint(at.x(), at.y()));
    const auto& entities = view->GetDocument()->GetContainer().GetData();
    // The topmost box under the pointer is the last one drawn there.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
        if ((*it)->GetHitCode(paper) == HIT_NONE) continue;
        const std::string title = (*it)->GetTitle();
        // A link has no title; it is named as the ribbon names it, not by its type word.
        const QString name = !title.empty()                    ? ToQString(title)
                             : (*it)->GetType() == "uml_line" ? QStringLiteral("Link")
                                                              : ToQString((*it)->GetType());
        return QStringLiteral("%1: double-click to edit, right-click for its menu").arg(name);
    }
    return QStringLiteral("Ready");
}

void CMainFrame::UpdateStatusPane()
{
    if (!m_statusPane || !m_statusPane->property("showsWhereThePointerIs").toBool()) return;
    const QString text = DescribePointer();
    if (m_statusPane->text() != text) m_statusPane->setText(text);
}

void CMainFrame::UpdateZoomControls()
{
    if (!m_zoomSlider) return;
    CPotflowView* view = GetActiveView();
    const int percent = view ? static_cast<int>(std::lround(view->GetEditor().GetZoom() * 100.0)) : 100;
    m_zoomSlider->setEnabled(view != nullptr);
    if (m_zoomSlider->value() != std::clamp(percent, kZoomSliderMin, kZoomSliderMax)) {
        const QSignalBlocker blocker(m_zoomSlider);
        m_zoomSlider->setValue(percent);
    }
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(percent));
}

void CMainFrame::PublishViewerMode()
{
    if (auto* shell = dynamic_cast<CQtShell*>(&Shell())) shell->SetViewerMode(m_bViewerMode);
}

// ---- Child windows ------------------------------------------------------------------------------

CChildFrame* CMainFrame::CreateChildFrame(CPotflowDoc* doc)
{
    auto* view = new CPotflowView(doc);
    auto* frame = new CChildFrame(view);
    m_mdiArea->addSubWindow(frame);
    // The window's own menu would take Ctrl+W too, and a key two actions claim runs neither:
    // Ctrl+W is the Close command's, which asks about unsaved changes as Close does.
    if (QMenu* menu = frame->systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
            action->setShortcuts(keys);
        }
    m_lastActive = frame;
    connect(frame, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    // A closed drawing leaves the title at once, the last one too (the area then has no window to
    // activate and says nothing).
    connect(frame, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &CMainFrame::UpdateTitle); });
    // Tabbed child windows always fill the area.
    frame->showMaximized();
    view->OnInitialUpdate();
    m_mdiArea->setActiveSubWindow(frame);
    view->setFocus();
    UpdateTitle();
    UpdateTabCloseButtons();
    UpdateCommandStates();
    return frame;
}

CChildFrame* CMainFrame::GetActiveFrame() const
{
    // The current window stays known while the main window itself is not active.
    if (auto* frame = qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow())) return frame;
    // The area has no active window at times (after a popup, or when it was filled before the
    // window was shown): the drawing whose tab is in front is the one the commands act on.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (auto* tabs = m_mdiArea->findChild<QTabBar*>()) {
        const int index = tabs->currentIndex();
        if (index >= 0 && index < windows.size())
            if (auto* frame = qobject_cast<CChildFrame*>(windows[index])) return frame;
    }
    if (m_lastActive && windows.contains(m_lastActive.data())) return m_lastActive;
    return nullptr;
}

CPotflowView* CMainFrame::GetActiveView() const
{
    CChildFrame* frame = GetActiveFrame();
    return frame ? frame->GetView() : nullptr;
}

CPotflowDoc* CMainFrame::GetActiveDocument() const
{
    CPotflowView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

std::vector<CChildFrame*> CMainFrame::GetChildFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window)) frames.push_back(frame);
    return frames;
}

void CMainFrame::UpdateTabCloseButtons()
{
    auto* tabs = m_mdiArea->findChild<QTabBar*>();
    if (!tabs) return;
    const auto side = static_cast<QTabBar::ButtonPosition>(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget* button = tabs->tabButton(i, side)) button->setVisible(i == tabs->currentIndex());
    PlaceTabList();
}

void CMainFrame::UpdateRecentFileMenu()
{
    QStringList paths;
    if (CPotflowApp* app = CPotflowApp::Instance())
        for (const std::string& path : app->GetRecentFiles().GetFiles()) paths << ToQString(path);
    m_ribbon->SetRecentFiles(paths);
}

void CMainFrame::UpdateTitle()
{
    CChildFrame* frame = GetActiveFrame();
    QString name = frame ? frame->windowTitle() : QString();
    setWindowTitle(name.isEmpty() ? QString(kProgramName) : name + " - " + kProgramName);
}

// ---- Closing ------------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) {
        QMainWindow::closeEvent(event);
        return;
    }
    app->SaveSettings();

    std::vector<CPotflowDoc*> docs;
    app->CollectDrawingDocuments(docs);
    std::vector<CPotflowDoc*> unsaved;
    for (CPotflowDoc* doc : docs)
        if (doc->HasUnsavedChanges()) unsaved.push_back(doc);
    if (unsaved.size() > 1) {
        // Several drawings with changes: one question for all of them.
        switch (AskToSaveAll(unsaved)) {
        case SaveAllAnswer::SaveAll:
            for (CPotflowDoc* doc : unsaved)
                if (!doc->DoFileSave()) {
                    event->ignore();
                    return;
                }
            break;
        case SaveAllAnswer::DiscardAll: break;
        case SaveAllAnswer::Cancel: event->ignore(); return;
        }
    } else {
        for (CPotflowDoc* doc : docs) {
            if (!doc->SaveModified()) {
                event->ignore();
                return;
            }
        }
    }
    SaveWindowLayout();
    // Every drawing has been asked; its windows close without asking again.
    for (CPotflowDoc* doc : docs) doc->OnCloseDocument();
    event->accept();
}

CMainFrame::SaveAllAnswer CMainFrame::AskToSaveAll(const std::vector<CPotflowDoc*>& unsaved)
{
    std::string names;
    for (const CPotflowDoc* doc : unsaved)
        names += "\n" + (doc->GetPathName().empty() ? doc->GetTitle()
                                                   : ToStdString(QDir::toNativeSeparators(ToQString(doc->GetPathName()))));
    const int answer = Shell().MessageBox("These drawings have changes that are not saved:\n" + names +
                                              "\n\nSave them before leaving?",
                                          kProgramName, MessageIcon::Warning, MessageButtons::SaveAllDiscardAllCancel);
    if (answer == IDYES) return SaveAllAnswer::SaveAll;
    if (answer == IDNO) return SaveAllAnswer::DiscardAll;
    return SaveAllAnswer::Cancel;
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back in front, the drawing shown takes the activation again, and with it the keys.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_mdiArea && !m_mdiArea->activeSubWindow())
        if (CChildFrame* frame = GetActiveFrame()) m_mdiArea->setActiveSubWindow(frame);
    // A changed system font reaches the output pane's lists too.
    if (event->type() == QEvent::ApplicationFontChange && m_outputWnd) m_outputWnd->UpdateFonts();
}

// ---- Dropped files ------------------------------------------------------------------------------

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    bool files = data && data->hasUrls();
    if (files)
        for (const QUrl& url : data->urls()) files = files && url.isLocalFile();
    if (files) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    CPotflowApp* app = CPotflowApp::Instance();
    const QMimeData* data = event->mimeData();
    if (!app || !data || !data->hasUrls()) return;
    event->acceptProposedAction();
    // Each file opens the way Open does; a hand history is told by its content.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) app->OpenDocumentFile(ToStdString(url.toLocalFile()));
}

} // namespace potflow
