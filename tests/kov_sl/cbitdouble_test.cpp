// The double type: operators with their 1200 and 1600 errors, NaN and -0.0 cases,
// conversions from and to the integer kinds and rounding to int.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kslvaluetypes.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

const double cNaN = std::numeric_limits<double>::quiet_NaN();

class cBITDoubleTest : public ksltest::cValueTypesTest {};

TEST_F(cBITDoubleTest, BinaryValueOperators) {
    struct tCase {
        cOperators::KnownOperator op;
        double left, right, result;
    };
    const tCase cases[] = {
        {cOperators::opMultiplication, 1.5, -2.0, -3.0},
        {cOperators::opDivision, 1.0, 4.0, 0.25},
        {cOperators::opAddition, 0.5, 0.25, 0.75},
        {cOperators::opSubtraction, 0.5, 0.25, 0.25},
        {cOperators::opComparisonLessThan, 1.0, 2.0, 1.0}, // a double, not a bool
        {cOperators::opComparisonLessThanOrEqualTo, 2.0, 1.0, 0.0},
        {cOperators::opComparisonGreaterThan, cNaN, 1.0, 0.0},
        {cOperators::opComparisonGreaterThanOrEqualTo, 1.0, 1.0, 1.0},
        {cOperators::opComparisonEqualTo, cNaN, cNaN, 0.0},
        {cOperators::opComparisonEqualTo, 0.0, -0.0, 1.0},
        {cOperators::opComparisonNotEqualTo, cNaN, cNaN, 1.0},
        {cOperators::opLogicalAND, cNaN, 2.0, 1.0}, // a NaN differs from 0.0
        {cOperators::opLogicalAND, -0.0, 2.0, 0.0},
        {cOperators::opLogicalOR, 0.0, -0.0, 0.0},
        {cOperators::opLogicalOR, 0.0, 3.0, 1.0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.left << ", " << c.right);
        const tHandle left = makeDouble(c.left, "d");
        const tHandle result = binary(c.op, left, makeDouble(c.right));
        EXPECT_NE(result.get(), left.get());
        EXPECT_TRUE(result->isIndexName());
        EXPECT_EQ(result->typeId(), cTypeManager::Double);
        EXPECT_EQ(result->varData().mdReal, c.result);
    }
    // dividing by a NaN is no error
    EXPECT_TRUE(std::isnan(
        binary(cOperators::opDivision, makeDouble(1.0), makeDouble(cNaN))->varData().mdReal));
}

TEST_F(cBITDoubleTest, AssignmentFormsAndTheirConversions) {
    struct tCase {
        cOperators::KnownOperator op;
        double left, right, result;
    };
    const tCase cases[] = {
        {cOperators::opAssignment, 1.0, 2.5, 2.5},
        {cOperators::opIncrementAndAssign, 1.0, 2.5, 3.5},
        {cOperators::opDecrementAndAssign, 1.0, 2.5, -1.5},
        {cOperators::opMultiplyAndAssign, 1.5, 2.0, 3.0},
        {cOperators::opDivideAndAssign, 1.0, 8.0, 0.125},
        {cOperators::opTernaryConditional, 4.0, 1.0, 4.0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.op);
        const tHandle left = makeDouble(c.left, "d");
        EXPECT_EQ(binary(c.op, left, makeDouble(c.right)).get(), left.get());
        EXPECT_EQ(left->varData().mdReal, c.result);
    }
    const tHandle d = makeDouble(0.0, "d");
    (void)binary(cOperators::opAssignment, d, makeInt(-3));
    EXPECT_EQ(d->varData().mdReal, -3.0);
    (void)binary(cOperators::opIncrementAndAssign, d, makeUInt(~std::uint64_t(0)));
    EXPECT_EQ(d->varData().mdReal, std::ldexp(1.0, 64) - 3.0);
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)binary(cOperators::opAssignment, d, makeBool(true)); }),
        1403);
    // int with double computes as double, bool with double fails while bringing to one type
    EXPECT_EQ(binary(cOperators::opAddition, makeInt(1), makeDouble(0.5))->varData().mdReal, 1.5);
    EXPECT_EQ(ksltest::errorCodeOf(
                  [&] { (void)binary(cOperators::opAddition, makeBool(true), makeDouble(0.5)); }),
              1403);
}

