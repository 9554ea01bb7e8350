// The domain editor with the real boxes of a hand: boxes placed from prototypes, links drawn
// between them with the mouse, and package boxes entered and left.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "RecordingSurface.h"
#include "diagram/GroupCounter.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"
#include "platform/Keys.h"
#include "poker/SystemMenus.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <vector>

namespace potflow {
namespace {

using test::CFakeShell;
using test::CFakeWindowHost;
using test::CRecordingSurface;

// Drives the editor through its mouse and command handlers, as a user would, and then checks the
// entities in the container. Place clicks a copy of a prototype into it; Drag draws a link when
// linkTool has just been armed, and otherwise moves a box. Segments collects the links, and
// ExpectJoined compares their ends with the boxes. The constructor resets the shared counters and
// settings and connects host, container and editor before a test sends its first event.
class UMLEditorBoxesTest : public ::testing::Test {
protected:
    UMLEditorBoxesTest()
    {
        // These three reset state that lives outside the fixture, so names, groups and link
        // settings of an earlier test can't leak into this one.
        ResetUniqueNamesForTests();
        ResetGroupCounterForTests();
        ResetLinkSettingsForTests();
        container.SetVirtualSize(CSize(800, 600));
        editor.AttachHost(&host);
        editor.Create(&container);
    }

    // Places a copy of the prototype with a click, as after an insert command.
    template <typename Box>
    Box* Place(CDiagramEntity& prototype, CPoint at)
    {
        editor.StartDrawingObject(&prototype);
        editor.OnLButtonDown(MK_LBUTTON, at);
        editor.OnLButtonUp(0, at);
        // The newest entity is the last one in the container. The cast gives null if that isn't a
        // Box, which is how a click that placed nothing suitable shows up.
        return dynamic_cast<Box*>(container.GetAt(container.GetSize() - 1));
    }
    void Drag(CPoint from, CPoint to)
    {
        editor.OnLButtonDown(MK_LBUTTON, from);
        editor.OnMouseMove(MK_LBUTTON, to);
        editor.OnLButtonUp(0, to);
    }
    std::vector<CUMLLineSegment*> Segments() const
    {
        std::vector<CUMLLineSegment*> segments;
        for (const auto& entity : container.GetData())
            if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity.get())) segments.push_back(segment);
        return segments;
    }
    // Both ends of the link sit where the boxes say it is attached.
    void ExpectJoined(const CUMLLineSegment* segment, const CUMLEntity* from, const CUMLEntity* to)
    {
        EXPECT_EQ(container.GetStartBox(segment), from);
        EXPECT_EQ(container.GetEndBox(segment), to);
        // A link can run over several segments, with its start on the first and its end on the
        // last. For a straight link both are the same segment.
        const CUMLLineSegment* first = container.GetFirstSegment(segment);
        const CUMLLineSegment* last = container.GetLastSegment(segment);
        EXPECT_EQ(first->GetAttachPoint(ATTACH_START), container.GetAttachPointOnBox(from, first));
        EXPECT_EQ(last->GetAttachPoint(ATTACH_END), container.GetAttachPointOnBox(to, last));
    }

    CFakeShell shell;
    CFakeWindowHost host{CRect(0, 0, 1000, 700)};
    CUMLEntityContainer container;
    // Members are destroyed in reverse order, so the editor goes before the container and the host
    // whose pointers it was given.
    CUMLEditor editor;
    CUMLLineSegment linkTool;
};

