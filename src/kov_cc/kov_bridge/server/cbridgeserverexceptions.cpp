// The bridge server's throw functions.
#include "kov_cc/kov_bridge/server/cbridgeserverexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cBridgeServerExceptions::throwBadParameters(const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to evaluate module parameters!";
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    throw error;
}

void cBridgeServerExceptions::throwNoBridgeComponent() {
    kucs::cLIMessage message;
    message << "$KTR$No valid bridge component has been set!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cBridgeServerExceptions::throwSecretNeeded(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Bridge server address %address% is reachable from other hosts and needs a "
               "shared secret!"
            << address;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
