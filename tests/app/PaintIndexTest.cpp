// Painting a window through the index of where entities draw: a part of the window painted after
// any change shows what drawing everything shows there, and a window that only repaints what a
// drag asks for keeps showing the drawing as it is.

#include "domain/EntityFactory.h"
#include "domain/UMLClipboardHandler.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "poker/UMLEntityNote.h"
#include "qt/QtSurface.h"
#include "FakeWindowHost.h"
#include "umlmodel/EntityTypes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

// The surface as it was before painting was limited: it never tells where drawing shows, so the
// editor draws every entity.
class CUnclippedSurface : public CQtSurface {
public:
    using CQtSurface::CQtSurface;
    bool GetClipBox(CRect&) const override { return false; }
};

std::string Edges(int l, int t, int r, int b)
{
    return FormatFixed(l) + "," + FormatFixed(t) + "," + FormatFixed(r) + "," + FormatFixed(b);
}

std::string Link(int l, int t, int r, int b, int name, int start, int end, int startSide, int endSide,
                 int startOffset, int endOffset)
{
    return "uml_line:" + Edges(l, t, r, b) + ",," + std::to_string(name) + ",0,,," + std::to_string(start) + "," +
           std::to_string(end) + "," + std::to_string(startSide) + "," + std::to_string(endSide) +
           ",0,Arial,16777215,,," + std::to_string(startOffset) + "," + std::to_string(endOffset) + ",,,2,0;";
}

constexpr int kWidth = 640;
constexpr int kHeight = 420;

class PaintIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallEntityTypes();
        m_container.SetClipboardHandler(&m_clipboard);
        // Two rows of three boxes, each row joined by Z-shaped links of three segments.
        int name = 0;
        for (int row = 0; row < 2; ++row) {
            std::vector<int> boxes;
            for (int i = 0; i < 3; ++i) {
                const int l = 20 + i * 200, t = 30 + row * 190 + (i % 2) * 60;
                boxes.push_back(++name);
                Add("uml_element:" + Edges(l, t, l + 112, t + 64) + ",PREFLOP," + std::to_string(name) +
                    ",0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
            }
            for (int i = 0; i + 1 < 3; ++i) {
                const int al = 20 + i * 200, at = 30 + row * 190 + (i % 2) * 60;
                const int bl = al + 200, bt = 30 + row * 190 + ((i + 1) % 2) * 60;
                const int ya = at + 24, yb = bt + 24, xm = (al + 112 + bl) / 2;
                const int s1 = ++name, s2 = ++name, s3 = ++name;
                Add(Link(al + 112, ya, xm, ya, s1, boxes[i], s2, 2, 16, 24, 0));
                Add(Link(xm, ya, xm, yb, s2, s1, s3, 32, 16, 0, 0));
                Add(Link(xm, yb, bl, yb, s3, s2, boxes[i + 1], 32, 1, 0, 24));
            }
        }
        // A free segment across the vertical links, which hop over it, with a label; and a note,
        // which cannot tell where it draws.
        auto across = std::make_unique<CUMLLineSegment>();
        across->SetRect(10, 150, 620, 150);
        across->SetStartLabel("across");
        m_container.Add(std::move(across));
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetRect(440, 330, 560, 390);
        note->SetTitle("a note");
        m_container.Add(std::move(note));

        m_measureImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        m_measure = std::make_unique<CQtSurface>(&m_measureImage);
        m_host.SetMeasureSurface(m_measure.get());
        m_editor.AttachHost(&m_host);
        m_editor.Create(&m_container);
        m_window = QImage(kWidth, kHeight, QImage::Format_RGB32);
        m_window.fill(Qt::magenta);
        PaintPart(CRect(0, 0, kWidth, kHeight));
        m_redraws = m_host.Redraws();
    }
    void TearDown() override { m_editor.AttachHost(nullptr); }

    void Add(const std::string& line)
    {
        std::unique_ptr<CUMLEntity> entity = CreateEntityFromLine(line);
        ASSERT_TRUE(entity) << line;
        m_container.Add(std::move(entity));
    }

    // The window paints a part of itself: nothing outside it changes.
    void PaintPart(const CRect& part)
    {
        QPainter painter(&m_window);
        const QRect area(part.left, part.top, part.Width(), part.Height());
        painter.setClipRect(area);
        CQtSurface surface(painter);
        surface.SetPaintArea(area);
        m_editor.OnPaint(surface);
    }
    // What the editor asked for since the last time: the parts, or the whole window.
    void PaintRequested()
    {
        const std::vector<CRect>& parts = m_host.PartRedraws();
        if (m_host.Redraws() - m_redraws > static_cast<int>(parts.size()))
            PaintPart(CRect(0, 0, kWidth, kHeight));
        else
            for (const CRect& part : parts) PaintPart(part);
        m_host.ClearPartRedraws();
        m_redraws = m_host.Redraws();
    }
    // The drawing as it is, every entity drawn.
    QImage Everything()
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        CUnclippedSurface surface(&image);
        m_editor.OnPaint(surface);
        return image;
    }
    // Painting the window in tiles, each on its own, gives the whole drawing.
    void ExpectTilesShowEverything()
    {
        m_host.ClearPartRedraws();
        m_redraws = m_host.Redraws();
        const QImage everything = Everything();
        for (int y = 0; y < kHeight; y += 97)
            for (int x = 0; x < kWidth; x += 113) {
                m_window.fill(Qt::magenta);
                const CRect tile(x, y, std::min(x + 113, kWidth), std::min(y + 97, kHeight));
                PaintPart(tile);
                const QRect area(tile.left, tile.top, tile.Width(), tile.Height());
                ASSERT_EQ(m_window.copy(area), everything.copy(area)) << "tile at " << x << "," << y;
            }
        PaintPart(CRect(0, 0, kWidth, kHeight));
    }
    void Drag(CPoint press, const std::vector<CPoint>& moves)
    {
        m_editor.OnLButtonDown(MK_LBUTTON, press);
        PaintRequested();
        ASSERT_EQ(m_editor.GetInteractMode(), CDiagramEditor::MODE_MOVING);
        for (CPoint to : moves) {
            m_editor.OnMouseMove(MK_LBUTTON, to);
            PaintRequested();
            ASSERT_EQ(m_window, Everything()) << "after the move to " << to.x << "," << to.y;
        }
        m_editor.OnLButtonUp(0, moves.back());
        PaintRequested();
        ASSERT_EQ(m_window, Everything());
    }

    CUMLClipboardHandler m_clipboard;
    CUMLEntityContainer m_container;
    CFakeWindowHost m_host{CRect(0, 0, kWidth, kHeight)};
    CUMLEditor m_editor;
    QImage m_measureImage;
    std::unique_ptr<CQtSurface> m_measure;
    QImage m_window;
    int m_redraws = 0;
};

