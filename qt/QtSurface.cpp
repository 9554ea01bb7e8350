#include "qt/QtSurface.h"

#include "qt/QtText.h"
#include "qt/TextWritingEngine.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <string_view>
#include <tuple>
#include <utility>

namespace potflow {

namespace {

// The default character height for a font record whose height is 0.
constexpr int kDefaultPixelSize = 12;
// Far beyond any zoomed drawing; keeps absurd heights from files away from the font engine.
constexpr int kMaxPixelSize = 4096;

// Dash patterns of one-pixel styled pens, in pixels: the lengths the drawings were designed with.
const QList<qreal> kDash = {18, 6};
const QList<qreal> kDot = {3, 3};
const QList<qreal> kDashDot = {9, 6, 3, 6};
// Wider styled pens: the same rhythm in multiples of the pen width.
const QList<qreal> kWideDash = {3, 1};
const QList<qreal> kWideDot = {1, 1};
const QList<qreal> kWideDashDot = {3, 1, 1, 1};

QRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return ToQRect(r);
}

// Faces the drawings name that are not installed on a free desktop, and the metric-compatible
// families standing in for them, so that text measures as the drawing's author saw it.
QString SubstituteFor(const QString& lowerFace)
{
    static const std::map<QString, QString> substitutes = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"segoe ui", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
    };
    auto it = substitutes.find(lowerFace);
    return it == substitutes.end() ? QString() : it->second;
}

// The pixel size whose ascent plus descent comes closest to a cell height without exceeding it.
// The font as the painter's device is given it. Qt's SVG generator writes a font's family into an
// attribute as it is, so a face name read from a drawing (`"><script>` is one) would end the
// attribute and add elements of its own; the SVG gets the family escaped for XML instead, which an
// SVG reader turns back into the face name (less any character XML cannot hold). Only the
// painter's font changes: text is measured with the face name itself.
QFont FontForDevice(const QFont& font, const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::SVG) return font;
    const QString family = font.family();
    const QString escaped = XmlCharactersOnly(family).toHtmlEscaped();
    if (escaped == family) return font;
    QFont safe = font;
    safe.setFamilies({escaped});
    return safe;
}

int PixelSizeForCellHeight(const QFont& base, int cellHeight)
{
    using Key = std::tuple<QString, int, bool, int>;
    thread_local std::map<Key, int> cache;
    const Key key{base.family(), int(base.weight()), base.italic(), cellHeight};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto heightAt = [&](int pixelSize) {
        QFont f = base;
        f.setPixelSize(pixelSize);
        return QFontMetrics(f).height();
    };
    const int reference = std::max(1, heightAt(100));
    int size = std::clamp(int((int64_t(cellHeight) * 100 + reference / 2) / reference), 1, kMaxPixelSize);
    while (size > 1 && heightAt(size) > cellHeight) --size;
    while (size < kMaxPixelSize && heightAt(size + 1) <= cellHeight) ++size;
    if (cache.size() > 512) cache.clear();
    cache[key] = size;
    return size;
}

QString DecodePrefixes(const QString& text, std::vector<int>& underlined)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            shown += u'&';
            ++i;
        } else if (i + 1 < text.size()) {
            underlined.push_back(int(shown.size()));
        }
    }
    return shown;
}

struct TextLine {
    int start = 0;
    int length = 0;
};

// Splits the shown text into lines: at line ends unless single-line, and with word break greedily
// at blanks so that each line fits the width; a word wider than the width keeps a line of its own.
std::vector<TextLine> LayoutLines(const QString& shown, unsigned flags, int width, const QFontMetrics& fm)
{
    std::vector<TextLine> lines;
    auto paragraph = [&](int begin, int end) {
        if (!(flags & DT_WORDBREAK) || begin == end) {
            lines.push_back({begin, end - begin});
            return;
        }
        int start = begin;
        while (start < end) {
            int fitEnd = -1;
            int pos = start;
            while (pos < end) {
                int wordEnd = pos;
                while (wordEnd < end && shown[wordEnd] == u' ') ++wordEnd;
                while (wordEnd < end && shown[wordEnd] != u' ') ++wordEnd;
                const bool fits = fm.horizontalAdvance(shown.mid(start, wordEnd - start)) <= width;
                if (fitEnd != -1 && !fits) break;
                fitEnd = wordEnd;
                pos = wordEnd;
            }
            int lineEnd = fitEnd;
            while (lineEnd > start && shown[lineEnd - 1] == u' ') --lineEnd;
            lines.push_back({start, lineEnd - start});
            start = fitEnd;
            while (start < end && shown[start] == u' ') ++start;
        }
    };
    if (flags & DT_SINGLELINE) {
        lines.push_back({0, int(shown.size())});
        return lines;
    }
    int begin = 0;
    for (int i = 0; i < int(shown.size()); ++i) {
        if (shown[i] == u'\r' || shown[i] == u'\n') {
            paragraph(begin, i);
            if (shown[i] == u'\r' && i + 1 < int(shown.size()) && shown[i + 1] == u'\n') ++i;
            begin = i + 1;
        }
    }
    paragraph(begin, int(shown.size()));
    return lines;
}

struct CachedPicture {
    QDateTime modified;
    qint64 size = 0;
    QImage image;
};

