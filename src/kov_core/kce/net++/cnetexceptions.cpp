// The network layer's throw functions.
#include "kov_core/kce/net++/cnetexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace kce {

namespace {

/// Throws a runtime error with key and, when given, cause linked.
[[noreturn]] void throwRuntime(const char* key, const kstd::cAbstractException* cause = nullptr) {
    kucs::cLIMessage message;
    message << key;
    kstd::cRuntimeException error(message, nullptr, 0);
    if (cause)
        error.link(*cause);
    throw error;
}

} // namespace

void cNETExceptions::throwInvalidAddress(const kstd::cAbstractException& cause) {
    throwRuntime("$KTR$Invalid network address!", &cause);
}

void cNETExceptions::throwConnectionTxBusy() {
    throwRuntime("$KTR$Unable to send packet - transmitter is busy!");
}

void cNETExceptions::throwUnableToCompleteConnectionClosedUnexpectedly(
    const kstd::cAbstractException& cause) {
    throwRuntime(
        "$KTR$Unable to complete request - remote connection has been closed unexpectedly!",
        &cause);
}

void cNETExceptions::throwConnectionClosedUnexpectedly(const kstd::cAbstractException& cause) {
    throwRuntime("$KTR$Remote connection has been closed unexpectedly!", &cause);
}

void cNETExceptions::throwTransferTimeout(unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$Transfer timeout after %iMSec% milliseconds!" << ms;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNETExceptions::throwConnectionClosed(ClosedAt where) {
    switch (where) {
    case ClosedAt::SendRef:
        throwRuntime("$KTR$Network connection closed unexpectedly (1)!");
    case ClosedAt::Send:
        throwRuntime("$KTR$Network connection closed unexpectedly (2)!");
    case ClosedAt::SendSwap:
        throwRuntime("$KTR$Network connection closed unexpectedly (3)!");
    case ClosedAt::Receive:
        throwRuntime("$KTR$Network connection closed unexpectedly! (4)");
    case ClosedAt::Writable:
        break;
    }
    throwRuntime("$KTR$Network connection closed unexpectedly! (w)");
}

void cNETExceptions::throwSocketReturnedTooMuch(unsigned int returned, unsigned int given) {
    kucs::cLIMessage message;
    message << "$KTR$Bug in socket implementation: Returned size (%returned%) > given size "
               "(%given%)!"
            << returned << given;
    throw kstd::cBugException(message, nullptr, 0);
}

void cNETExceptions::throwNotAnIPAddress() {
    throwRuntime("$KTR$Network address type is not an ip address!");
}

void cNETExceptions::throwNoLocalAddress() {
    throwRuntime("$KTR$Network socket does not know its local address!");
}

void cNETExceptions::throwExpectingNumber() {
    throwRuntime("$KTR$Expecting an unsigned decimal number!");
}

void cNETExceptions::throwIPPartRange(std::int64_t part) {
    kucs::cLIMessage message;
    message << "$KTR$IP number part (%number%) is not in range of 0..255!" << part;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNETExceptions::throwExpectingPort() { throwRuntime("$KTR$Expecting port number!"); }

void cNETExceptions::throwPortRange(std::int64_t port) {
    kucs::cLIMessage message;
    message << "$KTR$Given port number (%number%) is not in range of 0..65535" << port;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNETExceptions::throwConnectTimeout(const kstd::cAsciiString& to) {
    kucs::cLIMessage message;
    message << "$KTR$Timeout while establish network connection to %to%!" << to;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNETExceptions::throwUnknownUser(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unknown user %s% among the allowed peer users!" << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cNETExceptions::throwConnectionError(const kstd::cAbstractException& cause) {
    throw connectionError(cause);
}

kstd::cRuntimeException cNETExceptions::connectionError(const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Network connection error!";
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    return error;
}

} // namespace kce
