// The unsigned integer types: unsigned division, comparison and shifts, temporaries
// labelled int that keep computing unsigned, width fitting by clearing, conversions.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kslvaluetypes.h"

#include <cmath>
#include <cstdint>

namespace {

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

constexpr std::uint64_t cAllOnes = ~std::uint64_t(0);

class cBITUInt64Test : public ksltest::cValueTypesTest {};

TEST_F(cBITUInt64Test, BinaryOperatorsComputeUnsigned) {
    struct tCase {
        cOperators::KnownOperator op;
        std::uint64_t left, right, result;
    };
    const tCase cases[] = {
        {cOperators::opDivision, cAllOnes, 2, cAllOnes / 2},
        {cOperators::opModulus, cAllOnes, 10, cAllOnes % 10},
        {cOperators::opBitwiseShiftRight, cAllOnes, 60, 15}, // logical
        {cOperators::opBitwiseShiftRight, cAllOnes, 64, 0},
        {cOperators::opBitwiseShiftLeft, 1, 256 + 3, 8},
        {cOperators::opComparisonLessThan, 1, cAllOnes, 1},
        {cOperators::opComparisonGreaterThan, cAllOnes, 1, 1},
        {cOperators::opComparisonGreaterThanOrEqualTo, 1, cAllOnes, 0},
        {cOperators::opComparisonLessThanOrEqualTo, cAllOnes, cAllOnes, 1},
        {cOperators::opSubtraction, 3, 10, cAllOnes - 6},
        {cOperators::opMultiplication, cAllOnes, cAllOnes, 1},
        {cOperators::opLogicalOR, 0, 0, 0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.left << ", " << c.right);
        const tHandle result = binary(c.op, makeUInt(c.left, "u"), makeUInt(c.right));
        EXPECT_EQ(result->varData().uinteger(), c.result);
        EXPECT_EQ(result->typeId(), cTypeManager::Int); // labelled int
        EXPECT_EQ(result->type().name(), "int");
    }
}

TEST_F(cBITUInt64Test, NarrowUIntAssignmentWrapsButValueOperatorGivesInt) {
    const tHandle x = makeUInt(200, "x", 8);
    const tHandle sum = binary(cOperators::opAddition, x, makeInt(100));
    EXPECT_EQ(sum->typeId(), cTypeManager::Int);
    EXPECT_EQ(sum->varData().miInteger, 300);
    EXPECT_EQ(x->varData().uinteger(), 200u);

    EXPECT_EQ(binary(cOperators::opIncrementAndAssign, x, makeInt(100)).get(), x.get());
    EXPECT_EQ(x->varData().uinteger(), 44u);
    EXPECT_EQ(x->type().name(), "piUInt8");
    EXPECT_EQ(x->typeId(), cTypeManager::UInt);

    // a right operand of another type is converted to uint for the assignment forms
    (void)binary(cOperators::opAssignment, x, makeBool(true));
    EXPECT_EQ(x->varData().uinteger(), 1u);
    (void)binary(cOperators::opAssignment, x, makeDouble(299.5));
    EXPECT_EQ(x->varData().uinteger(), 44u);
}

TEST_F(cBITUInt64Test, TemporariesLabelledIntStillComputeUnsigned) {
    // (a - b) / c with uint a = 3, b = 10 and int c = 2
    const tHandle diff = binary(cOperators::opSubtraction, makeUInt(3, "a"), makeUInt(10, "b"));
    EXPECT_EQ(diff->typeId(), cTypeManager::Int);
    const tHandle quotient = binary(cOperators::opDivision, diff, makeInt(2, "c"));
    EXPECT_EQ(quotient->varData().uinteger(), (std::uint64_t(1) << 63) - 4);
    // and compare unsigned
    const tHandle again = binary(cOperators::opSubtraction, makeUInt(3), makeUInt(10));
    EXPECT_EQ(binary(cOperators::opComparisonGreaterThan, again, makeInt(0))->varData().miInteger,
              1);
}

TEST_F(cBITUInt64Test, PrefixAndPostfixOperators) {
    const tHandle u = makeUInt(0, "u");
    EXPECT_EQ(prefix(cOperators::opPreDecrement, u).get(), u.get());
    EXPECT_EQ(u->varData().uinteger(), cAllOnes);

    const tHandle one = makeUInt(1, "u");
    const tHandle minus = prefix(cOperators::opUnaryMinus, one);
    EXPECT_EQ(minus->type().name(), "int");
    EXPECT_EQ(minus->varData().uinteger(), cAllOnes);
    EXPECT_EQ(binary(cOperators::opComparisonEqualTo, minus, makeInt(-1))->varData().miInteger, 1);

    const tHandle narrow = makeUInt(255, "n", 8);
    const tHandle old = postfix(cOperators::opPostIncrement, narrow);
    EXPECT_EQ(old->varData().uinteger(), 255u);
    EXPECT_EQ(old->type().name(), "piUInt8");
    EXPECT_EQ(narrow->varData().uinteger(), 0u);
    (void)prefix(cOperators::opPreDecrement, narrow);
    EXPECT_EQ(narrow->varData().uinteger(), 255u);
    EXPECT_EQ(prefix(cOperators::opLogicalNegation, narrow)->varData().miInteger, 0);
}

TEST_F(cBITUInt64Test, DivisionByZero) {
    const tHandle u = makeUInt(9, "u");
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)binary(cOperators::opModulus, u, makeUInt(0)); }),
              1600);
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)binary(cOperators::opDivideAndAssign, u, makeInt(0)); }),
        1600);
    EXPECT_EQ(u->varData().uinteger(), 9u);
}

