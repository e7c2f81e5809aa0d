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
    /// (the ternary operator, unary and unknown ones).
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
};

} // namespace ksl