TEST_F(UMLEditorBoxesTest, APlayerAndARaiseStayJoinedWhileEitherMoves)
{
    CUMLEntityPlayer playerPrototype;
    CUMLEntityElement raisePrototype;
    raisePrototype.SetTitle("RAISE");
    raisePrototype.SetBackgroundColor(ACTION_BOX_COLOR);
    raisePrototype.AddAttribute(std::make_unique<CAttribute>("Size"));

    auto* player = Place<CUMLEntityPlayer>(playerPrototype, {40, 40});
    auto* raise = Place<CUMLEntityElement>(raisePrototype, {40, 296});
    ASSERT_NE(player, nullptr);
    ASSERT_NE(raise, nullptr);
    ASSERT_LT(player->GetRect().bottom, raise->GetRect().top);

    // Down from the player's bottom side to the top of the RAISE.
    const int x = player->GetRect().left + 48;
    editor.StartDrawingObject(&linkTool);
    Drag({x, player->GetRect().bottom}, {x, raise->GetRect().top});

    auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FALSE(editor.IsLinking());
    EXPECT_EQ(segments[0]->GetAttachedSide(ATTACH_START), ATTACH_BOTTOM);
    EXPECT_EQ(segments[0]->GetAttachedSide(ATTACH_END), ATTACH_TOP);
    ExpectJoined(segments[0], player, raise);

    // The player goes right with Shift held: the straight link takes the RAISE along; then the
    // RAISE goes down.
    const CRect raiseBefore = raise->GetRect();
    const CPoint inPlayer = player->GetRect().CenterPoint();
    editor.OnLButtonDown(MK_LBUTTON | MK_SHIFT, inPlayer);
    editor.OnMouseMove(MK_LBUTTON | MK_SHIFT, inPlayer + CPoint(80, 0));
    editor.OnLButtonUp(MK_SHIFT, inPlayer + CPoint(80, 0));
    EXPECT_EQ(raise->GetRect().left, raiseBefore.left + 80);
    ExpectJoined(segments[0], player, raise);

    const CPoint inRaise = raise->GetRect().CenterPoint();
    Drag(inRaise, inRaise + CPoint(0, 48));
    EXPECT_EQ(raise->GetRect().top, raiseBefore.top + 48);
    ExpectJoined(segments[0], player, raise);

    // Without Shift the player goes alone and the link bends to stay on both boxes.
    const CRect raiseThen = raise->GetRect();
    Drag(player->GetRect().CenterPoint(), player->GetRect().CenterPoint() + CPoint(120, 0));
    EXPECT_EQ(raise->GetRect(), raiseThen);
    EXPECT_EQ(Segments().size(), 3u);
    ExpectJoined(segments[0], player, raise);
}

TEST_F(UMLEditorBoxesTest, ALinkToAPackageGetsTheCircleAndTheOpenPackageShowsItsTitle)
{
    CUMLEntityPlayer playerPrototype;
    CUMLEntityPackage packagePrototype;
    packagePrototype.SetTitle("Blinds");
    auto* player = Place<CUMLEntityPlayer>(playerPrototype, {40, 40});
    auto* package = Place<CUMLEntityPackage>(packagePrototype, {400, 40});
    ASSERT_NE(package, nullptr);

    const int y = player->GetRect().top + 32;
    editor.StartDrawingObject(&linkTool);
    Drag({player->GetRect().right, y}, {package->GetRect().left, y});
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    // The test sets no style on linkTool; the circle comes from the link ending at a package.
    EXPECT_EQ(segments[0]->GetStyle(), LS_CIRCLE_PLUS);
    ExpectJoined(segments[0], player, package);

    package->Select(true);
    // Opening works on the selected box, which is why the package is selected first.
    editor.OnCommand(ID_PACKAGE_OPEN);
    ASSERT_EQ(editor.GetCurrentPackage(), package->GetName());

    // A box placed inside belongs to the package; the header names it.
    auto* inside = Place<CUMLEntityPlayer>(playerPrototype, {80, 80});
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->GetPackage(), package->GetName());
    CRecordingSurface dc;
    editor.OnPaint(dc);
    // The closing quote and blank in the prefix make the whole title match, and a count of one
    // means that it is drawn just once.
    EXPECT_EQ(dc.LinesStartingWith("DrawText \"Blinds\" ").size(), 1u);

    editor.OnLButtonDown(MK_LBUTTON, {4, 4});
    editor.OnLButtonUp(0, {4, 4});
    EXPECT_EQ(editor.GetCurrentPackage(), "");
    // The link was drawn outside the package and has to outlast opening, filling and leaving it.
    EXPECT_EQ(Segments().size(), 1u);
}

} // namespace
} // namespace potflow
