// cBridgeProtocolExceptions: the throw functions of the bridge protocol (frames,
// transactions, peer authentication).
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

/// Static throw functions; each raises kstd::cRuntimeException and none returns.
class cBridgeProtocolExceptions {
public:
    /// "cBridgeProtocol: packet error occured."
    [[noreturn]] static void throwPacketError();
    /// "Bridge frame announces <size> bytes, more than the limit of <max>!"
    [[noreturn]] static void throwPayloadTooLarge(unsigned int size, unsigned int max);
    /// "Invalid data packet received!" with cause linked.
    [[noreturn]] static void throwInvalidDataPacket(const kstd::cAbstractException& cause);
    /// "Invalid / unsupported management frame type!"
    [[noreturn]] static void throwUnsupportedFrameType();
    /// The message of a failed handler of packet type (see cBridgeProtocol) with cause.
    [[noreturn]] static void throwHandlerProblem(unsigned int type,
                                                 const kstd::cAbstractException& cause);
    /// "bridge connection became invalid unexpectedly"
    [[noreturn]] static void throwConnectionInvalid();
    /// "Bridge problem while transaction <tid>!" with cause linked.
    [[noreturn]] static void throwTransactionProblem(unsigned int tid,
                                                     const kstd::cAbstractException& cause);
    /// "Bridge timeout while transaction <tid>!"
    [[noreturn]] static void throwTransactionTimeout(unsigned int tid);
    /// "Bridge transaction <tid> exceeded its deadline of <ms> milliseconds!"
    [[noreturn]] static void throwTransactionDeadline(unsigned int tid, unsigned int ms);
    /// "Bridge transactions nested too deeply (<depth> waits)!"
    [[noreturn]] static void throwWaitsTooDeep(unsigned int depth);
    /// "RMI: Unsupported exception type (<type>)!"
    [[noreturn]] static void throwUnsupportedExceptionType(const kstd::cAsciiString& type);
    /// "Bridge peer <peer> is not served: packet type <type> refused!"
    [[noreturn]] static void throwPeerNotServed(const kstd::cAsciiString& peer, unsigned int type);
    /// "Bridge peer <peer> failed the authentication!"
    [[noreturn]] static void throwAuthenticationFailed(const kstd::cAsciiString& peer);
    /// "Bridge authentication frame of step <step> is malformed!"
    [[noreturn]] static void throwBadAuthFrame(unsigned int step);
    /// "Bridge authentication needs a random challenge, but none could be made!"
    [[noreturn]] static void throwNoRandomChallenge();
};
