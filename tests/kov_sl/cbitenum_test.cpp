// The enum type: assignment and comparison within one enum, "|" giving an int, errors
// for every other operator and the conversions to the integer kinds.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/types/cbitenum.h"
#include "kslvaluetypes.h"

#include <cmath>
#include <cstdint>

namespace {

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

class cBITEnumTest : public ksltest::cValueTypesTest {
protected:
    tHandle makeEnum(const ksl::cBITEnum& type, std::int64_t value, const char* name = nullptr) {
        return hold(type.createEnum(typeMgr, value), name);
    }

    ksl::cBITEnum colors{typeMgr, ksltest::view("Color")};
    ksl::cBITEnum shapes{typeMgr, ksltest::view("Shape")};
};

TEST_F(cBITEnumTest, ComparisonWithinOneEnumGivesAnEnum) {
    struct tCase {
        cOperators::KnownOperator op;
        std::int64_t left, right, result;
    };
    const tCase cases[] = {
        {cOperators::opComparisonEqualTo, 2, 2, 1},
        {cOperators::opComparisonEqualTo, 2, 3, 0},
        {cOperators::opComparisonNotEqualTo, 2, 3, 1},
        {cOperators::opComparisonNotEqualTo, -1, -1, 0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.left << ", " << c.right);
        const tHandle result =
            binary(c.op, makeEnum(colors, c.left, "a"), makeEnum(colors, c.right));
        EXPECT_EQ(result->typeId(), cTypeManager::Enum);
        EXPECT_EQ(result->type().name(), "Color");
        EXPECT_EQ(result->varData().miInteger, c.result);
        EXPECT_EQ(result->isTrue(), c.result == 1);
        EXPECT_TRUE(result->isIndexName());
    }
    // an enum compared with an int is compared as int
    const tHandle mixed = binary(cOperators::opComparisonEqualTo, makeEnum(colors, 3), makeInt(3));
    EXPECT_EQ(mixed->typeId(), cTypeManager::Int);
    EXPECT_EQ(mixed->varData().miInteger, 1);
}

TEST_F(cBITEnumTest, AssignmentWithinOneEnumOnly) {
    const tHandle variable = makeEnum(colors, 0, "c");
    EXPECT_EQ(binary(cOperators::opAssignment, variable, makeEnum(colors, 7)).get(),
              variable.get());
    EXPECT_EQ(variable->varData().miInteger, 7);

    const tHandle other = makeEnum(shapes, 1, "s");
    try {
        (void)binary(cOperators::opAssignment, other, makeEnum(colors, 2));
        ADD_FAILURE() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1205);
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%e1%|%e2%"), "Color|Shape");
    }
    EXPECT_EQ(other->varData().miInteger, 1);
    EXPECT_EQ(ksltest::errorCodeOf([&] {
                  (void)binary(cOperators::opComparisonEqualTo, other, makeEnum(colors, 1));
              }),
              1400);
    // the right operand of "=" is not converted
    try {
        (void)binary(cOperators::opAssignment, variable, makeInt(1));
        ADD_FAILURE() << "no error";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(ksltest::keyOf(e), "KSL: Internal Error while operating on enums!");
    }
    EXPECT_EQ(variable->varData().miInteger, 7);
}

TEST_F(cBITEnumTest, BitwiseOrGivesAnIntOfTheLow32Bits) {
    struct tCase {
        std::int64_t left;
        tHandle right;
        std::int64_t result;
    };
    const tCase cases[] = {
        {1, makeEnum(colors, 4), 5},
        {std::int64_t(1) << 32, makeEnum(colors, 0), 0},
        {0x80000000, makeEnum(shapes, 0), -2147483648}, // sign-extended from bit 31
        {2, makeInt(1), 3},                             // any right operand, unconverted
        {2, makeDouble(1.0), 2},                        // its integer member is 0
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.left);
        const tHandle left = makeEnum(colors, c.left, "a");
        const tHandle result = binary(cOperators::opBitwiseInclusiveOR, left, c.right);
        EXPECT_EQ(result->typeId(), cTypeManager::Int);
        EXPECT_EQ(result->type().name(), "int");
        EXPECT_EQ(result->type().width(), 64u);
        EXPECT_EQ(result->varData().miInteger, c.result);
        EXPECT_EQ(left->varData().miInteger, c.left);
    }
}

