// ksl::cOperators: the one static table of the script language's operators (symbols,
// names, lexer tokens, precedence and operand flags) and the lookups over it.
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
template <class Str> class tTokenizerContext;
} // namespace kstd

namespace ksl {

/// Static access to the operator table. Rows are constant and passed by reference or
/// pointer; nothing here changes at run time.
class cOperators {
public:
    /// The identity of an operator (the row position is only its place in the table).
    enum KnownOperator : std::int32_t {
        opPostIncrement = 0,
        opPostDecrement = 1,
        opLogicalNegation = 2,
        opBitwiseComplement = 3,
        opPreIncrement = 4,
        opPreDecrement = 5,
        opUnaryMinus = 6,
        opUnaryPlus = 7,
        opMultiplication = 8,
        opDivision = 9,
        opModulus = 10,
        opAddition = 11,
        opSubtraction = 12,
        opBitwiseShiftLeft = 13,
        opBitwiseShiftRight = 14,
        opComparisonLessThan = 15,
        opComparisonLessThanOrEqualTo = 16,
        opComparisonGreaterThan = 17,
        opComparisonGreaterThanOrEqualTo = 18,
        opComparisonEqualTo = 19,
        opComparisonNotEqualTo = 20,
        opBitwiseAND = 21,
        opBitwiseExclusiveOR = 22,
        opBitwiseInclusiveOR = 23,
        opLogicalAND = 24,
        opLogicalOR = 25,
        opTernaryConditional = 26,
        opAssignment = 27,
        opIncrementAndAssign = 28,
        opDecrementAndAssign = 29,
        opMultiplyAndAssign = 30,
        opDivideAndAssign = 31,
        opModuloAndAssign = 32,
        opBitwiseANDAndAssign = 33,
        opBitwiseExclusiveORAndAssign = 34,
        opBitwiseInclusiveORAndAssign = 35,
        opBitwiseShiftLeftAndAssign = 36,
        opBitwiseShiftRightAndAssign = 37,
        opSequence = 38,
        opDereference = 39,
        opGlobalScope = 40,
        opTypedScope = 41
    };

    /// Bits of cOperatorDesc::miFlags.
    enum Flags : std::uint32_t {
        PrecedenceShift = 8,
        PrecedenceMask = 0x1F,
        RightOperand = 0x00100000,
        LeftOperand = 0x00200000,
        Prefix = 0x00400000,
        Postfix = 0x00800000,
        RightToLeft = 0x01000000,
        NoCommonType = 0x08000000,    ///< the right operand is converted to the left's type
        LeftMayBeConst = 0x10000000,  ///< the left operand is not modified
        RightMayBeConst = 0x20000000, ///< the right operand is not modified
        ValueOperation = 0x40000000,
        MemberAccess = 0x80000000
    };

    /// One row of the table.
    struct cOperatorDesc {
        KnownOperator miOperator;
        std::uint32_t miFlags;
        const char* mpSymbol; ///< null only in the end row
        const char* mpName;   ///< text used in messages, exactly as stored
        std::uint32_t miTokenIndex;

        /// Precedence 1 to 16; a smaller number binds more tightly.
        [[nodiscard]] unsigned int precedence() const noexcept {
            return (miFlags >> PrecedenceShift) & PrecedenceMask;
        }
    };

    cOperators() = delete;

    /// Number of operator rows (without the end row).
    static constexpr unsigned int cNumOperators = 42;

    /// The table: cNumOperators rows followed by an end row whose symbol and name are null.
    /// Lookups walk it from the first row and stop at the end row; where two rows share a
    /// token, the first that fits wins, and a symbol comes before every shorter prefix of it.
    static const cOperatorDesc gOperators[cNumOperators + 1];

    /// text becomes the name of the first row with this id, "unknown" when there is none.
    static void toString(KnownOperator op, kstd::cAsciiString& text);
    /// text becomes the symbol of the first row with this id, "unknown" when there is none.
    static void symbolToString(KnownOperator op, kstd::cAsciiString& text);
    /// The first row with this token whose prefix bit is clear when an operand stands
    /// before the symbol (hasLeftOperand), set otherwise; null when there is none.
    [[nodiscard]] static const cOperatorDesc* tokenIndex2Operator(unsigned int token,
                                                                  bool hasLeftOperand) noexcept;
    /// Adds every row's symbol as a key with the row's token id and priority 0, in row
    /// order; shared symbols are added twice (the second never wins).
    static void addTokenKeys(kstd::tTokenizerContext<kstd::cAsciiString>& context);

    /// Fixed rows; each checks that its row holds the expected id (assertion failure,
    /// kstd::cBugException, when not).
    [[nodiscard]] static const cOperatorDesc& assignmentOperator();
    [[nodiscard]] static const cOperatorDesc& typedScopeOperator();
    [[nodiscard]] static const cOperatorDesc& objectScopeOperator();
    [[nodiscard]] static const cOperatorDesc& globalScopeOperator();
    [[nodiscard]] static const cOperatorDesc& comparisonEqualToOperator();
};

} // namespace ksl
