/*
 * Draws shapes, text and pictures through CQtSurface and compares the result with the Windows
 * drawing rules it follows, mostly pixel by pixel on a small white image. The fixture owns the
 * image and the surface painting on it: Reset starts a fresh pair, drawing calls follow, and Done
 * ends the painting before pixels are read. Text tests compare measurements with each other or
 * with Qt's own font metrics, so they do not depend on exact glyph shapes. Other tests use PDF and
 * SVG devices, and the last one holds the line drawing against a simple reference that steps pixel
 * by pixel.
 */
#include "qt/QtSurface.h"

#include "platform/DrawingSurface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace potflow;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A white image with a surface drawing on it.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(120, 80); }

    void Reset(int w, int h)
    {
        // The old surface must go first, because it is still painting on the image that is
        // replaced in the following step.
        m_surface.reset();
        m_image = QImage(w, h, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_surface = std::make_unique<CQtSurface>(&m_image);
    }
    // Ends drawing so that the pixels can be read.
    QImage& Done()
    {
        // Destroying the surface ends its painting. Read-only checks such as Pixel should come
        // after this; drawing again needs a Reset.
        m_surface.reset();
        return m_image;
    }
    // The alpha byte is forced to full, so that a result compares equal to kWhite, kBlack and qRgb
    // values.
    QRgb Pixel(int x, int y) const { return m_image.pixel(x, y) | 0xFF000000; }

    // The bounding box of every pixel that is not white.
    static QRect Ink(const QImage& image)
    {
        // Starts as an empty rectangle, which the first united pixel replaces, so an image without
        // ink gives an empty box. White drawing on the white ground is not seen.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000) != kWhite) box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage m_image;
    std::unique_ptr<CQtSurface> m_surface;
};

// The sign of the height is passed on as it is: negative for a character height, positive for a
// cell height.
LOGFONT Font(int height, int weight = FW_NORMAL, const char* face = "Arial")
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.SetFaceName(face);
    return lf;
}

} // namespace

TEST_F(SurfaceTest, RectangleOutlinesInsideExclusiveEdgesAndFills)
{
    m_surface->SelectBrush(CBrush::Solid(RGB(255, 0, 0)));
    // The edges 10 and 8 lie outside, so the outline covers columns 2 to 9 and rows 2 to 7.
    m_surface->Rectangle(CRect(2, 2, 10, 8));
    m_surface->SelectPen(CPen::Null());
    // The same size as the first rectangle, but without a pen only columns 20 to 26 and rows 2 to
    // 6 are filled.
    m_surface->Rectangle(CRect(20, 2, 28, 8));
    m_surface->SelectPen(CPen::Create(PS_SOLID, 3, RGB(0, 0, 255)));
    // The three-pixel pen takes columns 40 to 42 on the left and 57 to 59 on the right, which
    // leaves 43 to 56 for the red fill.
    m_surface->Rectangle(CRect(40, 2, 60, 22));
    Done();
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);

    // One-pixel outline on the first and last column/row; right and bottom exclusive.
    EXPECT_EQ(Pixel(2, 2), kBlack);
    EXPECT_EQ(Pixel(9, 7), kBlack);
    EXPECT_EQ(Pixel(5, 5), red);
    EXPECT_EQ(Pixel(10, 5), kWhite);
    EXPECT_EQ(Pixel(5, 8), kWhite);
    // Without an outline the fill stops one pixel short on the right and at the bottom.
    EXPECT_EQ(Pixel(20, 2), red);
    EXPECT_EQ(Pixel(26, 6), red);
    EXPECT_EQ(Pixel(27, 5), kWhite);
    EXPECT_EQ(Pixel(24, 7), kWhite);
    // A wide pen stays inside the rectangle.
    EXPECT_EQ(Pixel(40, 10), blue);
    EXPECT_EQ(Pixel(42, 10), blue);
    EXPECT_EQ(Pixel(43, 10), red);
    EXPECT_EQ(Pixel(59, 21), blue);
    EXPECT_EQ(Pixel(57, 10), blue);
    EXPECT_EQ(Pixel(56, 10), red);
    EXPECT_EQ(Pixel(60, 10), kWhite);
    EXPECT_EQ(Pixel(39, 10), kWhite);
}

