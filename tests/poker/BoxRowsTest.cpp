// Rows of the street, action and player boxes: their storage texts inside a box line, their display
// texts and the owning lists.

#include "poker/AttributeContainer.h"
#include "poker/OperationContainer.h"
#include "poker/ParameterContainer.h"
#include "poker/PropertyContainer.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

// Spelled as UTF-8 bytes, so that the expected texts do not depend on the encoding of the source.
const std::string kOpen = "\xC2\xAB";  // «
const std::string kClose = "\xC2\xBB"; // »

TEST(BoxRowsTest, NewRowsWriteEmptyFields)
{
    // Eight parts make an upper row and ten a lower one. Empty texts still keep their bars,
    // because a field is known only by its position; numbers are written as 0.
    EXPECT_EQ(CAttribute("Cards").GetStorageText(), "0|0|Cards|||||");
    EXPECT_EQ(COperation("Pot").GetStorageText(), "0|0|Pot||||0|0||");
}

TEST(BoxRowsTest, UpperRowKeepsSeparatorsAndLineBreaksInItsValues)
{
    CAttribute range("Range");
    // The value holds both a comma, which parts the rows of a box line, and a bar, which parts the
    // fields of a row. Left as they are, "AQs|AJs" would push "AJs" into the next field.
    range.m_type = "AA,KK,AQs|AJs";
    EXPECT_EQ(range.GetStorageText(), "0|0|Range|AA\\commaKK\\commaAQs\\barAJs||||");

    CAttribute note("Name");
    // A carriage return and line feed together become one \newline. The blank after "seat 3:"
    // stays, so an escape ends with its word and takes no following character.
    note.m_type = "Tom\r\nseat 3: #1; ok";
    EXPECT_EQ(note.GetStorageText(), "0|0|Name|Tom\\newlineseat 3\\colon \\hash1\\semicolon ok||||");

    for (const CAttribute* row : {&range, &note}) {
        auto read = CAttribute::FromStorageText(row->GetStorageText());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->m_name, row->m_name);
        EXPECT_EQ(read->m_type, row->m_type);
    }
}

TEST(BoxRowsTest, UpperRowRoundTripsEveryField)
{
    CAttribute row("count");
    // Flags and access get different numbers, so that swapping the two fields would show.
    row.m_flags = 1;
    row.m_access = 2;
    row.m_type = "int";
    row.m_multiplicity = "0..*";
    row.m_initialValue = "a,b";
    row.m_stereotype = "key|x";
    row.m_properties.Add("readonly", "");
    row.m_properties.Add("order", "2");
    const std::string text = row.GetStorageText();
    // The order is flags, access, name, type, multiplicity, initial value, properties, stereotype.
    // The property list is first joined to "readonly=#order=2" and then escaped as one field,
    // which turns its hash into \hash but leaves the equals signs.
    EXPECT_EQ(text, "1|2|count|int|0..*|a\\commab|readonly=\\hashorder=2|key\\barx");

    auto read = CAttribute::FromStorageText(text);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_flags, 1);
    EXPECT_EQ(read->m_access, 2);
    EXPECT_EQ(read->m_multiplicity, "0..*");
    EXPECT_EQ(read->m_initialValue, "a,b");
    EXPECT_EQ(read->m_stereotype, "key|x");
    ASSERT_EQ(read->m_properties.GetSize(), 2);
    EXPECT_EQ(read->m_properties.GetPropertyValue("order"), "2");
    EXPECT_EQ(read->GetStorageText(), text);
}

TEST(BoxRowsTest, LowerRowRoundTripsEveryField)
{
    COperation row("Raise");
    row.m_flags = 3;
    row.m_access = 1;
    row.m_returnType = "12|5";
    row.m_stereotype = "s";
    row.m_getter = 1;
    row.m_setter = 0;
    row.m_accessedAttribute = "size";
    row.m_properties.Add("k", "v");
    // The two parameters differ in their marks: the first sets in and out, the second only the
    // reference. That ties each number to its place in the text.
    auto first = std::make_unique<CParameter>();
    first->m_name = "to";
    first->m_type = "double";
    first->m_initialValue = "2.5";
    first->m_in = 1;
    first->m_out = 1;
    row.m_parameters.Add(std::move(first));
    auto second = std::make_unique<CParameter>();
    second->m_name = "all";
    second->m_type = "bool";
    second->m_reference = 1;
    row.m_parameters.Add(std::move(second));

    const std::string text = row.GetStorageText();
    // After the name come the return type, properties, stereotype, getter, setter, accessed
    // attribute and parameters. A parameter is name, type, initial value, reference, in and out,
    // parted by hashes. The row then escapes those hashes, while the "@" between parameters stays,
    // so the first one reads \hash0\hash1\hash1 at its end.
    EXPECT_EQ(text, "3|1|Raise|12\\bar5|k=v|s|1|0|size|to\\hashdouble\\hash2.5\\hash0\\hash1\\hash1@all\\hashbool\\hash\\hash1\\hash0\\hash0");

    auto read = COperation::FromStorageText(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_flags, 3);
    EXPECT_EQ(read->m_access, 1);
    EXPECT_EQ(read->m_returnType, "12|5");
    EXPECT_EQ(read->m_getter, 1);
    EXPECT_EQ(read->m_setter, 0);
    EXPECT_EQ(read->m_accessedAttribute, "size");
    ASSERT_EQ(read->m_parameters.GetSize(), 2);
    EXPECT_EQ(read->m_parameters.GetAt(0)->m_initialValue, "2.5");
    EXPECT_EQ(read->m_parameters.GetAt(1)->m_reference, 1);
    EXPECT_EQ(read->m_properties.GetPropertyValue("k"), "v");
    EXPECT_EQ(read->GetStorageText(), text);
}

