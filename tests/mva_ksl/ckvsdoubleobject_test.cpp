// Tests of DoubleModel: new nodes with and without range, refused writes, the path form and
// the truncating conversions.
#include "kvsmodeltest.h"
#include "mva2/mva_ksl/types/mva/ckvsdoubleobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class cKVSDoubleModelTest : public kvstest::cKVSModelTest {};

TEST_F(cKVSDoubleModelTest, RangeAppliesOnlyWithDifferentBounds) {
    run("DoubleModel d(2.5); d = 1000.25; d += 1;");
    ASSERT_NE(findNode<tKVSDoubleNode>("d"), nullptr);
    EXPECT_EQ(findNode<tKVSDoubleNode>("d")->value(), 1001.25);
    interpreter.clear();

    const std::string error = errorChain("DoubleModel d(2.5, 0, 10); d = 11;");
    EXPECT_THAT(error, HasSubstr("Unable to change model \"d\"!"));
    EXPECT_THAT(error, HasSubstr("Value violates maximum value of"));
    EXPECT_EQ(findNode<tKVSDoubleNode>("d")->value(), 2.5);
    EXPECT_EQ(findNode<tKVSDoubleNode>("d")->properties().maxValue(), 10.0);
    EXPECT_EQ(kvsVariable("d").varData().mdReal, 2.5);
    interpreter.clear();

    // Minimum 1, maximum 0.0: 5 lies above the maximum.
    EXPECT_THAT(errorChain("DoubleModel d(5, 1);"), HasSubstr("Unable to change model \"d\"!"));
    EXPECT_EQ(findNode<tKVSDoubleNode>("d"), nullptr);
}

TEST_F(cKVSDoubleModelTest, PathFormOnlyForASingleString) {
    tKVSDoubleNode x(kstd::cAsciiString("x"), 0.5);
    form.addNode(x);
    run("DoubleModel d(\"form.x\"); d = 4.5;");
    EXPECT_EQ(x.value(), 4.5);
    EXPECT_NE(errorChain("DoubleModel e(\"form.x\", 1);"), "");
    EXPECT_EQ(findNode<tKVSDoubleNode>("e"), nullptr);
}

TEST_F(cKVSDoubleModelTest, ConversionsTruncateTowardZero) {
    run("DoubleModel d(-2.7); int i = d; uint u = d; bool b = d; DoubleModel z(0.0); bool f = z;");
    EXPECT_EQ(global("i"), "-2");
    EXPECT_EQ(global("u"), "-2"); // the 64-bit two's complement of -2, printed signed
    EXPECT_EQ(global("b"), "true");
    EXPECT_EQ(global("f"), "false");
    EXPECT_NE(errorOf("DoubleModel d(1.0); string s = d;"), 0);
    EXPECT_EQ(createObjectError("DoubleModel"),
              "Unable to create an object of cDoubleModel without constructor!");
}

} // namespace
