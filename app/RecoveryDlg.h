#pragma once
// CRecoveryDlg: "Recover Drawings", shown at start when an earlier run ended without closing its
// drawings. One row per recovered drawing (its name, its file and when the copy was written) with
// "Open" and "Discard"; "Open All" and "Discard All" do the same for every row still listed, and
// "Decide Later" keeps the rest for the next start. The dialog closes when no row is left.

#include "app/RecoveryManager.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace potflow {

class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    CRecoveryDlg(std::vector<CRecoveryManager::Recovered> recovered, QWidget* parent = nullptr);

    const CRecoveryManager::Recovered& GetRecovered(int index) const { return m_recovered[static_cast<std::size_t>(index)]; }
    // The answer to a request: a row that was opened or discarded leaves the list; one that could
    // not be opened stays.
    void SetDone(int index, bool done);
    // The rows still listed, by index into the recovered drawings.
    std::vector<int> GetPending() const;

    QTreeWidget* GetList() const { return m_list; }
    // The row's buttons: "Open" and "Discard".
    QPushButton* GetOpenButton(int index) const;
    QPushButton* GetDiscardButton(int index) const;
    QPushButton* GetOpenAllButton() const { return m_openAll; }
    QPushButton* GetDiscardAllButton() const { return m_discardAll; }
    QPushButton* GetLaterButton() const { return m_later; }

    // The time as the list shows it: local date and time to the second.
    static QString TimeText(const QDateTime& time);

signals:
    void openRequested(int index);
    void discardRequested(int index);

private:
    std::vector<CRecoveryManager::Recovered> m_recovered;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_openAll = nullptr;
    QPushButton* m_discardAll = nullptr;
    QPushButton* m_later = nullptr;
};

} // namespace potflow