QImage LoadPicture(const QString& path)
{
    // Pictures are drawn on every repaint; decoding them each time would make scrolling crawl.
    thread_local QCache<QString, CachedPicture> cache(64 * 1024); // cost in KiB
    const QFileInfo info(path);
    if (CachedPicture* hit = cache.object(path)) {
        if (hit->modified == info.lastModified() && hit->size == info.size()) return hit->image;
        cache.remove(path);
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return image;
    auto* entry = new CachedPicture{info.lastModified(), info.size(), image};
    const int cost = int(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    if (!cache.insert(path, entry, cost)) return image; // larger than the whole cache: not kept
    return image;
}

// The fields of a font record that decide the Qt font, as one ordered key.
using FontKey = std::tuple<int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t, std::string>;

FontKey KeyOf(const LOGFONT& lf)
{
    return {lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfFaceName};
}

// Measuring a text selects a font and restores the previous one, and every box measures its
// texts: building the Qt font each time (and asking fontconfig for the family) cost more than
// everything else of opening a drawing. Fonts are kept per record, widths per (font, text).
// Every cache of this file belongs to one thread: a PDF is printed on two at once, and Qt's fonts
// are per thread too.
constexpr std::size_t kFontCacheLimit = 4096;
constexpr std::size_t kExtentCacheLimit = 1 << 18;

// Counts the clearings of the font cache, so that a surface holding a font of it knows to look again.
thread_local unsigned g_fontGeneration = 0;

std::map<FontKey, QFont>& FontCache()
{
    thread_local std::map<FontKey, QFont> cache;
    return cache;
}

// A text's extent depends on the font and on the resolution of the device measuring it. The table
// is looked up with the text where it is, without a copy; only a new entry keeps one.
struct ExtentKey {
    const QFont* font;
    int dpiX;
    int dpiY;
    std::string text;
};

struct ExtentProbe {
    const QFont* font;
    int dpiX;
    int dpiY;
    std::string_view text;
};

struct ExtentKeyHash {
    using is_transparent = void;
    static std::size_t Combine(const QFont* font, int dpiX, int dpiY, std::string_view text)
    {
        std::size_t h = std::hash<std::string_view>()(text);
        h ^= std::hash<const void*>()(font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::size_t(dpiX) * 31 + std::size_t(dpiY);
        return h;
    }
    std::size_t operator()(const ExtentKey& key) const { return Combine(key.font, key.dpiX, key.dpiY, key.text); }
    std::size_t operator()(const ExtentProbe& key) const { return Combine(key.font, key.dpiX, key.dpiY, key.text); }
};

struct ExtentKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return a.font == b.font && a.dpiX == b.dpiX && a.dpiY == b.dpiY && std::string_view(a.text) == std::string_view(b.text);
    }
};

std::unordered_map<ExtentKey, CSize, ExtentKeyHash, ExtentKeyEqual>& ExtentCache()
{
    thread_local std::unordered_map<ExtentKey, CSize, ExtentKeyHash, ExtentKeyEqual> cache;
    return cache;
}

// A line the painter lays out from its start, left to right, in one piece: no tab, line end or
// other control character, nothing written right to left, and letters of one script (the painter
// hands each script its own text, where the glyphs of a line go in runs of one font).
bool PlainLine(const QString& text)
{
    QChar::Script script = QChar::Script_Common;
    for (const QChar c : text) {
        const QChar::Script own = c.script();
        if (own != QChar::Script_Common && own != QChar::Script_Inherited) {
            if (script != QChar::Script_Common && own != script) return false;
            script = own;
        }
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO || d == QChar::DirRLI ||
            d == QChar::DirLRE || d == QChar::DirLRO || d == QChar::DirLRI || d == QChar::DirFSI || d == QChar::DirPDF ||
            d == QChar::DirPDI || d == QChar::DirAN)
            return false;
    }
    return !text.isEmpty();
}

// A font's metrics on a device of a resolution, with the line height and ascent every text asks:
// each of those asks the font for its engine again. Kept per font (and generation of the font
// cache) and resolution.
struct FontOnDevice {
    QFontMetrics metrics;
    int height;
    int ascent;
};

const FontOnDevice& MetricsOn(const QFont& font, const QPaintDevice* device)
{
    using Key = std::tuple<const QFont*, unsigned, int, int>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            std::size_t h = std::hash<const void*>()(std::get<0>(key));
            h ^= (std::size_t(std::get<1>(key)) << 40) ^ (std::size_t(std::get<2>(key)) << 20) ^ std::size_t(std::get<3>(key));
            return h;
        }
    };
    thread_local std::unordered_map<Key, FontOnDevice, KeyHash> cache;
    const Key key{&font, g_fontGeneration, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 4096) cache.clear();
    QFontMetrics metrics(font, device);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    return cache.emplace(key, FontOnDevice{std::move(metrics), height, ascent}).first->second;
}

// The widths of drawn lines of text: every box draws the same few texts, and shaping a text for
// its width costs as much as drawing it. Kept per font (and generation of the font cache, whose
// fonts the key points to), device resolution and text.
struct LineWidths {
    const QFont* font;
    unsigned generation;
    int dpiX;
    int dpiY;
    const QFontMetrics& metrics;

