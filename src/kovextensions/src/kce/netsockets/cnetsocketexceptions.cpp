// The network extension's throw functions.
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace knet {

void cNetSocketExceptions::throwSocketError(const char* operation, int code,
                                            const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Network operation \"%operation%\" on %address% failed!" << operation
            << address;
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(kstd::cOSErrorException(kstd::cAsciiString(operation), code));
    throw error;
}

void cNetSocketExceptions::throwConnectFailed(const kstd::cAsciiString& address,
                                              const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to connect to %address%!" << address;
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    throw error;
}

void cNetSocketExceptions::throwNoConnectAttempt(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Network client for %address% has no connection attempt!" << address;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNetSocketExceptions::throwNoPendingConnection(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$No connection waits to be accepted on %address%!" << address;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNetSocketExceptions::throwAlreadyListening(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Server already listens on %address%!" << address;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNetSocketExceptions::throwInterfaceIndex(unsigned int index, unsigned int count) {
    kucs::cLIMessage message;
    message << "$KTR$IP interface index %index% is out of range (%count% interfaces)!" << index
            << count;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace knet
