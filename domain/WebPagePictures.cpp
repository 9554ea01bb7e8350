#include "domain/WebPagePictures.h"

#include <algorithm>
#include <cmath>

namespace potflow {

namespace {

// A picture being drawn, in palette indices; everything starts transparent.
class CCanvas {
public:
    CCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, kPictureClear) {}

    void Set(int x, int y, uint8_t value)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[y * m_width + x] = value;
    }
    uint8_t Get(int x, int y) const { return m_pixels[y * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The picture turned a quarter: rows become columns (a rightward shape points down).
    CCanvas Transposed() const
    {
        CCanvas out(m_height, m_width);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) out.Set(y, x, Get(x, y));
        return out;
    }
    CCanvas MirroredLeftRight() const
    {
        CCanvas out(m_width, m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) out.Set(m_width - 1 - x, y, Get(x, y));
        return out;
    }
    CCanvas MirroredTopBottom() const
    {
        CCanvas out(m_width, m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) out.Set(x, m_height - 1 - y, Get(x, y));
        return out;
    }

    CWebPagePicture ToPicture(const std::string& name) const
    {
        CWebPagePicture picture;
        picture.fileName = name;
        picture.image.width = m_width;
        picture.image.height = m_height;
        // The transparent entry is white, so that a reader that ignores transparency shows paper.
        picture.image.palette = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
        picture.image.transparentIndex = kPictureClear;
        picture.image.pixels = m_pixels;
        return picture;
    }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

struct CVertex {
    double x;
    double y;
};

// A convex polygon (corners in pixel-centre coordinates, in either turning order): a black outline
// about one pixel wide, the inside in `fill`.
void DrawConvexPolygon(CCanvas& canvas, const std::vector<CVertex>& corners, uint8_t fill)
{
    CVertex centre{0, 0};
    for (const CVertex& corner : corners) {
        centre.x += corner.x / corners.size();
        centre.y += corner.y / corners.size();
    }
    // The distance of a point from the line through an edge, positive on the centre's side.
    auto distance = [&](std::size_t edge, double px, double py) {
        const CVertex a = corners[edge];
        const CVertex b = corners[(edge + 1) % corners.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double d = ((px - a.x) * ey - (py - a.y) * ex) / std::sqrt(ex * ex + ey * ey);
        const double c = (centre.x - a.x) * ey - (centre.y - a.y) * ex;
        return c < 0 ? -d : d;
    };
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // The smallest distance of the pixel centre to an edge, positive inside.
            double inside = 1e9;
            for (std::size_t i = 0; i < corners.size(); ++i) inside = std::min(inside, distance(i, x, y));
            if (inside < -0.5) continue;
            canvas.Set(x, y, inside < 0.5 ? kPictureBlack : fill);
        }
    }
}

// The distance of a pixel centre from an ellipse, in pixels (negative inside), roughly.
double EllipseDistance(int x, int y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    const double r = std::sqrt(dx * dx + dy * dy);
    return (r - 1.0) * std::min(rx, ry);
}

// A triangle 17 long and 9 wide pointing right, its tip in the middle row.
CCanvas RightArrow(uint8_t fill)
{
    CCanvas canvas(17, 9);
    DrawConvexPolygon(canvas, {{0, 0}, {16, 4}, {0, 8}}, fill);
    return canvas;
}

CCanvas Diamond()
{
    CCanvas canvas(16, 9);
    DrawConvexPolygon(canvas, {{0, 4}, {7.5, 0}, {15, 4}, {7.5, 8}}, kPictureBlack);
    return canvas;
}

// A white circle with a plus sign; the line it lies on runs through the middle row and column.
CCanvas CirclePlus()
{
    CCanvas canvas(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double d = EllipseDistance(x, y, 8, 8, 7.4, 7.4);
            if (d > 0.5) continue;
            canvas.Set(x, y, d > -0.5 || x == 8 || y == 8 ? kPictureBlack : kPictureWhite);
        }
    return canvas;
}

// Where a later horizontal line crosses an earlier vertical one (the crossing point at column 7,
// row 7): the horizontal line hops over in an arc, the vertical line runs on underneath.
CCanvas LeftRightJog()
{
    CCanvas canvas(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const double d = EllipseDistance(x, y, 7.5, 7.5, 7.5, 7.0);
            if (std::abs(d) < 0.5) canvas.Set(x, y, kPictureBlack);
        }
    // Paper under the arc hides the straight line there; the vertical line stays whole.
    for (int x = 2; x < 14; ++x) canvas.Set(x, 7, x == 7 ? kPictureBlack : kPictureWhite);
    return canvas;
}

// The page of a note is cut at its top-right corner: paper beyond the fold, the fold in black.
CCanvas NoteCorner()
{
    CCanvas canvas(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            if (x > y) canvas.Set(x, y, kPictureWhite);
            else if (x == y || x == 0 || y == 8) canvas.Set(x, y, kPictureBlack);
        }
    return canvas;
}

// The interface circle: outside paper, the ring in black, inside transparent so that the
// interface's own colour shows.
CCanvas InterfaceCircle()
{
    CCanvas canvas(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = EllipseDistance(x, y, 15.5, 15.5, 15.0, 15.0);
            if (d > 0.5) canvas.Set(x, y, kPictureWhite);
            else if (d > -0.5) canvas.Set(x, y, kPictureBlack);
        }
    return canvas;
}

} // namespace

std::vector<CWebPagePicture> GetWebPagePictures()
{
    const CCanvas hollow = RightArrow(kPictureWhite);
    const CCanvas filled = RightArrow(kPictureBlack);
    const CCanvas jog = LeftRightJog();
    return {
        NoteCorner().ToPicture("note.gif"),
        InterfaceCircle().ToPicture("interface.gif"),
        jog.ToPicture("lrjog.gif"),
        // The later vertical line hops to the left over the horizontal one.
        jog.Transposed().ToPicture("udjog.gif"),
        hollow.MirroredLeftRight().ToPicture("larrow.gif"),
        hollow.ToPicture("rarrow.gif"),
        hollow.Transposed().MirroredTopBottom().ToPicture("uarrow.gif"),
        hollow.Transposed().ToPicture("darrow.gif"),
        filled.MirroredLeftRight().ToPicture("lfarrow.gif"),
        filled.ToPicture("rfarrow.gif"),
        filled.Transposed().MirroredTopBottom().ToPicture("ufarrow.gif"),
        filled.Transposed().ToPicture("dfarrow.gif"),
        Diamond().ToPicture("lrdiamond.gif"),
        Diamond().Transposed().ToPicture("uddiamond.gif"),
        CirclePlus().ToPicture("partof.gif"),
    };
}

} // namespace potflow
