// The cursors of the editor window: Qt's own shapes for the arrow, cross and sizing arrows, and
// three pictures of ours for drawing a link, attaching it and going up one package level.
#include "qt/EditorWidget.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace potflow {

namespace {

constexpr int kCursorSize = 32;

QPixmap BlankPicture()
{
    QPixmap pixmap(kCursorSize, kCursorSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Strokes a path twice, wide in white and then thin in black, so the cursor shows on any paper.
void DrawOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill)
{
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// A pencil whose tip is the hot spot, and the corner of an orthogonal link it is drawing.
QCursor MakeLinkCursor()
{
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath link;
    link.moveTo(14, 26);
    link.lineTo(28, 26);
    link.lineTo(28, 14);
    painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(link);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(link);

    // The pencil, from the tip at (1, 1) up and to the right along the diagonal.
    QPainterPath body;
    body.moveTo(1, 1);
    body.lineTo(7, 3.5);
    body.lineTo(20, 16.5);
    body.lineTo(16.5, 20);
    body.lineTo(3.5, 7);
    body.closeSubpath();
    DrawOutlined(painter, body, QColor(255, 214, 64));
    QPainterPath tip;
    tip.moveTo(1, 1);
    tip.lineTo(4.5, 2.5);
    tip.lineTo(2.5, 4.5);
    tip.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(tip);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(QPointF(17.5, 14), QPointF(14, 17.5)); // the end of the wood
    painter.end();
    return QCursor(pixmap, 1, 1);
}

// A target: where the link being drawn will attach, its centre the hot spot.
QCursor MakeAttachCursor()
{
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(15.5, 15.5);
    QPainterPath ring;
    ring.addEllipse(centre, 8, 8);
    ring.addEllipse(centre, 3, 3);
    painter.setPen(QPen(Qt::white, 4.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ring);
    painter.drawLine(QPointF(15.5, 2), QPointF(15.5, 29));
    painter.drawLine(QPointF(2, 15.5), QPointF(29, 15.5));
    painter.setPen(QPen(Qt::black, 1.6));
    painter.drawPath(ring);
    painter.drawLine(QPointF(15.5, 3), QPointF(15.5, 11));
    painter.drawLine(QPointF(15.5, 20), QPointF(15.5, 28));
    painter.drawLine(QPointF(3, 15.5), QPointF(11, 15.5));
    painter.drawLine(QPointF(20, 15.5), QPointF(28, 15.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 120, 215));
    painter.drawEllipse(centre, 1.6, 1.6);
    painter.end();
    return QCursor(pixmap, 15, 15);
}

// An arrow pointing up, its tip the hot spot, over a small box standing for the package.
QCursor MakeUpCursor()
{
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRect(QRectF(8.5, 22.5, 15, 7));
    DrawOutlined(painter, box, QColor(255, 255, 220));
    QPainterPath arrow;
    arrow.moveTo(16, 1.5);
    arrow.lineTo(25, 11);
    arrow.lineTo(19.5, 11);
    arrow.lineTo(19.5, 19);
    arrow.lineTo(12.5, 19);
    arrow.lineTo(12.5, 11);
    arrow.lineTo(7, 11);
    arrow.closeSubpath();
    DrawOutlined(painter, arrow, Qt::black);
    painter.end();
    return QCursor(pixmap, 16, 1);
}

} // namespace

QCursor CEditorWidget::CursorFor(CursorId id)
{
    switch (id) {
    case CursorId::Cross:
        return QCursor(Qt::CrossCursor);
    case CursorId::SizeAll:
        return QCursor(Qt::SizeAllCursor);
    case CursorId::SizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case CursorId::SizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case CursorId::SizeNS:
        return QCursor(Qt::SizeVerCursor);
    case CursorId::SizeWE:
        return QCursor(Qt::SizeHorCursor);
    case CursorId::Link: {
        static const QCursor cursor = MakeLinkCursor();
        return cursor;
    }
    case CursorId::Attach: {
        static const QCursor cursor = MakeAttachCursor();
        return cursor;
    }
    case CursorId::Up: {
        static const QCursor cursor = MakeUpCursor();
        return cursor;
    }
    case CursorId::None:
    case CursorId::Arrow:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace potflow
