// The full type table: every kind of entity a drawing file holds comes back as its own class.

#include "FakeShell.h"
#include "domain/EntityFactory.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/EntityTypes.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace potflow {
namespace {

// Runs the installed table of entity makers and the reading of text lines that depends on it. The
// fixture installs the table before each of its tests and resets the makers afterwards, so a test
// that replaces them does not affect the next one. Its tests check the table itself, then lines
// that must come back as a given class, then lines that must yield null, and last compare two ways
// of finding the class. The test after the fixture's builds its boxes directly and measures them
// inside a container with links attached.
class EntityTypes : public testing::Test {
protected:
    void SetUp() override { InstallEntityTypes(); }
    void TearDown() override { ResetEntityMakersForTests(); }
};

TEST_F(EntityTypes, TheTableHoldsTheTenClassesInOrder)
{
    // The vectors are compared position by position, so a missing, extra or swapped maker fails
    // just as a wrong class does.
    const std::vector<std::type_index> expected = {
        typeid(CUMLEntityClass),   typeid(CUMLEntityElement), typeid(CUMLLineSegment),   typeid(CUMLEntityNote),
        typeid(CUMLEntityImage),   typeid(CUMLEntityPlayer),  typeid(CUMLEntityPackage), typeid(CUMLEntityLabel),
        typeid(CUMLEntityInterface), typeid(CUMLEntityClassTemplate),
    };
    std::vector<std::type_index> installed;
    for (EntityMaker make : GetEntityMakers()) {
        // typeid needs a live object to report the class behind the base pointer, so the null
        // check has to end the test before the entity is dereferenced.
        auto entity = make();
        ASSERT_NE(entity, nullptr);
        installed.emplace_back(typeid(*entity));
    }
    EXPECT_EQ(installed, expected);
}

TEST_F(EntityTypes, EachTypeWordComesBackAsItsClass)
{
    struct Case {
        const char* line;
        std::type_index type;
    };
    // The order matters beyond this table: the rewriting loop at the end of the test picks its
    // lines by index.
    const std::vector<Case> cases = {
        {"uml_class:10.000000,20.000000,98.000000,84.000000,CLASS,3,0,,Arial,14286847,,,0,0,0;",
         typeid(CUMLEntityClass)},
        {"uml_element:10.000000,20.000000,122.000000,84.000000,PREFLOP,5,0,,Arial,9109436,,,0,1,1,0|0|Cards|||||,"
         "0|0|Pot||||0|0||,,0;",
         typeid(CUMLEntityElement)},
        {"uml_line:100.000000,50.000000,200.000000,50.000000,,12,0,,,7,9,2,1,0,Arial,16777215,,,10,20,,,2,0;",
         typeid(CUMLLineSegment)},
        {"uml_note:10.000000,20.000000,110.000000,70.000000,Hero raises,7,0,,Arial,14680031,C:\\hands\\f1.jpg,,0;",
         typeid(CUMLEntityNote)},
        {"uml_image:0.000000,0.000000,100.000000,60.000000,f1.jpg,8,0,,Arial,16777215,,,0;", typeid(CUMLEntityImage)},
        {"uml_player:40.000000,20.000000,144.000000,116.000000,PLAYER,3,0,,Arial,16777215,,,0,1,3,0|0|Name|Tom||||,"
         "0|0|Position|BTN||||0|0||,0|0|Stack|100||||0|0||,0|0|Range|AA\\commaKK||||0|0||;",
         typeid(CUMLEntityPlayer)},
        {"uml_package:0.000000,0.000000,112.000000,80.000000,Model,6,0,,Arial,16768477,,,0;", typeid(CUMLEntityPackage)},
        {"uml_label:0.000000,0.000000,48.000000,14.000000,Label,4,0,,Arial,0,12,0,0,0;", typeid(CUMLEntityLabel)},
        {"uml_interface:40.000000,50.000000,72.000000,82.000000,IShape,8,0,,Arial,14286847,,,0;",
         typeid(CUMLEntityInterface)},
        {"uml_template:10.000000,20.000000,98.000000,84.000000,,4,0,,Arial,14286847,,,0,T,0,0;",
         typeid(CUMLEntityClassTemplate)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto entity = CreateEntityFromLine(c.line);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(std::type_index(typeid(*entity)), c.type);
        // The type word is whatever stands before the first colon. The note line has a second one
        // in its picture path, and find still stops at the first, giving "uml_note".
        EXPECT_EQ(entity->GetType(), std::string(c.line).substr(0, std::string(c.line).find(':')));
    }
    // The class-model boxes write their lines again unchanged.
    for (std::size_t i : {0u, 6u, 8u, 9u}) {
        // Indexes 0, 6, 8 and 9 are the class, package, interface and template lines, so a case
        // inserted above them shifts the choice. Their rectangles already have the size the box
        // insists on, such as 98 - 10 = 88 by 84 - 20 = 64 for the class; a smaller one would be
        // enlarged and written differently.
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(CreateEntityFromLine(cases[i].line)->GetString(), cases[i].line);
    }
}

TEST_F(EntityTypes, LinesOfNoTableClassAreRefused)
{
    // The lines fail for different reasons. uml_dummy, uml_entity, basic and paper are not words
    // of the ten classes, Uml_class differs only in the case of one letter, the short uml_class
    // line has the right word but too few fields, and the last is empty.
    for (const char* line : {
             "uml_dummy:0.000000,0.000000,0.000000,0.000000,,1,0,,Arial,16777215,,,0;",
             "uml_entity:0.000000,0.000000,10.000000,10.000000,,2,0,,Arial,16777215,,,0;",
             "basic:10.000000,20.000000,110.000000,70.000000,A,,0;",
             "Uml_class:10.000000,20.000000,98.000000,84.000000,CLASS,3,0,,Arial,14286847,,,0,0,0;",
             "uml_class:10,20,98;",
             "paper:1000,2000,5;",
             "",
         }) {
        SCOPED_TRACE(line);
        EXPECT_EQ(CreateEntityFromLine(line), nullptr);
    }
}

// Picking the class by the line's type word gives what offering the line to every class in turn
// gives: the same entity, and the unique-name counter just as far on, refused lines included.
TEST_F(EntityTypes, PickingByTypeWordMatchesTryingEveryClass)
{
    // These lines cover the places where the two ways could part: blanks around the type word, a
    // second colon in a later field, the type word repeated as a title, a name that is not a
    // number, too few fields, and no colon at all. The test doesn't say which are accepted, only
    // that both ways agree.
    const std::vector<std::string> lines = {
        "uml_class:10.000000,20.000000,98.000000,84.000000,CLASS,3,0,,Arial,14286847,,,0,0,0;",
        "uml_element:10.5,20,122,84,PREFLOP,500,0,,Arial,9109436,,,0,1,1,0|0|Cards|As||||,0|0|Pot|3||||0|0||,,0;",
        "uml_line:100,50,200,50,,12,0,,,7,9,2,1,0,Arial,16777215,,,10,20,,,2,0;",
        "  uml_note  :10,20,110,70,Hi,x7,0,,Arial,14680031,,,0;",
        "uml_note:10,20,110,70,uml_note,7,0,,Arial,14680031,a:b,,0;",
        "uml_player:40,20,144,116,PLAYER,3,0,,Arial,16777215,,,0,1,1,0|0|Name|Tom||||,0|0|Range|AA||||0|0||;",
        "uml_template:10,20,98,84,,4,0,,Arial,14286847,,,0,T,0,0;",
        "uml_label:0,0,48,14,Label,4,0,,Arial,0,12,0,0,0;",
        "uml_dummy:0,0,0,0,,1,0;",
        "uml_class:1,2,3;",
        "uml_class:0,0,10,10,a:b,1,0;",
        "no type word at all",
        "",
    };
    // A copy, so the list stays whole while the loop below installs and replaces the table again
    // and again.
    const std::vector<EntityMaker> makers = GetEntityMakers();
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // Both runs must start from the same counter for their end values to be comparable. The
        // table is installed again because the previous pass left the plain list of makers in its
        // place.
        ResetUniqueNamesForTests();
        InstallEntityTypes();
        const std::unique_ptr<CUMLEntity> picked = CreateEntityFromLine(line);
        // Read now, because the reset before the second run wipes out how far the first one moved
        // the counter.
        const long long pickedNext = PeekNextUniqueName();

        ResetUniqueNamesForTests();
        SetEntityMakers(makers);
        const std::unique_ptr<CUMLEntity> tried = CreateEntityFromLine(line);
        EXPECT_EQ(PeekNextUniqueName(), pickedNext);
        // Two nulls count as agreement. Once this holds, testing picked alone is enough to
        // dereference both.
        ASSERT_EQ(picked == nullptr, tried == nullptr);
        if (picked) {
            EXPECT_EQ(std::type_index(typeid(*picked)), std::type_index(typeid(*tried)));
            EXPECT_EQ(picked->GetString(), tried->GetString());
        }
    }
    // TearDown resets only the makers, so the test puts the name counter back itself.
    ResetUniqueNamesForTests();
}

// Boxes in a drawing keep room for the links attached to them.
TEST(UMLBoxesInADrawing, MinimumSizeMakesRoomForAttachOffsets)
{
    // Declared before the container, so it is destroyed after the container.
    test::CFakeShell shell;
    CUMLEntityContainer container;

    auto package = std::make_unique<CUMLEntityPackage>();
    package->SetRect(0, 0, 112, 80);
    package->SetName("P");
    // Ownership moves into the container on the next line and leaves package empty, so this raw
    // pointer is how the test reaches the box later.
    auto* packagePtr = package.get();
    container.Add(std::move(package));

    auto cls = std::make_unique<CUMLEntityClass>();
    cls->SetRect(300, 0, 388, 64);
    cls->SetName("C");
    auto* classPtr = cls.get();
    container.Add(std::move(cls));

    // A vertical link from the package's bottom at 150 along it, a horizontal one into the class's
    // left side at 100 down it.
    auto down = std::make_unique<CUMLLineSegment>();
    down->SetRect(150, 80, 150, 200);
    // The link refers to its box by name, so this text must match the SetName of the package
    // above.
    down->SetAttachedName(ATTACH_START, "P");
    down->SetAttachedSide(ATTACH_START, ATTACH_BOTTOM);
    down->SetStartOffset(150);
    container.Add(std::move(down));

    auto across = std::make_unique<CUMLLineSegment>();
    across->SetRect(200, 100, 300, 100);
    across->SetAttachedName(ATTACH_END, "C");
    across->SetAttachedSide(ATTACH_END, ATTACH_LEFT);
    across->SetEndOffset(100);
    container.Add(std::move(across));

    // Called once the links are in place, since their offsets count towards the result. Offset 150
    // lies beyond the usual width of 112, and 152 is the first multiple of 8 that holds it. A link
    // on the bottom side affects the width only, so the height stays 80.
    packagePtr->UpdateMinimumSize();
    EXPECT_EQ(packagePtr->GetMinimumSize(), CSize(152, 80));
    EXPECT_EQ(packagePtr->GetRect(), CRect(0, 0, 152, 80));

    // The link on the left side works on the height instead: offset 100 needs 104, the next
    // multiple of 8, while the width stays 88. The top left corner stays put and the bottom edge
    // moves.
    classPtr->UpdateMinimumSize();
    EXPECT_EQ(classPtr->GetMinimumSize(), CSize(88, 104));
    EXPECT_EQ(classPtr->GetRect(), CRect(300, 0, 388, 104));
}

} // namespace
} // namespace potflow
