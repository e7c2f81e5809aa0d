// The operator table: lookups by token and id, token registration order, fixed rows.
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ttokenizercontext.h"
#include "kov_sl/core/coperators.h"

#include <gtest/gtest.h>

using ksl::cOperators;

TEST(cOperatorsTest, TokenLookupChoosesPrefixOrInfixRow) {
    struct tCase {
        unsigned int token;
        bool hasLeftOperand;
        int expected; // -1: no row
    };
    const tCase cases[] = {
        {45, false, cOperators::opUnaryMinus},
        {45, true, cOperators::opSubtraction},
        {1015, true, cOperators::opPostIncrement},
        {1015, false, cOperators::opPreIncrement},
        {1016, true, cOperators::opPostDecrement},
        {1016, false, cOperators::opPreDecrement},
        {1025, false, cOperators::opGlobalScope},
        {1025, true, cOperators::opTypedScope},
        {43, false, cOperators::opUnaryPlus},
        {43, true, cOperators::opAddition},
        {33, false, cOperators::opLogicalNegation},
        // "!" exists only as a prefix row.
        {33, true, -1},
        // "(" is no operator.
        {40, true, -1},
        {40, false, -1},
        {61, true, cOperators::opAssignment},
        {1005, true, cOperators::opBitwiseShiftLeftAndAssign},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.token << "/" << c.hasLeftOperand);
        const cOperators::cOperatorDesc* row =
            cOperators::tokenIndex2Operator(c.token, c.hasLeftOperand);
        if (c.expected < 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->miOperator, c.expected);
        }
    }
}

TEST(cOperatorsTest, NamesAndSymbolsAsStored) {
    kstd::cAsciiString text;
    cOperators::toString(cOperators::opLogicalAND, text);
    EXPECT_EQ(text, "Logical AND");
    cOperators::toString(cOperators::opComparisonGreaterThanOrEqualTo, text);
    EXPECT_EQ(text, "ComparisonGeaterThanOrEqualTo");
    cOperators::toString(cOperators::opBitwiseExclusiveORAndAssign, text);
    EXPECT_EQ(text, "BitwiseAxclusiveORAndAssign");
    cOperators::toString(static_cast<cOperators::KnownOperator>(42), text);
    EXPECT_EQ(text, "unknown");
    cOperators::toString(static_cast<cOperators::KnownOperator>(-1), text);
    EXPECT_EQ(text, "unknown");
    cOperators::symbolToString(cOperators::opBitwiseShiftRightAndAssign, text);
    EXPECT_EQ(text, ">>=");
    cOperators::symbolToString(static_cast<cOperators::KnownOperator>(99), text);
    EXPECT_EQ(text, "unknown");
}

TEST(cOperatorsTest, TableHoldsEveryIdOnceWithDecodedFlags) {
    bool seen[cOperators::cNumOperators] = {};
    unsigned int rows = 0;
    for (const cOperators::cOperatorDesc* row = cOperators::gOperators; row->mpSymbol; ++row) {
        ASSERT_LT(static_cast<unsigned int>(row->miOperator), cOperators::cNumOperators);
        EXPECT_FALSE(seen[row->miOperator]) << row->mpName;
        seen[row->miOperator] = true;
        EXPECT_GE(row->precedence(), 1u);
        EXPECT_LE(row->precedence(), 16u);
        ++rows;
    }
    EXPECT_EQ(rows, cOperators::cNumOperators);
    EXPECT_EQ(cOperators::gOperators[cOperators::cNumOperators].mpName, nullptr);
    // Postfix increment binds like "&" (11), the prefix forms at 5.
    EXPECT_EQ(cOperators::gOperators[10].precedence(), 11u);
    EXPECT_EQ(cOperators::gOperators[22].precedence(), 5u);
    // The assignment family does not bring the operands to a common type.
    EXPECT_TRUE(cOperators::assignmentOperator().miFlags & cOperators::NoCommonType);
    EXPECT_FALSE(cOperators::gOperators[29].miFlags & cOperators::NoCommonType);
}

TEST(cOperatorsTest, AddTokenKeysRegistersEveryRowInOrder) {
    kstd::tTokenizerContext<kstd::cAsciiString> context;
    cOperators::addTokenKeys(context);
    ASSERT_EQ(context.numSpecials(), cOperators::cNumOperators);
    for (unsigned int i = 0; i < cOperators::cNumOperators; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(context.special(i).id(), cOperators::gOperators[i].miTokenIndex);
        EXPECT_EQ(context.special(i).priority(), 0u);
    }
    // A longer symbol precedes every shorter prefix of it.
    EXPECT_EQ(context.special(0).id(), 1005u);
    EXPECT_EQ(context.special(2).id(), 1007u);
    EXPECT_EQ(context.special(6).id(), 1011u);
}

TEST(cOperatorsTest, FixedRows) {
    EXPECT_EQ(cOperators::assignmentOperator().miOperator, cOperators::opAssignment);
    EXPECT_EQ(cOperators::typedScopeOperator().miOperator, cOperators::opTypedScope);
    EXPECT_EQ(cOperators::objectScopeOperator().miOperator, cOperators::opDereference);
    EXPECT_EQ(cOperators::globalScopeOperator().miOperator, cOperators::opGlobalScope);
    EXPECT_EQ(cOperators::comparisonEqualToOperator().miOperator, cOperators::opComparisonEqualTo);
    EXPECT_STREQ(cOperators::typedScopeOperator().mpSymbol, "::");
}
