// cVMMMethodExceptions: the throw functions of the buffer script methods' frame (resolving
// the buffers behind script objects) and of the single-byte and query methods.
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
}

/// Static throw functions; none returns. Each throws kstd::cRuntimeException with the
/// message key given and the value bound to its placeholder.
class cVMMMethodExceptions {
public:
    /// "Object "<name>" does not provide an AbstractVM model!": an object (or, for an
    /// argument, a script type) without a buffer.
    [[noreturn]] static void throwNoAbstractVM(const kstd::cAsciiString& name);
    /// "No operand found for object "<name>".": a buffer argument that holds no object.
    [[noreturn]] static void throwNoOperand(const kstd::cAsciiString& name);
    /// "The first parameter must be a physical or logical buffer object. (Not <type>!)".
    [[noreturn]] static void throwNotBufferObject(const kstd::cAsciiString& typeName);
    /// "Object "<name>" does not provide an VMMPhysical object!".
    [[noreturn]] static void throwNoPhysical(const kstd::cAsciiString& name);
    /// "Address out of range at address <address>!": a failed byte access.
    [[noreturn]] static void throwAddressOutOfRange(std::uint64_t address);
    /// "Object "<name>" has no mapped data!".
    [[noreturn]] static void throwNoMappedData(const kstd::cAsciiString& name);
};