TEST(BoxRowsTest, StorageTextsWithWrongFieldCountsReadNoRecord)
{
    struct Case {
        const char* text;
        bool upperReads;
        bool lowerReads;
    };
    // An upper row needs at least eight parts and ignores more, while a lower row needs exactly
    // ten. A lower text therefore also reads as an upper row, so the caller has to know which
    // section a text belongs to.
    const Case cases[] = {
        {"0|0|Cards||||", false, false},          // 7 parts
        {"0|0|Cards|||||", true, false},          // 8 parts
        {"0|0|Cards||||||", true, false},         // 9 parts
        {"0|0|Pot||||0|0|", true, false},         // 9 parts
        {"0|0|Pot||||0|0||", true, true},         // 10 parts
        {"0|0|Pot||||0|0|||", true, false},       // 11 parts
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CAttribute::FromStorageText(c.text) != nullptr, c.upperReads);
        EXPECT_EQ(COperation::FromStorageText(c.text) != nullptr, c.lowerReads);
    }

    // A parameter takes exactly six parts: five and seven are both refused, even when the seventh
    // is empty.
    EXPECT_FALSE(CParameter::FromStorageText("a#int#0#0#0"));
    EXPECT_TRUE(CParameter::FromStorageText("a#int##0#0#0"));
    EXPECT_FALSE(CParameter::FromStorageText("a#int##0#0#0#"));
}

TEST(BoxRowsTest, UpperRowIgnoresPartsAfterTheEighthAndReadsBadNumbersAsZero)
{
    // Numbers are read from their leading digits, so "x" gives 0 and "2y" gives 2. Neither makes
    // the row fail.
    auto row = CAttribute::FromStorageText("x|2y|Size|3bb|||k=v|st|extra");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_flags, 0);
    EXPECT_EQ(row->m_access, 2);
    EXPECT_EQ(row->m_type, "3bb");
    EXPECT_EQ(row->m_stereotype, "st");
    // Writing the row again yields the cleaned form: the odd numbers and the ninth part are gone.
    EXPECT_EQ(row->GetStorageText(), "0|2|Size|3bb|||k=v|st");
}

TEST(BoxRowsTest, LowerRowDropsParametersThatDoNotRead)
{
    // "broken" has one part instead of six. It is left out without failing the row, and the next
    // parameter moves up, so "b" is found at index 1.
    auto row = COperation::FromStorageText("0|0|Bet||||0|0||a\\hashint\\hash\\hash0\\hash0\\hash0@broken@b\\hashx\\hash\\hash0\\hash0\\hash0");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->m_parameters.GetSize(), 2);
    EXPECT_EQ(row->m_parameters.GetAt(0)->m_name, "a");
    EXPECT_EQ(row->m_parameters.GetAt(1)->m_name, "b");
}