TEST_F(SurfaceTest, LineLeavesOutItsEndPixelInEveryDirection)
{
    struct Case {
        CPoint from, to;
    };
    for (const Case c : {Case{{5, 10}, {15, 10}}, Case{{15, 10}, {5, 10}}, Case{{10, 5}, {10, 15}},
                         Case{{10, 15}, {10, 5}}, Case{{5, 5}, {15, 15}}, Case{{15, 15}, {5, 5}},
                         Case{{20, 10}, {5, 14}}, Case{{5, 20}, {9, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        // A fresh image for each case, so that the count below sees the pixels of one line only.
        Reset(40, 40);
        m_surface->MoveTo(c.from);
        m_surface->LineTo(c.to);
        Done();
        EXPECT_EQ(Pixel(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(Pixel(c.to.x, c.to.y), kWhite);
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) count += Pixel(x, y) == kBlack;
        // A line has one pixel per step along its longer axis: from (20, 10) to (5, 14) that is
        // 15, from (5, 20) to (9, 2) it is 18. More would mean doubled steps in the shorter axis,
        // fewer would mean holes.
        EXPECT_EQ(count, std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)));
    }
    // The position moves to the end: the next line starts there.
    Reset(40, 40);
    m_surface->MoveTo(CPoint(5, 10));
    m_surface->LineTo(CPoint(15, 10));
    // Begins at (15, 10), the pixel the line before left out, so the corner is closed without
    // being drawn twice.
    m_surface->LineTo(CPoint(15, 20));
    Done();
    EXPECT_EQ(Pixel(15, 10), kBlack);
    EXPECT_EQ(Pixel(15, 19), kBlack);
    EXPECT_EQ(Pixel(15, 20), kWhite);
}

TEST_F(SurfaceTest, StyledPensLeaveGapsFilledOnlyInOpaqueMode)
{
    struct Case {
        int style;
        int minRuns; // dark runs along a 100 pixel line
    };
    // The limits are a little below what the patterns give. Dashes of 18 and gaps of 6 start at 0,
    // 24, 48, 72 and 96, which makes 5 runs; dots of 3 and 3 make 17, and dash-dot makes 9.
    for (const Case c : {Case{PS_DASH, 4}, Case{PS_DOT, 15}, Case{PS_DASHDOT, 8}}) {
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " mode " << mode);
            Reset(120, 20);
            m_surface->SetBkMode(mode);
            // Green is neither the pen nor the paper, so a filled gap can be told from an empty
            // one.
            m_surface->SetBkColor(RGB(0, 255, 0));
            m_surface->SelectPen(CPen::Create(c.style, 1, RGB(0, 0, 0)));
            m_surface->MoveTo(CPoint(0, 5));
            m_surface->LineTo(CPoint(100, 5));
            Done();
            int runs = 0, gaps = 0, green = 0;
            for (int x = 0; x < 100; ++x) {
                const QRgb p = Pixel(x, 5);
                // A run is counted at its first black pixel, that is, where the pixel to the left
                // is not black.
                if (p == kBlack && (x == 0 || Pixel(x - 1, 5) != kBlack)) ++runs;
                if (p != kBlack) ++gaps;
                if (p == qRgb(0, 255, 0)) ++green;
            }
            EXPECT_GE(runs, c.minRuns);
            EXPECT_GT(gaps, 10);
            // In opaque mode the gap pixels must all be green, in transparent mode none, so a
            // half-filled gap fails as well.
            EXPECT_EQ(green, mode == OPAQUE ? gaps : 0);
        }
    }
}

