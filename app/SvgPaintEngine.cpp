/*
 * Turns the calls of a QPainter into SVG text, gathered in m_out and passed on in pieces when
 * there is an m_device. begin writes the head and an outermost group, updateState merely remembers
 * the painter's state, and the draw calls open an inner group for it when needed; end closes what
 * is open. Whatever cannot be expressed clears m_complete while the drawing goes on, so the result
 * counts only if that flag still holds at the end. WriteText is a shorter way for simple text that
 * reaches the engine disguised as a rectangle.
 */
#include "app/SvgPaintEngine.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgGenerator>
#include <QTextItem>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace potflow {

namespace {

// The fonts whose faces are kept, and the longest line WriteText takes.
constexpr std::size_t kKeptFaces = 8;
constexpr qsizetype kLongestWrittenText = 1000;
// 16777216, half of the 2^25 a signed whole part of 26 bits reaches, which leaves room for the
// text's own extent beyond its point.
constexpr double kFarthestWrittenText = 1 << 24;

// AppendPen leaves square caps out, so from there just "butt" and "round" reach the text.
const char* CapName(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::FlatCap: return "butt";
    case Qt::RoundCap: return "round";
    default: return "square";
    }
}

} // namespace

// QPainter decides by these features what it hands to an engine and what it breaks down first.
// With the generator's own set, the same calls arrive here as would arrive there.
QPaintEngine::PaintEngineFeatures CSvgPaintEngine::GeneratorFeatures()
{
    static const PaintEngineFeatures features = [] {
        // The order of declaration matters: the painter is destroyed first, then the generator,
        // then the buffer and its bytes, each before what it writes to.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        QPainter painter(&generator);
        const QPaintEngine* engine = painter.paintEngine();
        PaintEngineFeatures found;
        // The engine can only be asked about given features, not for its whole set, so each of the
        // 32 bits is tried in turn.
        for (unsigned bit = 0; bit < 32; ++bit) {
            const auto feature = PaintEngineFeature(1u << bit);
            if (engine && engine->hasFeature(feature)) found |= feature;
        }
        return found;
    }();
    return features;
}

CSvgPaintEngine::CSvgPaintEngine(QSize size, QRectF viewBox, int resolution, QString title, QString description)
    : QPaintEngine(GeneratorFeatures()), m_size(size), m_viewBox(viewBox), m_resolution(resolution),
      m_title(std::move(title)), m_description(std::move(description))
{
}

// 250.0 gives "250" by the short way and 0.5 goes through the stream. So does 1234567, which the
// stream's six digits turn into "1.23457e+06".
void CSvgPaintEngine::AppendNumber(std::string& out, double value)
{
    // Whole numbers of up to six digits are written as they are; "-0" is written "0", as the
    // stream does.
    if (value > -1e6 && value < 1e6 && value == std::trunc(value)) {
        // The longest number to arrive here is "-999999", seven characters, so the conversion
        // cannot run out of room.
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<long>(value));
        out.append(digits, result.ptr);
        return;
    }
    QString text;
    QTextStream stream(&text);
    stream << value;
    stream.flush();
    out += text.toStdString();
}

void CSvgPaintEngine::AppendNumbers(std::initializer_list<double> values, const char* separator)
{
    // Empty for the first value and the separator from then on, so {1, 2} gives "1,2" with nothing
    // at either end.
    const char* between = "";
    for (double value : values) {
        Append(between);
        AppendNumber(value);
        between = separator;
    }
}

void CSvgPaintEngine::AppendColor(const QColor& color)
{
    static const char hex[] = "0123456789abcdef";
    const QRgb rgb = color.rgb();
    const int parts[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    // The digits fill places 1 to 6 behind the "#"; the last place stays zero and is not appended.
    // The parts 255, 128 and 0 give "#ff8000", as 128 >> 4 is 8 and 128 & 15 is 0. Alpha is left
    // to AppendAlpha.
    char text[8] = {'#'};
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = hex[parts[i] >> 4];
        text[2 + 2 * i] = hex[parts[i] & 15];
    }
    m_out.append(text, 7);
}

