// The signed integer types: masked 64-bit arithmetic, shifts by the low 8 bits of the
// count, truncating division, width fitting, conversions and flat forms.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kslvaluetypes.h"

#include <cmath>
#include <functional>
#include <cstdint>
#include <limits>

namespace {

using ksl::cAbstractObject;
using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

constexpr std::int64_t cMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t cMax = std::numeric_limits<std::int64_t>::max();

class cBITInt64Test : public ksltest::cValueTypesTest {};

TEST_F(cBITInt64Test, BinaryValueOperatorsGiveIntTemporaries) {
    struct tCase {
        cOperators::KnownOperator op;
        std::int64_t left, right, result;
    };
    const tCase cases[] = {
        {cOperators::opMultiplication, 6, -7, -42},
        {cOperators::opMultiplication, cMax, 2, -2}, // low 64 bits
        {cOperators::opDivision, -7, 2, -3},         // truncated toward zero
        {cOperators::opDivision, cMin, -1, cMin},    // no trap
        {cOperators::opModulus, -7, 2, -1},          // sign of the left value
        {cOperators::opModulus, 7, -2, 1},
        {cOperators::opModulus, cMin, -1, 0},
        {cOperators::opAddition, cMax, 1, cMin},
        {cOperators::opSubtraction, cMin, 1, cMax},
        {cOperators::opBitwiseShiftLeft, 1, 63, cMin},
        {cOperators::opBitwiseShiftLeft, 1, 64, 0},
        {cOperators::opBitwiseShiftLeft, 1, 255, 0},
        {cOperators::opBitwiseShiftLeft, 1, -1, 0},   // low byte 255
        {cOperators::opBitwiseShiftLeft, 1, 256, 1},  // low byte 0
        {cOperators::opBitwiseShiftRight, -8, 1, -4}, // arithmetic
        {cOperators::opBitwiseShiftRight, -8, 100, -1},
        {cOperators::opBitwiseShiftRight, 8, 100, 0},
        {cOperators::opComparisonLessThan, -1, 1, 1}, // signed
        {cOperators::opComparisonLessThanOrEqualTo, 2, 1, 0},
        {cOperators::opComparisonGreaterThan, 1, -1, 1},
        {cOperators::opComparisonGreaterThanOrEqualTo, -1, -1, 1},
        {cOperators::opComparisonEqualTo, 5, 5, 1},
        {cOperators::opComparisonNotEqualTo, 5, 5, 0},
        {cOperators::opBitwiseAND, 12, 10, 8},
        {cOperators::opBitwiseExclusiveOR, 12, 10, 6},
        {cOperators::opBitwiseInclusiveOR, 12, 10, 14},
        {cOperators::opLogicalAND, 3, 0, 0},
        {cOperators::opLogicalAND, 3, -4, 1},
        {cOperators::opLogicalOR, 0, 0, 0},
        {cOperators::opLogicalOR, 0, 9, 1},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.left << ", " << c.right);
        const tHandle left = makeInt(c.left, "a");
        const tHandle result = binary(c.op, left, makeInt(c.right));
        EXPECT_NE(result.get(), left.get());
        EXPECT_EQ(result->varData().miInteger, c.result);
        EXPECT_EQ(result->typeId(), cTypeManager::Int);
        EXPECT_EQ(result->type().name(), "int");
        EXPECT_EQ(left->varData().miInteger, c.left);
    }
}

TEST_F(cBITInt64Test, AssignmentFormsChangeTheLeftObjectAndFitIt) {
    struct tCase {
        cOperators::KnownOperator op;
        std::int64_t left, right, result;
        unsigned int width;
    };
    const tCase cases[] = {
        {cOperators::opAssignment, 1, 200, -56, 8},
        {cOperators::opIncrementAndAssign, 100, 100, -56, 8},
        {cOperators::opDecrementAndAssign, -32768, 1, 32767, 16},
        {cOperators::opMultiplyAndAssign, 3, -5, -15, 0},
        {cOperators::opDivideAndAssign, -9, 2, -4, 0},
        {cOperators::opModuloAndAssign, -9, 2, -1, 0},
        {cOperators::opBitwiseANDAndAssign, 12, 10, 8, 0},
        {cOperators::opBitwiseExclusiveORAndAssign, 12, 10, 6, 0},
        {cOperators::opBitwiseInclusiveORAndAssign, 12, 10, 14, 0},
        {cOperators::opBitwiseShiftLeftAndAssign, 1, 7, -128, 8},
        {cOperators::opBitwiseShiftLeftAndAssign, 1, 64, 0, 0},
        {cOperators::opBitwiseShiftRightAndAssign, -1, 200, -1, 0},
        {cOperators::opTernaryConditional, 4, 1, 4, 0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " width " << c.width);
        const tHandle left = makeInt(c.left, "a", c.width);
        const tHandle result = binary(c.op, left, makeInt(c.right));
        EXPECT_EQ(result.get(), left.get());
        EXPECT_EQ(left->varData().miInteger, c.result);
        if (c.width) {
            EXPECT_EQ(left->type().width(), c.width);
        }
    }
}

