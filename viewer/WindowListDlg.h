#pragma once
// The "Windows" dialog: every open picture window, to activate or close.
#include <QDialog>

class QListWidget;
class QMdiArea;

namespace potflow {

class CWindowListDlg : public QDialog {
    Q_OBJECT
public:
    CWindowListDlg(QMdiArea& area, QWidget* parent = nullptr);

private:
    void Fill();
    void ActivateSelected();
    void CloseSelected();

    QMdiArea& m_area;
    QListWidget* m_list;
};

} // namespace potflow
