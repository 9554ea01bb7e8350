// Reading a box with rows from its line: a box read on its own has its rows measured once they are
// all in, a box of a drawing after each row. Both must end with the same size and the same line.

#include "FakeShell.h"
#include "domain/EntityFactory.h"
#include "domain/UMLEntityContainer.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/EntityTypes.h"
#include "umlmodel/UMLEntityClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

std::unique_ptr<CUMLEntity> NewBoxFor(const std::string& line)
{
    if (line.rfind("uml_element:", 0) == 0) return std::make_unique<CUMLEntityElement>();
    if (line.rfind("uml_player:", 0) == 0) return std::make_unique<CUMLEntityPlayer>();
    return std::make_unique<CUMLEntityClass>();
}

TEST(BoxReadingTest, RowsMeasuredOnceEndAsRowsMeasuredOneByOne)
{
    CFakeShell shell;
    InstallEntityTypes();
    const std::string wide(50, 'W');
    const std::string words = "AhKh QsJs Ts9s 8s7s 6s5s 4s3s 2sAd KdQd JdTd 9d8d";
    const std::vector<std::string> lines = {
        // Plain boxes, one narrower than its rows, one wider than they need.
        "uml_element:10,20,122,84,PREFLOP,5,0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||,,0;",
        "uml_element:0,0,20,10,FLOP,6,0,,Arial,9109436,,,0,2,1,0|0|Cards|As9d4cKh||||,0|0|Board|x||||,"
        "0|0|Pot|40||||0|0||,,0;",
        "uml_player:40,20,400,300,PLAYER,3,0,,Arial,16777215,,,0,1,3,0|0|Name|Tom||||,"
        "0|0|Position|BTN||||0|0||,0|0|Stack|100||||0|0||,0|0|Range|AA||||0|0||;",
        // Rows that wrap, first a long one and then wider ones; a title wider than the widest box.
        "uml_player:0,0,100,64,PLAYER,7,0,,Arial,16777215,,,0,1,3,0|0|Range|" + words + "||||,"
        "0|0|Position|BTN||||0|0||,0|0|Stack|" + wide + "||||0|0||,0|0|Name|" + words + words + "||||0|0||;",
        "uml_element:8,8,50,50," + wide + ",8,0,,Arial,9109436,,,0,1,1,0|0|Cards|" + words + "||||,0|0|Pot|" +
            wide + "||||0|0||,,0;",
        // Edges off whole units, below zero, and another face than the one a new box starts with.
        "uml_element:-10.5,-3.25,40.75,9.5,RAISE,9,0,,Courier,9112829,,,0,2,0,0|0|Size|3bb||||,0|0|" + words + "|x||||;",
        "uml_player:0.5,0.5,10.5,10.5,PLAYER,10,0,,Times New Roman,16777215,,,0,1,2,0|0|Name|" + words +
            "||||,0|0|Stack|100||||0|0||,0|0|Range|" + wide + "||||0|0||;",
        // A stereotype, a property list, hidden rows and rows that do not read.
        "uml_element:0,0,0,0,TURN,11,0,,Arial,9109436,abstract,a=1#b=2,1,1,2,0|0|Cards|Qs||||,broken,"
        "0|0|Pot|9||||0|0||,0|0|" + words + "||||0|0||,,0;",
        "uml_class:10,20,98,84,CLASS,12,0,,Arial,14286847,,,0,2,1,0|0|count|int||||,1|0|" + wide +
            "|x||||,0|0|run|void||||0|0||;",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::unique_ptr<CUMLEntity> alone = CreateEntityFromLine(line);
        ASSERT_NE(alone, nullptr);

        CUMLEntityContainer drawing;
        std::unique_ptr<CUMLEntity> box = NewBoxFor(line);
        CUMLEntity* inDrawing = box.get();
        drawing.Add(std::move(box));
        ASSERT_TRUE(inDrawing->FromString(line));

        EXPECT_EQ(alone->GetString(), inDrawing->GetString());
        EXPECT_EQ(alone->GetMinimumSize(), inDrawing->GetMinimumSize());
    }
    ResetEntityMakersForTests();
}

} // namespace
} // namespace potflow::test
