// Construction, text lines and copying of the class, template, interface and package boxes.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "poker/SystemMenus.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace potflow {
namespace {

using test::CFakeShell;
using test::CFakeWindowHost;

// Builds class, template, interface and package boxes and pins the values they start with, the
// text lines they write and read, what a copy takes along, and the context menus they show. Many
// tests feed a line to FromString and then compare GetString or single getters. Fields are found
// by position: the leading ones, then for class and template boxes two row counts, the attribute
// rows and the operation rows, and the cases with odd lines rest on that order. A fake shell
// stands in for the screen and counts dialogs, while a fake window host answers the menus.
struct ConstructionCase {
    const char* label;
    // The std::function turns each lambda's pointer to a concrete box into a base pointer, so one
    // table can hold all four classes.
    std::function<std::unique_ptr<CUMLEntity>()> make;
    const char* type;
    const char* title;
    CSize defaultSize;
    // Differs from the default size where the width is rounded: a class box has a default width of
    // 85 and a minimum of 88.
    CSize minimum;
    // Boxes that may grow without limit report (-1, -1). The interface gives 32 by 32 for default,
    // minimum and maximum alike, which fixes its size.
    CSize maximum;
    // COLORREF keeps blue in the high byte and red in the low one, so 0x00D9FFFF is
    // rgb(255,255,217).
    COLORREF background;
    unsigned dialogTemplate;
};

TEST(UMLCodeModelBoxes, ConstructionValues)
{
    // Lives outside the loop, so its dialog count runs over all four boxes and stays 0 only if
    // none of them creates one.
    CFakeShell shell;
    const std::vector<ConstructionCase> cases = {
        {"class", [] { return std::make_unique<CUMLEntityClass>(); }, "uml_class", "CLASS", {85, 64}, {88, 64},
         {-1, -1}, 0x00D9FFFF, 319},
        {"template", [] { return std::make_unique<CUMLEntityClassTemplate>(); }, "uml_template", "", {85, 64},
         {88, 64}, {-1, -1}, 0x00D9FFFF, 332},
        {"interface", [] { return std::make_unique<CUMLEntityInterface>(); }, "uml_interface", "", {32, 32},
         {32, 32}, {32, 32}, 0x00D9FFFF, 324},
        {"package", [] { return std::make_unique<CUMLEntityPackage>(); }, "uml_package", "", {112, 80},
         {112, 80}, {-1, -1}, 0x00FFDDDD, 310},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto box = c.make();
        EXPECT_EQ(box->GetType(), c.type);
        EXPECT_EQ(box->GetTitle(), c.title);
        EXPECT_EQ(box->GetDefaultSize(), c.defaultSize);
        EXPECT_EQ(box->GetMinimumSize(), c.minimum);
        EXPECT_EQ(box->GetMaximumSize(), c.maximum);
        EXPECT_EQ(box->GetBackgroundColor(), c.background);
        EXPECT_EQ(box->GetFontName(), "Arial");
        EXPECT_EQ(box->GetPropertyDialogTemplate(), c.dialogTemplate);
        // No property dialog: showing it does nothing.
        EXPECT_EQ(box->GetPropertyDialog(), nullptr);
        box->ShowPropertyDialog(nullptr, true);
        EXPECT_EQ(shell.DialogsCreated(), 0);
    }
}

TEST(UMLCodeModelBoxes, NewClassBoxHasItsMinimumSize)
{
    // A new box takes its minimum width of 88 at once, not its default of 85.
    CUMLEntityClass box;
    EXPECT_EQ(box.GetRect(), CRect(0, 0, 88, 64));
}

// The worked lines, written to the character and read back into a box that writes them again.
struct WorkedLine {
    const char* label;
    std::function<std::unique_ptr<CUMLEntity>()> make;
    // Brings a fresh box to the state the line describes, after which GetString must give exactly
    // that line.
    std::function<void(CUMLEntity&)> setUp;
    const char* line;
};

std::vector<WorkedLine> WorkedLines()
{
    // Coordinates are written with six decimals and the background as a decimal number, 0x00D9FFFF
    // becoming 14286847. An empty field keeps its comma, since the reader goes by position.
    return {
        {"class", [] { return std::make_unique<CUMLEntityClass>(); },
         [](CUMLEntity& e) {
             // 88 by 64 is already the minimum, so the box does not grow. The title in the line,
             // CLASS, is the one a new class box starts with.
             e.SetRect(10, 20, 98, 84);
             e.SetName("3");
         },
         "uml_class:10.000000,20.000000,98.000000,84.000000,CLASS,3,0,,Arial,14286847,,,0,0,0;"},
        {"template", [] { return std::make_unique<CUMLEntityClassTemplate>(); },
         [](CUMLEntity& e) {
             e.SetRect(10, 20, 98, 84);
             e.SetName("4");
             // The cast is valid because make in the same entry builds a template box. The
             // parameter goes between the display flags and the two row counts.
             static_cast<CUMLEntityClassTemplate&>(e).SetParameterString("T");
         },
         "uml_template:10.000000,20.000000,98.000000,84.000000,,4,0,,Arial,14286847,,,0,T,0,0;"},
        {"package", [] { return std::make_unique<CUMLEntityPackage>(); },
         [](CUMLEntity& e) {
             e.SetRect(0, 0, 112, 80);
             e.SetTitle("Model");
             e.SetName("6");
         },
         "uml_package:0.000000,0.000000,112.000000,80.000000,Model,6,0,,Arial,16768477,,,0;"},
        {"interface", [] { return std::make_unique<CUMLEntityInterface>(); },
         [](CUMLEntity& e) {
             e.SetRect(40, 50, 72, 82);
             e.SetTitle("IShape");
             e.SetName("8");
         },
         "uml_interface:40.000000,50.000000,72.000000,82.000000,IShape,8,0,,Arial,14286847,,,0;"},
    };
}

TEST(UMLCodeModelBoxes, WorkedLinesAreWrittenAndReadBack)
{
    // Titles are measured only when there is a screen. Those here are short enough to give the
    // same line either way: Model needs 5 * 6 + 16 = 46 pixels, well below the package's 112.
    for (const auto screen : {false, true}) {
        CFakeShell shell;
        shell.SetHasScreen(screen);
        for (const auto& w : WorkedLines()) {
            SCOPED_TRACE(std::string(w.label) + (screen ? " with a screen" : " without a screen"));
            auto written = w.make();
            w.setUp(*written);
            EXPECT_EQ(written->GetString(), w.line);

            auto read = w.make();
            ASSERT_TRUE(read->FromString(w.line));
            EXPECT_EQ(read->GetString(), w.line);
            EXPECT_EQ(read->GetName(), written->GetName());
        }
    }
}

TEST(UMLCodeModelBoxes, EachBoxRefusesTheOthersLines)
{
    const auto lines = WorkedLines();
    for (const auto& reader : lines) {
        for (const auto& w : lines) {
            // Comparing addresses works because both loops run over the same vector; with a second
            // call of WorkedLines no entry would ever be skipped. Package and interface lines have
            // the same number of fields, so the type word has to tell them apart.
            if (&reader == &w) continue;
            SCOPED_TRACE(std::string(reader.label) + " reading " + w.label);
            EXPECT_FALSE(reader.make()->FromString(w.line));
        }
    }
}

// A class box with everything a line can hold: texts that need escaping, a stereotype, properties
// and rows of both kinds with properties and parameters of their own.
const char* const kRichClassLine =
    "uml_class:10.000000,20.000000,210.000000,220.000000,Shape,12,3,Pk\\colon1,Arial,255,entity,"
    "a=1\\hashb=,5,2,1,"
    "1|2|count|int|0..*|0|unit=px|key,"
    "0|0|range|AA\\commaKK\\barAQs||||,"
    "2|2|area|double|pure=yes||1|0|count|x\\hashint\\hash0\\hash1\\hash1\\hash0@y\\hashint\\hash\\hash0\\hash0\\hash1;";

TEST(UMLCodeModelBoxes, RichClassLineRoundTrips)
{
    CUMLEntityClass box;
    // After the rectangle come title, name, group, package, font, background, stereotype,
    // properties, display flags and the two row counts. Separators inside a text are escaped as
    // words, such as \colon for a colon and \hash for '#', so that they do not cut the line.
    ASSERT_TRUE(box.FromString(kRichClassLine));
    EXPECT_EQ(box.GetString(), kRichClassLine);

    EXPECT_EQ(box.GetPackage(), "Pk:1");
    EXPECT_EQ(box.GetStereotype(), "entity");
    EXPECT_EQ(box.GetBackgroundColor(), 255u);
    EXPECT_EQ(box.GetDisplayFlags(), 5);
    EXPECT_EQ(box.GetGroup(), 3);
    // The property b has an empty value and still counts as a property.
    ASSERT_EQ(box.GetProperties().GetSize(), 2);
    EXPECT_EQ(box.GetProperties().GetPropertyValue("a"), "1");
    // Display flags 5 (4 + 1) hide the attributes when the box is shown, yet both rows are read
    // and kept.
    ASSERT_EQ(box.GetAttributes().GetSize(), 2);
    EXPECT_EQ(box.GetAttributes().GetAt(0)->m_name, "count");
    // Cutting at commas and bars has to come before unescaping, or this one type would fall apart
    // into extra rows and columns.
    EXPECT_EQ(box.GetAttributes().GetAt(1)->m_type, "AA,KK|AQs");
    ASSERT_EQ(box.GetOperations().GetSize(), 1);
    // The parameters x and y are parted by '@' and their own fields by an escaped '#'.
    EXPECT_EQ(box.GetOperations().GetAt(0)->m_parameters.GetSize(), 2);
}

TEST(UMLCodeModelBoxes, RichTemplateLineRoundTripsWithRowsAfterTheParameter)
{
    const std::string line =
        "uml_template:10.000000,20.000000,210.000000,220.000000,List,13,0,,Arial,14286847,,,0,T\\commaU,2,1,"
        "0|0|head|Node||||,0|1|size|int||||,0|2|push||||0|0||;";
    CUMLEntityClassTemplate box;
    // The parameter puts the row counts one field later than in a class line. Its own comma is
    // escaped, because a bare one would push the counts out of place.
    ASSERT_TRUE(box.FromString(line));
    EXPECT_EQ(box.GetString(), line);
    EXPECT_EQ(box.GetParameterString(), "T,U");
    ASSERT_EQ(box.GetAttributes().GetSize(), 2);
    EXPECT_EQ(box.GetAttributes().GetAt(0)->m_name, "head");
    EXPECT_EQ(box.GetAttributes().GetAt(1)->m_name, "size");
    ASSERT_EQ(box.GetOperations().GetSize(), 1);
    EXPECT_EQ(box.GetOperations().GetAt(0)->m_name, "push");
}

TEST(UMLCodeModelBoxes, TheCountsDecideWhichTokensAreRows)
{
    // Upper count 1, lower count 1, then an unreadable upper row and trailing tokens: the bad row is
    // dropped and the lower row still comes from the token after it.
    CUMLEntityClass box;
    ASSERT_TRUE(box.FromString("uml_class:0,0,100,100,C,1,0,,Arial,0,,,0,1,1,not a row,0|0|op||||0|0||,junk,0|0|x|||||;"));
    EXPECT_EQ(box.GetAttributes().GetSize(), 0);
    // The row named x is readable, but it lies beyond the two tokens the counts cover, so it is
    // not taken.
    ASSERT_EQ(box.GetOperations().GetSize(), 1);
    EXPECT_EQ(box.GetOperations().GetAt(0)->m_name, "op");
}

TEST(UMLCodeModelBoxes, LinesWithMissingFieldsReadAsEmpty)
{
    CUMLEntityClass box;
    // Seven fields, up to the group, are enough even without the closing semicolon. Six are
    // refused, as the test of refused lines shows.
    ASSERT_TRUE(box.FromString("uml_class:0,0,10,10,C,7,0"));
    // Missing fields overwrite what the constructor set: the colour becomes 0 and the font name
    // empty instead of Arial.
    EXPECT_EQ(box.GetBackgroundColor(), 0u);
    EXPECT_EQ(box.GetFontName(), "");
    EXPECT_EQ(box.GetAttributes().GetSize(), 0);
    // The line asks for 10 by 10, and reading it enlarges the box to its minimum.
    EXPECT_EQ(box.GetRect(), CRect(0, 0, 88, 64));

    // Counts larger than the rows the line holds read what is there.
    CUMLEntityClassTemplate tmpl;
    // The lower rows would start after three upper tokens, but the line holds only one, so there
    // is one attribute and no operation.
    ASSERT_TRUE(tmpl.FromString("uml_template:0,0,10,10,C,7,0,,Arial,0,,,0,P,3,4,0|0|a|||||;"));
    EXPECT_EQ(tmpl.GetParameterString(), "P");
    EXPECT_EQ(tmpl.GetAttributes().GetSize(), 1);
    EXPECT_EQ(tmpl.GetOperations().GetSize(), 0);
}

TEST(UMLCodeModelBoxes, HostileRowCountsReadOnlyTheRowsThere)
{
    // Counts far beyond the tokens of the line read the rows that are there.
    CUMLEntityClass box;
    // 2147483647 is the largest 32-bit int, so adding anything to it in that type overflows. The
    // reading has to be bounded by the tokens present, not by the counts.
    ASSERT_TRUE(box.FromString("uml_class:0,0,10,10,C,7,0,,Arial,0,,,0,2147483647,2147483647,0|0|a|||||;"));
    EXPECT_EQ(box.GetAttributes().GetSize(), 1);
    EXPECT_EQ(box.GetOperations().GetSize(), 0);

    // A negative upper count names no rows; the lower rows still start after the leading fields,
    // never among them.
    CUMLEntityClass negative;
    // Fifteen fields come before the rows, so adding -8 to that start would give index 7, the
    // package field. That field holds text shaped like a row named p, which would turn up as the
    // operation if the negative count were used as it is.
    ASSERT_TRUE(negative.FromString("uml_class:0,0,10,10,C,7,0,0|0|p||||0|0||,Arial,0,,,0,-8,1,0|0|op||||0|0||;"));
    EXPECT_EQ(negative.GetAttributes().GetSize(), 0);
    ASSERT_EQ(negative.GetOperations().GetSize(), 1);
    EXPECT_EQ(negative.GetOperations().GetAt(0)->m_name, "op");
}

TEST(UMLCodeModelBoxes, ARefusedLineLeavesTheBoxAndItsRowsAlone)
{
    CUMLEntityClass box;
    ASSERT_TRUE(box.FromString(kRichClassLine));
    const std::string before = box.GetString();
    // The reasons differ: another box's type word, six fields instead of seven, a second colon
    // although seven fields follow it, a type word with nothing behind it, and an empty line. One
    // box meets them all, so damage done by any of them shows.
    for (const char* bad : {"uml_template:0,0,10,10,C,7,0,,Arial,0,,,0,,0,0;", "uml_class:1,2,3,4,t,n;",
                            "uml_class:1:2,3,4,5,t,n,0;", "uml_class:", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(box.FromString(bad));
        EXPECT_EQ(box.GetString(), before);
    }
}

TEST(UMLCodeModelBoxes, CopiesKeepRowsStereotypeAndParameter)
{
    CUMLEntityClassTemplate source;
    ASSERT_TRUE(source.FromString("uml_template:10,20,210,220,List,13,4,,Arial,255,entity,a=1,0,T,1,1,"
                                  "0|0|head|Node||||,0|2|push||||0|0||;"));
    source.SetName("13");

    auto clone = source.Clone();
    // Clone hands back a base pointer, and the cast succeeds only if the copy is a template box
    // itself.
    auto* copy = dynamic_cast<CUMLEntityClassTemplate*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParameterString(), "T");
    EXPECT_EQ(copy->GetStereotype(), "entity");
    EXPECT_EQ(copy->GetProperties().GetStorageText(), "a=1");
    ASSERT_EQ(copy->GetAttributes().GetSize(), 1);
    EXPECT_EQ(copy->GetAttributes().GetAt(0)->m_name, "head");
    ASSERT_EQ(copy->GetOperations().GetSize(), 1);
    EXPECT_NE(copy->GetAttributes().GetAt(0), source.GetAttributes().GetAt(0)); // its own rows
    // A clone gets a name of its own and remembers the original's separately, so the two can be
    // told apart in a drawing.
    EXPECT_NE(copy->GetName(), "13");
    EXPECT_EQ(copy->GetCopiedFromName(), "13");
    // The source is in group 4; the copy belongs to none.
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_EQ(copy->GetRect(), source.GetRect());

    // Copying replaces the rows the box had.
    CUMLEntityClass target;
    ASSERT_TRUE(target.FromString(kRichClassLine));
    target.CopyFrom(source);
    // The target held two attributes and one operation, so appending would have given 3 and 2
    // instead of 1 and 1.
    EXPECT_EQ(target.GetAttributes().GetSize(), 1);
    EXPECT_EQ(target.GetOperations().GetSize(), 1);
    EXPECT_EQ(target.GetProperties().GetSize(), 1);

    // A plain class box copies into a template without touching the template's parameter.
    CUMLEntityClassTemplate fromClass;
    fromClass.SetParameterString("K");
    fromClass.CopyFrom(target);
    EXPECT_EQ(fromClass.GetParameterString(), "K");
    // The rows do come across: target holds the single attribute it took from source above.
    EXPECT_EQ(fromClass.GetAttributes().GetSize(), 1);
}

TEST(UMLCodeModelBoxes, InterfaceAndPackageCopyThroughTheDomainBase)
{
    CUMLEntityPackage package;
    ASSERT_TRUE(package.FromString("uml_package:0,0,112,80,Model,6,0,Outer,Arial,255,,,0;"));
    auto copy = package.Clone();
    ASSERT_NE(dynamic_cast<CUMLEntityPackage*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetTitle(), "Model");
    // GetPackage is reached through CUMLEntity, and the cast is valid because the assertion above
    // showed that the copy is a package box.
    EXPECT_EQ(static_cast<CUMLEntity*>(copy.get())->GetPackage(), "Outer");

    CUMLEntityInterface iface;
    // The interface keeps only the corner of this rectangle: 5 + 32 = 37, whatever size the line
    // asks for.
    ASSERT_TRUE(iface.FromString("uml_interface:5,5,500,500,I,9,0,,Arial,255,,,0;"));
    auto ifaceCopy = iface.Clone();
    ASSERT_NE(dynamic_cast<CUMLEntityInterface*>(ifaceCopy.get()), nullptr);
    EXPECT_EQ(ifaceCopy->GetRect(), CRect(5, 5, 37, 37));
}

TEST(UMLCodeModelBoxes, TitlesLoseBlanksAndLineBreaks)
{
    CUMLEntityClass box;
    // Blanks go from the middle of the title too, not just from its ends.
    box.SetTitle(" TU RN \r\n");
    EXPECT_EQ(box.GetTitle(), "TURN");
    CUMLEntityPackage package;
    package.SetTitle(" My Model\r\n");
    EXPECT_EQ(package.GetTitle(), "MyModel");
    // Also when the title comes from a line.
    ASSERT_TRUE(package.FromString("uml_package:0,0,112,80, A B ,6,0,,Arial,0,,,0;"));
    EXPECT_EQ(package.GetTitle(), "AB");
}

TEST(UMLCodeModelBoxes, AbstractnessAndVisibleRowCounts)
{
    // Rows: attributes private, public; operations public, protected abstract.
    const std::string rows = ",2,2,0|0|a|||||,0|2|b|||||,0|2|f||||0|0||,2|1|g||||0|0||;";
    struct Case {
        int flags;
        int visibleAttributes;
        int visibleOperations;
    };
    // Flag 1 shows public rows only, 4 hides the attributes and 8 hides the operations. With 8 | 1
    // the public attribute b remains and no operation does; 12 is 4 + 8 and hides both kinds.
    for (const Case& c : std::vector<Case>{{0, 2, 2}, {1, 1, 1}, {4, 0, 2}, {8 | 1, 1, 0}, {12, 0, 0}}) {
        SCOPED_TRACE(c.flags);
        CUMLEntityClass box;
        ASSERT_TRUE(box.FromString("uml_class:0,0,10,10,C,1,0,,Arial,0,,," + std::to_string(c.flags) + rows));
        EXPECT_EQ(box.GetVisibleAttributeCount(), c.visibleAttributes);
        EXPECT_EQ(box.GetVisibleOperationCount(), c.visibleOperations);
        EXPECT_TRUE(box.IsAbstract()); // the abstract operation counts even when hidden
    }

    CUMLEntityClass plain;
    EXPECT_FALSE(plain.IsAbstract());
    // The stereotype alone makes the box abstract, without any operation, and the match is case
    // sensitive.
    plain.SetStereotype("abstract");
    EXPECT_TRUE(plain.IsAbstract());
    plain.SetStereotype("Abstract");
    EXPECT_FALSE(plain.IsAbstract());
}

// A window that records the commands its popup menus send.
class CCommandWindow : public CWnd {
public:
    // Keeps the id and returns true to report the command as handled.
    bool OnCommand(unsigned id) override
    {
        m_commands.push_back(id);
        return true;
    }
    std::vector<unsigned> m_commands;
};

std::vector<std::string> MenuTexts(const CMenu& menu)
{
    std::vector<std::string> texts;
    // Separators become "-", so one list comparison covers the grouping of a menu as well as its
    // texts.
    for (const auto& item : menu.Items()) texts.push_back(item.separator ? "-" : item.text);
    return texts;
}

TEST(UMLCodeModelBoxes, ContextMenus)
{
    CFakeWindowHost host;
    CCommandWindow window;
    // The host must be attached before any menu is shown. It is declared ahead of the window and
    // so outlives it.
    window.AttachHost(&host);

    const std::vector<std::string> entityItems = {"Cut",  "Copy",    "Duplicate", "-",  "Up", "Down",
                                                  "To front", "To back", "-",         "Properties"};
    // The class, template and package menus put one item and a separator in front of the entries
    // common to all four.
    auto expected = [&](const char* first) {
        std::vector<std::string> texts = {first, "-"};
        texts.insert(texts.end(), entityItems.begin(), entityItems.end());
        return texts;
    };

    CUMLEntityClass box;
    CUMLEntityClassTemplate tmpl;
    CUMLEntityPackage package;
    CUMLEntityInterface iface;
    // Each answer is queued just before the menu that uses it up.
    host.QueueMenuAnswer(ID_ENTITY_IMPORT);
    box.ShowContextMenu(CPoint(10, 20), &window);
    host.QueueMenuAnswer(ID_ENTITY_COPY);
    tmpl.ShowContextMenu(CPoint(10, 20), &window);
    host.QueueMenuAnswer(ID_PACKAGE_OPEN);
    package.ShowContextMenu(CPoint(30, 40), &window);
    // No answer is queued for this menu, so it is shown but sends nothing: four menus, three
    // commands.
    iface.ShowContextMenu(CPoint(30, 40), &window);

    ASSERT_EQ(host.ShownMenus().size(), 4u);
    EXPECT_EQ(MenuTexts(host.ShownMenus()[0]), expected("Import..."));
    EXPECT_EQ(MenuTexts(host.ShownMenus()[1]), expected("Import..."));
    EXPECT_EQ(MenuTexts(host.ShownMenus()[2]), expected("Open"));
    EXPECT_EQ(MenuTexts(host.ShownMenus()[3]), entityItems);
    // The texts do not reveal which command an item sends, so the id is checked separately.
    EXPECT_EQ(host.ShownMenus()[2].Items()[0].id, ID_PACKAGE_OPEN);
    EXPECT_EQ(host.MenuPoints()[2], CPoint(30, 40));
    EXPECT_EQ(window.m_commands, (std::vector<unsigned>{ID_ENTITY_IMPORT, ID_ENTITY_COPY, ID_PACKAGE_OPEN}));

    // "Import..." is taken and changes nothing.
    ASSERT_TRUE(box.FromString(kRichClassLine));
    // The box was filled with rows, properties and escaped texts first, so a loss of any of them
    // would show in the line it writes.
    EXPECT_TRUE(box.HandleCommand(ID_ENTITY_IMPORT, nullptr, &window));
    EXPECT_EQ(box.GetString(), kRichClassLine);
}

} // namespace
} // namespace potflow
