/*
 * Lists the drawings and hand histories of one folder under a bold root item and asks for one to
 * be opened when it is activated. The constructor builds the toolbar and the tree, connects them
 * and fills the tree for the first time; OnProperties fills it again from the folder picker and
 * has the application remember the choice. FillFileView stores the full path in each child item,
 * PathOf reads it back, and the openDocumentRequested signal carries it out, so the text shown
 * plays no part in what is opened.
 */
#include "app/FileView.h"

#include "app/PotflowApp.h"
#include "app/Resource.h"
#include "app/RibbonIcons.h"
#include "app/ViewTree.h"
#include "platform/Shell.h"
#include "qt/QtText.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

namespace potflow {

namespace {
// The item data slot that holds a file's full path. Roles below Qt::UserRole belong to Qt and its
// widgets.
constexpr int kPathRole = Qt::UserRole + 1;
}

CFileView::CFileView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FileView"));
    setWindowTitle(QStringLiteral("File View"));
    setWindowIcon(CRibbonIcons::Get("file-view"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_properties = m_toolBar->addAction(CRibbonIcons::Get("pick-folder"), QStringLiteral("&Properties..."));
    m_properties->setData(ID_PROPERTIES);
    m_properties->setToolTip(QStringLiteral("Select folder"));
    m_properties->setStatusTip(QStringLiteral("Choose the folder whose drawings are listed."));
    connect(m_properties, &QAction::triggered, this, &CFileView::OnProperties);
    column->addWidget(m_toolBar);

    // A one-pixel frame goes around the tree (painted by the pane).
    auto* frame = new QVBoxLayout;
    frame->setContentsMargins(1, 1, 1, 1);
    m_tree = new CViewTree(this);
    m_tree->setObjectName(QStringLiteral("FileTree"));
    frame->addWidget(m_tree);
    column->addLayout(frame, 1);
    setFocusProxy(m_tree);

    // The root has no path, so activating it sends no request.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString path = PathOf(item);
        if (!path.isEmpty()) emit openDocumentRequested(path);
    });

    // The folder chosen last time, while it is there.
    const QString remembered = RememberedFolder();
    // A remembered folder that is gone gives way to the program's folder. The memory is not
    // changed here, so the folder is shown again at a later start once it is back.
    FillFileView(!remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : ProgramFolder());
}

QString CFileView::RememberedFolder()
{
    CPotflowApp* app = CPotflowApp::Instance();
    return app ? app->GetRememberedFolder("FileView") : QString();
}

QString CFileView::ProgramFolder()
{
    if (CPotflowApp* app = CPotflowApp::Instance()) return ToQString(app->GetProgramFolder());
    // Without the application object (tools, tests) by the same rule.
    std::string path = Shell().GetProgramPath();
    // The shell may have no path to give; Qt's own answer then takes its place.
    if (path.empty()) path = ToStdString(QCoreApplication::applicationFilePath());
    return ToQString(CPotflowApp::FolderOfProgramPath(path));
}

QString CFileView::RootText(const QString& folder)
{
    const QString last = ToQString(CPotflowApp::GetLastPathPart(ToStdString(folder)));
    // The file-system root has no last part: it is shown as itself.
    return last.isEmpty() ? folder : last;
}

QString CFileView::PathOf(const QTreeWidgetItem* item) const
{
    // The root is the item without a parent. A null item gives an empty path as well.
    return item && item->parent() ? item->data(0, kPathRole).toString() : QString();
}

void CFileView::FillFileView(const QString& folder)
{
    m_folder = folder;
    // Clearing deletes the old items, so a QTreeWidgetItem pointer kept from before this call must
    // not be used after it.
    m_tree->clear();

    auto* root = new QTreeWidgetItem(m_tree, QStringList(RootText(folder)));
    root->setIcon(0, CRibbonIcons::Get("folder"));
    QFont bold = m_tree->font();
    bold.setBold(true);
    root->setFont(0, bold);
    root->setToolTip(0, QDir::toNativeSeparators(folder));

    // An empty folder name would mean the working folder to QDir: that is not a folder the user
    // chose, so it lists nothing.
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        // Name filters ignore letter case unless QDir::CaseSensitive is set, so "A.PFL" is listed
        // too. QDir::Files leaves out subfolders, and hidden files do not appear without
        // QDir::Hidden.
        const QStringList names = dir.entryList({QStringLiteral("*.pfl"), QStringLiteral("*.txt"), QStringLiteral("*.phh"),
                                                 QStringLiteral("*.phhs")},
                                                QDir::Files,
                                                QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
        for (const QString& name : names) {
            auto* item = new QTreeWidgetItem(root, QStringList(name));
            item->setIcon(0, CRibbonIcons::Get("drawing"));
            // An absolute path still names the same file if the working folder changes before the
            // item is opened.
            const QString path = dir.absoluteFilePath(name);
            item->setData(0, kPathRole, path);
            item->setToolTip(0, QDir::toNativeSeparators(path));
        }
    }
    root->setExpanded(true);
}

void CFileView::OnProperties()
{
    const QString start = ProgramFolder();
    std::string chosen;
    // The picker starts in the program's folder, not in the one shown. A confirmed choice without
    // a path counts as cancelled.
    const bool picked = Shell().PickFolder("Select folder", ToStdString(start), chosen) && !chosen.empty();
    FillFileView(picked ? ToQString(chosen) : start);
    if (CPotflowApp* app = CPotflowApp::Instance()) app->RememberFolder("FileView", picked ? ToQString(chosen) : QString());
}

void CFileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's own size. A
    // tree over columns 1 to 100 therefore gets lines at columns 0 and 101, in the one-pixel
    // margin that the constructor leaves around it.
    painter.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
}

void CFileView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_tree->setFocus();
}

} // namespace potflow