// A property or parameter text may hold the separators of its own list ("#", "=", "@") and
// backslashes: each comes back as it was, through the row and the drawing's escaping; texts
// without them are written as before, and the lists of older files read the same.
TEST(BoxRowsTest, PropertyAndParameterTextsHoldingSeparatorsComeBack)
{
    // Besides the separators themselves, the list has texts that already look like escapes, such
    // as "\hash", and one that ends in a backslash, which could run together with the separator
    // written after it.
    const std::vector<std::string> texts = {"a#b", "x=y", "me@home", "#=@", "C:\\hands\\", "\\hash", "\\equals=", "=", "@"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        CAttribute upper("row");
        // The added "!" makes the value differ from the tag, so that a split at the wrong equals
        // sign or a mix-up of the two would show.
        upper.m_properties.Add(text, text + "!");
        upper.m_properties.Add("second", text);
        auto readUpper = CAttribute::FromStorageText(upper.GetStorageText());
        ASSERT_TRUE(readUpper);
        ASSERT_EQ(readUpper->m_properties.GetSize(), 2);
        EXPECT_EQ(readUpper->m_properties.GetAt(0)->m_tag, text);
        EXPECT_EQ(readUpper->m_properties.GetAt(0)->m_value, text + "!");
        EXPECT_EQ(readUpper->m_properties.GetPropertyValue("second"), text);

        COperation lower("Bet");
        for (int i = 0; i < 2; ++i) {
            auto parameter = std::make_unique<CParameter>();
            // The index keeps the two parameters apart; with equal names, a swapped or doubled one
            // would go unnoticed.
            parameter->m_name = text + std::to_string(i);
            parameter->m_type = text;
            parameter->m_initialValue = "v" + text;
            lower.m_parameters.Add(std::move(parameter));
        }
        lower.m_properties.Add("k", text);
        auto readLower = COperation::FromStorageText(lower.GetStorageText());
        ASSERT_TRUE(readLower);
        ASSERT_EQ(readLower->m_parameters.GetSize(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(readLower->m_parameters.GetAt(i)->m_name, text + std::to_string(i));
            EXPECT_EQ(readLower->m_parameters.GetAt(i)->m_type, text);
            EXPECT_EQ(readLower->m_parameters.GetAt(i)->m_initialValue, "v" + text);
        }
        EXPECT_EQ(readLower->m_properties.GetPropertyValue("k"), text);
        // Writing what was read gives the same text, so repeated saving does not pile up
        // backslashes.
        EXPECT_EQ(readLower->GetStorageText(), lower.GetStorageText());
    }
    // Older lists read the same (a backslash that starts no escape is itself); lists whose texts
    // hold no separator and no backslash are written as before.
    CPropertyContainer old;
    // "\hands" begins like "\hash" but is no escape, so its backslash is kept.
    old.FromStorageText("path=C:\\hands#size=3bb");
    EXPECT_EQ(old.GetPropertyValue("path"), "C:\\hands");
    EXPECT_EQ(old.GetPropertyValue("size"), "3bb");
    CPropertyContainer plain;
    plain.FromStorageText("order=2#size=3bb");
    EXPECT_EQ(plain.GetStorageText(), "order=2#size=3bb");
    auto parameter = CParameter::FromStorageText("stack#int#100#0#1#0");
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->GetStorageText(), "stack#int#100#0#1#0");
}

TEST(BoxRowsTest, PropertyListReadsPairsAndReplacesEqualTags)
{
    CPropertyContainer list;
    // An entry counts only if it splits into exactly two parts at "=". "b=" is a tag with an empty
    // value and stays; "c" has one part and "d=1=2" three, so both are dropped.
    list.FromStorageText("a=1#b=#c#d=1=2");
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->m_tag, "a");
    EXPECT_EQ(list.GetAt(0)->m_value, "1");
    EXPECT_EQ(list.GetAt(1)->m_tag, "b");
    EXPECT_EQ(list.GetAt(1)->m_value, "");
    // The display leaves out the equals sign of an empty value, but the stored text keeps it,
    // since a bare "b" would be dropped on the next reading.
    EXPECT_EQ(list.GetDisplayText(), "{ a = 1, b }");
    EXPECT_EQ(list.GetStorageText(), "a=1#b=");

    CPropertyContainer twice;
    // A repeated tag overwrites the value of the entry already there, so the later one wins and
    // the list does not grow.
    twice.FromStorageText("a=1#a=2");
    ASSERT_EQ(twice.GetSize(), 1);
    EXPECT_EQ(twice.GetAt(0)->m_value, "2");

    twice.Add("A", "3"); // tags compare case-sensitively
    EXPECT_EQ(twice.GetSize(), 2);

    CPropertyContainer empty;
    empty.FromStorageText("");
    EXPECT_EQ(empty.GetSize(), 0);
    // An empty list shows nothing at all, not a pair of empty braces.
    EXPECT_EQ(empty.GetDisplayText(), "");
    EXPECT_EQ(empty.GetStorageText(), "");
}

