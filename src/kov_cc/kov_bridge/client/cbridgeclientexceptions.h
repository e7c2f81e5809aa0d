// cBridgeClientExceptions: the throw functions of the bridge client component.
#pragma once

namespace kstd {
class cAsciiString;
}

/// Static throw functions; none returns.
class cBridgeClientExceptions {
public:
    /// kstd::cRuntimeException "Unable to connect <address>!" with the cause
    /// kstd::cRuntimeException "Connection timed out!".
    [[noreturn]] static void throwConnectTimedOut(const kstd::cAsciiString& address);
};
