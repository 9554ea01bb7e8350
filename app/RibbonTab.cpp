/*
 * Paints a tab as a checkable button whose look depends on its checked, hover and focus state.
 * Qt's button base keeps that state, and the painting reads it afresh each time. A checked tab
 * gets an outline filled in the body's colour with an accent line on top, while an unchecked one
 * gets a rounded highlight under the mouse.
 */
#include "app/RibbonTab.h"

#include "app/RibbonColors.h"

#include <QPainter>
#include <QPainterPath>

namespace potflow {

CRibbonTab::CRibbonTab(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    // Tabs with the same parent act as one group: checking one unchecks the others.
    setAutoExclusive(true);
    // Makes Qt repaint when the mouse enters or leaves, which the highlight in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CRibbonTab::sizeHint() const
{
    // Measured in bold even when unchecked, so the tab keeps its width when selection turns its
    // text bold.
    QFont bold = font();
    bold.setBold(true);
    return QSize(QFontMetrics(bold).horizontalAdvance(text()) + 26, 26);
}

void CRibbonTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // The half pixels put a one pixel pen on pixel centres, which keeps the antialiased outline
    // sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 3.5, -0.5, 0);
    if (isChecked()) {
        // Open at the bottom so that the tab and the body below read as one surface.
        QPainterPath outline;
        outline.moveTo(r.left(), r.bottom() + 1);
        outline.lineTo(r.left(), r.top() + 3);
        outline.quadTo(r.left(), r.top(), r.left() + 3, r.top());
        outline.lineTo(r.right() - 3, r.top());
        outline.quadTo(r.right(), r.top(), r.right(), r.top() + 3);
        outline.lineTo(r.right(), r.bottom() + 1);
        painter.fillPath(outline, CRibbonColors::Body(pal));
        painter.setPen(CRibbonColors::Border(pal));
        painter.drawPath(outline);
        // The accent line along the top of the selected tab.
        painter.setPen(QPen(CRibbonColors::Accent(pal), 2));
        painter.drawLine(QPointF(r.left() + 2, r.top() + 1), QPointF(r.right() - 2, r.top() + 1));
    } else if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(CRibbonColors::Hover(pal));
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -2), 3, 3);
    }
    QFont f = font();
    f.setBold(isChecked());
    painter.setFont(f);
    painter.setPen(isChecked() ? CRibbonColors::Accent(pal) : pal.color(QPalette::WindowText));
    // A light accent on a light body would be hard to read, so the text falls back to the normal
    // colour.
    if (isChecked() && CRibbonColors::Accent(pal).lightness() > 170 && CRibbonColors::Body(pal).lightness() > 170)
        painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(rect().adjusted(0, 3, 0, 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(CRibbonColors::Accent(pal), 1, Qt::DotLine));
        painter.drawRect(r.adjusted(3, 3, -3, -3));
    }
}

} // namespace potflow
