// cBridgeServerExceptions: the throw functions of the bridge server component.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns.
class cBridgeServerExceptions {
public:
    /// kstd::cRuntimeException "Unable to evaluate module parameters!" with cause linked.
    [[noreturn]] static void throwBadParameters(const kstd::cAbstractException& cause);
    /// kstd::cBugException "No valid bridge component has been set!".
    [[noreturn]] static void throwNoBridgeComponent();
    /// kstd::cRuntimeException "Bridge server address <address> is reachable from other
    /// hosts and needs a shared secret!".
    [[noreturn]] static void throwSecretNeeded(const kstd::cAsciiString& address);
};
