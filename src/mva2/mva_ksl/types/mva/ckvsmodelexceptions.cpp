// The throw functions of the model-node script types.
#include "mva2/mva_ksl/types/mva/ckvsmodelexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cKVSModelExceptions::throwUnsupportedMessageType() {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported type for message!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKVSModelExceptions::throwUnsupportedMessageOperation(const char* operatorName) {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported opertation (%op%) for cMessageModel!" << operatorName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKVSModelExceptions::throwMessageModelFrom(const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to convert cMessageModel from %type%!" << typeName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