void CSvgPaintEngine::AppendAlpha(const QColor& color) { AppendNumber(double(color.alphaF())); }

// A group names only what differs from the document's outermost group (no fill, a black solid
// pen one unit wide with square caps and bevel joins, no transform) and from SVG's own defaults
// (full opacity).
bool CSvgPaintEngine::AppendBrush(const QBrush& brush)
{
    // False means a gradient, pattern or texture, for which nothing has been appended.
    switch (brush.style()) {
    case Qt::NoBrush: return true;
    case Qt::SolidPattern:
        Append(" fill=\"");
        AppendColor(brush.color());
        Append("\"");
        if (brush.color().alpha() != 255) {
            Append(" fill-opacity=\"");
            AppendAlpha(brush.color());
            Append("\"");
        }
        return true;
    default: return false;
    }
}

bool CSvgPaintEngine::AppendPen(const QPen& pen)
{
    // Has to be written out, because the outermost group would otherwise lend the shape its black
    // stroke.
    if (pen.style() == Qt::NoPen) {
        Append(" stroke=\"none\"");
        return true;
    }
    // Leaves before anything is appended.
    if (pen.brush().style() != Qt::SolidPattern || pen.style() > Qt::CustomDashLine) return false;
    // rgb() leaves the alpha out, so a half-transparent black skips this attribute and still gets
    // its opacity below.
    if (pen.color().rgb() != qRgb(0, 0, 0)) {
        Append(" stroke=\"");
        AppendColor(pen.color());
        Append("\"");
    }
    if (pen.color().alpha() != 255) {
        Append(" stroke-opacity=\"");
        AppendAlpha(pen.color());
        Append("\"");
    }
    // Width 0 is Qt's hairline. It counts as 1 here, which also keeps the dash lengths below from
    // becoming 0.
    const double width = pen.widthF() == 0 ? 1 : pen.widthF();
    if (pen.style() != Qt::SolidLine) {
        Append(" stroke-dasharray=\"");
        // Qt measures dashes in pen widths and SVG in units of the drawing: the pattern 4, 2 with
        // a pen 2 wide becomes "8,4". The offset is scaled likewise.
        const QList<qreal> pattern = pen.dashPattern();
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (i > 0) Append(",");
            AppendNumber(pattern[i] * width);
        }
        Append("\" stroke-dashoffset=\"");
        AppendNumber(pen.dashOffset() * width);
        Append("\"");
    }
    if (width != 1) {
        Append(" stroke-width=\"");
        AppendNumber(width);
        Append("\"");
    }
    if (pen.capStyle() != Qt::SquareCap) {
        Append(" stroke-linecap=\"");
        Append(CapName(pen.capStyle()));
        Append("\"");
    }
    switch (pen.joinStyle()) {
    case Qt::MiterJoin:
        Append(" stroke-linejoin=\"miter\" stroke-miterlimit=\"");
        AppendNumber(pen.miterLimit());
        Append("\"");
        return true;
    case Qt::RoundJoin: Append(" stroke-linejoin=\"round\""); return true;
    case Qt::BevelJoin: return true;
    // By now other attributes have been appended; the caller marks the drawing as incomplete.
    default: return false;
    }
}

