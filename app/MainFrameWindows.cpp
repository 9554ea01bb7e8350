// The window side of the main window: looks, panes, the list of open windows and the layout kept
// between runs.

#include "app/MainFrame.h"

#include "app/ApplicationLook.h"
#include "app/ChildFrame.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/RibbonBar.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace potflow {

namespace {

const char kWorkspaceSection[] = "Workspace";
const char kGeometryName[] = "WindowGeometry";
const char kStateName[] = "WindowState";
// Raised when the set of panes changes, so that an older layout is not forced onto new panes.
constexpr int kLayoutVersion = 1;

} // namespace

// ---- Looks --------------------------------------------------------------------------------------

void CMainFrame::ApplyLook(unsigned id)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!CApplicationLook::IsLookCommand(id)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CChildFrame* front = GetActiveFrame();
    if (app) app->m_look = id;
    CApplicationLook::Apply(id);
    m_outputWnd->UpdateFonts();
    update();
    if (m_ribbon) m_ribbon->update();
    // Stored at once, so a look picked is kept even if the program does not end normally.
    if (app) app->WriteLook(id);
    // Restyling every widget moves the focus about; the drawing in front keeps it.
    if (front) m_mdiArea->setActiveSubWindow(front);
    UpdateCommandStates();
    QApplication::restoreOverrideCursor();
}

// ---- Panes --------------------------------------------------------------------------------------

void CMainFrame::TogglePane(QDockWidget* pane)
{
    if (pane->isHidden()) {
        pane->show();
        // A pane that shares its place with others comes to the front.
        pane->raise();
    } else {
        pane->hide();
    }
    UpdateCommandStates();
}

// ---- The window list ----------------------------------------------------------------------------

