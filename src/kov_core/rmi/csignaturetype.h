// krmi::cSignatureType: how one argument or the result of an exportable signal or a public
// slot is named in type strings and described in value descriptions.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/sa/typename.h"

#include <type_traits>

namespace kstd {
class cAsciiString;
}

namespace krmi {

class cPublicSignal;
class cPublicSlot;

/// The parts of a signature type: the type-name text of the plain type (ksa::typeName) and
/// how it is passed.
struct cSignatureType {
    const char* text;
    bool isConst;
    bool isReference;
    bool isVoid;

    /// "const " + text + "&" for a const reference, text + "&" for a non-const one, text
    /// by value, "const " + text for a const value.
    [[nodiscard]] kstd::cAsciiString name() const;
    /// The callee may change the value: a non-const reference.
    [[nodiscard]] constexpr bool alterable() const noexcept { return isReference && !isConst; }
};

/// True for arguments passed by non-const reference: indirect and remote calls hand their
/// new values back.
template <class T>
constexpr bool isAlterableArgument =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

/// The signature type of T as written in a parameter list.
template <class T> [[nodiscard]] constexpr cSignatureType signatureTypeOf() noexcept {
    using tPlain = std::remove_cvref_t<T>;
    return {ksa::typeName<tPlain>(), std::is_const_v<std::remove_reference_t<T>>,
            std::is_reference_v<T>, std::is_same_v<tPlain, piVoid>};
}

/// The names of count types joined by "," without blanks; empty for none.
[[nodiscard]] kstd::cAsciiString joinTypeNames(const cSignatureType* types, unsigned int count);
/// Appends one parameter description per type to record and sets its return value
/// description (type name, alterable flag, void flag).
void describeSignature(cPublicSlot& record, const cSignatureType* parameters, unsigned int count,
                       const cSignatureType& result);
/// As for a slot record.
void describeSignature(cPublicSignal& record, const cSignatureType* parameters, unsigned int count,
                       const cSignatureType& result);

} // namespace krmi
