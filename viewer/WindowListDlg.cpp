/*
 * Lists the subwindows of an MDI area and lets the user activate one or close several. Each list
 * item carries a pointer to its window, which the two button actions read back. Activating ends
 * the dialog, while closing windows rebuilds the list and leaves it open. The area is held by
 * reference and must outlive the dialog.
 */
#include "viewer/WindowListDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace potflow {

namespace {

constexpr int kWindowRole = Qt::UserRole;

} // namespace

CWindowListDlg::CWindowListDlg(QMdiArea& area, QWidget* parent)
    : QDialog(parent), m_area(area), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Windows"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* activate = buttons->addButton(QStringLiteral("&Activate"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close Window(s)"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(activate, &QPushButton::clicked, this, &CWindowListDlg::ActivateSelected);
    connect(close, &QPushButton::clicked, this, &CWindowListDlg::CloseSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CWindowListDlg::ActivateSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    Fill();
}

void CWindowListDlg::Fill()
{
    m_list->clear();
    for (QMdiSubWindow* window : m_area.subWindowList()) {
        auto* item = new QListWidgetItem(window->windowTitle(), m_list);
        // Stored as QObject* because the readers ask the variant for exactly that type before
        // casting back.
        item->setData(kWindowRole, QVariant::fromValue(static_cast<QObject*>(window)));
        if (window == m_area.activeSubWindow()) m_list->setCurrentItem(item);
    }
}

void CWindowListDlg::ActivateSelected()
{
    // Several rows may be selected, but only the current one counts here.
    if (QListWidgetItem* item = m_list->currentItem()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(item->data(kWindowRole).value<QObject*>()))
            m_area.setActiveSubWindow(window);
    }
    accept();
}

void CWindowListDlg::CloseSelected()
{
    // All windows are gathered before the first is closed. Closing one may destroy others, and a
    // QPointer then turns null and is skipped.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QListWidgetItem* item : m_list->selectedItems())
        windows << qobject_cast<QMdiSubWindow*>(item->data(kWindowRole).value<QObject*>());
    for (const QPointer<QMdiSubWindow>& window : windows) {
        if (window) window->close();
    }
    // A window that refused to close appears in the list again.
    Fill();
}

} // namespace potflow
