/*
 * Lays out a small fixed dialog with an icon, a line of text and an OK button that closes it.
 */
#include "viewer/AboutDlg.h"

#include "viewer/ToolbarIcons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace potflow {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Glimpser"));
    auto* icon = new QLabel(this);
    icon->setPixmap(GlimpserIcon().pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Glimpser, Version 1.0"), this);
    text->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Taken last, because the size hint depends on the widgets already being in the layout; the
    // user cannot resize the dialog afterwards.
    setFixedSize(sizeHint());
}

} // namespace potflow