TEST_F(cBITUInt64Test, WidthsCreationAndConversions) {
    EXPECT_EQ(uintType.name(), "uint");
    EXPECT_EQ(typeMgr.uintType().name(), "piUInt64");
    ksl::cBITUInt64 odd(typeMgr, 12);
    EXPECT_EQ(odd.name(), "");
    EXPECT_EQ(odd.typeId(), cTypeManager::UInt);

    std::unique_ptr<ksl::cAbstractObject> created(uintWidths[0].createUInt(typeMgr, 300));
    EXPECT_EQ(created->varData().uinteger(), 44u);
    EXPECT_EQ(created->type().name(), "piUInt8");
    EXPECT_EQ(uintType.createFromOther(typeMgr, *makeBool(true))->varData().uinteger(), 1u);
    EXPECT_EQ(uintWidths[0].createFromOther(typeMgr, *makeInt(-1))->varData().uinteger(), 255u);
    ksltest::cTestIntType enumType(typeMgr, cTypeManager::Enum);
    const tHandle enumValue = ksltest::makeInt(typeMgr, -1, cTypeManager::Enum);
    EXPECT_EQ(uintType.createFromOther(typeMgr, *enumValue)->varData().uinteger(), cAllOnes);
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)uintType.createFromOther(typeMgr, *makeDouble(1.0)); }),
        1403);

    const auto real = uintType.convertToOther(typeMgr, *makeUInt(cAllOnes), doubleType);
    EXPECT_EQ(real->varData().mdReal, std::ldexp(1.0, 64)); // read unsigned
    const auto asInt = uintType.convertToOther(typeMgr, *makeUInt(cAllOnes), intType);
    EXPECT_EQ(asInt->typeId(), cTypeManager::Int);
    EXPECT_EQ(asInt->varData().miInteger, -1);
    EXPECT_TRUE(uintType.convertToOther(typeMgr, *makeUInt(2), boolType)->isTrue());
    EXPECT_EQ(ksltest::errorCodeOf(
                  [&] { (void)uintType.convertToOther(typeMgr, *makeUInt(1), enumType); }),
              1401);
}

TEST_F(cBITUInt64Test, FlatFormByWidthReadsBackZeroExtended) {
    ksl::cBITUInt64& type = uintWidths[1];
    ksa::cSerializeBinary out;
    type.flatSerialize(*makeUInt(65535, "v", 16), out, 0);
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    const tHandle read = makeUInt(0, "r", 16);
    type.flatDeserialize(*read, in, 0);
    EXPECT_EQ(read->varData().uinteger(), 65535u);
}

} // namespace