TEST_F(cBITInt64Test, AssignmentConvertsTheRightOperandToInt) {
    const tHandle a = makeInt(0, "a");
    (void)binary(cOperators::opAssignment, a, makeBoolWord(0xFFFFFFFFu));
    EXPECT_EQ(a->varData().miInteger, 4294967295); // the word, zero-extended
    (void)binary(cOperators::opIncrementAndAssign, a, makeDouble(-2.5));
    EXPECT_EQ(a->varData().miInteger, 4294967292);
    const tHandle right = makeUInt(~std::uint64_t(0));
    (void)binary(cOperators::opAssignment, a, right);
    EXPECT_EQ(a->varData().miInteger, -1);
    EXPECT_EQ(right->typeId(), cTypeManager::UInt); // the caller's operand stays
    EXPECT_EQ(a->type().name(), "int");
    EXPECT_EQ(
        ksltest::errorKeyOf([&] { (void)binary(cOperators::opAssignment, a, makeDouble(3e9)); }),
        "Invalid double value when rounding to int");
}

TEST_F(cBITInt64Test, OperandsOfOtherTypesAreBroughtToOneType) {
    // a piInt8 meets an int: computed at width 64
    const tHandle sum = binary(cOperators::opAddition, makeInt(127, "p", 8), makeInt(1));
    EXPECT_EQ(sum->varData().miInteger, 128);
    // a piInt8 plus a piInt8 gives an int
    const tHandle narrow = binary(cOperators::opAddition, makeInt(127, "p", 8), makeInt(1, "q", 8));
    EXPECT_EQ(narrow->type().name(), "int");
    EXPECT_EQ(narrow->type().width(), 64u);
    EXPECT_EQ(narrow->varData().miInteger, 128);
    // an int with a bool computes as int, with a double as double
    EXPECT_EQ(binary(cOperators::opAddition, makeInt(2), makeBool(true))->varData().miInteger, 3);
    const tHandle real = binary(cOperators::opDivision, makeInt(7), makeDouble(2.0));
    EXPECT_EQ(real->typeId(), cTypeManager::Double);
    EXPECT_EQ(real->varData().mdReal, 3.5);
}

TEST_F(cBITInt64Test, DivisionByZeroIsError1600AndChangesNothing) {
    // The message names no operand (the place follows it).
    const cOperators::KnownOperator cases[] = {cOperators::opDivision, cOperators::opModulus,
                                               cOperators::opDivideAndAssign,
                                               cOperators::opModuloAndAssign};
    for (const cOperators::KnownOperator op : cases) {
        SCOPED_TRACE(op);
        const tHandle left = makeInt(5, "a");
        try {
            (void)binary(op, left, makeInt(0));
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1600);
            EXPECT_EQ(ksltest::keyOf(e), "Runtime Error 1600: Division by zero!");
        }
        EXPECT_EQ(left->varData().miInteger, 5);
    }
}

