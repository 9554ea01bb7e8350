/*
 * Paints the button itself instead of leaving it to the style: an accent-coloured tab whose shade
 * follows the pressed, open or hovered state. The menu's show and hide signals request the
 * repaints for the open state.
 */
#include "app/RibbonApplicationButton.h"

#include "app/RibbonColors.h"

#include <QMenu>
#include <QPainter>

namespace potflow {

CRibbonApplicationButton::CRibbonApplicationButton(const QString& text, QMenu* menu, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // update() defers the paint, so by then the menu's visibility has changed and paintEvent picks
    // the matching shade.
    connect(menu, &QMenu::aboutToShow, this, qOverload<>(&QWidget::update));
    connect(menu, &QMenu::aboutToHide, this, qOverload<>(&QWidget::update));
}

QSize CRibbonApplicationButton::sizeHint() const
{
    // Measured in bold because paintEvent draws in bold; a text 28 pixels wide gives 58 by 26.
    QFont bold = font();
    bold.setBold(true);
    return QSize(QFontMetrics(bold).horizontalAdvance(text()) + 30, 26);
}

void CRibbonApplicationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    QColor fill = CRibbonColors::Accent(pal);
    if (isDown() || (menu() && menu()->isVisible())) fill = fill.darker(118);
    else if (underMouse()) fill = fill.lighter(112);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // In a height of 26 the rectangle runs from 3 to 29, so the lower rounded corners are cut off
    // and the bottom edge looks square.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 3, 0, 3), 3, 3);
    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(CRibbonColors::AccentText(pal));
    painter.drawText(rect().adjusted(0, 3, 0, 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(CRibbonColors::AccentText(pal), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel offsets put the antialiased 1-pixel line on whole pixels.
        painter.drawRect(QRectF(rect()).adjusted(3.5, 6.5, -3.5, -3.5));
    }
}

} // namespace potflow
