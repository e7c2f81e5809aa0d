// kce::cNETExceptions: the throw functions of the network layer.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
class cRuntimeException;
} // namespace kstd

namespace kce {

/// Static throw functions; none returns. All raise kstd::cRuntimeException unless noted;
/// those with a cause link it to the new exception.
class cNETExceptions {
public:
    /// The transfer request that found the connection invalid.
    enum class ClosedAt : std::int32_t { SendRef, Send, SendSwap, Receive, Writable };

    /// "Invalid network address!" with cause (for the network extension).
    [[noreturn]] static void throwInvalidAddress(const kstd::cAbstractException& cause);
    /// "Unable to send packet - transmitter is busy!".
    [[noreturn]] static void throwConnectionTxBusy();
    /// "Unable to complete request - remote connection has been closed unexpectedly!".
    [[noreturn]] static void
    throwUnableToCompleteConnectionClosedUnexpectedly(const kstd::cAbstractException& cause);
    /// "Remote connection has been closed unexpectedly!".
    [[noreturn]] static void
    throwConnectionClosedUnexpectedly(const kstd::cAbstractException& cause);
    /// "Transfer timeout after <ms> milliseconds!".
    [[noreturn]] static void throwTransferTimeout(unsigned int ms);

    /// A transfer on an invalid connection: "Network connection closed unexpectedly (1)!",
    /// "(2)!", "(3)!" for sendRef, send, sendSwap; "... unexpectedly! (4)" for receive of a
    /// packet, "... unexpectedly! (w)" for the writable slot.
    [[noreturn]] static void throwConnectionClosed(ClosedAt where);
    /// kstd::cBugException "Bug in socket implementation: Returned size (<returned>) > given
    /// size (<given>)!".
    [[noreturn]] static void throwSocketReturnedTooMuch(unsigned int returned, unsigned int given);
    /// "Network address type is not an ip address!".
    [[noreturn]] static void throwNotAnIPAddress();
    /// "Network socket does not know its local address!".
    [[noreturn]] static void throwNoLocalAddress();
    /// "Expecting an unsigned decimal number!".
    [[noreturn]] static void throwExpectingNumber();
    /// "IP number part (<part>) is not in range of 0..255!".
    [[noreturn]] static void throwIPPartRange(std::int64_t part);
    /// "Expecting port number!".
    [[noreturn]] static void throwExpectingPort();
    /// "Given port number (<port>) is not in range of 0..65535".
    [[noreturn]] static void throwPortRange(std::int64_t port);
    /// "Timeout while establish network connection to <to>!".
    [[noreturn]] static void throwConnectTimeout(const kstd::cAsciiString& to);

    /// "Unknown user <name> among the allowed peer users!".
    [[noreturn]] static void throwUnknownUser(const kstd::cAsciiString& name);

    /// "Network connection error!" with cause.
    [[noreturn]] static void throwConnectionError(const kstd::cAbstractException& cause);
    /// "Network connection error!" with cause, built for the error handler signal.
    [[nodiscard]] static kstd::cRuntimeException
    connectionError(const kstd::cAbstractException& cause);
};

} // namespace kce
