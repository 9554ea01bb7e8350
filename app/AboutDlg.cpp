/*
 * Builds a small fixed-size dialog in its constructor: the icon fills the left column, the name,
 * version and link are stacked beside it, and the OK button lies below. Every widget has the
 * dialog as its parent, so Qt deletes them with it.
 */
#include "app/AboutDlg.h"

#include "app/Resource.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace potflow {

CAboutDlg::CAboutDlg(const std::string& version, const std::string& webAddress, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About Potflow");
    auto* layout = new QGridLayout(this);

    auto* icon = new QLabel(this);
    QIcon programIcon = QApplication::windowIcon();
    // Without a window icon set for the program the QIcon is null and its pixmap would be empty.
    if (programIcon.isNull()) programIcon = style()->standardIcon(QStyle::SP_DesktopIcon);
    icon->setPixmap(programIcon.pixmap(32, 32));
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);

    layout->addWidget(new QLabel("Potflow", this), 0, 1);

    m_version = new QLineEdit(ToQString(version), this);
    m_version->setObjectName(QString::number(IDC_ABOUT_VERSION));
    m_version->setReadOnly(true);
    m_version->setFrame(false);
    layout->addWidget(m_version, 1, 1);

    m_link = new QLabel(this);
    m_link->setObjectName(QString::number(IDC_ABOUT_LINK));
    if (!webAddress.empty()) {
        // Escaped because the address goes into rich text twice; a quote in it would otherwise end
        // the href attribute.
        QString address = ToQString(webAddress).toHtmlEscaped();
        m_link->setText(QString("<a href=\"%1\">%1</a>").arg(address));
        m_link->setTextFormat(Qt::RichText);
        m_link->setOpenExternalLinks(true);
    }
    // An empty address hides the label but still creates it, so GetLink has a label to return.
    m_link->setVisible(!webAddress.empty());
    layout->addWidget(m_link, 2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace potflow