TEST_F(cBITDoubleTest, OperatorsWithoutDoubleMeaningAreError1200) {
    for (const auto op :
         {cOperators::opModulus, cOperators::opBitwiseShiftLeft, cOperators::opBitwiseShiftRight,
          cOperators::opBitwiseAND, cOperators::opBitwiseExclusiveOR,
          cOperators::opBitwiseInclusiveOR, cOperators::opModuloAndAssign,
          cOperators::opBitwiseANDAndAssign, cOperators::opBitwiseExclusiveORAndAssign,
          cOperators::opBitwiseInclusiveORAndAssign, cOperators::opBitwiseShiftLeftAndAssign,
          cOperators::opBitwiseShiftRightAndAssign}) {
        SCOPED_TRACE(op);
        const tHandle left = makeDouble(1.5, "d");
        try {
            (void)binary(op, left, makeDouble(1.0));
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1200);
            EXPECT_EQ(ksltest::bound(*e.liMessage(), "%var%"), "d");
        }
        EXPECT_EQ(left->varData().mdReal, 1.5);
    }
}

TEST_F(cBITDoubleTest, DivisionByZeroOrMinusZero) {
    for (const auto op : {cOperators::opDivision, cOperators::opDivideAndAssign}) {
        for (const double zero : {0.0, -0.0}) {
            SCOPED_TRACE(testing::Message() << op << " " << zero);
            const tHandle left = makeDouble(2.0, "d");
            EXPECT_EQ(ksltest::errorCodeOf([&] { (void)binary(op, left, makeDouble(zero)); }),
                      1600);
            EXPECT_EQ(left->varData().mdReal, 2.0);
        }
    }
}

TEST_F(cBITDoubleTest, PrefixAndPostfixOperators) {
    struct tCase {
        cOperators::KnownOperator op;
        double value, result;
    };
    const tCase cases[] = {
        {cOperators::opLogicalNegation, 0.0, 1.0},  {cOperators::opLogicalNegation, -0.0, 1.0},
        {cOperators::opLogicalNegation, cNaN, 0.0}, {cOperators::opUnaryPlus, 2.5, 2.5},
        {cOperators::opUnaryMinus, 2.5, -2.5},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.value);
        const tHandle x = makeDouble(c.value, "x");
        const tHandle result = prefix(c.op, x);
        EXPECT_NE(result.get(), x.get());
        EXPECT_EQ(result->varData().mdReal, c.result);
    }
    EXPECT_TRUE(std::signbit(prefix(cOperators::opUnaryMinus, makeDouble(0.0))->varData().mdReal));
    EXPECT_TRUE(makeDouble(cNaN)->isTrue());
    EXPECT_FALSE(makeDouble(-0.0)->isTrue());

    const tHandle x = makeDouble(1.5, "x");
    EXPECT_EQ(prefix(cOperators::opPreIncrement, x).get(), x.get());
    EXPECT_EQ(x->varData().mdReal, 2.5);
    (void)prefix(cOperators::opPreDecrement, x);
    const tHandle old = postfix(cOperators::opPostDecrement, x);
    EXPECT_EQ(old->varData().mdReal, 1.5);
    EXPECT_EQ(x->varData().mdReal, 0.5);
    (void)postfix(cOperators::opPostIncrement, x);
    EXPECT_EQ(x->varData().mdReal, 1.5);

    const std::string invalid = "Internal error: Invalid operator!";
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)prefix(cOperators::opBitwiseComplement, x); }),
              invalid);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)postfix(cOperators::opUnaryMinus, x); }), invalid);
    EXPECT_EQ(
        ksltest::errorKeyOf([&] { (void)binary(cOperators::opSequence, x, makeDouble(1.0)); }),
        invalid);
}

