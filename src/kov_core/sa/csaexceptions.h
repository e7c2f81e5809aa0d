// Throw functions of the serialization layer: end of context, missing labels, misuse of
// context handles and serializers, bad type ids and nesting in a stream, failed saves.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions of the serialization layer; none returns. Messages are
/// translatable keys whose placeholders are filled by name.
class cSAExceptions {
public:
    /// cRuntimeException: a value was requested behind the end of the current context.
    [[noreturn]] static void throwEndOfContext();
    /// cRuntimeException: findLabel did not find the label in the current context.
    [[noreturn]] static void throwLabelNotFound(const kstd::cAsciiString& label);
    /// cRuntimeException "Serialization error (<className>)!" with a copy of cause linked.
    [[noreturn]] static void throwSerializationError(const kstd::cAbstractException& cause,
                                                     const kstd::cAsciiString& className);
    /// cRuntimeException "Deserialization error in (<className>)!" with a copy of cause
    /// linked.
    [[noreturn]] static void throwDeserializationError(const kstd::cAbstractException& cause,
                                                       const kstd::cAsciiString& className);
    /// cBugException: a transfer from an empty ksa::cContextRef.
    [[noreturn]] static void throwContextRefNoImpl();
    /// cBugException: a value type that exists only inside one process was (de)serialized;
    /// a null typeName is shown as "unknown".
    [[noreturn]] static void throwUnserializable(const char* typeName);
    /// cBugException: clear() while contexts are open.
    [[noreturn]] static void throwSerializerClearWithOpenContexts();
    /// cBugException: data() (or swapData(), ownData()) while contexts are open.
    [[noreturn]] static void throwSerializerDataWithOpenContexts();
    /// A reader found a value of another type than requested: kstd::cTypeMissmatchException,
    /// or ksa::cLabeledTypeMissmatchException when lastLabel is not empty.
    [[noreturn]] static void throwTypeMissmatch(const kstd::cAsciiString& assignedType,
                                                const kstd::cAsciiString& expectedType,
                                                const kstd::cAsciiString& lastLabel);
    /// cRuntimeException: an unknown type id in the input (shown in decimal).
    [[noreturn]] static void throwInvalidTypeId(std::int64_t id);
    /// cRuntimeException: the input nests contexts deeper than limit levels.
    [[noreturn]] static void throwContextNestingTooDeep(unsigned int limit);
    /// cRuntimeException "Unable to write to file "<file>"!" with a cOSErrorException of
    /// the failed system call (operation, errno value) linked as cause.
    [[noreturn]] static void throwUnableWriteFile(const char* operation, int osErrorCode,
                                                  const kucs::cString& file);
    /// The same message with cause (a failure of the file layer) linked.
    [[noreturn]] static void throwUnableWriteFile(const kstd::cAbstractException& cause,
                                                  const kucs::cString& file);
};
