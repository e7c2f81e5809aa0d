// The headless host's throw functions.
#include "kovhost/ckovhostexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

void cKovHostExceptions::throwUnknownOption(const kucs::cString& option) {
    kucs::cLIMessage message;
    message << "$KTR$Unknown option \"%option%\"!" << option;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKovHostExceptions::throwBadOptionValue(const char* name, const kucs::cString& value,
                                             const char* expected) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid value \"%value%\" for option \"--%name%\": %expected%!" << value
            << name << expected;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKovHostExceptions::throwRepeatedOption(const char* name) {
    kucs::cLIMessage message;
    message << "$KTR$Option \"--%name%\" is given more than once!" << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKovHostExceptions::throwExclusiveOptions(const char* first, const char* second) {
    kucs::cLIMessage message;
    message << "$KTR$Options \"--%first%\" and \"--%second%\" exclude each other!" << first
            << second;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKovHostExceptions::throwConfigurationCount(unsigned int count) {
    kucs::cLIMessage message;
    message << "$KTR$Exactly one application configuration file is required, %count% given!"
            << count;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
