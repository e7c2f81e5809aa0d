// The throw functions of the model/view script binding.
#include "mva2/mva_ksl/cmvakslexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <string>

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cMVAKSLExceptions::throwNotBound(const char* operation) {
    const std::string key =
        std::string("$KTR$") + operation + "() not valid until bind() has been called.";
    kucs::cLIMessage message;
    message << kstd::cAsciiString(key.c_str());
    throwRuntime(message);
}

void cMVAKSLExceptions::throwNoModelByParameter(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$No such model descripted by view parameter %x%!" << name;
    throwRuntime(message);
}

void cMVAKSLExceptions::throwParameterNotSet(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$The view parameter \"%prm%\" is not set!" << name;
    throwRuntime(message);
}

void cMVAKSLExceptions::throwWrongKind(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}
