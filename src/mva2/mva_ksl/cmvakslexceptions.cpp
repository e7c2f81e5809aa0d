// The throw functions of the model/view script binding.
#include "mva2/mva_ksl/cmvakslexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <string>

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cMVAKSLExceptions::throwNotBound(const char* operation) {
    const std::string key =
        std::string("$KTR$") + operation + "() not valid until bind() has been called.";
    kucs::cLIMessage message;
    message << kstd::cAsciiString(key.c_str());
    raise(message);
}

void cMVAKSLExceptions::throwNoModelByParameter(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$No such model descripted by view parameter %x%!" << name;
    raise(message);
}

void cMVAKSLExceptions::throwParameterNotSet(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$The view parameter \"%prm%\" is not set!" << name;
    raise(message);
}

void cMVAKSLExceptions::throwInvalidConstructorParameters(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid constructor parameters for creating an object of %name%!" << name;
    raise(message);
}

void cMVAKSLExceptions::throwRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    raise(message);
}

void cMVAKSLExceptions::throwRuntime(const char* key, const kstd::cAsciiString& value) {
    kucs::cLIMessage message;
    message << key << value;
    raise(message);
}

void cMVAKSLExceptions::throwBug(const char* key, const kstd::cAsciiString& value) {
    kucs::cLIMessage message;
    message << key << value;
    throw kstd::cBugException(message, nullptr, 0);
}

void cMVAKSLExceptions::throwWrongKind(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}