TEST_F(cBITInt64Test, PrefixOperators) {
    struct tCase {
        cOperators::KnownOperator op;
        std::int64_t value, result;
        unsigned int width;
    };
    const tCase cases[] = {
        {cOperators::opLogicalNegation, 0, 1, 0},
        {cOperators::opLogicalNegation, -3, 0, 0},
        {cOperators::opBitwiseComplement, 0, -1, 0},
        {cOperators::opUnaryMinus, -128, 128, 8}, // the temporary is not fitted
        {cOperators::opUnaryMinus, cMin, cMin, 0},
        {cOperators::opUnaryPlus, -5, -5, 16},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.value);
        const tHandle operand = makeInt(c.value, "x", c.width);
        const tHandle result = prefix(c.op, operand);
        EXPECT_NE(result.get(), operand.get());
        EXPECT_TRUE(result->isIndexName());
        EXPECT_EQ(result->varData().miInteger, c.result);
        EXPECT_EQ(result->type().name(), "int");
        EXPECT_EQ(operand->varData().miInteger, c.value);
    }
}

TEST_F(cBITInt64Test, IncrementAndDecrementWrapAtTheWidth) {
    const tHandle pre = makeInt(127, "y", 8);
    EXPECT_EQ(prefix(cOperators::opPreIncrement, pre).get(), pre.get());
    EXPECT_EQ(pre->varData().miInteger, -128);

    const tHandle post = makeInt(127, "y", 8);
    const tHandle old = postfix(cOperators::opPostIncrement, post);
    EXPECT_EQ(old->varData().miInteger, 127);
    EXPECT_EQ(old->type().name(), "piInt8");
    EXPECT_EQ(post->varData().miInteger, -128);

    const tHandle low = makeInt(-32768, "z", 16);
    (void)prefix(cOperators::opPreDecrement, low);
    EXPECT_EQ(low->varData().miInteger, 32767);
    (void)postfix(cOperators::opPostDecrement, low);
    EXPECT_EQ(low->varData().miInteger, 32766);

    const tHandle wide = makeInt(cMax, "w");
    (void)postfix(cOperators::opPostIncrement, wide);
    EXPECT_EQ(wide->varData().miInteger, cMin);
}

TEST_F(cBITInt64Test, InvalidOperatorIds) {
    const std::string invalid = "Internal error: Invalid operator!";
    const tHandle x = makeInt(1, "x");
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)prefix(cOperators::opAddition, x); }), invalid);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)postfix(cOperators::opPreIncrement, x); }), invalid);
    EXPECT_EQ(
        ksltest::errorKeyOf([&] { (void)binary(cOperators::opPostIncrement, x, makeInt(1)); }),
        invalid);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)binary(cOperators::opSequence, x, makeInt(1)); }),
              invalid);
    EXPECT_EQ(x->varData().miInteger, 1);
}

TEST_F(cBITInt64Test, EmptyOrForeignOperandsAreAssertionFailures) {
    tHandle empty;
    tHandle result;
    tHandle real = makeDouble(1.0);
    EXPECT_THROW(
        intType.applyLDefinedOperators(ksltest::opRow(cOperators::opPostIncrement), empty, empty),
        kstd::cBugException);
    EXPECT_THROW(
        intType.applyRDefinedOperators(ksltest::opRow(cOperators::opUnaryMinus), result, real),
        kstd::cBugException);
    EXPECT_THROW(
        intType.applyRLDefinedOperators(ksltest::opRow(cOperators::opAddition), real, empty),
        kstd::cBugException);
}

TEST_F(cBITInt64Test, WidthsAndNames) {
    EXPECT_EQ(intType.name(), "int");
    EXPECT_EQ(intType.width(), 64u);
    EXPECT_EQ(intWidths[2].name(), "piInt32");
    EXPECT_EQ(typeMgr.intType().name(), "piInt64");
    ksl::cBITInt64 odd(typeMgr, 12);
    EXPECT_EQ(odd.name(), "");
    EXPECT_EQ(odd.typeId(), cTypeManager::Int);
    odd.setWidth(32);
    EXPECT_EQ(odd.name(), "piInt32");
    ksl::cBITInt64 copy(intType);
    copy.setWidth(64);
    EXPECT_EQ(copy.name(), "piInt64");
    EXPECT_FALSE(intType.isComplexType());

    // created objects are fitted and carry the type's width and name
    std::unique_ptr<ksl::cAbstractObject> object(
        intWidths[0].createObject(typeMgr, env.global, ksltest::view("v")));
    EXPECT_EQ(std::string(object->nameView()), "v");
    EXPECT_EQ(object->type().name(), "piInt8");
    EXPECT_EQ(object->varData().miInteger, 0);
    std::unique_ptr<ksl::cAbstractObject> fitted(intWidths[0].createInt(typeMgr, 200));
    EXPECT_EQ(fitted->varData().miInteger, -56);
    EXPECT_EQ(fitted->type().width(), 8u);
    // a created value's type takes the creator's width, width name and name, also after the
    // creator's width changed
    ksl::cBITInt64 creator(typeMgr, 12);
    for (const std::uint64_t width : {12u, 12u, 16u, 64u, 16u}) {
        SCOPED_TRACE(width);
        creator.setWidth(width);
        std::unique_ptr<ksl::cAbstractObject> made(creator.createInt(typeMgr, 1));
        ksl::cBITInt64 expected(typeMgr);
        expected.setWidth(width);
        const auto& madeType = static_cast<const ksl::cBITInt64&>(made->type());
        EXPECT_EQ(madeType.width(), width);
        EXPECT_EQ(madeType.widthName(), expected.widthName());
        EXPECT_EQ(madeType.name(), creator.name());
        EXPECT_EQ(madeType.typeId(), cTypeManager::Int);
    }
    // a literal's object is named "int"
    EXPECT_EQ(ksl::tIntObject(typeMgr, 5).type().name(), "int");
    EXPECT_EQ(ksl::tInt32Object(typeMgr, -1).varData().miInteger, -1);
}

