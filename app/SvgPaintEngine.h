#pragma once
// CSvgPaintEngine: writes what a painter draws as an SVG document that draws the very picture Qt's
// own SVG generator (QSvgGenerator) writes for the same painting, in a document a fraction of its
// size and several times faster: the text goes straight into bytes, handed to the device piece by
// piece, whole-number coordinates are written without the generator's locale-aware number
// formatting, and nothing is converted from UTF-16 at the end. Where the generator opens a group
// holding the whole state at every change of state, drawn in or not, the engine opens one only
// for what is drawn, only when what is drawn needs another, and names in it only what differs
// from the outermost group; a line of text, which names its own colour and font, stays in the
// group it comes to unless the transform differs.
//
// It is the generator's document format for the kinds of painting a drawing is made of: solid and
// no brushes; solid, dashed and custom-dashed pens of any width, cap and join; any affine
// transform; pixel- and point-sized fonts; rectangles, ellipses, polygons, polylines, paths and
// text. Anything else (a picture, a gradient, a textured pen, a painter opacity) is not guessed at:
// the engine notes that it met something it does not write (IsComplete() turns false), and the
// caller makes the document with the generator instead.
//
// The engine declares the very features of the generator's engine, so the painter hands it the
// same calls in the same order (line and point emulation, text decoration, state flushes on
// restore) as it hands the generator.

#include "qt/TextWritingEngine.h"

#include <QBrush>
#include <QFont>
#include <QIODevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace potflow {

class CSvgPaintEngine : public QPaintEngine, public CTextWritingEngine {
public:
    // A document of `size` pixels at `resolution` dots per inch, showing `viewBox`. Title and
    // description are written as given (escaped already, as the generator takes them).
    CSvgPaintEngine(QSize size, QRectF viewBox, int resolution, QString title, QString description);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    void drawRects(const QRectF* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;

    Type type() const override { return QPaintEngine::SVG; }

    // A line of plain printable ASCII in an undecorated font whose own face has every character of
    // it is one text element, as the painter would hand it on after shaping it: the engine writes
    // it without the shaping, with the painter's state brought up to date as for the text.
    bool WriteText(QPainter& painter, const QPointF& point, const QString& text) override;

    // False once the painting held something the engine does not write as the generator would.
    bool IsComplete() const { return m_complete; }
    // The document goes to the device as it is written, in pieces of about kPieceBytes, instead of
    // being kept: a large drawing's document is never held whole. Call before painting begins.
    void SetDevice(QIODevice* device) { m_device = device; }
    static constexpr std::size_t kPieceBytes = 1 << 20;
    // Without a device: the document, whole once the painter has ended.
    const std::string& Document() const { return m_out; }

    // The features of the generator's own engine.
    static PaintEngineFeatures GeneratorFeatures();

    // A number as the generator's text stream writes it (six significant digits, no "-0").
    static void AppendNumber(std::string& out, double value);

private:
    // Hands what is written so far to the device once it makes a piece, or `all` of it.
    void Flush(bool all = false);
    void Append(const char* text) { m_out += text; }
    void Append(const std::string& text) { m_out += text; }
    void AppendNumber(double value) { AppendNumber(m_out, value); }
    void AppendNumbers(std::initializer_list<double> values, const char* separator);
    void AppendColor(const QColor& color);
    void AppendAlpha(const QColor& color);
    void AppendVectorEffect(bool always);
    void AppendText(const QPointF& point, const QFont& font, const QString& text);
    // False (and the engine incomplete) for a pen or brush the engine does not write.
    bool AppendBrush(const QBrush& brush);
    bool AppendPen(const QPen& pen);
    // Opens the group a shape, or a line of text, is drawn in, unless the open one is it.
    void OpenGroupForShape();
    void OpenGroupForText();
    void OpenGroup(const std::string& text, const QTransform& transform);
    bool FaceHasCharacters(const QFont& font, const QString& text);

    QSize m_size;
    QRectF m_viewBox;
    int m_resolution;
    QString m_title;
    QString m_description;

    std::string m_out;
    QIODevice* m_device = nullptr;
    bool m_written = true; // the device took every byte
    bool m_complete = true;
    bool m_inGroup = false;
    bool m_cosmetic = false;
    QPen m_pen;

    // The painter's state, written out as a group only when something is drawn in it.
    QBrush m_brush;
    QTransform m_transform;
    bool m_stateChanged = true;
    // The open group's text: a shape opens a new group only when its state writes another text,
    // a line of text (which names its own colour and font) only when the transform differs.
    std::string m_groupText;
    std::string m_shapeGroup; // the text of the state for a shape, made when the state changed
    bool m_shapeGroupMade = false;
    QTransform m_groupTransform;
    // The fonts met, each with the printable ASCII characters its own face has.
    std::vector<std::pair<QFont, std::array<bool, 95>>> m_faces;
    // The line WriteText is writing, where and in which font.
    const QString* m_writtenText = nullptr;
    QPointF m_writtenAt;
    QFont m_writtenFont;
};

} // namespace potflow
