// Throw functions of the serialization DOM: each builds its message and throws.
#include "serialization_dom/cvsaexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"

using kucs::cLIMessage;

void cVSAExceptions::throwEndOfContext() {
    throw kstd::cRuntimeException(cLIMessage() << "$KTR$End of context / stream!", nullptr, 0);
}

void cVSAExceptions::throwLabelNotFound(const kstd::cAsciiString& label) {
    throw kstd::cRuntimeException(
        cLIMessage() << "$KTR$Label %label% not found in current context!" << label, nullptr, 0);
}

void cVSAExceptions::throwTypeMissmatch(const kstd::cAsciiString& assignedType,
                                        const kstd::cAsciiString& expectedType) {
    throw kstd::cTypeMissmatchException(assignedType, expectedType);
}

void cVSAExceptions::throwClearWithOpenContexts() {
    throw kstd::cBugException(
        cLIMessage() << "$KTR$Calling cSerializeDOM::clear() with open contexts is invalid!",
        nullptr, 0);
}

void cVSAExceptions::throwNoByteOutput(const char* operation) {
    kstd::cSTDExceptions::throwUnsupportedOperation(kstd::cAsciiString(operation));
}
