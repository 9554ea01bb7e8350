/*
 * Builds a tree with a row per recovered drawing and turns button clicks into openRequested and
 * discardRequested; it opens and deletes no files itself. The receiver does the work and answers
 * with SetDone, which drops the finished row and closes the dialog with the last one. Rows are
 * tied to drawings by an index into m_recovered, kept as item data and in the button names. That
 * vector does not shrink, so an index stays valid while rows disappear.
 */
#include "app/RecoveryDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace potflow {

namespace {
constexpr int kIndexRole = Qt::UserRole + 1;
// Has to match the place of the empty label in setHeaderLabels, the fourth column.
constexpr int kButtonsColumn = 3;
} // namespace

CRecoveryDlg::CRecoveryDlg(std::vector<CRecoveryManager::Recovered> recovered, QWidget* parent)
    : QDialog(parent), m_recovered(std::move(recovered))
{
    setWindowTitle("Recover Drawings");
    setObjectName("RecoveryDlg");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel("Potflow did not end normally last time. These drawings had changes that were not "
                            "saved; their copies were written at the times shown.\n"
                            "Open a drawing to go on with it (save it to keep it), or discard its copy.",
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    m_list = new QTreeWidget(this);
    m_list->setObjectName("RecoveredList");
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({"Drawing", "File", "Written", ""});
    // Spare width goes to the file path in column 1; otherwise the last column, which holds the
    // buttons, would take it.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (std::size_t i = 0; i < m_recovered.size(); ++i) {
        const CRecoveryManager::Recovered& r = m_recovered[i];
        auto* item = new QTreeWidgetItem(m_list, QStringList{r.title,
                                                             r.originalPath.isEmpty() ? QString("(never saved)")
                                                                                      : QDir::toNativeSeparators(r.originalPath),
                                                             TimeText(r.written)});
        // Row numbers shift when a row is taken out, so the item carries the index: once drawing 0
        // of three is gone, row 0 holds index 1.
        item->setData(0, kIndexRole, static_cast<int>(i));
        auto* buttons = new QWidget(m_list);
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(2, 0, 2, 0);
        auto* open = new QPushButton("Open", buttons);
        open->setObjectName(QString("open-%1").arg(i));
        auto* discard = new QPushButton("Discard", buttons);
        discard->setObjectName(QString("discard-%1").arg(i));
        row->addWidget(open);
        row->addWidget(discard);
        m_list->setItemWidget(item, kButtonsColumn, buttons);
        const int index = static_cast<int>(i);
        connect(open, &QPushButton::clicked, this, [this, index] { emit openRequested(index); });
        connect(discard, &QPushButton::clicked, this, [this, index] { emit discardRequested(index); });
    }
    for (int column = 0; column < m_list->columnCount(); ++column) m_list->resizeColumnToContents(column);
    m_list->setMinimumWidth(640);
    layout->addWidget(m_list, 1);

    auto* box = new QDialogButtonBox(this);
    m_openAll = box->addButton("Open All", QDialogButtonBox::ActionRole);
    m_discardAll = box->addButton("Discard All", QDialogButtonBox::ActionRole);
    m_later = box->addButton("Decide Later", QDialogButtonBox::RejectRole);
    layout->addWidget(box);
    connect(m_openAll, &QPushButton::clicked, this, [this] {
        // GetPending returns a separate list of indices, so SetDone may delete rows while the loop
        // runs. A drawing that fails to open keeps its row and is not tried twice in one pass.
        for (int index : GetPending()) emit openRequested(index);
    });
    connect(m_discardAll, &QPushButton::clicked, this, [this] {
        for (int index : GetPending()) emit discardRequested(index);
    });
    // Rejecting emits no request, so the copies of the remaining rows are left alone.
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The manager notes times in UTC: 13:05:09 there shows as 15:05:09 in a zone two hours ahead.
QString CRecoveryDlg::TimeText(const QDateTime& time) { return time.toLocalTime().toString("yyyy-MM-dd hh:mm:ss"); }

std::vector<int> CRecoveryDlg::GetPending() const
{
    std::vector<int> pending;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        pending.push_back(m_list->topLevelItem(row)->data(0, kIndexRole).toInt());
    return pending;
}

void CRecoveryDlg::SetDone(int index, bool done)
{
    // A failed request returns before the check for an empty list, so both the row and the dialog
    // stay.
    if (!done) return;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->data(0, kIndexRole).toInt() != index) continue;
        delete m_list->takeTopLevelItem(row);
        break;
    }
    if (m_list->topLevelItemCount() == 0) accept();
}

QPushButton* CRecoveryDlg::GetOpenButton(int index) const
{
    // The search covers nested children, because the buttons sit inside a row widget; the result
    // is null when no button has that name.
    return m_list->findChild<QPushButton*>(QString("open-%1").arg(index));
}

QPushButton* CRecoveryDlg::GetDiscardButton(int index) const
{
    return m_list->findChild<QPushButton*>(QString("discard-%1").arg(index));
}

} // namespace potflow