    using Key = std::tuple<const QFont*, unsigned, int, int, QString>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            std::size_t h = qHash(std::get<4>(key));
            h ^= std::hash<const void*>()(std::get<0>(key)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            h ^= (std::size_t(std::get<1>(key)) << 40) ^ (std::size_t(std::get<2>(key)) << 20) ^ std::size_t(std::get<3>(key));
            return h;
        }
    };
    int operator()(const QString& text) const
    {
        thread_local std::unordered_map<Key, int, KeyHash> cache;
        Key key{font, generation, dpiX, dpiY, text};
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        const int width = metrics.horizontalAdvance(text);
        if (cache.size() >= (1u << 16)) cache.clear();
        cache.emplace(std::move(key), width);
        return width;
    }
    // The glyphs of a plain line (PlainLine) as the painter shapes them for its font on its device,
    // placed with the top of the line at the origin, and the line's ascent; no glyphs for another line.
    struct Shaped {
        QList<QGlyphRun> runs;
        qreal ascent = 0;
    };
    const Shaped& Glyphs(const QString& text, const QFont& deviceFont, QPaintDevice* device) const
    {
        thread_local std::unordered_map<Key, Shaped, KeyHash> cache;
        Key key{font, generation, dpiX, dpiY, text};
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        if (cache.size() >= (1u << 16)) cache.clear();
        if (!PlainLine(text)) return cache.emplace(std::move(key), Shaped()).first->second;
        QTextLayout layout(text, deviceFont, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setLineWidth(1e9);
        layout.endLayout();
        Shaped shaped;
        if (line.isValid()) {
            shaped.runs = layout.glyphRuns();
            shaped.ascent = line.ascent();
        }
        return cache.emplace(std::move(key), std::move(shaped)).first->second;
    }
    // The rectangle the glyphs of a line cover, its origin at the start of the baseline.
    QRectF Ink(const QString& text, const QPaintDevice* device) const
    {
        thread_local std::unordered_map<Key, QRectF, KeyHash> cache;
        Key key{font, generation, dpiX, dpiY, text};
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        const QRectF ink = QFontMetricsF(*font, device).tightBoundingRect(text);
        if (cache.size() >= (1u << 16)) cache.clear();
        cache.emplace(std::move(key), ink);
        return ink;
    }
};

// Room a line's ink must leave to the edges of its rectangle to be drawn without a clip. The glyph
// boxes measured are whole pixels around the outlines across, but fitted to the pixel grid up and
// down, where a printer's outlines may reach a little further.
constexpr double kInkRoomAcross = 0;
constexpr double kInkRoomUpDown = 1;

bool g_clipEveryText = false;
bool g_shapeEveryText = false;
thread_local std::uint64_t g_keptGlyphLines = 0;
// Texts drawn cut by their rectangle even in the smallest font tried.
std::atomic<std::uint64_t> g_textsCut{0};

bool TextPenAlready(const QPen& pen, const QColor& color)
{
    return pen.style() != Qt::NoPen && pen.brush().style() == Qt::SolidPattern && pen.brush().transform().isIdentity() &&
           pen.color() == color;
}

// Whether a line starting at a point lies where the painter places glyphs as it places kept ones:
// it counts in 1/64 of a unit in 32 bits, so it gets other places from 2^25 units on.
bool NearEnoughForGlyphs(const QPoint& baseline, int width)
{
    constexpr int64_t kFarthest = int64_t(1) << 24;
    return std::abs(int64_t(baseline.x())) + std::max(0, width) < kFarthest && std::abs(int64_t(baseline.y())) < kFarthest;
}


} // namespace

CQtSurface::CQtSurface(QPainter& painter, bool printing) : m_painter(&painter), m_printing(printing) { Init(); }

CQtSurface::CQtSurface(QPaintDevice* device, bool printing)
    : m_ownPainter(std::make_unique<QPainter>(device)), m_painter(m_ownPainter.get()), m_printing(printing)
{
    Init();
}

CQtSurface::~CQtSurface()
{
    if (m_saved && m_painter->isActive()) m_painter->restore();
}

void CQtSurface::Init()
{
    m_font.lfHeight = -kDefaultPixelSize;
    m_font.lfWeight = FW_NORMAL;
    if (!m_painter->isActive()) return;
    m_painter->save();
    m_saved = true;
    m_baseTransform = m_painter->worldTransform();
    if (dynamic_cast<QPagedPaintDevice*>(m_painter->device())) m_printing = true;
    // The drawings are designed pixel-exact: shapes are not smoothed, text is.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setBackgroundMode(Qt::TransparentMode);
}

void CQtSurface::ApplyTransform()
{
    m_painter->setWorldTransform(QTransform::fromTranslate(-m_origin.x, -m_origin.y) * m_baseTransform);
}

CPen CQtSurface::SelectPen(const CPen& pen)
{
    CPen old = m_pen;
    m_pen = pen;
    return old;
}

CBrush CQtSurface::SelectBrush(const CBrush& brush)
{
    CBrush old = m_brush;
    m_brush = brush;
    return old;
}

LOGFONT CQtSurface::SelectFont(const LOGFONT& font)
{
    LOGFONT old = m_font;
    if (font == m_font) return old;
    // Measuring selects a font and then puts the previous one back: the font left is kept with
    // its Qt font, so that going back to it needs no look-up.
    const bool current = m_fontValid && m_fontGeneration == g_fontGeneration;
    const bool back = m_otherValid && m_otherGeneration == g_fontGeneration && font == m_otherFont;
    const QFont* backFont = m_otherQFont;
    m_otherValid = current;
    if (current) {
        m_otherFont = old;
        m_otherQFont = m_qfont;
        m_otherGeneration = m_fontGeneration;
    }
    m_font = font;
    m_fontValid = back;
    if (back) {
        m_qfont = backFont;
        m_fontGeneration = g_fontGeneration;
    }
    return old;
}

