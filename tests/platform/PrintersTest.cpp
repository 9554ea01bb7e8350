// A failing comparison of points and rectangles prints their values.

#include "platform/Geometry.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

TEST(PrintersTest, PointsSizesAndRectanglesPrintTheirValues)
{
    EXPECT_EQ(testing::PrintToString(CPoint(3, -4)), "(3, -4)");
    EXPECT_EQ(testing::PrintToString(CSize(10, 20)), "(10 x 20)");
    EXPECT_EQ(testing::PrintToString(CRect(1, 2, 30, 40)), "(1, 2, 30, 40)");
}

} // namespace
} // namespace potflow
