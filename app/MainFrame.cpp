#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/DrawingExporter.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/RecentFileList.h"
#include "app/Resource.h"
#include "qt/QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>

namespace potflow {

namespace {
const char kProgramName[] = "Potflow";
constexpr int kRecentFileCount = CRecentFileList::kDefaultSize;
} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    if (CPotflowApp* app = CPotflowApp::Instance()) app->ReadLook();

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);
    // Tabs as wide as their titles, not stretched over the whole row.
    if (auto* tabs = m_mdiArea->findChild<QTabBar*>()) tabs->setExpanding(false);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateTitle();
        UpdateCommandStates();
    });

    m_fileMenu = menuBar()->addMenu("&File");
    AddCommand(m_fileMenu, ID_FILE_NEW, "&New")->setShortcut(QKeySequence::New);
    AddCommand(m_fileMenu, ID_FILE_OPEN, "&Open...")->setShortcut(QKeySequence::Open);
    AddCommand(m_fileMenu, ID_FILE_SAVE, "&Save")->setShortcut(QKeySequence::Save);
    AddCommand(m_fileMenu, ID_FILE_SAVE_AS, "Save &As...");
    AddCommand(m_fileMenu, ID_FILE_EXPORT_WEB_PAGE, "&Export as Web Page...");
    m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, ID_FILE_PRINT, "&Print...")->setShortcut(QKeySequence::Print);
    AddCommand(m_fileMenu, ID_FILE_PRINT_DIRECT, "&Quick Print");
    AddCommand(m_fileMenu, ID_FILE_PRINT_PREVIEW, "Print Pre&view");
    AddCommand(m_fileMenu, ID_FILE_PRINT_SETUP, "Print Set&up...");
    m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, ID_FILE_CLOSE, "&Close");
    m_recentSeparator = m_fileMenu->addSeparator();
    for (int i = 0; i < kRecentFileCount; ++i) AddCommand(m_fileMenu, ID_FILE_MRU_FILE1 + i, QString());
    m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, ID_APP_EXIT, "E&xit");
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] {
        UpdateRecentFileMenu();
        UpdateCommandStates();
    });

    QMenu* windowMenu = menuBar()->addMenu("&Window");
    AddCommand(windowMenu, ID_WINDOW_NEW, "&New Window");
    connect(windowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);

    QMenu* helpMenu = menuBar()->addMenu("&Help");
    AddCommand(helpMenu, ID_APP_ABOUT, "&About Potflow...");

    // The one status pane shows the maker's web address.
    std::string address = CPotflowApp::Instance() ? CPotflowApp::Instance()->m_webAddress : std::string();
    m_statusPane = new QLabel(address.empty() ? QString("Pane 1") : ToQString(address), this);
    statusBar()->addWidget(m_statusPane, 1);

    resize(1280, 860);
    UpdateRecentFileMenu();
    UpdateCommandStates();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    // The drawings' windows go first, while the documents they show are still there.
    for (CChildFrame* frame : GetChildFrames()) delete frame;
}

QAction* CMainFrame::AddCommand(QMenu* menu, unsigned id, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::GetAction(unsigned id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_EXPORT_WEB_PAGE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_CLOSE:
    case ID_WINDOW_NEW: return GetActiveDocument() != nullptr;
    default: return true;
    }
}

void CMainFrame::UpdateCommandStates()
{
    for (auto& [id, action] : m_actions) action->setEnabled(IsCommandEnabled(id));
}

bool CMainFrame::OnCommand(unsigned id)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return false;
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
        return app->OpenRecentFile(static_cast<int>(id - ID_FILE_MRU_FILE1)) != nullptr;

    switch (id) {
    case ID_FILE_NEW: return app->OnFileNew() != nullptr;
    case ID_FILE_OPEN: app->OnFileOpen(); return true;
    case ID_FILE_PRINT_SETUP: app->OnFilePrintSetup(); return true;
    case ID_APP_ABOUT: app->OnAppAbout(); return true;
    case ID_APP_EXIT: close(); return true;
    default: break;
    }

    CPotflowDoc* doc = GetActiveDocument();
    if (!doc) return false;
    switch (id) {
    case ID_FILE_SAVE: doc->DoFileSave(); return true;
    case ID_FILE_SAVE_AS: doc->DoSave(""); return true;
    case ID_FILE_EXPORT_WEB_PAGE: CDrawingExporter::OnFileExportWebPage(*doc); return true;
    case ID_FILE_CLOSE:
        if (doc->SaveModified()) doc->OnCloseDocument();
        return true;
    case ID_WINDOW_NEW: CreateChildFrame(doc); return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW: return GetActiveFrame()->OnCommand(id);
    default: return false;
    }
}

CChildFrame* CMainFrame::CreateChildFrame(CPotflowDoc* doc)
{
    auto* view = new CPotflowView(doc);
    auto* frame = new CChildFrame(view);
    m_mdiArea->addSubWindow(frame);
    connect(frame, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    // Tabbed child windows always fill the area.
    frame->showMaximized();
    view->OnInitialUpdate();
    m_mdiArea->setActiveSubWindow(frame);
    view->setFocus();
    UpdateTitle();
    UpdateCommandStates();
    return frame;
}

CChildFrame* CMainFrame::GetActiveFrame() const
{
    // The current window stays known while the main window itself is not active.
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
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

void CMainFrame::UpdateRecentFileMenu()
{
    CPotflowApp* app = CPotflowApp::Instance();
    const std::vector<std::string> none;
    const auto& files = app ? app->GetRecentFiles().GetFiles() : none;
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = GetAction(ID_FILE_MRU_FILE1 + i);
        bool listed = i < static_cast<int>(files.size());
        action->setVisible(listed);
        if (!listed) continue;
        QString path = QDir::toNativeSeparators(ToQString(files[static_cast<std::size_t>(i)]));
        action->setText(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace("&", "&&")));
        action->setStatusTip(path);
        action->setToolTip(path);
    }
    m_recentSeparator->setVisible(!files.empty());
}

void CMainFrame::UpdateTitle()
{
    CChildFrame* frame = GetActiveFrame();
    QString name = frame ? frame->windowTitle() : QString();
    setWindowTitle(name.isEmpty() ? QString(kProgramName) : name + " - " + kProgramName);
}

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
    for (CPotflowDoc* doc : docs) {
        if (!doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // Every drawing has been asked; its windows close without asking again.
    for (CPotflowDoc* doc : docs) doc->OnCloseDocument();
    event->accept();
}

} // namespace potflow
