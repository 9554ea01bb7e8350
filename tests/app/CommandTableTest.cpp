// Every command the ribbon shows is registered with the window, so none can fall through to
// nothing; and each box kind's commands and icon are there.

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/RibbonIcons.h"
#include "app/RibbonLayout.h"
#include "poker/BoxKind.h"

#include <QIcon>
#include <gtest/gtest.h>

#include <vector>

namespace potflow::test {
namespace {

void CollectIds(const std::vector<SRibbonElement>& elements, std::vector<unsigned>& ids)
{
    // Goes depth first through nested menus and stops at elements whose menu is empty. An id of 0
    // stands for no command and is left out, but the menu below such an element is still searched.
    for (const SRibbonElement& element : elements) {
        if (element.id != 0) ids.push_back(element.id);
        CollectIds(element.menu, ids);
    }
}

TEST(CommandTableTest, EveryRibbonCommandIsAWindowCommand)
{
    std::vector<unsigned> ids;
    CollectIds(CRibbonLayout::ApplicationMenu(), ids);
    for (const SRibbonCategory& category : CRibbonLayout::Categories())
        for (const SRibbonPanel& panel : category.panels) CollectIds(panel.elements, ids);
    ids.push_back(CRibbonLayout::AboutButton().id);
    for (unsigned id : CRibbonLayout::QuickAccessCommands()) ids.push_back(id);
    for (unsigned id : CRibbonLayout::StyleLooks()) ids.push_back(id);
    // Without this a layout that came back empty would pass, because the loop below would have
    // nothing to check.
    ASSERT_GT(ids.size(), 40u);
    for (unsigned id : ids) EXPECT_TRUE(CMainFrame::IsWindowCommand(id)) << id;

    EXPECT_TRUE(CMainFrame::IsWindowCommand(ID_FILE_EXPORT_WEB_PAGE));
    // Both sides of the end of the recent-file range: offset 15 is the last id accepted, offset 16
    // the first refused.
    EXPECT_TRUE(CMainFrame::IsWindowCommand(ID_FILE_MRU_FILE1 + 15));
    EXPECT_FALSE(CMainFrame::IsWindowCommand(ID_FILE_MRU_FILE1 + 16));
    EXPECT_FALSE(CMainFrame::IsWindowCommand(0));
    EXPECT_FALSE(CMainFrame::IsWindowCommand(ID_EDIT_COPY)) << "the editor's, not the window's";
}

TEST(CommandTableTest, EveryBoxKindHasItsCommandsInTheRibbonAndItsIcon)
{
    for (const SBoxKind& kind : BoxKinds()) {
        const SRibbonElement* insert = CRibbonLayout::FindElement(kind.insertCommand);
        const SRibbonElement* color = CRibbonLayout::FindElement(kind.colorCommand);
        // ASSERT rather than EXPECT, because the pointers are followed just below and a null one
        // has to end the test first.
        ASSERT_NE(insert, nullptr) << kind.title;
        ASSERT_NE(color, nullptr) << kind.title;
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(insert->description, kind.insertTip);
        EXPECT_STREQ(color->description, kind.colorTip);
        EXPECT_FALSE(CRibbonIcons::Get(kind.icon).isNull()) << kind.icon;
    }
}

} // namespace
} // namespace potflow::test
