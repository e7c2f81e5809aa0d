// The operator table of the script language and its lookups by id and by lexer token.
#include "kov_sl/core/coperators.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ttokenizercontext.h"

namespace ksl {

namespace {
constexpr const char* cOperatorsModule = "coperators";
} // namespace

const cOperators::cOperatorDesc cOperators::gOperators[cNumOperators + 1] = {
    {opBitwiseShiftLeftAndAssign, 0x29301000, "<<=", "BitwiseShiftLeftAndAssign", 1005},
    {opBitwiseShiftRightAndAssign, 0x29301000, ">>=", "BitwiseShiftRightAndAssign", 1006},
    {opBitwiseShiftLeft, 0x70300800, "<<", "BitwiseShiftLeft", 1007},
    {opBitwiseShiftRight, 0x70300800, ">>", "BitwiseShiftRight", 1008},
    {opComparisonLessThanOrEqualTo, 0x70300900, "<=", "ComparisonLessThanOrEqualTo", 1009},
    {opComparisonGreaterThanOrEqualTo, 0x70300900, ">=", "ComparisonGeaterThanOrEqualTo", 1010},
    {opComparisonLessThan, 0x70300900, "<", "ComparisonLessThan", 1011},
    {opComparisonGreaterThan, 0x70300900, ">", "ComparisonGreaterThan", 1012},
    {opComparisonEqualTo, 0x70300A00, "==", "ComparisonEqualTo", 1013},
    {opComparisonNotEqualTo, 0x70300A00, "!=", "ComparisonNotEqualTo", 1014},
    {opPostIncrement, 0x00A00B00, "++", "PostIncrement", 1015},
    {opPostDecrement, 0x00A00B00, "--", "PostDecrement", 1016},
    {opIncrementAndAssign, 0x29301000, "+=", "IncrementAndAssign", 1017},
    {opDecrementAndAssign, 0x29301000, "-=", "DecrementAndAssign", 1018},
    {opMultiplyAndAssign, 0x29301000, "*=", "MultiplyAndAssign", 1019},
    {opDivideAndAssign, 0x29301000, "/=", "DivideAndAssign", 1020},
    {opModuloAndAssign, 0x29301000, "%=", "ModuloAndAssign", 1021},
    {opBitwiseANDAndAssign, 0x29301000, "&=", "BitwiseANDAndAssign", 1022},
    {opBitwiseExclusiveORAndAssign, 0x29301000, "^=", "BitwiseAxclusiveORAndAssign", 1023},
    {opBitwiseInclusiveORAndAssign, 0x29301000, "|=", "BitwiseInclusiveORAndAssign", 1024},
    {opLogicalNegation, 0x21500500, "!", "LogicalNegation", 33},
    {opBitwiseComplement, 0x21500500, "~", "BitwiseComplement", 126},
    {opPreIncrement, 0x01500500, "++", "PreIncrement", 1015},
    {opPreDecrement, 0x01500500, "--", "PreDecrement", 1016},
    {opUnaryMinus, 0x21500500, "-", "UnaryMinus", 45},
    {opUnaryPlus, 0x21500500, "+", "UnaryPlus", 43},
    {opMultiplication, 0x70300600, "*", "Multiplication", 42},
    {opDivision, 0x70300600, "/", "Division", 47},
    {opModulus, 0x70300600, "%", "Modulus", 37},
    {opAddition, 0x70300700, "+", "Addition", 43},
    {opSubtraction, 0x70300700, "-", "Subtraction", 45},
    {opLogicalAND, 0x70300E00, "&&", "Logical AND", 1026},
    {opLogicalOR, 0x70300F00, "||", "Logical OR", 1027},
    {opBitwiseAND, 0x70300B00, "&", "BitwiseAND", 38},
    {opBitwiseExclusiveOR, 0x70300C00, "^", "BitwiseExclusiveOR", 94},
    {opBitwiseInclusiveOR, 0x70300D00, "|", "BitwiseInclusiveOR", 124},
    {opTernaryConditional, 0x01301000, "?", "TernaryConditional", 63},
    {opAssignment, 0x29301000, "=", "Assignment", 61},
    {opSequence, 0x00301000, ",", "Sequence", 44},
    {opDereference, 0x80300100, ".", "Dereference", 46},
    {opGlobalScope, 0x80500100, "::", "GlobalScope", 1025},
    {opTypedScope, 0x80300100, "::", "TypedScope", 1025},
    {opPostIncrement, 0, nullptr, nullptr, 0},
};

namespace {

const cOperators::cOperatorDesc* findById(cOperators::KnownOperator op) noexcept {
    for (const cOperators::cOperatorDesc* row = cOperators::gOperators; row->mpSymbol; ++row) {
        if (row->miOperator == op)
            return row;
    }
    return nullptr;
}

} // namespace

void cOperators::toString(KnownOperator op, kstd::cAsciiString& text) {
    const cOperatorDesc* row = findById(op);
    text = row ? row->mpName : "unknown";
}

void cOperators::symbolToString(KnownOperator op, kstd::cAsciiString& text) {
    const cOperatorDesc* row = findById(op);
    text = row ? row->mpSymbol : "unknown";
}

const cOperators::cOperatorDesc* cOperators::tokenIndex2Operator(unsigned int token,
                                                                 bool hasLeftOperand) noexcept {
    // Names and numbers (no special token) are the most frequent tokens; no row has 0.
    if (token == 0)
        return nullptr;
    for (const cOperatorDesc* row = gOperators; row->mpSymbol; ++row) {
        if (row->miTokenIndex != token)
            continue;
        const bool prefix = (row->miFlags & Prefix) != 0;
        if (prefix != hasLeftOperand)
            return row;
    }
    return nullptr;
}

void cOperators::addTokenKeys(kstd::tTokenizerContext<kstd::cAsciiString>& context) {
    for (const cOperatorDesc* row = gOperators; row->mpSymbol; ++row)
        context.addKey(kstd::cAsciiString(row->mpSymbol), row->miTokenIndex, 0);
}

const cOperators::cOperatorDesc& cOperators::assignmentOperator() {
    KSTD_ASSERT(gOperators[37].miOperator == opAssignment, cOperatorsModule);
    return gOperators[37];
}

const cOperators::cOperatorDesc& cOperators::typedScopeOperator() {
    KSTD_ASSERT(gOperators[41].miOperator == opTypedScope, cOperatorsModule);
    return gOperators[41];
}

const cOperators::cOperatorDesc& cOperators::objectScopeOperator() {
    KSTD_ASSERT(gOperators[39].miOperator == opDereference, cOperatorsModule);
    return gOperators[39];
}

const cOperators::cOperatorDesc& cOperators::globalScopeOperator() {
    KSTD_ASSERT(gOperators[40].miOperator == opGlobalScope, cOperatorsModule);
    return gOperators[40];
}

const cOperators::cOperatorDesc& cOperators::comparisonEqualToOperator() {
    KSTD_ASSERT(gOperators[8].miOperator == opComparisonEqualTo, cOperatorsModule);
    return gOperators[8];
}

} // namespace ksl