COLORREF CQtSurface::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CQtSurface::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
int CQtSurface::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

int CQtSurface::PenWidth() const
{
    const int width = m_pen.width <= 1 ? 1 : m_pen.width;
    if (m_lineScale <= 1.0) return width;
    return std::clamp(static_cast<int>(width * m_lineScale + 0.5), 1, 1 << 20);
}

QPen CQtSurface::MakePen() const
{
    if (m_pen.style == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToQColor(m_pen.color));
    const bool wide = m_pen.width > 1;
    if (m_lineScale > 1.0) {
        // A line scaled for print: as wide, and its dashes as long, as on screen, in device dots.
        // Qt measures dash patterns in pen widths, so the screen's patterns keep their rhythm.
        pen.setWidth(PenWidth());
        pen.setCapStyle(wide ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(wide ? Qt::RoundJoin : Qt::MiterJoin);
    } else if (wide) {
        pen.setWidth(m_pen.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setWidth(0);
        pen.setCosmetic(true);
        // Lines end where they end; on raster devices StrokePixels also leaves out the end pixel.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    switch (m_pen.style) {
    case PS_DASH:
        pen.setDashPattern(wide ? kWideDash : kDash);
        break;
    case PS_DOT:
        pen.setDashPattern(wide ? kWideDot : kDot);
        break;
    case PS_DASHDOT:
        pen.setDashPattern(wide ? kWideDashDot : kDashDot);
        break;
    default:
        return pen;
    }
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

std::optional<QPen> CQtSurface::MakeGapPen() const
{
    // In opaque background mode the gaps of a styled line show the background colour.
    if (m_bkMode != OPAQUE) return std::nullopt;
    if (m_pen.style != PS_DASH && m_pen.style != PS_DOT && m_pen.style != PS_DASHDOT) return std::nullopt;
    QPen pen = MakePen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(ToQColor(m_bkColor));
    return pen;
}

bool CQtSurface::PixelExact() const
{
    // On raster devices one-pixel pens are stepped pixel by pixel, the way the drawings were
    // designed; vector output and scaled painters get real lines.
    const QPaintEngine* engine = m_painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           m_painter->worldTransform().type() <= QTransform::TxTranslate;
}

bool CQtSurface::Cosmetic() const { return m_pen.style != PS_NULL && m_pen.width <= 1 && m_lineScale <= 1.0; }

void CQtSurface::StrokePixels(const QPolygon& corners, bool closed)
{
    const QList<qreal>* pattern = nullptr;
    switch (m_pen.style) {
    case PS_DASH:
        pattern = &kDash;
        break;
    case PS_DOT:
        pattern = &kDot;
        break;
    case PS_DASHDOT:
        pattern = &kDashDot;
        break;
    default:
        break;
    }
    // The pixels come in runs along rows and columns; a run of more than one pixel is filled as
    // one rectangle, which gives the same pixels as setting each of them.
    struct Runs {
        QPolygon points;
        QList<QRect> rects;
        QPoint start;
        QPoint step;
        int length = 0;
        void Flush()
        {
            if (length == 1) points << start;
            else if (length > 1) {
                const QPoint end = start + step * (length - 1);
                rects << QRect(QPoint(std::min(start.x(), end.x()), std::min(start.y(), end.y())),
                               QPoint(std::max(start.x(), end.x()), std::max(start.y(), end.y())));
            }
            length = 0;
        }
        void Add(const QPoint& p)
        {
            if (length == 1) {
                const QPoint d = p - start;
                if (std::abs(d.x()) + std::abs(d.y()) == 1) {
                    step = d;
                    length = 2;
                    return;
                }
            } else if (length > 1 && p == start + step * length) {
                ++length;
                return;
            }
            Flush();
            start = p;
            length = 1;
        }
        bool IsEmpty() const { return points.isEmpty() && rects.isEmpty(); }
    };
    Runs ink;
    Runs gaps;
    qsizetype dash = 0;
    int left = pattern ? int(pattern->at(0)) : 0;
    const qsizetype edges = closed ? corners.size() : corners.size() - 1;
    for (qsizetype i = 0; i < edges; ++i) {
        const QPoint a = corners[i];
        const QPoint b = corners[(i + 1) % corners.size()];
        // Every pixel from a towards b, b itself left out.
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int k = 0; k < steps; ++k) {
            auto along = [&](int d) {
                // round(k * d / steps), halves away from zero, in integers
                const int64_t num = int64_t(2) * k * d;
                const int64_t den = int64_t(2) * steps;
                return int(num >= 0 ? (num + steps) / den : -((-num + steps) / den));
            };
            const QPoint p(a.x() + along(dx), a.y() + along(dy));
            if (!pattern) {
                ink.Add(p);
                continue;
            }
            (dash % 2 == 0 ? ink : gaps).Add(p);
            if (--left == 0) {
                dash = (dash + 1) % pattern->size();
                left = int(pattern->at(dash));
            }
        }
    }
    ink.Flush();
    gaps.Flush();
    QPen pen(ToQColor(m_pen.color), 0);
    pen.setCosmetic(true);
    m_painter->setBrush(Qt::NoBrush);
    auto draw = [this, &pen](const Runs& runs, const QColor& color) {
        for (const QRect& r : runs.rects) m_painter->fillRect(r, color);
        if (runs.points.isEmpty()) return;
        pen.setColor(color);
        m_painter->setPen(pen);
        m_painter->drawPoints(runs.points);
    };
    if (!gaps.IsEmpty() && m_bkMode == OPAQUE) draw(gaps, ToQColor(m_bkColor));
    pen.setColor(ToQColor(m_pen.color));
    m_painter->setPen(pen);
    if (!ink.IsEmpty()) draw(ink, ToQColor(m_pen.color));
}

void CQtSurface::Rectangle(const CRect& rect)
{
    const QRect r = Normalized(rect);
    if (r.isEmpty()) return;
    if (m_pen.style == PS_NULL) {
        // Without an outline the fill stops one pixel short on the right and at the bottom.
        if (!m_brush.null && r.width() > 1 && r.height() > 1)
            m_painter->fillRect(r.adjusted(0, 0, -1, -1), ToQColor(m_brush.color));
        return;
    }
    if (!m_brush.null) m_painter->fillRect(r, ToQColor(m_brush.color));
    const int w = PenWidth();
    if (Cosmetic() && PixelExact()) {
        const int x1 = r.left(), y1 = r.top(), x2 = r.left() + r.width() - 1, y2 = r.top() + r.height() - 1;
        if (x1 == x2) // one column: a line down to just past the bottom edge
            StrokePixels(QPolygon({QPoint(x1, y1), QPoint(x1, y2 + 1)}), false);
        else if (y1 == y2)
            StrokePixels(QPolygon({QPoint(x1, y1), QPoint(x2 + 1, y1)}), false);
        else
            StrokePixels(QPolygon({QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)}), true);
        return;
    }
    if (w > 1 && (r.width() <= 2 * w || r.height() <= 2 * w) && m_pen.style == PS_SOLID) {
        m_painter->fillRect(r, ToQColor(m_pen.color));
        return;
    }
    m_painter->setBrush(Qt::NoBrush);
    auto stroke = [&](QPen pen) {
        if (w > 1) {
            pen.setJoinStyle(Qt::MiterJoin);
            m_painter->setPen(pen);
            m_painter->drawRect(QRectF(r.left() + w / 2.0, r.top() + w / 2.0, r.width() - w, r.height() - w));
        } else {
            m_painter->setPen(pen);
            // By its corners: one at the lowest int has no room to its left for an empty side.
            m_painter->drawRect(QRect(r.topLeft(), QPoint(CRect::Clamp32(int64_t(r.left()) + r.width() - 2),
                                                          CRect::Clamp32(int64_t(r.top()) + r.height() - 2))));
        }
    };
    if (auto gap = MakeGapPen()) stroke(*gap);
    stroke(MakePen());
}

void CQtSurface::Ellipse(const CRect& rect)
{
    const QRect r = Normalized(rect);
    if (r.isEmpty()) return;
    const int w = m_pen.style == PS_NULL ? 0 : PenWidth();
    const QRectF outline = w > 1 ? QRectF(r.left() + w / 2.0, r.top() + w / 2.0, r.width() - w, r.height() - w)
                                 : QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (!m_brush.null) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(ToQColor(m_brush.color));
        m_painter->drawEllipse(QRectF(r));
    }
    if (w == 0) return;
    m_painter->setBrush(Qt::NoBrush);
    if (auto gap = MakeGapPen()) {
        m_painter->setPen(*gap);
        m_painter->drawEllipse(outline);
    }
    m_painter->setPen(MakePen());
    m_painter->drawEllipse(outline);
}

