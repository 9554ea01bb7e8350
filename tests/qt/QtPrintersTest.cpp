// A failing comparison of strings from the Qt side prints their text.

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(QtPrintersTest, AQStringPrintsItsTextQuoted)
{
    EXPECT_EQ(testing::PrintToString(QString::fromUtf8("Flop \xE2\x99\xA0")), "\"Flop \xE2\x99\xA0\"");
}

} // namespace