TEST_F(SurfaceTest, ScaledLinesAreAsWideAndTheirDashesAsLongAsOnScreen)
{
    // A page printed at 6 dots per screen pixel: a one-pixel line is 6 dots wide, a two-pixel one
    // 12, and a dash of 18 pixels with its gap of 6 is 108 dots of ink and 36 of gap.
    struct Case {
        int style, width;
        int thickness, firstDash;
    };
    // The solid lines have no gap, so their first dash is the whole 400 pixels.
    for (const Case c : {Case{PS_SOLID, 1, 6, 400}, Case{PS_SOLID, 2, 12, 400}, Case{PS_DASH, 1, 6, 108}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        // Wider than the line is long, so that the end of a solid line can be seen too.
        Reset(420, 60);
        m_surface->SetLineScale(6.0);
        m_surface->SetBkMode(TRANSPARENT);
        m_surface->SelectPen(CPen::Create(c.style, c.width, RGB(0, 0, 0)));
        m_surface->MoveTo(CPoint(0, 30));
        m_surface->LineTo(CPoint(400, 30));
        Done();
        int thickness = 0;
        // Counts black pixels across the line at column 100, which still lies in the first dash of
        // 108.
        for (int y = 0; y < 60; ++y) thickness += Pixel(100, y) == kBlack ? 1 : 0;
        EXPECT_EQ(thickness, c.thickness);
        int dash = 0;
        while (dash < 420 && Pixel(dash, 30) == kBlack) ++dash;
        // The length may differ by up to one scaled pen width, 6 or 12 dots.
        EXPECT_NEAR(dash, c.firstDash, c.width * 6.0);
    }

    // Outlines too, inside their rectangle.
    Reset(100, 100);
    m_surface->SetLineScale(6.0);
    m_surface->SelectStockPen(StockObject::BlackPen);
    m_surface->SelectStockBrush(StockObject::WhiteBrush);
    m_surface->Rectangle(CRect(10, 10, 90, 90));
    Done();
    // Only the inside grows with the scale: the ink still ends at the given rectangle, 80 by 80.
    EXPECT_EQ(Ink(m_image), QRect(10, 10, 80, 80));
    int edge = 0;
    while (Pixel(50, 10 + edge) == kBlack) ++edge;
    EXPECT_EQ(edge, 6);
}

TEST_F(SurfaceTest, NullPenAndNullBrushDrawNothing)
{
    m_surface->SelectPen(CPen::Null());
    m_surface->SelectBrush(CBrush::Null());
    m_surface->Rectangle(CRect(0, 0, 50, 50));
    // The ellipse, polygon, line and fill go through drawing calls of their own, so each has to
    // respect the empty pen or brush by itself.
    m_surface->Ellipse(CRect(0, 0, 50, 50));
    m_surface->Polygon({CPoint(0, 0), CPoint(40, 0), CPoint(0, 40)});
    m_surface->MoveTo(CPoint(0, 0));
    m_surface->LineTo(CPoint(50, 50));
    m_surface->FillRect(CRect(0, 0, 50, 50), CBrush::Null());
    EXPECT_TRUE(Ink(Done()).isEmpty());
}

TEST_F(SurfaceTest, EllipseAndPolygonStayWithinTheirBounds)
{
    m_surface->SelectBrush(CBrush::Solid(RGB(255, 0, 0)));
    m_surface->Ellipse(CRect(10, 10, 40, 30));
    Done();
    // Columns 10 to 39 and rows 10 to 29: the right and bottom edges are exclusive, as for a
    // rectangle.
    EXPECT_EQ(Ink(m_image), QRect(10, 10, 30, 20));
    EXPECT_EQ(Pixel(25, 20), qRgb(255, 0, 0));

    Reset(120, 80);
    m_surface->SelectBrush(CBrush::Black());
    m_surface->Polygon({CPoint(10, 10), CPoint(30, 10), CPoint(30, 30)});
    Done();
    // A polygon differs from the ellipse here: its corners are points and not edges, so both 10
    // and 30 are inked and the box is 21 wide.
    EXPECT_EQ(Ink(m_image), QRect(10, 10, 21, 21));
    // The slanted side runs along x = y. This point lies on the filled side of it, and (12, 28) on
    // the empty one.
    EXPECT_EQ(Pixel(28, 12), kBlack);
    EXPECT_EQ(Pixel(12, 28), kWhite);
}

TEST_F(SurfaceTest, WindowOriginClipAndFillsUseLogicalCoordinates)
{
    // Returns the origin that was set before. Logical (100, 50) now falls on pixel (0, 0).
    EXPECT_EQ(m_surface->SetWindowOrg(CPoint(100, 50)), CPoint(0, 0));
    EXPECT_EQ(m_surface->GetWindowOrg(), CPoint(100, 50));
    m_surface->FillSolidRect(CRect(100, 50, 110, 60), RGB(0, 0, 255));
    // Clip coordinates are logical as well: with the origin at (100, 50) this leaves pixels 20 to
    // 24 across and 0 to 4 down.
    m_surface->SetClipRect(CRect(120, 50, 125, 55));
    // Far larger than the clip, and it covers the blue square too; the blue that remains shows the
    // clip at work.
    m_surface->FillSolidRect(CRect(100, 50, 200, 100), RGB(255, 0, 0));
    m_surface->ClearClipRect();
    m_surface->SetWindowOrg(CPoint(0, 0));
    // Lies outside the old clip, so it appears only if ClearClipRect really lifted it.
    m_surface->FillRect(CRect(0, 70, 5, 75), CBrush::Black());
    Done();
    EXPECT_EQ(Pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(Pixel(9, 9), qRgb(0, 0, 255));
    EXPECT_EQ(Pixel(10, 10), kWhite);
    EXPECT_EQ(Pixel(20, 0), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(24, 4), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(25, 4), kWhite);
    EXPECT_EQ(Pixel(20, 5), kWhite);
    EXPECT_EQ(Pixel(4, 74), kBlack);
    EXPECT_EQ(Pixel(5, 74), kWhite);
}

TEST_F(SurfaceTest, FontHeightSignRule)
{
    for (int h : {8, 12, 16, 20, 33}) {
        SCOPED_TRACE(h);
        // Negative: the character height, so the cell (ascent + descent) is taller than h.
        m_surface->SelectFont(Font(-h));
        // "Xg" has a descender, but the height of an extent is that of the whole cell whatever the
        // letters are.
        const int charCell = m_surface->GetTextExtent("Xg").cy;
        EXPECT_GT(charCell, h);
        EXPECT_EQ(CQtSurface::ToQFont(Font(-h)).pixelSize(), h);
        // Positive: the cell height itself, as close as the face allows without exceeding it.
        m_surface->SelectFont(Font(h));
        const int cell = m_surface->GetTextExtent("Xg").cy;
        EXPECT_LE(cell, h);
        // Fonts come in whole pixel sizes, so the cell can miss the wanted height by a little; up
        // to two pixels below is accepted.
        EXPECT_GE(cell, h - 2);
    }
    m_surface->SelectFont(Font(0));
    // A height of zero asks for a default size, which is 12 pixels here.
    EXPECT_EQ(CQtSurface::ToQFont(Font(0)).pixelSize(), 12);
}

TEST(QtSurfaceFonts, FacesResolveToMetricCompatibleFamiliesAndKeepTheirStyle)
{
    // QFontInfo tells which font was really found, while QFont would only repeat what was asked
    // for, so this test needs the Liberation fonts on the machine.
    EXPECT_EQ(QFontInfo(CQtSurface::ToQFont(Font(-12))).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(CQtSurface::ToQFont(Font(-12, FW_NORMAL, "Times New Roman"))).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(CQtSurface::ToQFont(Font(-12, FW_NORMAL, "Courier New"))).family(), "Liberation Mono");

    LOGFONT lf = Font(-14, FW_BLACK);
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    const QFont font = CQtSurface::ToQFont(lf);
    EXPECT_EQ(font.weight(), QFont::Black);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_TRUE(QFontInfo(font).bold());
    // No wish about the weight means the normal one; taken as a number, FW_DONTCARE would be 0,
    // the lightest there is.
    EXPECT_EQ(CQtSurface::ToQFont(Font(-14, FW_DONTCARE)).weight(), QFont::Normal);
}

TEST_F(SurfaceTest, BoldTextIsWiderAndSelectReturnsThePreviousFont)
{
    const LOGFONT normal = Font(-14);
    const LOGFONT bold = Font(-14, FW_BOLD);
    m_surface->SelectFont(normal);
    const int normalWidth = m_surface->GetTextExtent("Potflow diagrams").cx;
    // The font selected before comes back, so that a caller can put it back after drawing.
    EXPECT_EQ(m_surface->SelectFont(bold), normal);
    EXPECT_GT(m_surface->GetTextExtent("Potflow diagrams").cx, normalWidth);
    EXPECT_EQ(m_surface->GetFont(), bold);
}

TEST_F(SurfaceTest, WordBreakMeasuringKeepsTheWidthAndGrowsDownwards)
{
    m_surface->SelectFont(Font(-12));
    const std::string text = "Hero raises to three big blinds from the button";
    const int lineHeight = m_surface->GetTextExtent("X").cy;

    // Starts with no height. DT_CALCRECT draws nothing and only moves the bottom edge to fit the
    // text.
    CRect wide(10, 10, 1010, 10);
    EXPECT_EQ(m_surface->DrawText(text, wide, DT_CALCRECT | DT_WORDBREAK), lineHeight);
    EXPECT_EQ(wide, CRect(10, 10, 1010, 10 + lineHeight));

    int previous = lineHeight;
    for (int width : {200, 120, 80}) {
        SCOPED_TRACE(width);
        CRect r(10, 10, 10 + width, 10);
        const int height = m_surface->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK);
        // Each width is smaller than the one before and has to need at least one more line. The
        // height stays a whole number of lines, with nothing added between them.
        EXPECT_GT(height, previous);
        EXPECT_EQ(height % lineHeight, 0);
        EXPECT_EQ(r.bottom, 10 + height);
        EXPECT_EQ(r.right, 10 + width);
        previous = height;
    }
    // Line ends always break (without DT_SINGLELINE); a word wider than the rectangle is not split
    // and widens the measured rectangle.
    CRect lines(0, 0, 1000, 0);
    // CR LF is one break and not two, so three lines are measured and not four.
    EXPECT_EQ(m_surface->DrawText("a\r\nb\nc", lines, DT_CALCRECT), 3 * lineHeight);
    CRect narrow(0, 0, 5, 0);
    EXPECT_EQ(m_surface->DrawText("Wonderful", narrow, DT_CALCRECT | DT_WORDBREAK), lineHeight);
    EXPECT_EQ(narrow.right, m_surface->GetTextExtent("Wonderful").cx);
    // Single line: no breaks at all, and the width is the text's.
    CRect single(0, 0, 5, 0);
    EXPECT_EQ(m_surface->DrawText("a b\nc", single, DT_CALCRECT | DT_SINGLELINE | DT_WORDBREAK), lineHeight);
    // The line feed takes no room on a single line: "a b\nc" measures the same as "a bc".
    EXPECT_EQ(single.right, m_surface->GetTextExtent("a bc").cx);
}

TEST_F(SurfaceTest, PrefixProcessingChangesWhatIsShownAndMeasured)
{
    m_surface->SelectFont(Font(-16));
    // On a single line DT_CALCRECT sets the right edge to the width of the text, and as the
    // rectangle begins at 0 that edge is the width.
    auto measured = [&](const std::string& text, unsigned flags) {
        CRect r(0, 0, 1000, 0);
        m_surface->DrawText(text, r, flags | DT_CALCRECT | DT_SINGLELINE);
        return r.right;
    };
    // "&&" stands for one shown "&", so two characters in the text measure as one. GetTextExtent
    // takes its text literally and so can serve as the yardstick.
    EXPECT_EQ(measured("Fish && chips", 0), m_surface->GetTextExtent("Fish & chips").cx);
    EXPECT_EQ(measured("Fish && chips", DT_NOPREFIX), m_surface->GetTextExtent("Fish && chips").cx);
    EXPECT_EQ(measured("&File", 0), m_surface->GetTextExtent("File").cx);
    EXPECT_EQ(measured("&File", DT_NOPREFIX), m_surface->GetTextExtent("&File").cx);

    // "&W" draws the W with a line under it; without prefix processing it would show the "&".
    auto drawn = [&](const std::string& text, unsigned flags) {
        Reset(120, 40);
        m_surface->SelectFont(Font(-16));
        m_surface->SetBkMode(TRANSPARENT);
        CRect r(5, 5, 115, 35);
        m_surface->DrawText(text, r, flags | DT_SINGLELINE);
        return Done().copy();
    };
    const QImage plain = drawn("W", DT_NOPREFIX);
    const QImage marked = drawn("&W", 0);
    const QImage ampersand = drawn("&W", DT_NOPREFIX);
    const QRect plainInk = Ink(plain), markedInk = Ink(marked);
    EXPECT_EQ(markedInk.top(), plainInk.top());
    EXPECT_GT(markedInk.bottom(), plainInk.bottom()); // the underline
    EXPECT_EQ(markedInk.left(), plainInk.left());
    // The shown "&" adds its own width in front of the W; the margin of 4 pixels rules out a mere
    // rounding difference.
    EXPECT_GT(Ink(ampersand).width(), plainInk.width() + 4);
}

TEST_F(SurfaceTest, AlignmentClippingAndOpaqueBackground)
{
    auto ink = [&](unsigned flags, int bkMode = TRANSPARENT) {
        Reset(200, 60);
        m_surface->SelectFont(Font(-14));
        m_surface->SetBkMode(bkMode);
        m_surface->SetBkColor(RGB(0, 0, 255));
        // Columns 20 to 179 and rows 10 to 49, so the middle is at about (100, 30), which the
        // checks on the centred text use.
        CRect r(20, 10, 180, 50);
        m_surface->DrawText("MMM", r, flags);
        return Ink(Done());
    };
    const QRect left = ink(DT_SINGLELINE);
    const QRect centre = ink(DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const QRect right = ink(DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    // Letters have a little empty room at their sides, so the ink may begin or end up to two
    // pixels away from the edge.
    EXPECT_LE(std::abs(left.left() - 20), 2);
    EXPECT_LE(left.top(), 20);
    EXPECT_LE(std::abs((centre.left() + centre.right()) / 2 - 100), 2);
    EXPECT_LE(std::abs((centre.top() + centre.bottom()) / 2 - 30), 3);
    EXPECT_LE(std::abs(right.right() - 179), 2);
    EXPECT_GT(right.top(), centre.top());
    // Vertical centring applies to single lines only.
    EXPECT_EQ(ink(DT_VCENTER).top(), left.top());

    // An opaque background fills the cell behind the text, not the whole rectangle.
    Reset(200, 60);
    m_surface->SelectFont(Font(-14));
    // No background mode is set, because a new surface starts out opaque, and this check relies on
    // that.
    m_surface->SetBkColor(RGB(0, 0, 255));
    CRect r(20, 10, 180, 50);
    m_surface->DrawText("MMM", r, DT_SINGLELINE);
    Done();
    EXPECT_EQ(Pixel(20, 10), qRgb(0, 0, 255));
    // Inside the rectangle but to the right of the three letters, so it shows that the background
    // stops with the text.
    EXPECT_EQ(Pixel(170, 10), kWhite);

    // Text is clipped to its rectangle unless DT_NOCLIP.
    auto longInk = [&](unsigned flags) {
        Reset(200, 40);
        m_surface->SelectFont(Font(-14));
        m_surface->SetBkMode(TRANSPARENT);
        CRect narrow(10, 10, 40, 30);
        m_surface->DrawText("A long title", narrow, flags | DT_SINGLELINE);
        return Ink(Done());
    };
    // 39 is the last column inside the exclusive right edge of 40; the text itself is much longer
    // than the 30 pixels it is given.
    EXPECT_LE(longInk(0).right(), 39);
    EXPECT_GT(longInk(DT_NOCLIP).right(), 60);
}

TEST_F(SurfaceTest, DeviceCapsAndPrinting)
{
    Reset(300, 200);
    // Ends the fixture's painting, so that the resolution is changed and a second surface opened
    // while nothing else paints on the image.
    Done();
    // Images store whole dots per metre: 120 dots per inch become 4724, which is 119.99 on the way
    // back. The surface therefore has to round and not cut off, or it would report 119.
    m_image.setDotsPerMeterX(int(120 / 0.0254 + 0.5));
    m_image.setDotsPerMeterY(int(144 / 0.0254 + 0.5));
    {
        CQtSurface surface(&m_image);
        EXPECT_EQ(surface.GetDeviceCaps(LOGPIXELSX), 120);
        EXPECT_EQ(surface.GetDeviceCaps(LOGPIXELSY), 144);
        EXPECT_EQ(surface.GetDeviceCaps(HORZRES), 300);
        EXPECT_EQ(surface.GetDeviceCaps(VERTRES), 200);
        EXPECT_FALSE(surface.IsPrinting());
        // Overrides the reported size only; the image keeps its 300 by 200 pixels.
        surface.SetReportedDeviceSize(QSize(1920, 1080));
        EXPECT_EQ(surface.GetDeviceCaps(HORZRES), 1920);
    }
    // An image is not a printer by itself, so printing has to be stated with the second argument.
    // The PDF writer below counts as printing without it.
    EXPECT_TRUE(CQtSurface(&m_image, true).IsPrinting());

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("page.pdf"));
    pdf.setResolution(300);
    CQtSurface page(&pdf);
    EXPECT_TRUE(page.IsPrinting());
    EXPECT_EQ(page.GetDeviceCaps(LOGPIXELSX), 300);
}

TEST_F(SurfaceTest, PicturesAreScaledIntoTheirRectangle)
{
    QTemporaryDir dir;
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Makes the last of the four columns blue, so that a mirrored or cropped picture would be
    // noticed.
    for (int y = 0; y < 2; ++y) picture.setPixel(3, y, qRgb(0, 0, 255));
    const QString path = dir.filePath("river.png");
    ASSERT_TRUE(picture.save(path));

    EXPECT_TRUE(m_surface->DrawPicture(path.toStdString(), CRect(10, 10, 50, 30)));
    // A picture that cannot be loaded returns false and leaves its rectangle untouched, which the
    // ink box below confirms.
    EXPECT_FALSE(m_surface->DrawPicture(dir.filePath("missing.png").toStdString(), CRect(60, 10, 100, 30)));
    EXPECT_FALSE(m_surface->DrawPicture("", CRect(60, 10, 100, 30)));
    Done();
    // The 4 by 2 picture is stretched ten times to 40 by 20, so the blue column lands at about
    // columns 40 to 49, around the point checked below.
    EXPECT_EQ(Ink(m_image), QRect(10, 10, 40, 20));
    EXPECT_EQ(qRed(Pixel(12, 12)), 255);
    EXPECT_EQ(qBlue(Pixel(48, 28)), 255);
}

TEST(QtSurfaceVector, VectorOutputGetsRealLinesNotPixels)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(1000, 100));
    {
        CQtSurface surface(&svg);
        surface.SelectPen(CPen::Create(PS_DASH, 1, RGB(0, 0, 0)));
        surface.MoveTo(CPoint(0, 50));
        surface.LineTo(CPoint(1000, 50));
        surface.SelectPen(CPen::Black());
        surface.Rectangle(CRect(10, 10, 900, 90));
    }
    // Read only after the surface has gone out of scope, since the SVG is completed when the
    // painting ends.
    const QByteArray out = buffer.data();
    EXPECT_GT(out.count("<polyline") + out.count("<path") + out.count("<rect") + out.count("<line"), 0);
    // One element per shape, not one per pixel stepped along it.
    EXPECT_LT(out.count("<"), 40);
}