void CQtSurface::Polygon(const std::vector<CPoint>& points)
{
    if (points.size() < 2) return;
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const auto& p : points) polygon << ToQPoint(p);
    if (!m_brush.null) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(ToQColor(m_brush.color));
        m_painter->drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (m_pen.style == PS_NULL) return;
    if (Cosmetic() && PixelExact()) {
        StrokePixels(polygon, true);
        return;
    }
    m_painter->setBrush(Qt::NoBrush);
    if (auto gap = MakeGapPen()) {
        m_painter->setPen(*gap);
        m_painter->drawPolygon(polygon);
    }
    m_painter->setPen(MakePen());
    m_painter->drawPolygon(polygon);
}

void CQtSurface::MoveTo(const CPoint& point) { m_position = point; }

void CQtSurface::LineTo(const CPoint& point)
{
    const CPoint from = std::exchange(m_position, point);
    if (m_pen.style == PS_NULL || from == point) return;
    if (Cosmetic() && PixelExact()) {
        StrokePixels(QPolygon({ToQPoint(from), ToQPoint(point)}), false);
        return;
    }
    const QLine line(ToQPoint(from), ToQPoint(point));
    if (auto gap = MakeGapPen()) {
        m_painter->setPen(*gap);
        m_painter->drawLine(line);
    }
    m_painter->setPen(MakePen());
    m_painter->drawLine(line);
}

void CQtSurface::FillSolidRect(const CRect& rect, COLORREF color)
{
    const QRect r = Normalized(rect);
    if (!r.isEmpty()) m_painter->fillRect(r, ToQColor(color));
}

void CQtSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    const QRect r = Normalized(rect);
    if (!brush.null && !r.isEmpty()) m_painter->fillRect(r, ToQColor(brush.color));
}

const QFont& CQtSurface::CurrentQFont()
{
    if (!m_fontValid || m_fontGeneration != g_fontGeneration) {
        m_qfont = &CachedQFont(m_font);
        m_fontGeneration = g_fontGeneration;
        m_fontValid = true;
    }
    return *m_qfont;
}