TEST_F(cBITEnumTest, OtherOperatorsAreError1200) {
    const tHandle value = makeEnum(colors, 1, "c");
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)prefix(cOperators::opPreIncrement, value); }), 1200);
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)postfix(cOperators::opPostIncrement, value); }),
              1200);
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)prefix(cOperators::opUnaryMinus, value); }), 1200);
    for (const auto op : {cOperators::opAddition, cOperators::opBitwiseAND,
                          cOperators::opComparisonLessThan, cOperators::opIncrementAndAssign}) {
        SCOPED_TRACE(op);
        try {
            (void)binary(op, value, makeEnum(colors, 2));
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1200);
            EXPECT_EQ(ksltest::bound(*e.liMessage(), "%var%|%varType%"), "c|Color");
        }
    }
    EXPECT_EQ(value->varData().miInteger, 1);
}

TEST_F(cBITEnumTest, ConvertsToTheIntegerKindsOnly) {
    const tHandle three = makeEnum(colors, 3);
    EXPECT_EQ(colors.convertToOther(typeMgr, *three, intType)->varData().miInteger, 3);
    const auto asUInt = colors.convertToOther(typeMgr, *makeEnum(colors, -1), uintType);
    EXPECT_EQ(asUInt->typeId(), cTypeManager::UInt);
    EXPECT_EQ(asUInt->varData().uinteger(), ~std::uint64_t(0));
    tHandle handle = three;
    EXPECT_TRUE(typeMgr.convertObject(handle, doubleType));
    EXPECT_EQ(handle->varData().mdReal, 3.0);
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)colors.convertToOther(typeMgr, *three, boolType); }),
              1401);
    EXPECT_EQ(ksltest::errorCodeOf(
                  [&] { (void)binary(cOperators::opAssignment, makeBool(false, "b"), three); }),
              1401);
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)colors.createFromOther(typeMgr, *makeInt(1)); }),
              1403);
}

TEST_F(cBITEnumTest, TypesNamesWidthsAndFlatForm) {
    ksl::cBITEnum defaultType(typeMgr);
    EXPECT_EQ(defaultType.name(), "enum");
    EXPECT_EQ(defaultType.nameText(), "int");
    EXPECT_EQ(colors.nameText(), "Color");
    EXPECT_FALSE(colors.isComplexType());
    colors.setWidth(8);
    EXPECT_EQ(colors.width(), 0u);
    EXPECT_EQ(colors.storedWidth(), 8u);
    EXPECT_EQ(colors.name(), "Color");
    EXPECT_TRUE(colors.operationFlags(ksltest::opRow(cOperators::opBitwiseInclusiveOR)) &
                cOperators::NoCommonType);
    EXPECT_FALSE(colors.operationFlags(ksltest::opRow(cOperators::opComparisonEqualTo)) &
                 cOperators::NoCommonType);

    std::unique_ptr<ksl::cAbstractObject> created(
        colors.createObject(typeMgr, env.global, ksltest::view("c")));
    EXPECT_EQ(std::string(created->nameView()), "c");
    EXPECT_EQ(created->type().name(), "Color");
    EXPECT_EQ(static_cast<const ksl::cBITEnum&>(created->type()).storedWidth(), 8u);
    EXPECT_FALSE(created->isTrue());

    ksa::cSerializeBinary out;
    colors.flatSerialize(*makeEnum(colors, -5), out, 0);
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    colors.flatDeserialize(*created, in, 0);
    EXPECT_EQ(created->varData().miInteger, -5);
}

} // namespace