TEST_F(cBITInt64Test, CreatedFromOtherTypes) {
    struct tCase {
        tHandle other;
        std::int64_t result;
    };
    const tCase cases[] = {
        {makeBoolWord(0xFFFFFFFFu), 4294967295},
        {makeBool(true), 1},
        {makeUInt(~std::uint64_t(0)), -1},
        {makeInt(200), -56}, // fitted to piInt8
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.result);
        const ksl::cBITInt64& target = c.result == -56 ? intWidths[0] : intType;
        const auto created = target.createFromOther(typeMgr, *c.other);
        EXPECT_EQ(created->varData().miInteger, c.result);
        EXPECT_EQ(created->type().name(), target.name());
    }
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)intType.createFromOther(typeMgr, *makeDouble(1.0)); }),
        1403);
}

TEST_F(cBITInt64Test, ConvertedToOtherTypes) {
    const tHandle big = makeInt((std::int64_t(1) << 53) + 1);
    const auto real = intType.convertToOther(typeMgr, *big, doubleType);
    EXPECT_EQ(real->typeId(), cTypeManager::Double);
    EXPECT_EQ(real->varData().mdReal, std::ldexp(1.0, 53));

    EXPECT_TRUE(intType.convertToOther(typeMgr, *makeInt(-1), boolType)->isTrue());
    EXPECT_FALSE(intType.convertToOther(typeMgr, *makeInt(0), boolType)->isTrue());
    const auto asUInt = intType.convertToOther(typeMgr, *makeInt(-1), uintType);
    EXPECT_EQ(asUInt->typeId(), cTypeManager::UInt);
    EXPECT_EQ(asUInt->varData().uinteger(), ~std::uint64_t(0));
    const auto asInt = intWidths[0].convertToOther(typeMgr, *makeInt(-5, "n", 8), intType);
    EXPECT_EQ(asInt->type().width(), 64u);
    EXPECT_EQ(asInt->varData().miInteger, -5);

    ksltest::cTestIntType enumType(typeMgr, cTypeManager::Enum);
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)intType.convertToOther(typeMgr, *makeInt(1), enumType); }),
        1401);
    // through the type manager: a piInt8 to the int type
    tHandle handle = makeInt(-3, "n", 8);
    EXPECT_TRUE(typeMgr.convertObject(handle, intType));
    EXPECT_EQ(handle->varData().miInteger, -3);
    EXPECT_EQ(handle->type().width(), 64u);
}

TEST_F(cBITInt64Test, FlatFormByWidth) {
    struct tCase {
        unsigned int width;
        std::int64_t value;
        unsigned int bytes;
    };
    const tCase cases[] = {{8, -2, 1}, {16, -1, 2}, {32, -70000, 4}, {64, cMin, 8}};
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.width);
        ksl::cBITInt64& type = intWidths[widthIndex(c.width)];
        ksa::cSerializeBinary out;
        type.flatSerialize(*makeInt(c.value, "v", c.width), out, 0);
        kstd::tArray<char> bytes;
        out.swapData(bytes);
        ksa::cSerializeBinary probe;
        probe.store(std::int64_t(0));
        kstd::tArray<char> wide;
        probe.swapData(wide);
        // the width decides the size: 8 bytes for 64 bits, fewer for narrower types
        EXPECT_EQ(bytes.length() + 8 - c.bytes, wide.length());
        ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
        const tHandle read = makeInt(7, "r", c.width);
        type.flatDeserialize(*read, in, 0);
        EXPECT_EQ(read->varData().miInteger, c.value);
    }
}