const QFont& CQtSurface::CachedQFont(const LOGFONT& font)
{
    auto& cache = FontCache();
    FontKey key = KeyOf(font);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kFontCacheLimit) {
        // Widths are keyed by the cached fonts' addresses: they go together.
        ExtentCache().clear();
        cache.clear();
        ++g_fontGeneration;
    }
    return cache.emplace(std::move(key), ToQFont(font)).first->second;
}

int CQtSurface::DrawText(const std::string& text, CRect& rect, unsigned flags)
{
    const QFont& font = CurrentQFont();
    const FontOnDevice& onDevice = MetricsOn(font, m_painter->device());
    const QFontMetrics& fm = onDevice.metrics;
    std::vector<int> underlined;
    const QString raw = ToQString(text);
    QString shown = (flags & DT_NOPREFIX) ? raw : DecodePrefixes(raw, underlined);
    if (flags & DT_SINGLELINE) {
        // Line ends do not break a single line; they are dropped, and the marks after them move.
        QString joined;
        std::vector<int> moved;
        std::size_t u = 0;
        for (int i = 0; i < int(shown.size()); ++i) {
            while (u < underlined.size() && underlined[u] == i) {
                if (shown[i] != u'\r' && shown[i] != u'\n') moved.push_back(int(joined.size()));
                ++u;
            }
            if (shown[i] != u'\r' && shown[i] != u'\n') joined += shown[i];
        }
        shown = joined;
        underlined = moved;
    }

    const int width = rect.Width();
    const std::vector<TextLine> lines = LayoutLines(shown, flags, width, fm);
    // Positions in 64 bits, clamped to the int range where they meet a rectangle or the painter: a
    // box near the integer limits, or very many lines of a large font, overflow int sums.
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    // A rectangle by its corners, so that one at the edge of the coordinate range keeps to it.
    auto box = [&px](int64_t x, int64_t y, int64_t w, int64_t h) {
        return QRect(QPoint(px(x), px(y)), QPoint(px(x + w - 1), px(y + h - 1)));
    };
    const int lineHeight = onDevice.height;
    const int height = px(int64_t(lines.size()) * lineHeight);

    std::vector<QString> texts;
    std::vector<int> widths;
    int widest = 0;
    const QPaintDevice* device = m_painter->device();
    const LineWidths widthsOf{&font, g_fontGeneration, device ? device->logicalDpiX() : 0,
                              device ? device->logicalDpiY() : 0, fm};
    for (const auto& line : lines) {
        QString t = shown.mid(line.start, line.length);
        int w = widthsOf(t);
        if ((flags & DT_END_ELLIPSIS) && w > width) {
            t = fm.elidedText(t, Qt::ElideRight, std::max(0, width));
            w = widthsOf(t);
        }
        widest = std::max(widest, w);
        texts.push_back(t);
        widths.push_back(w);
    }

    // A box measures its text at 100 % and is drawn zoomed; the font at a small zoom is rounded
    // to whole pixels and hinted, so it is often a little wider or taller than the zoomed box. A
    // text that would then be cut (a wrapped line pushed out at the bottom, a line running out at
    // the side) is drawn one pixel smaller at a time, as far as it takes, down to three quarters
    // of its size. A text that fits is drawn as it always was.
    if (!(flags & (DT_CALCRECT | DT_NOCLIP | DT_END_ELLIPSIS)) && !m_fittingText && width > 0 && rect.Height() > 0) {
        const bool wraps = (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
        const bool cutBelow = wraps && (flags & (DT_VCENTER | DT_BOTTOM)) == 0 && lines.size() > 1 &&
                              int64_t(lines.size()) * lineHeight > rect.Height();
        const bool cutAside = !wraps && widest > width && lines.size() == 1;
        const int size = std::abs(m_font.lfHeight);
        if ((cutBelow || cutAside) && size > 1) {
            struct CFitting {
                bool& flag;
                ~CFitting() { flag = false; }
            } fitting{m_fittingText};
            m_fittingText = true;
            const LOGFONT original = m_font;
            for (int smaller = size - 1; smaller >= std::max(1, size * 3 / 4); --smaller) {
                LOGFONT trial = original;
                trial.lfHeight = original.lfHeight < 0 ? -smaller : smaller;
                SelectFont(trial);
                CRect probe = rect;
                const int needed = DrawText(text, probe, flags | DT_CALCRECT);
                if (needed <= rect.Height() && probe.Width() <= width) {
                    CRect drawn = rect;
                    const int result = DrawText(text, drawn, flags);
                    SelectFont(original);
                    return result;
                }
            }
            SelectFont(original);
            // The trial sizes may have filled the font cache and emptied it, which leaves this
            // call's font and metrics behind: the text is laid out again from the original font,
            // as it is drawn when nothing smaller fits.
            ++g_textsCut;
            return DrawText(text, rect, flags);
        }
        if (cutBelow || cutAside) ++g_textsCut;
    }

    if (flags & DT_CALCRECT) {
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE))
            rect.right = px(int64_t(rect.left) + std::max(width, widest));
        else
            rect.right = px(int64_t(rect.left) + widest);
        rect.bottom = px(int64_t(rect.top) + height);
        return height;
    }

    int64_t y = rect.top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = rect.top + (int64_t(rect.Height()) - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = int64_t(rect.bottom) - lineHeight;
    }
    const int64_t firstTop = y;

    // Where each line starts.
    auto lineStart = [&](std::size_t i) -> int64_t {
        if (flags & DT_CENTER) return rect.left + (int64_t(width) - widths[i]) / 2;
        if (flags & DT_RIGHT) return int64_t(rect.right) - widths[i];
        return rect.left;
    };
    // A page of a PDF or a printer keeps a clip for every text it is given and the state put back
    // after it, which is most of the time its text takes. Where every line, its background and its
    // ink lie well inside the rectangle, the clip cuts nothing and is left out, and only the pen,
    // brush and font the text changes are put back. Pictures and the SVG document keep the clip.
    const QPaintEngine* engine = m_painter->paintEngine();
    bool clipped = !(flags & DT_NOCLIP);
    const bool onPage = engine && engine->type() == QPaintEngine::Pdf && underlined.empty() && !g_clipEveryText;
    if (onPage && clipped) {
        const QRect bounds = Normalized(rect);
        bool inside = true;
        int64_t top = y;
        for (std::size_t i = 0; i < lines.size() && inside; ++i, top += lineHeight) {
            const QRectF ink = widthsOf.Ink(texts[i], device);
            if (ink.isEmpty()) continue;
            const double start = double(lineStart(i));
            const double baseline = double(top + onDevice.ascent);
            double left = start + ink.left() - kInkRoomAcross;
            double right = start + ink.right() + kInkRoomAcross;
            double upper = baseline + ink.top() - kInkRoomUpDown;
            double lower = baseline + ink.bottom() + kInkRoomUpDown;
            if (m_bkMode == OPAQUE && widths[i] > 0) {
                // The line's background is filled as well.
                left = std::min(left, start);
                right = std::max(right, start + widths[i]);
                upper = std::min(upper, double(top));
                lower = std::max(lower, double(top + lineHeight));
            }
            inside = left >= bounds.left() && right <= bounds.right() + 1.0 && upper >= bounds.top() &&
                     lower <= bounds.bottom() + 1.0;
        }
        clipped = !inside;
    }
    // What the text changes of the painter, to be put back when its whole state is not saved.
    struct CKept {
        QPen pen;
        QBrush brush;
        QFont font;
    };
    std::optional<CKept> kept;
    if (onPage && !clipped)
        kept = CKept{m_painter->pen(), m_painter->brush(), m_painter->font()};
    else
        m_painter->save();
    if (clipped) {
        const QRect clip = Normalized(rect);
        m_painter->setClipRect(clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_painter->setFont(FontForDevice(font, *m_painter));
    const bool forXml = engine && engine->type() == QPaintEngine::SVG;
    auto* writer = forXml ? dynamic_cast<CTextWritingEngine*>(m_painter->paintEngine()) : nullptr;
    // A text is drawn with the pen alone; a page is not given a brush it does not use.
    if (!kept) m_painter->setBrush(Qt::NoBrush);
    const QColor textColor = ToQColor(m_textColor);
    // A PDF page is handed the glyphs of a line, however the painter got them: a text shaped once
    // is drawn from its glyphs every time after. Lines and underlines of the font itself are left
    // to the painter.
    const QFont& painterFont = m_painter->font();
    const bool shapedOnce = onPage && !g_shapeEveryText && !painterFont.underline() && !painterFont.strikeOut() &&
                            !painterFont.overline();
    for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
        const QString& t = texts[i];
        const int lw = widths[i];
        const int64_t x = lineStart(i);
        if (m_bkMode == OPAQUE && lw > 0)
            m_painter->fillRect(box(x, y, lw, lineHeight), ToQColor(m_bkColor));
        // A page takes a text's colour from the pen: one of that colour already does.
        if (!kept || !TextPenAlready(m_painter->pen(), textColor)) m_painter->setPen(textColor);
        // The SVG generator writes the text escaped, but XML cannot hold every character at all.
        const QPoint baseline(px(x), px(y + onDevice.ascent));
        const QString drawn = forXml ? XmlCharactersOnly(t) : t;
        const bool written = writer && writer->WriteText(*m_painter, baseline, drawn);
        // The glyphs the painter would shape, shaped once per text. A line of glyphs of more than
        // one face (some of them in a face that stands in for the font) is left to the painter,
        // which draws its pieces in their order.
        const LineWidths::Shaped* shaped = !written && shapedOnce && NearEnoughForGlyphs(baseline, lw)
                                               ? &widthsOf.Glyphs(drawn, m_painter->font(), m_painter->device())
                                               : nullptr;
        if (shaped && shaped->runs.size() == 1) {
            m_painter->drawGlyphRun(QPointF(baseline.x(), baseline.y() - shaped->ascent), shaped->runs.front());
            ++g_keptGlyphLines;
        } else if (!written) {
            m_painter->drawText(baseline, drawn);
        }
        for (int mark : underlined) {
            const int at = mark - lines[i].start;
            if (at < 0 || at >= lines[i].length || at >= t.size()) continue;
            const int64_t ux = x + fm.horizontalAdvance(t.left(at));
            const int uw = std::max(1, fm.horizontalAdvance(t.mid(at, 1)));
            m_painter->fillRect(box(ux, y + fm.ascent() + fm.underlinePos(), uw, std::max(1, fm.lineWidth())),
                                textColor);
        }
    }
    if (kept) {
        // The transform stays as it was: setting it again would start a new state on the page.
        m_painter->setPen(kept->pen);
        m_painter->setBrush(kept->brush);
        m_painter->setFont(kept->font);
    } else {
        m_painter->restore();
        ApplyTransform();
    }

    if ((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM))) return px(firstTop - rect.top + height);
    return height;
}