TEST_F(PaintIndexTest, ADragRepaintsOnlyWhatMovedAndTheWindowShowsTheDrawing)
{
    // The middle box of the first row: its links follow, and cross the free segment.
    Drag(CPoint(260, 100), {CPoint(262, 104), CPoint(270, 130), CPoint(240, 60), CPoint(300, 170)});
    // A drag step repaints a part of the window, not all of it.
    m_editor.OnLButtonDown(MK_LBUTTON, CPoint(60, 50));
    PaintRequested();
    m_editor.OnMouseMove(MK_LBUTTON, CPoint(64, 52));
    ASSERT_EQ(m_host.PartRedraws().size(), 1u);
    const CRect part = m_host.PartRedraws().front();
    EXPECT_LT(part.Width() * part.Height(), kWidth * kHeight / 4);
    PaintRequested();
    EXPECT_EQ(m_window, Everything());
    m_editor.OnLButtonUp(0, CPoint(64, 52));
    PaintRequested();

    // Everything at once, and at another zoom.
    m_editor.SelectAll();
    PaintRequested();
    Drag(CPoint(100, 60), {CPoint(104, 66), CPoint(90, 40)});
    m_editor.SetZoom(1.5);
    PaintRequested();
    m_container.UnselectAll();
    m_editor.RedrawWindow();
    PaintRequested();
    Drag(CPoint(80, 80), {CPoint(86, 90), CPoint(70, 60)});

    // Far off where it was: where it was is repainted too, and the hops over the free segment go
    // with its links.
    m_editor.SetZoom(1.0);
    PaintRequested();
    Drag(CPoint(90, 70), {CPoint(90, 358), CPoint(106, 218), CPoint(326, 398)});
}

