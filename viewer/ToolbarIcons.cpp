/*
 * Paints the toolbar's icons with vector strokes and renders the program's own icon from a
 * built-in SVG. Each toolbar function hands a drawing routine to Drawn, which runs it once for
 * each pixel size on a fresh, scaled painter and collects the results in one QIcon. The routines
 * therefore set their own pens and brushes and rely on painting order, later shapes covering
 * earlier ones. As they make pixmaps, they need a running QGuiApplication.
 */
#include "viewer/ToolbarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <functional>

// The resources of a static library are linked in only when something asks for them.
static void InitGlimpserResources()
{
    // This macro does not work inside a namespace, which is why the function stands outside
    // potflow.
    Q_INIT_RESOURCE(glimpser);
}

namespace potflow {

namespace {

// Every icon is drawn on a 24 x 24 grid, the size of the toolbar's images, and scaled for the
// other sizes.
QIcon Drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    // QIcon scales a pixmap down when asked for another size but not up, so 48 is the largest
    // these icons get.
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined content; without the fill, stray pixels could show around the
        // drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pen widths scale along with the shapes: the 1.2 outline is 0.8 pixels wide at size 16
        // and 2.4 at size 48.
        painter.scale(size / 24.0, size / 24.0);
        draw(painter);
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QColor kOutline(60, 60, 60);

QPen Outline(double width = 1.2)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& painter, const QRectF& rect)
{
    const double fold = rect.width() * 0.35;
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.right() - fold, rect.top());
    path.lineTo(rect.right(), rect.top() + fold);
    path.lineTo(rect.bottomRight());
    path.lineTo(rect.bottomLeft());
    path.closeSubpath();
    painter.setPen(Outline());
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    // The path is left open: the fill closes it by itself, while the pen draws just the two inner
    // edges, the slanted one being part of the sheet's outline already. The grey brush stays set,
    // so a caller that paints on must choose its own.
    QPainterPath corner;
    corner.moveTo(rect.right() - fold, rect.top());
    corner.lineTo(rect.right() - fold, rect.top() + fold);
    corner.lineTo(rect.right(), rect.top() + fold);
    painter.setBrush(QColor(220, 220, 220));
    painter.drawPath(corner);
}

void Magnifier(QPainter& painter, bool plus)
{
    painter.setPen(QPen(kOutline, 3.2, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at the rim of the lens, whose edge lies at 9.5 + 7 x 0.707 = 14.45 on the
    // diagonal. The lens is painted afterwards and covers the handle's round end.
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    painter.setPen(Outline(1.6));
    painter.setBrush(QColor(225, 240, 255));
    painter.drawEllipse(QPointF(9.5, 9.5), 7, 7);
    painter.setPen(QPen(QColor(0, 90, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
    if (plus) painter.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
}

} // namespace

QIcon NewIcon()
{
    return Drawn([](QPainter& p) { Sheet(p, QRectF(5, 2.5, 14, 19)); });
}

QIcon OpenIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(235, 190, 80));
        QPainterPath back;
        back.moveTo(2.5, 6);
        back.lineTo(8, 6);
        back.lineTo(10, 8);
        back.lineTo(19, 8);
        back.lineTo(19, 19.5);
        back.lineTo(2.5, 19.5);
        back.closeSubpath();
        p.drawPath(back);
        // The front flap goes over the back and shares its bottom edge at 19.5.
        p.setBrush(QColor(250, 215, 120));
        QPainterPath front;
        front.moveTo(2.5, 19.5);
        front.lineTo(6, 11);
        front.lineTo(22, 11);
        front.lineTo(19, 19.5);
        front.closeSubpath();
        p.drawPath(front);
    });
}

QIcon SaveIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(70, 110, 180));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 3, 11, 7));
        p.setBrush(QColor(200, 200, 200));
        // The label ends at 14 + 7 = 21, flush with the bottom of the body.
        p.drawRect(QRectF(7, 14, 10, 7));
    });
}

QIcon CutIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline(1.6));
        p.drawLine(QPointF(8, 2.5), QPointF(15, 15));
        p.drawLine(QPointF(16, 2.5), QPointF(9, 15));
        // No filling, so that the two finger rings stay see-through.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(180, 40, 40), 2));
        p.drawEllipse(QPointF(7.5, 18), 3.2, 3.2);
        p.drawEllipse(QPointF(16.5, 18), 3.2, 3.2);
    });
}

QIcon CopyIcon()
{
    return Drawn([](QPainter& p) {
        Sheet(p, QRectF(3, 2.5, 11, 14));
        // Painted second, this sheet hides the corner of the first one that it overlaps.
        Sheet(p, QRectF(9.5, 7.5, 11, 14));
    });
}

QIcon PasteIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(200, 150, 90));
        p.drawRoundedRect(QRectF(3, 4, 14, 17), 1.5, 1.5);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(7, 2.5, 6, 3.5));
        Sheet(p, QRectF(10.5, 9, 10, 12.5));
    });
}

QIcon PrintIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 7));
        // The body hides the lower edge of the paper above it, and the printed sheet is then laid
        // over the body.
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(2.5, 9, 19, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 14, 11, 7.5));
        p.setPen(Outline(0.8));
        p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
        p.drawLine(QPointF(8.5, 19), QPointF(14, 19));
    });
}

QIcon AboutIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(60, 120, 200));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont font;
        font.setBold(true);
        // A pixel size is counted in grid units here and grows with the painter's scale, to 28
        // pixels at size 48.
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon ZoomInIcon()
{
    return Drawn([](QPainter& p) { Magnifier(p, true); });
}

QIcon ZoomOutIcon()
{
    return Drawn([](QPainter& p) { Magnifier(p, false); });
}

QIcon GlimpserIcon()
{
    // The program's own picture, viewer/icons/glimpser.svg, built into the program; the desktop's
    // icon theme gets the same file on installation.
    InitGlimpserResources();
    // The path can be found only once the resources have been registered by the call above.
    QSvgRenderer svg(QStringLiteral(":/glimpser/icons/glimpser.svg"));
    QIcon icon;
    // An unreadable SVG gives a null icon, not an error.
    if (!svg.isValid()) return icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace potflow
