// The bridge client's throw functions.
#include "kov_cc/kov_bridge/client/cbridgeclientexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cBridgeClientExceptions::throwConnectTimedOut(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to connect %ed%!" << address;
    kstd::cRuntimeException error(message, nullptr, 0);
    kucs::cLIMessage cause;
    cause << "$KTR$Connection timed out!";
    error.link(kstd::cRuntimeException(cause, nullptr, 0));
    throw error;
}