bool CSvgPaintEngine::begin(QPaintDevice* device)
{
    (void)device;
    // Everything left from an earlier drawing is reset here, so one engine can serve several in
    // turn.
    m_out.clear();
    // A sixteenth more than a piece, because Flush looks at the size before a shape is added and
    // the text may therefore grow past the limit.
    if (m_device) m_out.reserve(kPieceBytes + (kPieceBytes >> 4));
    m_written = true;
    m_complete = true;
    m_inGroup = false;
    m_groupText.clear();
    m_groupTransform = QTransform();
    m_stateChanged = true;
    m_shapeGroupMade = false;
    Append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    // The size on paper in millimetres; the viewBox below holds the drawing's own units.
    AppendNumber(m_size.width() * 25.4 / m_resolution);
    Append("mm\" height=\"");
    AppendNumber(m_size.height() * 25.4 / m_resolution);
    Append("mm\"\n viewBox=\"");
    AppendNumbers({m_viewBox.x(), m_viewBox.y(), m_viewBox.width(), m_viewBox.height()}, " ");
    Append("\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           " version=\"1.2\" baseProfile=\"tiny\">\n");
    // An empty title or description is left out.
    if (!m_title.isEmpty()) {
        Append("<title>");
        Append(m_title.toStdString());
        Append("</title>\n");
    }
    if (!m_description.isEmpty()) {
        Append("<desc>");
        Append(m_description.toStdString());
        Append("</desc>\n");
    }
    // AppendBrush and AppendPen leave out whatever equals these attributes. A change here must be
    // matched there, or shapes inherit the wrong look.
    Append("<defs>\n</defs>\n<g fill=\"none\" stroke=\"black\" stroke-width=\"1\" fill-rule=\"evenodd\" "
           "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" >\n\n");
    return true;
}

bool CSvgPaintEngine::end()
{
    // Inner groups never nest, so at most one is open besides the outermost.
    if (m_inGroup) Append("</g>\n");
    m_inGroup = false;
    Append("</g>\n</svg>\n");
    Flush(true);
    // Tells whether the device took every byte; whether the drawing could be expressed is
    // m_complete's matter.
    return m_written;
}

// Without a device the whole text stays in m_out. The draw calls flush before they append, so no
// cut falls between measuring a start in m_out and shortening the text back to it.
void CSvgPaintEngine::Flush(bool all)
{
    if (!m_device || (!all && m_out.size() < kPieceBytes)) return;
    // After one failed write nothing more is sent, yet m_out is still emptied, so memory does not
    // grow during the rest of the drawing.
    if (m_written && m_device->write(m_out.data(), qint64(m_out.size())) != qint64(m_out.size())) m_written = false;
    m_out.clear();
}

void CSvgPaintEngine::updateState(const QPaintEngineState& state)
{
    // Nothing is written until something is drawn: a state that draws nothing leaves no trace,
    // and shapes drawn in states that write the same group share it.
    m_pen = state.pen();
    // Worked out once for each state, as AppendVectorEffect needs it for each shape.
    m_cosmetic = m_pen.isCosmetic();
    m_brush = state.brush();
    m_transform = state.transform();
    // The group text belongs to the old state; the next shape makes it anew.
    m_shapeGroupMade = false;
    // Opacity, blending and perspective have no place in the group text, whose matrix holds six
    // numbers. The flag is not set again by a later, simpler state, only by begin.
    if (state.opacity() != 1.0 || state.compositionMode() != QPainter::CompositionMode_SourceOver ||
        m_transform.type() == QTransform::TxProject)
        m_complete = false;
    if (m_brush.style() != Qt::NoBrush && m_brush.style() != Qt::SolidPattern) m_complete = false;
    // The cases AppendPen refuses, tested here as well because a line of text never passes through
    // AppendPen.
    if (m_pen.style() != Qt::NoPen &&
        (m_pen.brush().style() != Qt::SolidPattern || m_pen.style() > Qt::CustomDashLine ||
         (m_pen.joinStyle() != Qt::MiterJoin && m_pen.joinStyle() != Qt::RoundJoin && m_pen.joinStyle() != Qt::BevelJoin)))
        m_complete = false;
}

// Takes the complete opening tag, or empty text when the outermost group will do. An unchanged
// text keeps the open group, which is how shapes in a row come to share one.
void CSvgPaintEngine::OpenGroup(const std::string& text, const QTransform& transform)
{
    if (text == m_groupText) return;
    if (m_inGroup) Append("</g>\n");
    m_groupText = text;
    m_groupTransform = transform;
    m_inGroup = !text.empty();
    Append(text);
}

void CSvgPaintEngine::OpenGroupForShape()
{
    if (!m_shapeGroupMade) {
        // Made at the end of what is written and taken off again: the same helpers write both.
        const std::size_t start = m_out.size();
        // The two characters that the length test below counts on.
        Append("<g");
        if (!AppendBrush(m_brush) || !AppendPen(m_pen)) m_complete = false;
        if (!m_transform.isIdentity()) {
            Append(" transform=\"matrix(");
            // Qt's six values in this order are SVG's a to f: a shift by 10 and 20 gives
            // "matrix(1,0,0,1,10,20)".
            AppendNumbers({m_transform.m11(), m_transform.m12(), m_transform.m21(), m_transform.m22(), m_transform.dx(),
                           m_transform.dy()},
                          ",");
            Append(")\"");
        }
        // If nothing followed "<g", the state equals the outermost group and no inner one is
        // needed, as for a black pen one unit wide with square caps and bevel joins, no brush and
        // no transform.
        m_shapeGroup = m_out.size() == start + 2 ? std::string() : m_out.substr(start) + ">\n";
        m_out.resize(start);
        m_shapeGroupMade = true;
    }
    OpenGroup(m_shapeGroup, m_transform);
}

void CSvgPaintEngine::OpenGroupForText()
{
    // A line of text names its colour, stroke and font: of the group, only the transform counts.
    if (m_transform == m_groupTransform) return;
    // Stays empty without a transform, which OpenGroup takes as going back to the outermost group.
    std::string text;
    if (!m_transform.isIdentity()) {
        const std::size_t start = m_out.size();
        Append("<g transform=\"matrix(");
        AppendNumbers({m_transform.m11(), m_transform.m12(), m_transform.m21(), m_transform.m22(), m_transform.dx(),
                       m_transform.dy()},
                      ",");
        Append(")\">\n");
        text = m_out.substr(start);
        m_out.resize(start);
    }
    OpenGroup(text, m_transform);
    // OpenGroup returns early when the text is unchanged and then keeps the old transform. Two
    // transforms that differ too little to print differently would otherwise go the long way for
    // each line.
    m_groupTransform = m_transform;
}

// A cosmetic pen keeps its width whatever the transform, which SVG has to be told for each shape.
// Paths and polylines name the effect either way, rectangles and ellipses just when there is one.
void CSvgPaintEngine::AppendVectorEffect(bool always)
{
    if (m_cosmetic)
        Append(" vector-effect=\"non-scaling-stroke\"");
    else if (always)
        Append(" vector-effect=\"none\"");
}

void CSvgPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    Flush();
    // Set for the length of WriteText's own drawRect call: the rectangle is then a mere signal and
    // is not written. Setting the pointer to null tells WriteText that its text arrived.
    if (m_writtenText) {
        AppendText(m_writtenAt, m_writtenFont, *m_writtenText);
        m_writtenText = nullptr;
        return;
    }
    OpenGroupForShape();
    for (int i = 0; i < rectCount; ++i) {
        Append("<rect");
        AppendVectorEffect(false);
        Append(" x=\"");
        AppendNumber(rects[i].x());
        Append("\" y=\"");
        AppendNumber(rects[i].y());
        Append("\" width=\"");
        AppendNumber(rects[i].width());
        Append("\" height=\"");
        AppendNumber(rects[i].height());
        Append("\"/>\n");
    }
}