// Fonts and text widths are kept between measurements: switching fonts back and forth, and
// measuring on devices of another resolution, still gives what a freshly built font measures.
TEST(QtSurfaceFonts, KeptFontsAndWidthsMeasureAsFreshOnes)
{
    LOGFONT italic = Font(-13, FW_BOLD);
    italic.lfItalic = 1;
    LOGFONT wide = Font(-13);
    // An explicit character width makes this a different font from the plain one of the same
    // height, so the two must not share kept measurements.
    wide.lfWidth = 9;
    const std::vector<LOGFONT> fonts = {Font(-13), Font(-13, FW_BOLD), italic, wide, Font(15),
                                        Font(-13, FW_NORMAL, "Courier New")};
    // "Potflow" comes twice, so its width is asked for again within one font, and the empty text
    // has to measure 0 wide but still one line high.
    const std::vector<std::string> texts = {"Potflow", "AA,KK", "", "Hero 100bb", "Potflow"};
    // Both sizes of device are used in one run, so a width kept from 96 dots per inch would be
    // caught if it were given out at 192.
    for (int dpi : {96, 192}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        CQtSurface surface(&image);
        // The second round asks for everything again after all the other fonts have been selected,
        // which is when kept values are most likely to be used.
        for (int round = 0; round < 2; ++round)
            for (const LOGFONT& lf : fonts)
                for (const std::string& text : texts) {
                    SCOPED_TRACE(dpi);
                    surface.SelectFont(lf);
                    // Built anew for every check and for the same device, so nothing kept by the
                    // surface can reach the value compared against.
                    const QFontMetrics fresh(CQtSurface::ToQFont(lf), &image);
                    const CSize extent = surface.GetTextExtent(text);
                    EXPECT_EQ(extent.cx, fresh.horizontalAdvance(QString::fromStdString(text))) << text;
                    EXPECT_EQ(extent.cy, fresh.height());
                }
    }
}