void CQtSurface::SetClipEveryText(bool clip) { g_clipEveryText = clip; }

void CQtSurface::SetShapeEveryText(bool shape) { g_shapeEveryText = shape; }

std::uint64_t CQtSurface::LinesFromKeptGlyphs() { return g_keptGlyphLines; }

std::uint64_t CQtSurface::TextsCut() { return g_textsCut.load(); }

CSize CQtSurface::GetTextExtent(const std::string& text)
{
    const QFont& font = CurrentQFont();
    const QPaintDevice* device = m_painter->device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    auto& cache = ExtentCache();
    if (auto it = cache.find(ExtentProbe{&font, dpiX, dpiY, text}); it != cache.end()) return it->second;
    const FontOnDevice& onDevice = MetricsOn(font, m_painter->device());
    const CSize extent(onDevice.metrics.horizontalAdvance(ToQString(text)), onDevice.height);
    if (cache.size() >= kExtentCacheLimit) cache.clear();
    cache.emplace(ExtentKey{&font, dpiX, dpiY, text}, extent);
    return extent;
}

void CQtSurface::SetClipRect(const CRect& rect) { m_painter->setClipRect(Normalized(rect), Qt::ReplaceClip); }

void CQtSurface::ClearClipRect() { m_painter->setClipping(false); }

