#pragma once
// CTextWritingEngine: a paint engine that writes text as characters (a vector file) and can take a
// line of text straight from the surface, without the painter shaping it into glyphs first, which
// the engine would only throw away. The result is exactly what the painter would have handed it.

#include <QPointF>
#include <QString>

class QPainter;

namespace potflow {

class CTextWritingEngine {
public:
    virtual ~CTextWritingEngine() = default;
    // Draws `text` with its baseline starting at `point`, in the painter's font and pen, exactly as
    // painter.drawText(point, text) would; false when the engine cannot be sure of that for this
    // text, and nothing was drawn.
    virtual bool WriteText(QPainter& painter, const QPointF& point, const QString& text) = 0;
};

} // namespace potflow