namespace {

// One-pixel pens set exactly the pixels of stepping from corner to corner, each edge without its
// end pixel, the dashes counted on across the corners; in opaque mode the gaps in the background
// colour first. This is that rule pixel by pixel, to hold the surface's faster drawing against.
void StepPixels(QImage& image, const std::vector<QPoint>& corners, bool closed, int style, QRgb ink, QRgb background,
                bool opaque)
{
    // Lengths of ink and gap in turn, in pixels, beginning with ink. It stays empty for a solid
    // pen.
    std::vector<int> pattern;
    if (style == PS_DASH) pattern = {18, 6};
    if (style == PS_DOT) pattern = {3, 3};
    if (style == PS_DASHDOT) pattern = {9, 6, 3, 6};
    std::vector<QPoint> inkPixels, gapPixels;
    // The place in the pattern is kept outside the edge loop, which is what carries a dash round a
    // corner. Even entries are ink and odd ones gaps.
    std::size_t dash = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    // A closed outline has one edge more, from the last corner back to the first. The list must
    // not be empty, as the subtraction would wrap round.
    const std::size_t edges = closed ? corners.size() : corners.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const QPoint a = corners[i], b = corners[(i + 1) % corners.size()];
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        // The longer axis moves one pixel per step. An edge of no length has no steps, so the
        // division by steps below is not reached with zero.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int k = 0; k < steps; ++k) {
            auto along = [&](int d) {
                // The shorter axis is rounded to the nearest pixel, with halves going away from
                // zero, so that a line to the left mirrors one to the right. For the steep shape,
                // 17 across and 99 down, step 3 gives 3 * 17 / 99 = 0.52 and so moves one column.
                const double exact = double(k) * d / steps;
                return int(exact >= 0 ? std::floor(exact + 0.5) : -std::floor(-exact + 0.5));
            };
            const QPoint p(a.x() + along(dx), a.y() + along(dy));
            if (pattern.empty()) {
                inkPixels.push_back(p);
                continue;
            }
            (dash % 2 == 0 ? inkPixels : gapPixels).push_back(p);
            // When an entry is used up the next one starts, and the last is followed by the first.
            // For PS_DASH, 18 ink pixels are followed by 6 gap pixels and then by ink again.
            if (--left == 0) {
                dash = (dash + 1) % pattern.size();
                left = pattern[dash];
            }
        }
    }
    auto set = [&image](const std::vector<QPoint>& pixels, QRgb colour) {
        // Points outside the image are skipped, since setPixel must not be given them.
        for (const QPoint& p : pixels)
            if (image.rect().contains(p)) image.setPixel(p, colour);
    };
    // Gaps go first so that ink wins where two edges of an outline share a pixel.
    if (opaque) set(gapPixels, background);
    set(inkPixels, ink);
}

} // namespace