TEST_F(cBITInt64Test, ResultsFillTheOperatorsSpareOnlyWhenNothingElseHoldsIt) {
    tHandle spare;
    const cTypeManager::cResultSpare offered(typeMgr, spare);
    const tHandle a = makeInt(6, "a");
    tHandle first = binary(cOperators::opMultiplication, a, makeInt(7));
    ASSERT_EQ(spare.get(), first.get()); // the new temporary is kept as the spare
    // Still held by the caller: the next result is a new object, the first keeps its value.
    tHandle second = binary(cOperators::opAddition, a, makeInt(1));
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(first->varData().miInteger, 42);
    EXPECT_EQ(second->varData().miInteger, 7);
    // Only the spare holds it: filled in place and handed out again.
    const cAbstractObject* const kept = second.get();
    second = tHandle();
    first = tHandle();
    tHandle third = binary(cOperators::opSubtraction, a, makeInt(1));
    EXPECT_EQ(third.get(), kept);
    EXPECT_EQ(third->varData().miInteger, 5);
    EXPECT_TRUE(third->nameView().empty());
    EXPECT_EQ(third->type().name(), "int");
    // The old value of a postfix operator comes from the spare as well.
    third = tHandle();
    const tHandle counter = makeInt(10, "i");
    const tHandle old = postfix(cOperators::opPostIncrement, counter);
    EXPECT_EQ(old.get(), kept);
    EXPECT_EQ(old->varData().miInteger, 10);
    EXPECT_EQ(counter->varData().miInteger, 11);
}

TEST_F(cBITInt64Test, SpareThatDiffersFromANewCopyIsNotFilled) {
    struct tCase {
        const char* what;
        std::function<void(cAbstractObject&)> change;
    };
    const tCase cases[] = {
        {"named", [](cAbstractObject& o) { o.setName(std::string_view("n")); }},
        {"const", [](cAbstractObject& o) { o.setConst(true); }},
        {"static", [](cAbstractObject& o) { o.setStatic(true); }},
        {"reference", [](cAbstractObject& o) { o.setReference(true); }},
        {"narrower", [](cAbstractObject& o) { o.setWidth(8); }},
        {"text in the payload", [](cAbstractObject& o) { o.varData().mText = kucs::cString("x"); }},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        tHandle spare;
        const cTypeManager::cResultSpare offered(typeMgr, spare);
        (void)binary(cOperators::opAddition, makeInt(1, "a"), makeInt(2));
        ASSERT_TRUE(spare);
        c.change(*spare);
        const cAbstractObject* const changed = spare.get();
        const tHandle result = binary(cOperators::opAddition, makeInt(3, "a"), makeInt(4));
        EXPECT_NE(result.get(), changed);
        EXPECT_EQ(result->varData().miInteger, 7);
        EXPECT_TRUE(result->nameView().empty());
        EXPECT_FALSE(result->isConst());
        EXPECT_EQ(result->type().width(), 64u);
    }
    // A source of another 64-bit int type ("piInt64") gives a copy of that type.
    tHandle spare;
    const cTypeManager::cResultSpare offered(typeMgr, spare);
    (void)binary(cOperators::opAddition, makeInt(1, "a"), makeInt(2));
    const cAbstractObject* const plain = spare.get();
    const tHandle result = binary(cOperators::opAddition, makeInt(1, "a", 64), makeInt(2, "b", 64));
    EXPECT_NE(result.get(), plain);
    EXPECT_EQ(result->type().name(), "piInt64");
    // Without an offered spare nothing is kept.
    tHandle none;
    {
        const cTypeManager::cResultSpare inner(typeMgr, none);
    }
    EXPECT_EQ(typeMgr.resultSpare(), &spare); // the outer one is offered again
}

} // namespace
