// Throw functions of the serialization layer: each builds its message and throws.
#include "kov_core/sa/csaexceptions.h"

#include "kov_core/sa/clabeledtypemissmatchexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

using kstd::cBugException;
using kstd::cRuntimeException;
using kucs::cLIMessage;

namespace {

[[noreturn]] void throwRuntime(const cLIMessage& message) {
    throw cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const cLIMessage& message) { throw cBugException(message, nullptr, 0); }

[[noreturn]] void throwLinked(const cLIMessage& message, const kstd::cAbstractException& cause) {
    cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace

void cSAExceptions::throwEndOfContext() {
    throwRuntime(cLIMessage() << "$KTR$Unable to deserialize - end of context!");
}

void cSAExceptions::throwLabelNotFound(const kstd::cAsciiString& label) {
    throwRuntime(
        cLIMessage() << "$KTR$Unable to deserialize - label (\"%label%\") not found in current "
                        "context!"
                     << label);
}

void cSAExceptions::throwSerializationError(const kstd::cAbstractException& cause,
                                            const kstd::cAsciiString& className) {
    throwLinked(cLIMessage() << "$KTR$Serialization error (%class%)!" << className, cause);
}

void cSAExceptions::throwDeserializationError(const kstd::cAbstractException& cause,
                                              const kstd::cAsciiString& className) {
    throwLinked(cLIMessage() << "$KTR$Deserialization error in (%class%)!" << className, cause);
}

void cSAExceptions::throwContextRefNoImpl() {
    throwBug(cLIMessage() << "$KTR$cContextRef::unguardImpl(): no valid reference!");
}

void cSAExceptions::throwUnserializable(const char* typeName) {
    throwBug(cLIMessage() << "$KTR$Attempt to serialize the local type %type%!"
                          << (typeName ? typeName : "unknown"));
}

void cSAExceptions::throwSerializerClearWithOpenContexts() {
    throwBug(cLIMessage() << "$KTR$Calling erase() with open contexts is invalid!");
}

void cSAExceptions::throwSerializerDataWithOpenContexts() {
    throwBug(cLIMessage() << "$KTR$Calling data() with open contexts is invalid!");
}

void cSAExceptions::throwTypeMissmatch(const kstd::cAsciiString& assignedType,
                                       const kstd::cAsciiString& expectedType,
                                       const kstd::cAsciiString& lastLabel) {
    if (!lastLabel.empty())
        throw ksa::cLabeledTypeMissmatchException(assignedType, expectedType, lastLabel);
    throw kstd::cTypeMissmatchException(assignedType, expectedType);
}

void cSAExceptions::throwInvalidTypeId(std::int64_t id) {
    throwRuntime(cLIMessage() << "$KTR$Invalid type id (%id%) while deserializing!" << id);
}

void cSAExceptions::throwContextNestingTooDeep(unsigned int limit) {
    throwRuntime(
        cLIMessage() << "$KTR$Unable to deserialize - contexts nested deeper than %limit% levels!"
                     << limit);
}

void cSAExceptions::throwUnableWriteFile(const char* operation, int osErrorCode,
                                         const kucs::cString& file) {
    const kstd::cOSErrorException cause(operation, osErrorCode, file);
    throwLinked(cLIMessage() << "$KTR$Unable to write to file \"%file%\"!" << file, cause);
}

void cSAExceptions::throwUnableWriteFile(const kstd::cAbstractException& cause,
                                         const kucs::cString& file) {
    throwLinked(cLIMessage() << "$KTR$Unable to write to file \"%file%\"!" << file, cause);
}