TEST(QtSurfaceLines, OnePixelLinesRectanglesAndPolygonsSetThePixelsOfSteppingAlongThem)
{
    // Pen, background and paper are three different colours, so a gap painted in the wrong mode
    // counts as a difference.
    const QRgb ink = qRgb(200, 30, 40), background = qRgb(20, 140, 60);
    // For a rectangle the two corners are the ones passed to CRect, the second being exclusive;
    // for the others they are the points themselves.
    struct Shape {
        const char* what;
        std::vector<QPoint> corners;
        bool closed;
        bool rectangle;
    };
    // Covers both directions of each axis, slopes steeper and flatter than a diagonal, the
    // shortest line, dashes round corners, and rectangles so thin that opposite sides would fall
    // together.
    const std::vector<Shape> shapes = {
        {"rightwards", {{5, 7}, {150, 7}}, false, false},
        {"leftwards", {{150, 9}, {5, 9}}, false, false},
        {"down", {{11, 3}, {11, 110}}, false, false},
        {"up", {{13, 110}, {13, 3}}, false, false},
        {"one pixel long", {{20, 20}, {21, 20}}, false, false},
        {"diagonal", {{30, 30}, {90, 90}}, false, false},
        {"steep", {{100, 10}, {117, 109}}, false, false},
        {"shallow backwards", {{150, 50}, {40, 61}}, false, false},
        {"Z-shaped link", {{20, 40}, {70, 40}, {70, 100}, {140, 100}}, false, false},
        {"rectangle", {{25, 25}, {131, 92}}, true, true},
        {"one-column rectangle", {{60, 10}, {61, 80}}, true, true},
        {"one-row rectangle", {{10, 60}, {120, 61}}, true, true},
        {"triangle", {{30, 100}, {80, 20}, {140, 105}}, true, false},
    };
    for (int style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT})
        for (bool opaque : {false, true})
            for (const Shape& shape : shapes) {
                SCOPED_TRACE(std::string(shape.what) + " style " + std::to_string(style) + (opaque ? " opaque" : ""));
                QImage drawn(160, 120, QImage::Format_RGB32);
                drawn.fill(Qt::white);
                // Copied while still white, so both images start out the same; Qt separates them
                // at the first write.
                QImage expected = drawn;
                {
                    CQtSurface surface(&drawn);
                    surface.SelectPen(CPen::Create(style, 1, RGB(200, 30, 40)));
                    // Without a brush only the outline is drawn, and the outline is all the
                    // reference produces.
                    surface.SelectBrush(CBrush::Null());
                    surface.SetBkColor(RGB(20, 140, 60));
                    surface.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                    if (shape.rectangle) {
                        surface.Rectangle(CRect(shape.corners[0].x(), shape.corners[0].y(), shape.corners[1].x(),
                                                shape.corners[1].y()));
                    } else if (shape.closed) {
                        std::vector<CPoint> points;
                        for (const QPoint& p : shape.corners) points.emplace_back(p.x(), p.y());
                        surface.Polygon(points);
                    } else {
                        surface.MoveTo(CPoint(shape.corners[0].x(), shape.corners[0].y()));
                        for (std::size_t i = 1; i < shape.corners.size(); ++i)
                            surface.LineTo(CPoint(shape.corners[i].x(), shape.corners[i].y()));
                    }
                }
                if (shape.rectangle) {
                    // The outline runs round the pixels inside the rectangle; one column or row is one line.
                    const QPoint a = shape.corners[0], b = shape.corners[1] - QPoint(1, 1);
                    // A rectangle from (60, 10) to (61, 80) is one column wide: b becomes (60,
                    // 79). Going round it would cover the column twice and spoil the dashes, so a
                    // single line runs to (60, 80), whose left-out end pixel makes row 79 the
                    // last.
                    if (a.x() == b.x())
                        StepPixels(expected, {a, {a.x(), b.y() + 1}}, false, style, ink, background, opaque);
                    else if (a.y() == b.y())
                        StepPixels(expected, {a, {b.x() + 1, a.y()}}, false, style, ink, background, opaque);
                    else
                        StepPixels(expected, {a, {b.x(), a.y()}, b, {a.x(), b.y()}}, true, style, ink, background, opaque);
                } else if (shape.closed) {
                    // The closing edge back to the first corner carries the dash pattern on, as
                    // the other edges do.
                    StepPixels(expected, shape.corners, true, style, ink, background, opaque);
                } else {
                    // Each LineTo is a line of its own: the dashes start again.
                    for (std::size_t i = 1; i < shape.corners.size(); ++i)
                        StepPixels(expected, {shape.corners[i - 1], shape.corners[i]}, false, style, ink, background,
                                   opaque);
                }
                // The whole image is compared, so stray pixels away from the shape count as well
                // as missing ones.
                int differing = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (drawn.pixel(x, y) != expected.pixel(x, y)) ++differing;
                EXPECT_EQ(differing, 0);
            }
}