bool CQtSurface::GetClipBox(CRect& box) const
{
    const QPaintDevice* device = m_painter->device();
    if (!device || !m_painter->isActive()) return false;
    // A vector file keeps whatever it is given, on its page or not: everything goes into it, unless
    // the part of the device that shows was given (the sheet of a printed page).
    const QPaintEngine* engine = m_painter->paintEngine();
    if (!engine || (engine->type() != QPaintEngine::Raster && !m_paintArea.isValid())) return false;
    QRectF area = m_paintArea.isValid() ? QRectF(m_paintArea) : QRectF(0, 0, device->width(), device->height());
    bool invertible = false;
    const QTransform toLogical = m_painter->combinedTransform().inverted(&invertible);
    if (!invertible) return false;
    area = toLogical.mapRect(area);
    if (m_painter->hasClipping()) area = area.intersected(m_painter->clipBoundingRect());
    // A pixel more on every side, so that rounding never leaves out an edge.
    const QRect whole = area.toAlignedRect().adjusted(-1, -1, 1, 1);
    box = CRect(whole.left(), whole.top(), whole.left() + whole.width(), whole.top() + whole.height());
    return true;
}

CPoint CQtSurface::SetWindowOrg(const CPoint& origin)
{
    const CPoint old = std::exchange(m_origin, origin);
    ApplyTransform();
    return old;
}

int CQtSurface::GetDeviceCaps(int index) const
{
    const QPaintDevice* device = m_painter->device();
    if (!device) return 0;
    switch (index) {
    case LOGPIXELSX:
        return device->logicalDpiX();
    case LOGPIXELSY:
        return device->logicalDpiY();
    case HORZRES:
        return m_reportedSize.isValid() ? m_reportedSize.width() : device->width();
    case VERTRES:
        return m_reportedSize.isValid() ? m_reportedSize.height() : device->height();
    default:
        return 0;
    }
}

bool CQtSurface::DrawPicture(const std::string& name, const CRect& rect)
{
    if (name.empty()) return false;
    const QImage image = LoadPicture(ToQString(name));
    if (image.isNull()) return false;
    const QRect target = Normalized(rect);
    if (target.isEmpty()) return true;
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(target, image);
    m_painter->restore();
    ApplyTransform();
    return true;
}

QString CQtSurface::ResolveFamily(const std::string& faceName)
{
    // Asking fontconfig takes far longer than building a font; a face resolves once per run.
    thread_local std::map<std::string, QString> resolved;
    if (auto it = resolved.find(faceName); it != resolved.end()) return it->second;
    QString family = ResolveFamilyUncached(faceName);
    if (resolved.size() >= kFontCacheLimit) resolved.clear();
    resolved.emplace(faceName, family);
    return family;
}

QString CQtSurface::ResolveFamilyUncached(const std::string& faceName)
{
    const QString face = ToQString(faceName).trimmed();
    const QString substitute = SubstituteFor(face.isEmpty() ? QStringLiteral("arial") : face.toLower());
    if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute)) return substitute;
    if (face.isEmpty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return face; // installed, or left to fontconfig's own matching
}

QFont CQtSurface::ToQFont(const LOGFONT& lf)
{
    QFont font(ResolveFamily(lf.lfFaceName));
    font.setKerning(false);
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(int(lf.lfWeight), 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    const int64_t height = lf.lfHeight;
    if (height < 0)
        font.setPixelSize(int(std::min<int64_t>(-height, kMaxPixelSize)));
    else if (height == 0)
        font.setPixelSize(kDefaultPixelSize);
    else
        font.setPixelSize(PixelSizeForCellHeight(font, int(std::min<int64_t>(height, kMaxPixelSize))));
    if (lf.lfWidth > 0) {
        // A width asks for that average character width: stretch the face to it.
        const int natural = std::max(1, QFontMetrics(font).averageCharWidth());
        font.setStretch(std::clamp(int(int64_t(lf.lfWidth) * 100 / natural), 1, 4000));
    }
    return font;
}

} // namespace potflow
