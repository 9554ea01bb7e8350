#pragma once
// CAboutDlg: the About box: the program's icon and name, its version in a read-only field and the
// maker's web address as a link (left out when there is none).

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace potflow {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const std::string& version, const std::string& webAddress, QWidget* parent = nullptr);

    QLineEdit* GetVersionField() const { return m_version; }
    QLabel* GetLink() const { return m_link; }

private:
    QLineEdit* m_version = nullptr;
    QLabel* m_link = nullptr;
};

} // namespace potflow