void CSvgPaintEngine::drawEllipse(const QRectF& rect)
{
    Flush();
    OpenGroupForShape();
    // An exact comparison, so a width off by rounding still gives an ellipse. A rectangle of 20 by
    // 20 at the origin gives a circle at 10, 10 with radius 10.
    const bool circle = rect.width() == rect.height();
    Append(circle ? "<circle" : "<ellipse");
    AppendVectorEffect(false);
    Append(" cx=\"");
    AppendNumber(rect.center().x());
    Append("\" cy=\"");
    AppendNumber(rect.center().y());
    if (circle) {
        Append("\" r=\"");
        AppendNumber(rect.width() / 2);
    } else {
        Append("\" rx=\"");
        AppendNumber(rect.width() / 2);
        Append("\" ry=\"");
        AppendNumber(rect.height() / 2);
    }
    Append("\"/>\n");
}

void CSvgPaintEngine::drawPath(const QPainterPath& path)
{
    Flush();
    OpenGroupForShape();
    Append("<path");
    AppendVectorEffect(true);
    Append(path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\" d=\"" : " fill-rule=\"nonzero\" d=\"");
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (i > 0) Append(" ");
        switch (e.type) {
        case QPainterPath::MoveToElement: Append("M"); break;
        case QPainterPath::LineToElement: Append("L"); break;
        case QPainterPath::CurveToElement: Append("C"); break;
        // Qt keeps a curve as one CurveTo and two data elements, while SVG wants one letter and
        // three points. Just the first gets its "C", as in "M0,0 C1,2 3,4 5,6".
        case QPainterPath::CurveToDataElement: break;
        }
        AppendNumbers({e.x, e.y}, ",");
    }
    Append("\"/>\n");
}

void CSvgPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    Flush();
    if (pointCount < 2) {
        m_complete = false; // not met in a drawing: left to the generator
        return;
    }
    if (mode == PolylineMode) {
        OpenGroupForShape();
        // The group's fill is none unless the brush is one.
        Append(m_brush.style() == Qt::NoBrush ? "<polyline" : "<polyline fill=\"none\"");
        AppendVectorEffect(true);
        Append(" points=\"");
        for (int i = 0; i < pointCount; ++i) {
            AppendNumbers({points[i].x(), points[i].y()}, ",");
            Append(" ");
        }
        Append("\" />\n");
        return;
    }
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i) path.lineTo(points[i]);
    // Adds the line back to the start if the last point is elsewhere: 0,0 and 10,0 and 10,10
    // become "M0,0 L10,0 L10,10 L0,0".
    path.closeSubpath();
    drawPath(path);
}

void CSvgPaintEngine::AppendText(const QPointF& point, const QFont& font, const QString& text)
{
    OpenGroupForText();
    Append("<text fill=\"");
    // Qt draws text in the pen's colour, SVG fills its letters: the pen becomes the fill, and the
    // stroke is turned off.
    AppendColor(m_pen.color());
    if (m_pen.color().alpha() != 255) {
        Append("\" fill-opacity=\"");
        AppendAlpha(m_pen.color());
    }
    // Spaces are marked to be kept as they are only where a reader would fold them: at the ends,
    // two together, or any blank but the plain space (readers fold the wide ones of Unicode too).
    bool keepSpaces = false;
    // "a b" needs no mark; in "a  b" the second space has a blank before it and ends the loop.
    for (qsizetype i = 0; i < text.size() && !keepSpaces; ++i)
        if (text[i].isSpace())
            keepSpaces = text[i] != u' ' || i == 0 || i + 1 == text.size() || text[i - 1].isSpace();
    Append(keepSpaces ? "\" stroke=\"none\" xml:space=\"preserve\" x=\"" : "\" stroke=\"none\" x=\"");
    AppendNumber(point.x());
    Append("\" y=\"");
    AppendNumber(point.y());
    Append("\" font-family=\"");
    Append(font.family().toStdString());
    Append("\" font-size=\"");
    // A font set in points has a pixel size of -1. Its points are converted at 72 to the inch: 12
    // points at a resolution of 96 are 16.
    if (font.pixelSize() > 0)
        AppendNumber(font.pixelSize());
    else
        AppendNumber(font.pointSizeF() * m_resolution / 72);
    if (font.weight() != QFont::Normal) {
        Append("\" font-weight=\"");
        AppendNumber(int(font.weight()));
    }
    Append(font.italic() ? "\" font-style=\"italic\">" : "\">");
    // Escapes "<", ">", "&" and the double quote, which would otherwise break the markup.
    Append(text.toHtmlEscaped().toStdString());
    Append("</text>\n");
}

