// The telnet client's throw functions and error builders.
#include "ctelnetexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

kstd::cRuntimeException runtimeError(const kucs::cLIMessage& message) {
    return kstd::cRuntimeException(message, nullptr, 0);
}

kstd::cRuntimeException runtimeError(const char* key) {
    kucs::cLIMessage message;
    message << key;
    return runtimeError(message);
}

} // namespace

void cTelnetExceptions::throwNoConnection() {
    kucs::cLIMessage message;
    message << "$KTR$No connection!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cTelnetExceptions::throwLineBreak(const char* what) {
    kucs::cLIMessage message;
    message << "$KTR$Telnet %what% must not hold a line break!" << what;
    throw runtimeError(message);
}

kstd::cRuntimeException cTelnetExceptions::loginIncorrect() {
    return runtimeError("$KTR$Login incorrect!");
}

kstd::cRuntimeException cTelnetExceptions::connectionClosed() {
    return runtimeError("$KTR$Telnet connection unexpectedly closed!");
}

kstd::cRuntimeException cTelnetExceptions::closedBeforeStatus() {
    return runtimeError(
        "$KTR$Telnet connection closed before the exit status of the command arrived!");
}

kstd::cRuntimeException cTelnetExceptions::unableToConnect(const kstd::cAsciiString& to) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to connect to %to%!" << to;
    return runtimeError(message);
}

kstd::cRuntimeException cTelnetExceptions::noReply(unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$No reply within %ms% milliseconds!" << ms;
    return runtimeError(message);
}

kstd::cRuntimeException cTelnetExceptions::failed(const char* step,
                                                  const kstd::cAsciiString& reply) {
    kucs::cLIMessage message;
    message << "$KTR$Telnet command failed while %step% (last received: \"%reply%\")!" << step
            << reply;
    return runtimeError(message);
}
