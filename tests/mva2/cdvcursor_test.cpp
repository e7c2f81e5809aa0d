// Tests of kmva::cDVCursor: custom bytes exist only with the custom shape.
#include "kov_core/std/tarray.h"
#include "mva2/kov_mva/view/cdvcursor.h"

#include <gtest/gtest.h>

namespace {

using kmva::cDVCursor;

TEST(cDVCursorTest, CustomBytesOnlyWithTheCustomShape) {
    EXPECT_EQ(cDVCursor().shape(), cDVCursor::Normal);
    kstd::tArray<char> image;
    image.append("img", 3);
    cDVCursor cursor(image);
    EXPECT_EQ(cursor.shape(), cDVCursor::Custom);
    EXPECT_TRUE(cursor.customCursor() == image);
    const cDVCursor copy(cursor);
    EXPECT_TRUE(copy.customCursor() == image);
    cursor.setShape(cDVCursor::Busy);
    EXPECT_EQ(cursor.shape(), cDVCursor::Busy);
    EXPECT_EQ(cursor.customCursor().size(), 0u);
    cursor.setShape(image);
    EXPECT_EQ(cursor.shape(), cDVCursor::Custom);
    EXPECT_TRUE(cursor.customCursor() == image);
}

} // namespace
