// ksl::cIntegerArithmetic: the operator arithmetic, width fitting and flat forms shared by
// the signed (cBITInt64) and the unsigned (cBITUInt64) integer kinds.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace ksl {

class cAbstractObject;
class cAbstractType;

/// Static workers of the two integer kinds. All arithmetic is on 64-bit words modulo
/// 2^64; the kind decides division, remainder, right shift and comparisons. Results that
/// are new values are temporaries copied from an operand (the operand of a prefix
/// operator, the right operand of a binary one) and labelled int, width 64, whatever the
/// operand's kind, which they keep.
class cIntegerArithmetic {
public:
    enum class Kind { Signed, Unsigned };

    cIntegerArithmetic() = delete;

    /// The low width bits of value, sign-extended (Signed) or zero-extended (Unsigned). The
    /// shift count is the low 8 bits of 64 - width (low 32 bits of width); a count of 64 or
    /// more gives 0, so width 0 clears the value and width 64 keeps it.
    [[nodiscard]] static std::int64_t fitToWidth(std::int64_t value, std::uint64_t width,
                                                 Kind kind) noexcept;
    /// Fits the integer word of object to width in place.
    static void fitObject(cAbstractObject& object, std::uint64_t width, Kind kind);

    /// Prefix operators of type on the operand in right; left receives the result.
    static void prefix(const cAbstractType& type, Kind kind, const cOperators::cOperatorDesc& op,
                       kstd::tSharedObject<cAbstractObject>& left,
                       kstd::tSharedObject<cAbstractObject>& right);
    /// The value of the binary operator op (id) on the words a and b; false, leaving value
    /// as it was, for division or remainder by 0 and for operators without an integer value
    /// (the ternary operator, unary and unknown ones). Inline.
    [[nodiscard]] static bool compute(Kind kind, int op, std::int64_t a, std::int64_t b,
                                      std::int64_t& value) noexcept;
    /// spare's object when it may take the place of a new createTmpCopy of source, a plain
    /// 64-bit int: spare is the only handle, and its object is a nameless, non-const plain
    /// int equal to such a copy apart from the integer word. Null otherwise.
    [[nodiscard]] static cAbstractObject*
    reusableSpare(const kstd::tSharedObject<cAbstractObject>& spare,
                  const cAbstractObject& source) noexcept;
    /// Binary operators; left holds the left operand and receives the result.
    static void binary(Kind kind, const cOperators::cOperatorDesc& op,
                       kstd::tSharedObject<cAbstractObject>& left,
                       kstd::tSharedObject<cAbstractObject>& right);
    /// Postfix operators on the operand in left, which receives the old value.
    static void postfix(const cAbstractType& type, Kind kind, const cOperators::cOperatorDesc& op,
                        kstd::tSharedObject<cAbstractObject>& left);

    /// Writes the low width bits: 8, 16, 32 or (any other width) 64 bits of the kind.
    static void flatSerialize(std::int64_t value, std::uint64_t width, Kind kind,
                              ksa::cAbstractSerializer& out);
    /// Reads what flatSerialize() wrote, extended to 64 bits by the kind.
    [[nodiscard]] static std::int64_t flatDeserialize(std::uint64_t width, Kind kind,
                                                      ksa::cAbstractDeserializer& in);

private:
    /// The 64-bit word holding value.
    [[nodiscard]] static std::int64_t word(std::uint64_t value) noexcept {
        return static_cast<std::int64_t>(value);
    }
    /// a shifted left by the low 8 bits of b.
    [[nodiscard]] static std::uint64_t shiftLeft(std::uint64_t a, std::uint64_t b) noexcept {
        const unsigned int n = static_cast<unsigned int>(b & 0xFF);
        return n >= 64 ? 0 : a << n;
    }

