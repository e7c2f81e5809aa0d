// The throw functions of the bridge protocol.
#include "kov_cc/kov_bridge/bridge/cbridgeprotocolexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

/// Throws a runtime error with message and, when given, cause linked.
[[noreturn]] void throwRuntime(const kucs::cLIMessage& message,
                               const kstd::cAbstractException* cause = nullptr) {
    kstd::cRuntimeException error(message, nullptr, 0);
    if (cause)
        error.link(*cause);
    throw error;
}

[[noreturn]] void throwRuntime(const char* key, const kstd::cAbstractException* cause = nullptr) {
    throwRuntime(kucs::cLIMessage() << key, cause);
}

/// The message of a failed handler, by packet type.
const char* handlerProblemKey(unsigned int type) {
    switch (type) {
    case 1:
        return "$KTR$Problem while supplying component list!";
    case 2:
        return "$KTR$Problem handling remote component list!";
    case 3:
        return "$KTR$Problem handling remote bridge info!";
    case 4:
        return "$KTR$Problem handling remote slot invocation request!";
    case 5:
        return "$KTR$Problem handling remote slot invocation answer!";
    case 6:
        return "$KTR$Problem handling remote slot invocation request (NPI)!";
    case 7:
        return "$KTR$Problem handling remote exception!";
    case 8:
        return "$KTR$Problem handling connection invocation request!";
    case 9:
        return "$KTR$Problem handling disconnection request!";
    default:
        return "$KTR$Unknown problem while handling managemenet frame!";
    }
}

} // namespace

void cBridgeProtocolExceptions::throwPacketError() {
    throwRuntime("$KTR$cBridgeProtocol: packet error occured.");
}

void cBridgeProtocolExceptions::throwPayloadTooLarge(unsigned int size, unsigned int max) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge frame announces %size% bytes, more than the limit of %max%!"
                 << size << max);
}

void cBridgeProtocolExceptions::throwInvalidDataPacket(const kstd::cAbstractException& cause) {
    throwRuntime("$KTR$Invalid data packet received!", &cause);
}

void cBridgeProtocolExceptions::throwUnsupportedFrameType() {
    throwRuntime("$KTR$Invalid / unsupported management frame type!");
}

void cBridgeProtocolExceptions::throwHandlerProblem(unsigned int type,
                                                    const kstd::cAbstractException& cause) {
    throwRuntime(handlerProblemKey(type), &cause);
}

void cBridgeProtocolExceptions::throwConnectionInvalid() {
    throwRuntime("$KTR$bridge connection became invalid unexpectedly");
}

void cBridgeProtocolExceptions::throwTransactionProblem(unsigned int tid,
                                                        const kstd::cAbstractException& cause) {
    throwRuntime(kucs::cLIMessage() << "$KTR$Bridge problem while transaction %tid%!" << tid,
                 &cause);
}

void cBridgeProtocolExceptions::throwTransactionTimeout(unsigned int tid) {
    throwRuntime(kucs::cLIMessage() << "$KTR$Bridge timeout while transaction %tid%!" << tid);
}

void cBridgeProtocolExceptions::throwTransactionDeadline(unsigned int tid, unsigned int ms) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge transaction %tid% exceeded its deadline of %ms% milliseconds!"
                 << tid << ms);
}

void cBridgeProtocolExceptions::throwWaitsTooDeep(unsigned int depth) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge transactions nested too deeply (%depth% waits)!" << depth);
}

void cBridgeProtocolExceptions::throwUnsupportedExceptionType(const kstd::cAsciiString& type) {
    throwRuntime(kucs::cLIMessage() << "$KTR$RMI: Unsupported exception type (%type%)!" << type);
}

void cBridgeProtocolExceptions::throwPeerNotServed(const kstd::cAsciiString& peer,
                                                   unsigned int type) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge peer %peer% is not served: packet type %type% refused!" << peer
                 << type);
}

void cBridgeProtocolExceptions::throwAuthenticationFailed(const kstd::cAsciiString& peer) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge peer %peer% failed the authentication!" << peer);
}

void cBridgeProtocolExceptions::throwBadAuthFrame(unsigned int step) {
    throwRuntime(kucs::cLIMessage()
                 << "$KTR$Bridge authentication frame of step %step% is malformed!" << step);
}

void cBridgeProtocolExceptions::throwNoRandomChallenge() {
    throwRuntime("$KTR$Bridge authentication needs a random challenge, but none could be made!");
}