QDialog* CMainFrame::CreateWindowListDialog()
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("WindowList"));
    dialog->setWindowTitle(QStringLiteral("Windows"));
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("Windows"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(320, 200);

    auto* activate = new QPushButton(QStringLiteral("&Activate"), dialog);
    activate->setObjectName(QStringLiteral("Activate"));
    auto* save = new QPushButton(QStringLiteral("&Save"), dialog);
    save->setObjectName(QStringLiteral("Save"));
    auto* closeWindows = new QPushButton(QStringLiteral("&Close Window(s)"), dialog);
    closeWindows->setObjectName(QStringLiteral("CloseWindows"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(activate);
    side->addWidget(save);
    side->addWidget(closeWindows);
    side->addStretch(1);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(dialog);
    layout->addWidget(list, 1);
    layout->addLayout(side);

    // The windows as they are now; a window may go while the dialog is open.
    auto frames = std::make_shared<std::vector<QPointer<CChildFrame>>>();
    auto fill = [this, list, frames] {
        list->clear();
        frames->clear();
        CChildFrame* active = GetActiveFrame();
        for (CChildFrame* frame : GetChildFrames()) {
            auto* item = new QListWidgetItem(frame->windowTitle(), list);
            item->setData(Qt::UserRole, static_cast<int>(frames->size()));
            frames->push_back(frame);
            if (frame == active) list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        }
    };
    auto selected = [list, frames] {
        std::vector<CChildFrame*> out;
        for (QListWidgetItem* item : list->selectedItems()) {
            const int index = item->data(Qt::UserRole).toInt();
            if (CChildFrame* frame = (*frames)[static_cast<std::size_t>(index)]) out.push_back(frame);
        }
        return out;
    };
    auto updateButtons = [list, activate, save, closeWindows] {
        const int count = static_cast<int>(list->selectedItems().size());
        activate->setEnabled(count == 1);
        save->setEnabled(count > 0);
        closeWindows->setEnabled(count > 0);
    };
    fill();
    updateButtons();
    connect(list, &QListWidget::itemSelectionChanged, dialog, updateButtons);

    auto doActivate = [this, dialog, selected] {
        std::vector<CChildFrame*> frames = selected();
        if (frames.size() != 1) return;
        m_mdiArea->setActiveSubWindow(frames.front());
        dialog->accept();
    };
    connect(activate, &QPushButton::clicked, dialog, doActivate);
    connect(list, &QListWidget::itemDoubleClicked, dialog, doActivate);
    connect(save, &QPushButton::clicked, dialog, [selected, fill] {
        for (CChildFrame* frame : selected())
            if (CPotflowDoc* doc = frame->GetView() ? frame->GetView()->GetDocument() : nullptr) doc->DoFileSave();
        // A save may have renamed the drawing.
        fill();
    });
    connect(closeWindows, &QPushButton::clicked, dialog, [selected, fill, updateButtons] {
        // Each window closes as its tab would: the last window of a changed drawing asks first.
        std::vector<QPointer<CChildFrame>> frames;
        for (CChildFrame* frame : selected()) frames.emplace_back(frame);
        for (const QPointer<CChildFrame>& frame : frames)
            if (frame && !frame->close()) break;
        fill();
        updateButtons();
    });
    return dialog;
}

void CMainFrame::WatchWindowMenu(QMenu* menu)
{
    // The entries are made afresh each time: windows open, close and are renamed between two looks.
    const char kEntry[] = "windowEntry";
    connect(menu, &QMenu::aboutToShow, this, [this, menu, kEntry] {
        for (QAction* action : menu->actions())
            if (action->property(kEntry).toBool()) {
                menu->removeAction(action);
                action->deleteLater();
            }
        const std::vector<CChildFrame*> frames = GetChildFrames();
        if (frames.empty()) return;
        CChildFrame* active = GetActiveFrame();
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        separator->setProperty(kEntry, true);
        menu->addAction(separator);
        int number = 0;
        for (CChildFrame* frame : frames) {
            ++number;
            QString title = frame->windowTitle();
            title.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The first nine are picked by their digit, as in the tab order.
            const QString text = QString::fromLatin1(number <= 9 ? "&%1 %2" : "%1 %2").arg(number).arg(title);
            auto* action = new QAction(text, menu);
            action->setProperty(kEntry, true);
            action->setCheckable(true);
            action->setChecked(frame == active);
            action->setStatusTip(QStringLiteral("Bring this window to the front."));
            QPointer<CChildFrame> target(frame);
            connect(action, &QAction::triggered, this, [this, target] {
                // The window may have closed while the menu was open.
                if (!target) return;
                m_mdiArea->setActiveSubWindow(target);
                UpdateCommandStates();
            });
            menu->addAction(action);
        }
    });
}

namespace {

// Keeps the tab row's list button at the row's end whenever the area or its tabs are laid out anew.
class CTabListKeeper : public QObject {
public:
    CTabListKeeper(QObject* parent, std::function<void()> place) : QObject(parent), m_place(std::move(place)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { m_place(); });
        return false;
    }

private:
    std::function<void()> m_place;
};

} // namespace

void CMainFrame::CreateTabList()
{
    m_tabList = new QToolButton(m_mdiArea);
    m_tabList->setObjectName(QStringLiteral("TabList"));
    m_tabList->setToolTip(QStringLiteral("The open drawings"));
    m_tabList->setArrowType(Qt::DownArrow);
    m_tabList->setAutoRaise(true);
    m_tabList->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_tabList);
    menu->setSeparatorsCollapsible(true);
    m_tabList->setMenu(menu);
    WatchWindowMenu(menu);
    auto* keeper = new CTabListKeeper(m_tabList, [this] { PlaceTabList(); });
    m_mdiArea->installEventFilter(keeper);
    if (auto* tabs = m_mdiArea->findChild<QTabBar*>()) tabs->installEventFilter(keeper);
    m_tabList->hide();
}

void CMainFrame::PlaceTabList()
{
    if (!m_tabList) return;
    auto* tabs = m_mdiArea->findChild<QTabBar*>();
    const bool shown = tabs && tabs->isVisible() && !GetChildFrames().empty();
    m_tabList->setVisible(shown);
    if (!shown) return;
    const int height = std::max(16, tabs->height());
    const int width = height;
    // The tabs end where the button starts, so that it never covers one.
    const int room = std::max(0, m_mdiArea->width() - width);
    if (tabs->x() + tabs->width() > room) tabs->resize(std::max(0, room - tabs->x()), tabs->height());
    m_tabList->setGeometry(room, tabs->y(), width, height);
    m_tabList->raise();
}

void CMainFrame::ShowWindowList()
{
    QDialog* dialog = CreateWindowListDialog();
    dialog->exec();
    delete dialog;
    UpdateCommandStates();
}

// ---- The layout between runs --------------------------------------------------------------------

void CMainFrame::RestoreWindowLayout()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    const std::string geometry = app->GetProfile().GetString(kWorkspaceSection, kGeometryName, "");
    const std::string state = app->GetProfile().GetString(kWorkspaceSection, kStateName, "");
    // A layout that cannot be read leaves the window as it is built.
    if (!geometry.empty()) restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
    if (!state.empty()) restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)), kLayoutVersion);
}

void CMainFrame::SaveWindowLayout()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    app->GetProfile().WriteString(kWorkspaceSection, kGeometryName, saveGeometry().toBase64().toStdString());
    app->GetProfile().WriteString(kWorkspaceSection, kStateName, saveState(kLayoutVersion).toBase64().toStdString());
}

} // namespace potflow
