// The bool type: operators on 32-bit words, conversions and flat serialization.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kslvaluetypes.h"

#include <cstdint>

namespace {

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

class cBITBoolTest : public ksltest::cValueTypesTest {};

TEST_F(cBITBoolTest, BinaryOperatorsOnWords) {
    struct tCase {
        cOperators::KnownOperator op;
        std::uint32_t left, right, result;
        bool inPlace; // the left object itself is the result
    };
    const tCase cases[] = {
        {cOperators::opMultiplication, 3, 5, 15, false},
        {cOperators::opDivision, 7, 2, 3, false},
        {cOperators::opModulus, 7, 2, 1, false},
        {cOperators::opAddition, 1, 1, 2, false}, // true + true: the word 2, still true
        {cOperators::opSubtraction, 0, 1, 0xFFFFFFFFu, false},
        {cOperators::opBitwiseShiftLeft, 1, 33, 2, false}, // count mod 32
        {cOperators::opBitwiseShiftRight, 0x80000000u, 31, 1, false},
        {cOperators::opComparisonLessThan, 1, 0, 0, false},
        {cOperators::opComparisonLessThan, 1, 0xFFFFFFFFu, 1, false}, // unsigned
        {cOperators::opComparisonLessThanOrEqualTo, 1, 1, 1, false},
        {cOperators::opComparisonGreaterThan, 2, 1, 1, false},
        {cOperators::opComparisonGreaterThanOrEqualTo, 0, 1, 0, false},
        {cOperators::opComparisonEqualTo, 2, 1, 0, false}, // words, not truth values
        {cOperators::opComparisonNotEqualTo, 2, 1, 1, false},
        {cOperators::opBitwiseAND, 6, 3, 2, false},
        {cOperators::opBitwiseExclusiveOR, 6, 3, 5, false},
        {cOperators::opBitwiseInclusiveOR, 6, 3, 7, false},
        {cOperators::opLogicalAND, 2, 4, 1, false},
        {cOperators::opLogicalAND, 2, 0, 0, false},
        {cOperators::opLogicalOR, 0, 4, 1, false},
        {cOperators::opLogicalOR, 0, 0, 0, false},
        {cOperators::opTernaryConditional, 5, 1, 5, true},
        {cOperators::opAssignment, 1, 0xFFFFFFFEu, 0xFFFFFFFEu, true},
        {cOperators::opIncrementAndAssign, 0, 0, 0, true}, // false right: unchanged
        {cOperators::opIncrementAndAssign, 0, 7, 1, true},
        {cOperators::opIncrementAndAssign, 5, 7, 1, true},
        {cOperators::opDecrementAndAssign, 0, 1, 0xFFFFFFFFu, true},
        {cOperators::opMultiplyAndAssign, 3, 3, 9, true},
        {cOperators::opDivideAndAssign, 9, 2, 4, true},
        {cOperators::opModuloAndAssign, 9, 2, 1, true},
        {cOperators::opBitwiseANDAndAssign, 6, 3, 2, true},
        {cOperators::opBitwiseExclusiveORAndAssign, 6, 3, 5, true},
        {cOperators::opBitwiseInclusiveORAndAssign, 6, 3, 7, true},
        {cOperators::opBitwiseShiftLeftAndAssign, 1, 34, 4, true},
        {cOperators::opBitwiseShiftRightAndAssign, 8, 35, 1, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.left << ", " << c.right);
        const tHandle left = makeBoolWord(c.left, "b");
        const tHandle right = makeBoolWord(c.right);
        const tHandle result = binary(c.op, left, right);
        EXPECT_EQ(result->varData().miBool, c.result);
        EXPECT_EQ(result->typeId(), cTypeManager::Bool);
        if (c.inPlace) {
            EXPECT_EQ(result.get(), left.get());
        } else {
            EXPECT_NE(result.get(), left.get());
            EXPECT_TRUE(result->isIndexName());
            EXPECT_EQ(left->varData().miBool, c.left);
        }
        EXPECT_EQ(right->varData().miBool, c.right);
    }
}

TEST_F(cBITBoolTest, DivisionByFalseIsError1600AndChangesNothing) {
    for (const auto op : {cOperators::opDivision, cOperators::opModulus,
                          cOperators::opDivideAndAssign, cOperators::opModuloAndAssign}) {
        SCOPED_TRACE(op);
        const tHandle left = makeBool(true, "flag");
        try {
            (void)binary(op, left, makeBool(false));
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1600);
            EXPECT_EQ(ksltest::keyOf(e), "Runtime Error 1600: Division by zero!");
        }
        EXPECT_EQ(left->varData().miBool, 1u);
    }
}

