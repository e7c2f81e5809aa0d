// knet::cNetSocketExceptions: the throw functions of the network extension's sockets,
// clients and servers.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace knet {

/// Static throw functions; none returns. All raise kstd::cRuntimeException.
class cNetSocketExceptions {
public:
    /// "Network operation "<operation>" on <address> failed!" with the system's error for
    /// code linked (kstd::cOSErrorException).
    [[noreturn]] static void throwSocketError(const char* operation, int code,
                                              const kstd::cAsciiString& address);
    /// "Unable to connect to <address>!" with cause linked.
    [[noreturn]] static void throwConnectFailed(const kstd::cAsciiString& address,
                                                const kstd::cAbstractException& cause);
    /// "Network client for <address> has no connection attempt!".
    [[noreturn]] static void throwNoConnectAttempt(const kstd::cAsciiString& address);
    /// "No connection waits to be accepted on <address>!".
    [[noreturn]] static void throwNoPendingConnection(const kstd::cAsciiString& address);
    /// "Server already listens on <address>!".
    [[noreturn]] static void throwAlreadyListening(const kstd::cAsciiString& address);
    /// "IP interface index <index> is out of range (<count> interfaces)!".
    [[noreturn]] static void throwInterfaceIndex(unsigned int index, unsigned int count);
};

} // namespace knet