TEST(BoxRowsTest, UpperRowDisplayTexts)
{
    CAttribute cards("Cards");
    // The colon and the blank after it stay even when an upper row has no value. A lower row
    // without a value ends at the colon, as the next test shows.
    EXPECT_EQ(cards.GetDisplayText(true), "Cards: ");
    cards.m_type = "As9d4c";
    EXPECT_EQ(cards.GetDisplayText(true), "Cards: As9d4c");
    EXPECT_EQ(cards.GetDisplayText(false), "Cards: As9d4c"); // private shows no marker

    CAttribute name("Name");
    name.m_type = "Tom";
    name.m_access = 2;
    name.m_stereotype = "key";
    // The argument chooses between two forms: true shows the stereotype and no access marker,
    // false shows the marker and no stereotype. Access 2 gives "+" and 1 gives "#".
    EXPECT_EQ(name.GetDisplayText(true), kOpen + " key " + kClose + " Name: Tom");
    EXPECT_EQ(name.GetDisplayText(false), "+Name: Tom");
    name.m_access = 1;
    EXPECT_EQ(name.GetDisplayText(false), "#Name: Tom");

    CAttribute full("seats");
    full.m_type = "int";
    full.m_multiplicity = "9";
    full.m_initialValue = "6";
    full.m_properties.Add("max", "10");
    full.m_properties.Add("fixed", "");
    // Multiplicity, initial value and properties follow the type in this order, and each brings
    // its own brackets, equals sign or braces only when it is set, as the shorter texts above
    // show.
    EXPECT_EQ(full.GetDisplayText(true), "seats: int[ 9 ] = 6{ max = 10, fixed }");
}

TEST(BoxRowsTest, LowerRowDisplayTexts)
{
    COperation pot("Pot");
    EXPECT_EQ(pot.GetDisplayText(true, false), "Pot:");
    pot.m_returnType = "12.5";
    EXPECT_EQ(pot.GetDisplayText(true, false), "Pot: 12.5");

    COperation call("call");
    call.m_access = 2;
    call.m_returnType = "void";
    call.m_stereotype = "event";
    // The three parameters cover the direction words: neither mark gives no word, out alone gives
    // "out" and both together give "inout".
    auto amount = std::make_unique<CParameter>();
    amount->m_name = "amount";
    amount->m_type = "double";
    amount->m_initialValue = "0";
    call.m_parameters.Add(std::move(amount));
    auto result = std::make_unique<CParameter>();
    result->m_name = "result";
    result->m_type = "int";
    result->m_out = 1;
    call.m_parameters.Add(std::move(result));
    auto both = std::make_unique<CParameter>();
    both->m_name = "state";
    both->m_type = "State";
    both->m_in = 1;
    both->m_out = 1;
    call.m_parameters.Add(std::move(both));
    call.m_properties.Add("query", "");

    EXPECT_EQ(call.GetDisplayText(false, false),
              "+callamount:double = 0, out result:int, inout state:State: void{ query }");
    // The second argument drops the parameter names with their colons but keeps directions, types
    // and initial values: "amount:double = 0" becomes "double = 0". The list follows the row's
    // name directly.
    EXPECT_EQ(call.GetDisplayText(true, true),
              kOpen + " event " + kClose + " calldouble = 0, out int, inout State: void{ query }");
}

TEST(BoxRowsTest, CopiedListsHoldCopiesOfEveryRecord)
{
    CAttributeContainer upper;
    auto row = std::make_unique<CAttribute>("Cards");
    row->m_type = "Ah";
    row->m_properties.Add("t", "1");
    upper.Add(std::move(row));
    // A null record is ignored, so the size stays 1 and code walking the list meets no empty
    // place.
    upper.Add(nullptr);
    ASSERT_EQ(upper.GetSize(), 1);

    CAttributeContainer copy;
    // This row must be gone after CopyFrom, which replaces the contents instead of adding to them.
    copy.Add(std::make_unique<CAttribute>("old"));
    copy.CopyFrom(upper);
    // The source is changed after copying, both in the row and one level deeper in its properties.
    // Shared records would carry "Kd" and "2" into the copy.
    upper.GetAt(0)->m_type = "Kd";
    upper.GetAt(0)->m_properties.GetAt(0)->m_value = "2";
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.GetAt(0)->m_type, "Ah");
    EXPECT_EQ(copy.GetAt(0)->m_properties.GetPropertyValue("t"), "1");
    // An index past the end or below zero gives null.
    EXPECT_EQ(copy.GetAt(1), nullptr);
    EXPECT_EQ(copy.GetAt(-1), nullptr);

    COperationContainer lower;
    auto pot = std::make_unique<COperation>("Pot");
    auto parameter = std::make_unique<CParameter>();
    parameter->m_name = "p";
    pot->m_parameters.Add(std::move(parameter));
    lower.Add(std::move(pot));
    // The copy constructor must go just as deep, down to the parameters inside a row.
    COperationContainer lowerCopy(lower);
    lower.GetAt(0)->m_parameters.GetAt(0)->m_name = "q";
    EXPECT_EQ(lowerCopy.GetAt(0)->m_parameters.GetAt(0)->m_name, "p");
    // Emptying the source must leave the copy its own record.
    lower.RemoveAll();
    EXPECT_EQ(lower.GetSize(), 0);
    EXPECT_EQ(lowerCopy.GetSize(), 1);
}

} // namespace
} // namespace potflow