// The painter's ordinary way for text, also for what WriteText has turned down. Without a solid
// pen there is no single colour to write.
void CSvgPaintEngine::drawTextItem(const QPointF& point, const QTextItem& textItem)
{
    Flush();
    if (m_pen.style() == Qt::NoPen || m_pen.brush().style() != Qt::SolidPattern) {
        m_complete = false;
        return;
    }
    AppendText(point, textItem.font(), textItem.text());
}

// Tells whether the font itself has every character. One it lacks would come from a substitute
// font, so such text is left to the painter. Answers are kept for each font, as asking the font is
// slow compared with a look in the table.
bool CSvgPaintEngine::FaceHasCharacters(const QFont& font, const QString& text)
{
    auto face = std::find_if(m_faces.begin(), m_faces.end(), [&font](const auto& f) { return f.first == font; });
    if (face == m_faces.end()) {
        // The entry added first goes first, however recently it was used.
        if (m_faces.size() >= kKeptFaces) m_faces.erase(m_faces.begin());
        std::array<bool, 95> has{};
        const QRawFont raw = QRawFont::fromFont(font);
        // 95 characters from 0x20 to 0x7e. A font without a valid face is kept too, with every
        // answer false.
        for (int c = 0; c < 95; ++c) has[std::size_t(c)] = raw.isValid() && raw.supportsCharacter(QChar(0x20 + c));
        face = m_faces.insert(m_faces.end(), {font, has});
    }
    // The code minus 0x20 is the index, so the text must hold nothing outside that range;
    // WriteText checks this beforehand.
    for (QChar c : text)
        if (!face->second[std::size_t(c.unicode() - 0x20)]) return false;
    return true;
}

// False means that nothing was drawn and the caller has to draw the text through the painter. True
// means it was dealt with here, though m_complete may have been cleared on the way.
bool CSvgPaintEngine::WriteText(QPainter& painter, const QPointF& point, const QString& text)
{
    // The painter places text in fixed-point numbers of 26 bits: text further out lands elsewhere.
    if (text.isEmpty() || text.size() > kLongestWrittenText || painter.layoutDirection() == Qt::RightToLeft ||
        painter.worldTransform().type() > QTransform::TxTranslate || std::abs(point.x()) > kFarthestWrittenText ||
        std::abs(point.y()) > kFarthestWrittenText)
        return false;
    const QFont& font = painter.font();
    // AppendText writes no lines under, over or through the text.
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    if (painter.pen().style() == Qt::NoPen || painter.pen().brush().style() != Qt::SolidPattern) return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    // Has to follow the range check above, on which its table index depends.
    if (!FaceHasCharacters(font, text)) return false;
    // The painter brings the engine up to its state as it would before the text, and hands on a
    // rectangle the engine takes as the text.
    m_writtenText = &text;
    // Together with the pointer above this is read inside the drawRect call. The pointer refers to
    // the caller's string and must not outlast this function.
    m_writtenAt = point;
    m_writtenFont = font;
    painter.drawRect(QRectF(point, QSizeF(1, 1)));
    if (m_writtenText) m_complete = false; // the painter drew the rectangle some other way
    m_writtenText = nullptr;
    return true;
}

// Pictures are not written at all, just noted as missing.
void CSvgPaintEngine::drawPixmap(const QRectF&, const QPixmap&, const QRectF&) { m_complete = false; }

void CSvgPaintEngine::drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags)
{
    m_complete = false;
}

} // namespace potflow
