/*
 * Draws a vertical line down the middle of a widget of fixed width, which is 4 pixels from the
 * left at the hinted width of 9.
 */
#include "app/RibbonSeparator.h"

#include "app/RibbonColors.h"

#include <QPainter>

namespace potflow {

CRibbonSeparator::CRibbonSeparator(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void CRibbonSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(CRibbonColors::Border(palette()));
    const int x = width() / 2;
    painter.drawLine(x, 4, x, height() - 4);
}

} // namespace potflow
