// The component system's throw functions.
#include "kov_core/kcs/ckcsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kcs {

void cKCSExceptions::throwNoCoreExtension(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Module (\"%name%\") does not provide core extension functionality." << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwExpectingColon() {
    kucs::cLIMessage message;
    message << "$KTR$Expecting \":\"!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwMalformedComponentAddress(const kstd::cAsciiString& text,
                                                    const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Malformed component address (\"%addr%\")!" << text;
    kstd::cRuntimeException malformed(message, nullptr, 0);
    malformed.link(cause);
    throw malformed;
}

} // namespace kcs
