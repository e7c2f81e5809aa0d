// ksa::typeName<T>(): the system's type-name texts of value types, shared by reference
// frames, slot signatures, type-mismatch messages and the type-string serializer.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kstd {
template <class T> class tVector;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
class cLIMessage;
} // namespace kucs

namespace ksa {

class cReferenceFrame;

/// The type-name text of T: "unknown" unless the type has its own text. The owner of a value
/// type adds its text with a specialization visible wherever the type is referenced.
template <class T> struct tTypeName { static constexpr const char* text = "unknown"; };

/// The type-name text of T.
template <class T> [[nodiscard]] constexpr const char* typeName() noexcept {
    return tTypeName<T>::text;
}

/// Declares the type-name text of a type: KSA_TYPE_NAME("text", type).
#define KSA_TYPE_NAME(Text, ...)                                                                   \
    template <> struct tTypeName<__VA_ARGS__> { static constexpr const char* text = Text; }

KSA_TYPE_NAME("piVoid", piVoid);
KSA_TYPE_NAME("piBool", bool);
KSA_TYPE_NAME("piUChar", unsigned char);
KSA_TYPE_NAME("piChar", signed char);
KSA_TYPE_NAME("piUInt16", unsigned short);
KSA_TYPE_NAME("piInt16", short);
KSA_TYPE_NAME("piInt32", int);
KSA_TYPE_NAME("piUInt32", unsigned int);
KSA_TYPE_NAME("const piUInt32", const unsigned int);
KSA_TYPE_NAME("piInt64", std::int64_t);
KSA_TYPE_NAME("piUInt64", std::uint64_t);
KSA_TYPE_NAME("const piUInt64", const std::uint64_t);
KSA_TYPE_NAME("piDouble", double);
KSA_TYPE_NAME("cAsciiString", kstd::cAsciiString);
KSA_TYPE_NAME("const cAsciiString", const kstd::cAsciiString);
KSA_TYPE_NAME("cString", kucs::cString);
KSA_TYPE_NAME("const cString", const kucs::cString);
KSA_TYPE_NAME("cLIMessage", kucs::cLIMessage);
KSA_TYPE_NAME("const cLIMessage", const kucs::cLIMessage);
KSA_TYPE_NAME("cByteArray", kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>);
KSA_TYPE_NAME("const cByteArray", const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>);
KSA_TYPE_NAME("kstd::tVector<kucs::cString>", kstd::tVector<kucs::cString>);
KSA_TYPE_NAME("cReferenceFrame", cReferenceFrame);

} // namespace ksa
