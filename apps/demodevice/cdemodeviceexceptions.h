// cDemoDeviceExceptions: the throw functions of the demo device, its frame protocol and its
// plug-in.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException.
class cDemoDeviceExceptions {
public:
    cDemoDeviceExceptions() = delete;

    /// "Demo device frame of <length> bytes exceeds the limit of <limit> bytes!".
    [[noreturn]] static void throwFrameTooLong(unsigned long long length, unsigned int limit);
    /// "Demo device frame is malformed: <what>!", with the cause linked when there is one.
    [[noreturn]] static void throwBadFrame(const char* what,
                                           const kstd::cAbstractException* cause = nullptr);
    /// "Demo device call <row> is unknown!".
    [[noreturn]] static void throwUnknownCall(unsigned int row);
    /// "Demo device at <address> did not answer call <row> within <ms> ms!".
    [[noreturn]] static void throwNoAnswer(const kstd::cAsciiString& address, unsigned int row,
                                           unsigned int ms);
    /// "Demo device at <address> is not reachable!" with the cause linked when there is one.
    [[noreturn]] static void throwNotReachable(const kstd::cAsciiString& address,
                                               const kstd::cAbstractException* cause = nullptr);
    /// "Demo device at <address> gave no answer within <seconds> s!": the keep-alive's loss.
    [[noreturn]] static void throwNoKeepAliveAnswer(const kstd::cAsciiString& address,
                                                    unsigned int seconds);
    /// "Connection to demo device at <address> is lost!".
    [[noreturn]] static void throwConnectionLost(const kstd::cAsciiString& address);
    /// "Demo device failed call <row>: <text>".
    [[noreturn]] static void throwDeviceFailed(unsigned int row, const kstd::cAsciiString& text);
    /// "Demo device is already running "<action>" for this document!", or "... for another
    /// document!": the device knows documents by their ids only, which it never shows.
    [[noreturn]] static void throwActionRunning(const kstd::cAsciiString& action,
                                                bool sameDocument);
    /// "Demo device cannot open its BCP port <port> (<operation>)!" with the system's error
    /// for code linked.
    [[noreturn]] static void throwBCPPort(unsigned int port, const char* operation, int code);
    /// "Invalid value "<value>" for option "<name>": <expected>!".
    [[noreturn]] static void throwBadOption(const char* name, const char* value,
                                            const char* expected);
};