    /// a shifted right by the low 8 bits of b: arithmetic for Signed, logical for Unsigned.
    [[nodiscard]] static std::int64_t shiftRight(std::int64_t a, std::uint64_t b,
                                                 Kind kind) noexcept {
        const unsigned int n = static_cast<unsigned int>(b & 0xFF);
        if (kind == Kind::Signed)
            return n >= 64 ? (a < 0 ? -1 : 0) : a >> n;
        return n >= 64 ? 0 : word(static_cast<std::uint64_t>(a) >> n);
    }

    [[nodiscard]] static std::int64_t divide(std::int64_t a, std::int64_t b, Kind kind) noexcept {
        if (kind == Kind::Unsigned)
            return word(static_cast<std::uint64_t>(a) / static_cast<std::uint64_t>(b));
        if (b == -1) // the most negative value divided by -1 stays as it is
            return word(0 - static_cast<std::uint64_t>(a));
        return a / b;
    }

    [[nodiscard]] static std::int64_t remainder(std::int64_t a, std::int64_t b,
                                                Kind kind) noexcept {
        if (kind == Kind::Unsigned)
            return word(static_cast<std::uint64_t>(a) % static_cast<std::uint64_t>(b));
        if (b == -1)
            return 0;
        return a % b;
    }

    [[nodiscard]] static bool less(std::int64_t a, std::int64_t b, Kind kind) noexcept {
        return kind == Kind::Signed ? a < b
                                    : static_cast<std::uint64_t>(a) < static_cast<std::uint64_t>(b);
    }
};

// Inline: the light paths for plain ints ask it for every operator.
[[gnu::always_inline]] inline bool cIntegerArithmetic::compute(Kind kind, int op, std::int64_t a,
                                                               std::int64_t b,
                                                               std::int64_t& value) noexcept {
    const std::uint64_t ua = static_cast<std::uint64_t>(a);
    const std::uint64_t ub = static_cast<std::uint64_t>(b);
    switch (op) {
    case cOperators::opMultiplication:
    case cOperators::opMultiplyAndAssign:
        value = word(ua * ub);
        return true;
    case cOperators::opDivision:
    case cOperators::opDivideAndAssign:
        if (b == 0)
            return false;
        value = divide(a, b, kind);
        return true;
    case cOperators::opModulus:
    case cOperators::opModuloAndAssign:
        if (b == 0)
            return false;
        value = remainder(a, b, kind);
        return true;
    case cOperators::opAddition:
    case cOperators::opIncrementAndAssign:
        value = word(ua + ub);
        return true;
    case cOperators::opSubtraction:
    case cOperators::opDecrementAndAssign:
        value = word(ua - ub);
        return true;
    case cOperators::opBitwiseShiftLeft:
    case cOperators::opBitwiseShiftLeftAndAssign:
        value = word(shiftLeft(ua, ub));
        return true;
    case cOperators::opBitwiseShiftRight:
    case cOperators::opBitwiseShiftRightAndAssign:
        value = shiftRight(a, ub, kind);
        return true;
    case cOperators::opComparisonLessThan:
        value = less(a, b, kind) ? 1 : 0;
        return true;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = less(b, a, kind) ? 0 : 1;
        return true;
    case cOperators::opComparisonGreaterThan:
        value = less(b, a, kind) ? 1 : 0;
        return true;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = less(a, b, kind) ? 0 : 1;
        return true;
    case cOperators::opComparisonEqualTo:
        value = a == b ? 1 : 0;
        return true;
    case cOperators::opComparisonNotEqualTo:
        value = a != b ? 1 : 0;
        return true;
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseANDAndAssign:
        value = a & b;
        return true;
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseExclusiveORAndAssign:
        value = a ^ b;
        return true;
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opBitwiseInclusiveORAndAssign:
        value = a | b;
        return true;
    case cOperators::opLogicalAND:
        value = (a != 0 && b != 0) ? 1 : 0;
        return true;
    case cOperators::opLogicalOR:
        value = (a != 0 || b != 0) ? 1 : 0;
        return true;
    case cOperators::opAssignment:
        value = b;
        return true;
    default:
        return false;
    }
}

} // namespace ksl
