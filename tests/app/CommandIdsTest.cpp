// The checked list of ids holds every command the ribbon offers, so a new command cannot slip past
// the duplicate check; and the check itself finds a repeated id wherever it sits.

#include "app/CommandIds.h"
#include "app/RibbonLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace potflow::test {
namespace {

bool IsListed(unsigned id) { return std::find(kCommandIds.begin(), kCommandIds.end(), id) != kCommandIds.end(); }

void ExpectListed(const std::vector<SRibbonElement>& elements)
{
    for (const SRibbonElement& element : elements) {
        if (element.id != 0) {
            EXPECT_TRUE(IsListed(element.id)) << element.id;
        }
        ExpectListed(element.menu);
    }
}

TEST(CommandIdsTest, EveryRibbonCommandIsListed)
{
    ExpectListed(CRibbonLayout::ApplicationMenu());
    for (const SRibbonCategory& category : CRibbonLayout::Categories())
        for (const SRibbonPanel& panel : category.panels) ExpectListed(panel.elements);
    EXPECT_TRUE(IsListed(CRibbonLayout::AboutButton().id));
    for (unsigned id : CRibbonLayout::QuickAccessCommands()) EXPECT_TRUE(IsListed(id)) << id;
    for (unsigned id : CRibbonLayout::StyleLooks()) EXPECT_TRUE(IsListed(id)) << id;
    // The kinds' commands come from their table, all three of each kind.
    for (const SBoxKind& kind : BoxKinds()) {
        EXPECT_TRUE(IsListed(kind.insertCommand)) << kind.title;
        EXPECT_TRUE(IsListed(kind.colorCommand)) << kind.title;
        EXPECT_TRUE(IsListed(ChangeKindCommand(kind))) << kind.title;
    }
    EXPECT_TRUE(IsListed(ID_FILE_MRU_FILE1 + kRecentFileCommandCount - 1));
}

TEST(CommandIdsTest, FirstRepeatedIdFindsADuplicateAnywhere)
{
    struct SCase {
        std::vector<unsigned> ids;
        unsigned repeated;
    };
    const SCase cases[] = {
        {{}, 0},
        {{149}, 0},
        {{131, 149, 33600}, 0},
        {{149, 149}, 149},
        {{33600, 131, 33496, 33600}, 33600}, // first and last
        {{1, 2, 3, 4, 3}, 3},
        {{7, 8, 8, 7}, 7}, // the earlier of two repeated ids
    };
    for (const SCase& c : cases) EXPECT_EQ(FirstRepeatedId(c.ids), c.repeated);
    EXPECT_EQ(FirstRepeatedId(kCommandIds), 0u);
}

} // namespace
} // namespace potflow::test
