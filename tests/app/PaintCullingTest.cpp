// Painting leaves out what lies outside the part being painted: every view of a drawing shows the
// same pixels as drawing everything.

#include "domain/EntityFactory.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "qt/QtSurface.h"
#include "umlmodel/EntityTypes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace potflow::test {
namespace {

// The surface as it was before painting was limited: it never tells where drawing shows.
class CUnclippedSurface : public CQtSurface {
public:
    using CQtSurface::CQtSurface;
    bool GetClipBox(CRect&) const override { return false; }
};

std::unique_ptr<CUMLLineSegment> Segment(int l, int t, int r, int b)
{
    auto segment = std::make_unique<CUMLLineSegment>();
    segment->SetRect(l, t, r, b);
    return segment;
}

class PaintCullingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallEntityTypes();
        // Boxes: a street with rows, one whose rows run out of its frame, an action and a player.
        Add("uml_element:40.000000,40.000000,152.000000,104.000000,PREFLOP,b1,0,,Arial,9109436,,,0,1,1,"
            "0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
        Add("uml_element:300.000000,30.000000,412.000000,50.000000,FLOP,b2,0,,Arial,9109436,,,0,3,1,"
            "0|0|Cards|As9d4c||||,0|0|Board|Kh7c2s||||,0|0|Hero|AhQh||||,0|0|Pot|40||||0|0||;");
        Add("uml_element:40.000000,200.000000,152.000000,264.000000,RAISE,b3,0,,Arial,9112829,,,0,1,0,"
            "0|0|Size|3bb||||;");
        Add("uml_player:300.000000,200.000000,404.000000,296.000000,PLAYER,b4,0,,Arial,16777215,,,0,1,3,"
            "0|0|Name|Hero||||,0|0|Position|BTN|||0|0||,0|0|Stack|100|||0|0||,0|0|Range|AA|||0|0||;");
        // Links: a Z with decorations and labels, a vertical one with a long title beside it, a
        // wide dashed one, and two that cross.
        auto first = Segment(152, 64, 220, 64);
        first->SetStyle(LS_FILLED_ARROW | LS_FILLED_DIAMOND);
        first->SetStartLabel("start label");
        first->SetSecondaryEndLabel("below");
        m_container.Add(std::move(first));
        auto down = Segment(220, 64, 220, 230);
        down->SetTitle("a long title left of a vertical link");
        down->SetEndLabel("end");
        down->SetSecondaryStartLabel("beside it on the right");
        m_container.Add(std::move(down));
        auto last = Segment(220, 230, 300, 230);
        last->SetStyle(LS_CIRCLE_PLUS | LS_HOLLOW_TRIANGLE | LS_DASHED);
        last->SetLineWidth(5);
        m_container.Add(std::move(last));
        m_container.Add(Segment(160, 150, 460, 150));
        m_container.Add(Segment(250, 100, 250, 190));
        m_container.GetAt(1)->Select(true);
        m_container.GetAt(5)->Select(true);
        m_editor.Create(&m_container);
        m_editor.ShowGrid(false);
        m_editor.SetPaperColor(RGB(255, 255, 255));
    }
    void Add(const std::string& line)
    {
        std::unique_ptr<CUMLEntity> entity = CreateEntityFromLine(line);
        ASSERT_TRUE(entity) << line;
        m_container.Add(std::move(entity));
    }
    template <class Surface>
    QImage Paint(CPoint origin, QSize size, double zoom)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        Surface surface(&image);
        surface.SetWindowOrg(origin);
        m_editor.DrawObjects(surface, zoom);
        return image;
    }

    CUMLEntityContainer m_container;
    CUMLEditor m_editor;
};

TEST_F(PaintCullingTest, EveryViewShowsWhatDrawingEverythingShows)
{
    const QSize view(90, 70);
    for (double zoom : {0.5, 1.0, 2.0})
        for (int y = -40; y < 320 * zoom; y += 37)
            for (int x = -40; x < 480 * zoom; x += 41) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << x << "," << y);
                const QImage culled = Paint<CQtSurface>(CPoint(x, y), view, zoom);
                const QImage whole = Paint<CUnclippedSurface>(CPoint(x, y), view, zoom);
                ASSERT_EQ(culled, whole);
            }
}

TEST_F(PaintCullingTest, EntitiesOutsideTheViewAreNotDrawnButTakeTheZoom)
{
    CRect bounds;
    auto* far = m_container.GetAt(2);
    QImage image(50, 50, QImage::Format_RGB32);
    CQtSurface surface(&image);
    ASSERT_TRUE(far->GetDrawnBounds(surface, far->GetZoomedRect(1.0), bounds));
    EXPECT_TRUE(bounds.left < 40 && bounds.top < 200 && bounds.right > 152 && bounds.bottom > 264);
    m_editor.DrawObjects(surface, 3.0); // the view shows the top-left corner only
    EXPECT_EQ(far->GetZoom(), 3.0);
}

} // namespace
} // namespace potflow::test