TEST_F(cBITBoolTest, PrefixOperators) {
    struct tCase {
        cOperators::KnownOperator op;
        std::uint32_t word, result;
    };
    const tCase cases[] = {
        {cOperators::opLogicalNegation, 0, 1},
        {cOperators::opLogicalNegation, 2, 0},
        {cOperators::opBitwiseComplement, 0, 0xFFFFFFFFu},
        {cOperators::opBitwiseComplement, 5, 0xFFFFFFFEu}, // true counts as 1
        {cOperators::opUnaryMinus, 0, 0},
        {cOperators::opUnaryMinus, 3, 0xFFFFFFFFu},
        {cOperators::opUnaryPlus, 3, 3},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.word);
        const tHandle operand = makeBoolWord(c.word, "b");
        const tHandle result = prefix(c.op, operand);
        EXPECT_NE(result.get(), operand.get());
        EXPECT_EQ(result->varData().miBool, c.result);
        EXPECT_EQ(operand->varData().miBool, c.word);
    }
}

TEST_F(cBITBoolTest, IncrementMakesTrueAndDecrementIsInvalid) {
    const tHandle pre = makeBool(false, "b");
    EXPECT_EQ(prefix(cOperators::opPreIncrement, pre).get(), pre.get());
    EXPECT_EQ(pre->varData().miBool, 1u);

    const tHandle post = makeBoolWord(0, "b");
    const tHandle old = postfix(cOperators::opPostIncrement, post);
    EXPECT_NE(old.get(), post.get());
    EXPECT_FALSE(old->isTrue());
    EXPECT_EQ(post->varData().miBool, 1u);

    const std::string invalid = "Internal error: Invalid operator!";
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)prefix(cOperators::opPreDecrement, pre); }), invalid);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)postfix(cOperators::opPostDecrement, pre); }),
              invalid);
    EXPECT_EQ(ksltest::errorKeyOf([&] { (void)prefix(cOperators::opAddition, pre); }), invalid);
    EXPECT_EQ(
        ksltest::errorKeyOf([&] { (void)binary(cOperators::opSequence, pre, makeBool(true)); }),
        invalid);
    EXPECT_EQ(pre->varData().miBool, 1u);
}

TEST_F(cBITBoolTest, CreatedFromOtherByTruthAndRefusesConversions) {
    const tHandle word = makeBoolWord(0xFFFFFFFFu);
    const auto copy = boolType.createFromOther(typeMgr, *word);
    EXPECT_EQ(copy->varData().miBool, 0xFFFFFFFFu); // a bool is copied as it is
    const tHandle number = ksltest::makeInt(typeMgr, 0);
    EXPECT_EQ(boolType.createFromOther(typeMgr, *number)->varData().miBool, 0u);
    number->varData().miInteger = -7;
    const auto truth = boolType.createFromOther(typeMgr, *number);
    EXPECT_EQ(truth->typeId(), cTypeManager::Bool);
    EXPECT_EQ(truth->varData().miBool, 1u);
    number->type().setTypeId(static_cast<cTypeManager::Type>(21));
    EXPECT_EQ(ksltest::errorCodeOf([&] { (void)boolType.createFromOther(typeMgr, *number); }),
              1403);
    EXPECT_EQ(
        ksltest::errorCodeOf([&] { (void)boolType.convertToOther(typeMgr, *word, word->type()); }),
        1401);
}

TEST_F(cBITBoolTest, ObjectsAndFlatForm) {
    EXPECT_FALSE(boolType.isComplexType());
    EXPECT_EQ(boolType.name(), "bool");
    std::unique_ptr<ksl::cAbstractObject> created(
        boolType.createObject(typeMgr, env.global, ksltest::view("flag")));
    EXPECT_EQ(std::string(created->nameView()), "flag");
    EXPECT_FALSE(created->isTrue());

    ksa::cSerializeBinary out;
    boolType.flatSerialize(*makeBoolWord(0xFFFFFFFFu), out, 0); // minus true: written true
    boolType.flatSerialize(*makeBool(false), out, 0);
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    const tHandle read = makeBoolWord(7);
    boolType.flatDeserialize(*read, in, 0);
    EXPECT_EQ(read->varData().miBool, 1u);
    boolType.flatDeserialize(*read, in, 0);
    EXPECT_EQ(read->varData().miBool, 0u);
}

} // namespace
