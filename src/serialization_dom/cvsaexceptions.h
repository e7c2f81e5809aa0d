// Throw functions of the serialization DOM: reading past the end of a context, missing
// labels and misuse of the tree serializer.
#pragma once

namespace kstd {
class cAsciiString;
}

/// Static throw functions of the value tree, its reader and its writer; none returns.
class cVSAExceptions {
public:
    /// kstd::cRuntimeException "End of context / stream!": no element left to read.
    [[noreturn]] static void throwEndOfContext();
    /// kstd::cRuntimeException "Label <label> not found in current context!".
    [[noreturn]] static void throwLabelNotFound(const kstd::cAsciiString& label);
    /// kstd::cTypeMissmatchException: the element read is of another type than requested.
    [[noreturn]] static void throwTypeMissmatch(const kstd::cAsciiString& assignedType,
                                                const kstd::cAsciiString& expectedType);
    /// kstd::cBugException: cSerializeDOM::clear() while a context is open.
    [[noreturn]] static void throwClearWithOpenContexts();
    /// kstd::cBugException: the tree serializer produces no bytes (operation named).
    [[noreturn]] static void throwNoByteOutput(const char* operation);
};