TEST_F(cBITDoubleTest, RoundToIntRoundsHalvesAwayFromZeroWithinInt32) {
    struct tCase {
        double value;
        std::int64_t result;
    };
    const tCase cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.49, 2},
        {-0.4, 0},
        {2147483647.49, 2147483647},
        {-2147483648.4, -2147483648},
        {cNaN, std::numeric_limits<std::int64_t>::min()},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(ksl::cBITDouble::roundToInt(c.value), c.result) << c.value;
    for (const double bad :
         {2147483647.5, -2147483648.5, 1e300, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        try {
            (void)ksl::cBITDouble::roundToInt(bad);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(ksltest::keyOf(e), "Invalid double value when rounding to int");
            EXPECT_EQ(dynamic_cast<const ksl::cRuntimeErrorException*>(&e), nullptr);
        }
    }
}

TEST_F(cBITDoubleTest, Conversions) {
    const auto toInt = doubleType.convertToOther(typeMgr, *makeDouble(-2.5), intType);
    EXPECT_EQ(toInt->typeId(), cTypeManager::Int);
    EXPECT_EQ(toInt->type().name(), "int");
    EXPECT_EQ(toInt->varData().miInteger, -3);
    const auto toUInt = doubleType.convertToOther(typeMgr, *makeDouble(-1.0), uintType);
    EXPECT_EQ(toUInt->typeId(), cTypeManager::UInt);
    EXPECT_EQ(toUInt->varData().uinteger(), ~std::uint64_t(0));
    EXPECT_EQ(ksltest::errorCodeOf(
                  [&] { (void)doubleType.convertToOther(typeMgr, *makeDouble(1.0), boolType); }),
              1401);
    // a double cannot be assigned to a bool
    EXPECT_EQ(ksltest::errorCodeOf([&] {
                  (void)binary(cOperators::opAssignment, makeBool(false), makeDouble(2.5));
              }),
              1401);
    // the int 5 assigned to a bool stores 1
    const tHandle flag = makeBool(false, "b");
    (void)binary(cOperators::opAssignment, flag, makeInt(5));
    EXPECT_EQ(flag->varData().miBool, 1u);

    EXPECT_EQ(doubleType.createFromOther(typeMgr, *makeInt(-3))->varData().mdReal, -3.0);
    const tHandle enumValue = ksltest::makeInt(typeMgr, -1, cTypeManager::Enum);
    EXPECT_EQ(doubleType.createFromOther(typeMgr, *enumValue)->varData().mdReal,
              std::ldexp(1.0, 64));
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)doubleType.createFromOther(typeMgr, *makeBool(true)); }),
        1403);
    const auto copy = doubleType.createFromOther(typeMgr, *makeDouble(0.5, "d"));
    EXPECT_TRUE(copy->isIndexName());
    EXPECT_EQ(copy->varData().mdReal, 0.5);
}

TEST_F(cBITDoubleTest, ObjectsAndFlatForm) {
    EXPECT_EQ(doubleType.name(), "double");
    EXPECT_FALSE(doubleType.isComplexType());
    std::unique_ptr<ksl::cAbstractObject> created(
        doubleType.createObject(typeMgr, env.global, ksltest::view("d")));
    EXPECT_EQ(std::string(created->nameView()), "d");
    EXPECT_EQ(created->varData().mdReal, 0.0);
    ksa::cSerializeBinary out;
    doubleType.flatSerialize(*makeDouble(-0.125), out, 0);
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    doubleType.flatDeserialize(*created, in, 0);
    EXPECT_EQ(created->varData().mdReal, -0.125);
}

} // namespace
