/*
 * Builds the dialog in code and carries two values from the public fields to the controls and
 * back. Fill copies m_color and m_width into m_shownColor and the width field, and exec does this
 * before the dialog shows. OnColor then changes m_shownColor alone. Only accept writes the public
 * fields, both together once the width has passed its check, so Cancel leaves the caller's values
 * as they were.
 */
#include "app/LinkSettings.h"

#include "app/Resource.h"
#include "platform/Shell.h"
#include "qt/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace potflow {

CLinkSettings::CLinkSettings(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Links"));
    setObjectName(QStringLiteral("LinkSettings"));

    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Width:"), this);
    m_widthEdit = new QLineEdit(this);
    m_widthEdit->setObjectName(QStringLiteral("Width"));
    m_widthEdit->setProperty("controlId", IDC_LINK_WIDTH);
    // The validator lets an unfinished entry such as an empty field stand, so accept checks the
    // range again.
    m_widthEdit->setValidator(new QIntValidator(kMinWidth, kMaxWidth, m_widthEdit));
    m_widthEdit->setMaximumWidth(80);
    label->setBuddy(m_widthEdit);
    m_colorButton = new QPushButton(QStringLiteral("Color"), this);
    m_colorButton->setObjectName(QStringLiteral("Color"));
    m_colorButton->setProperty("controlId", IDC_LINK_COLOR);
    // Keeps Enter in the width field for OK; an auto-default button could take the key.
    m_colorButton->setAutoDefault(false);
    connect(m_colorButton, &QPushButton::clicked, this, &CLinkSettings::OnColor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLinkSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLinkSettings::reject);

    grid->addWidget(label, 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(m_colorButton, 0, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(buttons, 1, 0, 1, 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void CLinkSettings::Fill()
{
    m_widthEdit->setText(QString::number(m_width));
    m_shownColor = m_color;
    ShowSwatch();
    // Set before exec shows the window, so showEvent does not fill the controls a second time.
    m_filled = true;
}

int CLinkSettings::exec()
{
    Fill();
    return QDialog::exec();
}

void CLinkSettings::showEvent(QShowEvent* event)
{
    // A caller that shows the dialog without exec still sees its fields.
    if (!m_filled) Fill();
    QDialog::showEvent(event);
}

void CLinkSettings::ShowSwatch()
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(ToQColor(m_shownColor));
    // The one-pixel outline adds a pixel to each side: 15 by 15 covers the whole 16 by 16 swatch.
    painter.drawRect(QRect(0, 0, 15, 15));
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    m_colorButton->setIcon(QIcon(swatch));
}

void CLinkSettings::OnColor()
{
    COLORREF chosen = m_shownColor;
    if (!Shell().PickColor(m_shownColor, chosen)) return;
    m_shownColor = chosen;
    ShowSwatch();
}

void CLinkSettings::accept()
{
    // When accept is called on a dialog never shown, the empty width field would otherwise be
    // refused.
    if (!m_filled) Fill();
    bool ok = false;
    const int width = m_widthEdit->text().trimmed().toInt(&ok);
    // Empty text or "2.5" leaves ok false; 0 and 100 both pass, 101 does not.
    if (!ok || width < kMinWidth || width > kMaxWidth) {
        Shell().MessageBox("Please enter a whole number from " + std::to_string(kMinWidth) + " to " +
                               std::to_string(kMaxWidth) + " for the width.",
                           "Potflow", MessageIcon::Warning, MessageButtons::Ok);
        m_widthEdit->setFocus();
        m_widthEdit->selectAll();
        return;
    }
    m_width = width;
    m_color = m_shownColor;
    QDialog::accept();
}

} // namespace potflow
