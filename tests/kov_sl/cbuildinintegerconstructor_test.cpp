// The constructor functions of the integer types, called at function level with a call
// frame and arguments on a calculation stack.
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kslconstructortest.h"

#include <cstdint>

namespace {

using ksl::cTypeManager;
using ksltest::tHandle;

using cBuildInIntegerConstructorTest = ksltest::cConstructorTest;

TEST_F(cBuildInIntegerConstructorTest, NewValuesAreConvertedAndFitted) {
    struct tCase {
        ksl::cAbstractType* type;
        tHandle argument; // null: no argument
        std::int64_t result;
        const char* name;
    };
    const tCase cases[] = {
        {&uintType, makeInt(300), 300, "uint"},
        {&uintWidths[0], makeInt(300), 44, "piUInt8"},
        {&intWidths[0], makeInt(200), -56, "piInt8"},
        {&intWidths[1], makeUInt(65535), -1, "piInt16"},
        {&uintType, tHandle(), 0, "uint"},
        {&intType, makeDouble(-2.5), -3, "int"},
        {&uintWidths[2], makeBool(true), 1, "piUInt32"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto function = constructorOf(*c.type);
        ASSERT_TRUE(function);
        EXPECT_EQ(function->name(), c.name);
        EXPECT_EQ(function->paramDesc(), c.name);
        EXPECT_TRUE(function->isConstructor());
        const tHandle result = c.argument ? call(*function, {c.argument}) : call(*function, {});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->varData().miInteger, c.result);
        EXPECT_EQ(result->type().name(), c.name);
        EXPECT_EQ(result->typeId(), c.type->typeId());
        EXPECT_EQ(result->type().width(), c.type->width());
    }
}

TEST_F(cBuildInIntegerConstructorTest, ConstructsTheDeclaredVariable) {
    auto narrow = constructorOf(uintWidths[0]);
    // a variable that held a value of another integer type takes the constructor's type
    const tHandle variable = makeInt(7, "x");
    EXPECT_FALSE(call(*narrow, {makeInt(300)}, variable));
    EXPECT_EQ(variable->varData().uinteger(), 44u);
    EXPECT_EQ(variable->type().name(), "piUInt8");
    EXPECT_EQ(variable->typeId(), cTypeManager::UInt);
    EXPECT_EQ(variable->type().width(), 8u);
    // without argument the value becomes 0 and the type stays
    const tHandle plain = makeInt(7, "y", 16);
    EXPECT_FALSE(call(*narrow, {}, plain));
    EXPECT_EQ(plain->varData().miInteger, 0);
    EXPECT_EQ(plain->type().name(), "piInt16");
    // a static variable is left as it is
    const tHandle kept = makeUInt(9, "z");
    kept->setStatic(true);
    EXPECT_FALSE(call(*narrow, {makeInt(1)}, kept));
    EXPECT_EQ(kept->varData().uinteger(), 9u);
}

TEST_F(cBuildInIntegerConstructorTest, ArgumentLimitsAndConversionErrors) {
    auto function = constructorOf(uintType);
    EXPECT_EQ(function->minNumParameters(), 0u);
    EXPECT_EQ(function->maxNumParameters(), 1u);
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)call(*function, {makeInt(1), makeInt(2)}); }), 1003);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)call(*function, {makeDouble(1e10)}); }),
              "Invalid double value when rounding to int");
}

} // namespace
