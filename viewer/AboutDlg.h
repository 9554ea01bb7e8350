#pragma once
// The viewer's About box.
#include <QDialog>

namespace potflow {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace potflow
