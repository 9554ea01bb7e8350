// Reading a C++ class declaration into box rows ("Import...").

#include "poker/ClassHeaderReader.h"
#include "poker/RowAccess.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

// Gives C++ header text to a reader and compares the class name, base list, attributes and
// operations it collected. The sample mixes members with things that must yield no rows: macros,
// comments, a forward declaration, nested types and a friend. Describe flattens a row to one line,
// so a whole list is compared at once, order included. A new Read drops what the previous one
// collected, so results have to be taken before the next call.
const char* const kHeader = R"(#pragma once
#include <string>
#define HAND_API \
    extern
// class Fake : public Nothing { };
class CStreetModel;
/* class Hidden { int x; }; */
class AFX_EXT_CLASS CHand : public CBase, protected IOther
{
    DECLARE_DYNAMIC(CHand)
    int m_secret;
public:
    CHand();
    virtual ~CHand();
    static int Count(const std::string& name, int limit = 3);
    virtual void Deal() = 0;
    bool IsDone() const { return m_done; }
    bool operator==(const CHand& other) const;
protected:
    int m_cards[52];
    static double s_rake;
    std::string m_a = "x;y{", m_b;
    int *m_p, *m_q;
private:
    bool m_done{false};
    enum Kind { A, B };
    typedef int Chips;
    friend class CDealer;
    struct Seat { int n; };
};
)";

std::string Describe(const CAttribute& row)
{
    // Brackets keep an empty type, multiplicity or initial value visible in the comparison.
    return std::to_string(row.m_access) + " " + std::to_string(row.m_flags) + " [" + row.m_type + "] " + row.m_name +
           " [" + row.m_multiplicity + "] [" + row.m_initialValue + "]";
}

std::string Describe(const COperation& row)
{
    std::string text = std::to_string(row.m_access) + " " + std::to_string(row.m_flags) + " [" + row.m_returnType +
                       "] " + row.m_name + "(";
    for (int i = 0; i < row.m_parameters.GetSize(); ++i) {
        const CParameter& p = *row.m_parameters.GetAt(i);
        // The inner parentheses make a std::string first; without them two plain character
        // pointers would be added, which does not compile.
        text += (i ? ", " : "") + ("[" + p.m_type + "] " + p.m_name) + (p.m_initialValue.empty() ? "" : " = " + p.m_initialValue) +
                (p.m_reference ? " ref" : "");
    }
    return text + ")";
}

TEST(ClassHeaderReaderTest, ReadsMembersWithTheirSections)
{
    CClassHeaderReader reader;
    ASSERT_TRUE(reader.Read(kHeader));
    EXPECT_EQ(reader.GetClassName(), "CHand");
    EXPECT_EQ(reader.GetProperties().GetSize(), 1);
    // The base list is kept as one text with its access words, not as one property for each base.
    EXPECT_EQ(reader.GetProperties().GetPropertyValue("baseClass"), "public CBase, protected IOther");

    std::vector<std::string> attributes;
    for (int i = 0; i < reader.GetAttributes().GetSize(); ++i) attributes.push_back(Describe(*reader.GetAttributes().GetAt(i)));
    // The leading numbers are access (0 private, 1 protected, 2 public) and flags (1 static).
    // m_secret stands before any section and so gets the private default of a class. An array size
    // becomes the multiplicity, and the semicolon and brace inside the quoted value must not end
    // the member. Declarators sharing a statement become separate rows, each pointer with its own
    // star.
    EXPECT_EQ(attributes, (std::vector<std::string>{
                              "0 0 [int] m_secret [] []",
                              "1 0 [int] m_cards [52] []",
                              "1 1 [double] s_rake [] []",
                              "1 0 [std::string] m_a [] [\"x;y{\"]",
                              "1 0 [std::string] m_b [] []",
                              "1 0 [int *] m_p [] []",
                              "1 0 [int*] m_q [] []",
                              "0 0 [bool] m_done [] [false]",
                          }));

    std::vector<std::string> operations;
    for (int i = 0; i < reader.GetOperations().GetSize(); ++i) operations.push_back(Describe(*reader.GetOperations().GetAt(i)));
    // Constructor and destructor have an empty return type. Flag 2 marks the pure virtual
    // function; being merely virtual, as the destructor is, sets nothing. Inline bodies are
    // skipped.
    EXPECT_EQ(operations, (std::vector<std::string>{
                              "2 0 [] CHand()",
                              "2 0 [] ~CHand()",
                              "2 1 [int] Count([const std::string&] name ref, [int] limit = 3)",
                              "2 2 [void] Deal()",
                              "2 0 [bool] IsDone()",
                              "2 0 [bool] operator==([const CHand&] other ref)",
                          }));
}

TEST(ClassHeaderReaderTest, TextWithoutAClassReadsNothing)
{
    CClassHeaderReader reader;
    // A successful read comes first, so the failures below also show that old results are cleared.
    ASSERT_TRUE(reader.Read("class A { int x; };"));
    // Some of these texts contain the word class without defining one: a forward declaration, a
    // scoped enum and a template parameter list.
    for (const char* text : {"", "int x;", "class CForward;", "enum class Kind { A };",
                             "template <class T, class U = int> void f();"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(reader.Read(text));
        EXPECT_EQ(reader.GetAttributes().GetSize(), 0);
        EXPECT_EQ(reader.GetClassName(), "");
    }

    // An unclosed body still names a class, with what it holds up to the end.
    ASSERT_TRUE(reader.Read("template <class T> class CPot : public CBase<T> { public: T m_total;"));
    EXPECT_EQ(reader.GetClassName(), "CPot");
    EXPECT_EQ(reader.GetProperties().GetPropertyValue("baseClass"), "public CBase<T>");
    // The member is complete before the text ends, so it is kept although the closing brace never
    // comes.
    ASSERT_EQ(reader.GetAttributes().GetSize(), 1);
    EXPECT_EQ(reader.GetAttributes().GetAt(0)->m_access, ROW_ACCESS_PUBLIC);
}

} // namespace
} // namespace potflow