TEST_F(PaintIndexTest, PartsPaintedAfterEveryKindOfChangeShowWhatDrawingEverythingShows)
{
    ExpectTilesShowEverything();

    // Moves of the program's own, without any repaint asked for.
    m_container.GetAt(0)->MoveRect(150, 120);
    m_container.GetAt(7)->SetRect(CRect(300, 10, 300, 400));
    ExpectTilesShowEverything();

    // An entity added in the middle of where others stand, and one deleted.
    Add("uml_element:" + Edges(250, 100, 362, 164) + ",RAISE,99,0,,Arial,9106685,,,0,1,0,0|0|Size|3bb||||;");
    ExpectTilesShowEverything();
    m_container.RemoveAt(2);
    ExpectTilesShowEverything();

    // Undo of a move, paste of a copy, and a deletion by the editor.
    m_editor.OnLButtonDown(MK_LBUTTON, CPoint(460, 100));
    m_editor.OnMouseMove(MK_LBUTTON, CPoint(470, 180));
    m_editor.OnLButtonUp(0, CPoint(470, 180));
    ExpectTilesShowEverything();
    m_editor.Undo();
    ExpectTilesShowEverything();
    m_editor.OnLButtonDown(MK_LBUTTON, CPoint(460, 100));
    m_editor.OnLButtonUp(0, CPoint(460, 100));
    m_editor.Copy();
    m_editor.Paste();
    ExpectTilesShowEverything();
    m_editor.DeleteAllSelected();
    ExpectTilesShowEverything();
    m_editor.Undo();
    m_editor.Redo();
    ExpectTilesShowEverything();
}

// A link segment that counts how often it is asked where it draws.
class CCountingSegment : public CUMLLineSegment {
public:
    bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const override
    {
        ++*asked;
        return CUMLLineSegment::GetDrawnBounds(dc, rect, bounds);
    }
    std::shared_ptr<int> asked = std::make_shared<int>(0);
};

TEST_F(PaintIndexTest, TheWholeWindowIsMeasuredAgainOnlyAfterTheDrawingChanged)
{
    auto counted = std::make_unique<CCountingSegment>();
    counted->SetRect(10, 400, 600, 400);
    const std::shared_ptr<int> asked = counted->asked;
    m_container.Add(std::move(counted));
    // Each paint asks it once as it draws it; the index asks it again when it measures.
    auto askedByPaint = [this, &asked] {
        const int before = *asked;
        PaintPart(CRect(0, 0, kWidth, kHeight));
        return *asked - before;
    };
    EXPECT_EQ(askedByPaint(), 2); // new: measured
    EXPECT_EQ(askedByPaint(), 1);
    m_container.SetModified(true);
    EXPECT_EQ(askedByPaint(), 2);
    EXPECT_EQ(askedByPaint(), 1);
    // Marked again while it is modified already: a change all the same.
    m_container.SetModified(true);
    EXPECT_EQ(askedByPaint(), 2);
    // A part of the window never measures what did not move.
    m_container.SetModified(true);
    PaintPart(CRect(0, 0, 40, 40));
    EXPECT_EQ(askedByPaint(), 2);

    // A label beside a vertical link makes it draw wider: the change, marked as every change is,
    // reaches the parts of the window painted afterwards.
    auto* vertical = dynamic_cast<CUMLLineSegment*>(m_container.GetAt(4));
    ASSERT_TRUE(vertical && !vertical->IsHorizontal());
    vertical->SetEndLabel("a label far wider than the gap between the boxes");
    m_container.SetModified(true);
    m_editor.RedrawWindow();
    PaintRequested();
    ExpectTilesShowEverything();
}

TEST_F(PaintIndexTest, APaintOfAPartGivesEveryEntityTheZoomOfTheWindowAgain)
{
    // An export draws everything at a zoom of its own; the window's next paint, even of a small
    // part, gives the entities the zoom they are shown at, as drawing everything does.
    QImage page(100, 100, QImage::Format_RGB32);
    CUnclippedSurface surface(&page);
    m_editor.DrawObjects(surface, 3.0);
    ASSERT_EQ(m_container.GetAt(4)->GetZoom(), 3.0);
    PaintPart(CRect(0, 0, 20, 20));
    for (const auto& entity : m_container.GetData()) EXPECT_EQ(entity->GetZoom(), 1.0);
}

} // namespace
} // namespace potflow::test
