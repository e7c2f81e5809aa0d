// The demo device's throw functions.
#include "demodevice/cdemodeviceexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <cstdint>

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& message,
                        const kstd::cAbstractException* cause = nullptr) {
    kstd::cRuntimeException e(message, nullptr, 0);
    if (cause != nullptr)
        e.link(*cause);
    throw e;
}

} // namespace

void cDemoDeviceExceptions::throwFrameTooLong(unsigned long long length, unsigned int limit) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device frame of %length% bytes exceeds the limit of %limit% bytes!"
            << static_cast<std::uint64_t>(length) << limit;
    raise(message);
}

void cDemoDeviceExceptions::throwBadFrame(const char* what, const kstd::cAbstractException* cause) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device frame is malformed: %what%!" << what;
    raise(message, cause);
}

void cDemoDeviceExceptions::throwUnknownCall(unsigned int row) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device call %row% is unknown!" << row;
    raise(message);
}

void cDemoDeviceExceptions::throwNoAnswer(const kstd::cAsciiString& address, unsigned int row,
                                          unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device at %address% did not answer call %row% within %ms% ms!" << address
            << row << ms;
    raise(message);
}

void cDemoDeviceExceptions::throwNotReachable(const kstd::cAsciiString& address,
                                              const kstd::cAbstractException* cause) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device at %address% is not reachable!" << address;
    raise(message, cause);
}

void cDemoDeviceExceptions::throwBCPPort(unsigned int port, const char* operation, int code) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device cannot open its BCP port %port% (%operation%)!" << port
            << operation;
    const kstd::cOSErrorException cause(kstd::cAsciiString(operation), code);
    raise(message, &cause);
}

void cDemoDeviceExceptions::throwNoKeepAliveAnswer(const kstd::cAsciiString& address,
                                                   unsigned int seconds) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device at %address% gave no answer within %seconds% s!" << address
            << seconds;
    raise(message);
}

void cDemoDeviceExceptions::throwConnectionLost(const kstd::cAsciiString& address) {
    kucs::cLIMessage message;
    message << "$KTR$Connection to demo device at %address% is lost!" << address;
    raise(message);
}

void cDemoDeviceExceptions::throwDeviceFailed(unsigned int row, const kstd::cAsciiString& text) {
    kucs::cLIMessage message;
    message << "$KTR$Demo device failed call %row%: %text%" << row << text;
    raise(message);
}

void cDemoDeviceExceptions::throwActionRunning(const kstd::cAsciiString& action,
                                               bool sameDocument) {
    kucs::cLIMessage message;
    message << (sameDocument ? "$KTR$Demo device is already running \"%action%\" for this document!"
                             : "$KTR$Demo device is already running \"%action%\" for another "
                               "document!")
            << action;
    raise(message);
}

void cDemoDeviceExceptions::throwBadOption(const char* name, const char* value,
                                           const char* expected) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid value \"%value%\" for option \"%name%\": %expected%!" << value << name
            << expected;
    raise(message);
}
