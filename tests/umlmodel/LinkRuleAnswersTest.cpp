// The questions the lower layers ask of a box instead of testing its type word: only a note names a
// picture and dashes its links, only a package box takes a circled plus and opens.

#include "FakeShell.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace potflow {
namespace {

TEST(LinkRuleAnswersTest, OnlyNotesAndPackagesSaySo)
{
    test::CFakeShell shell;
    std::vector<std::unique_ptr<CUMLEntity>> boxes;
    boxes.push_back(std::make_unique<CUMLEntityNote>());
    boxes.push_back(std::make_unique<CUMLEntityPackage>());
    boxes.push_back(std::make_unique<CUMLEntityElement>());
    boxes.push_back(std::make_unique<CUMLEntityPlayer>());
    boxes.push_back(std::make_unique<CUMLEntityLabel>());
    boxes.push_back(std::make_unique<CUMLEntityImage>());
    boxes.push_back(std::make_unique<CUMLEntityClass>());
    boxes.push_back(std::make_unique<CUMLEntityClassTemplate>());
    boxes.push_back(std::make_unique<CUMLEntityInterface>());
    for (const auto& box : boxes) {
        const bool note = box->GetType() == "uml_note";
        EXPECT_EQ(box->IsNote(), note) << box->GetType();
        EXPECT_EQ(box->NamesPicture(), note) << box->GetType();
        EXPECT_EQ(box->IsPackage(), box->GetType() == "uml_package") << box->GetType();
        // A copy answers as its original.
        std::unique_ptr<CDiagramEntity> clone = box->Clone();
        EXPECT_EQ(clone->NamesPicture(), note) << box->GetType();
    }
}

} // namespace
} // namespace potflow
