// cBridgeRemoteExceptions: the throw functions of the bridge's component side (proxies,
// proxy slot calls and signals, remote signal connections).
#pragma once

namespace kstd {
class cAsciiString;
}

/// Static throw functions; none returns.
class cBridgeRemoteExceptions {
public:
    /// kstd::cBugException "cBridgeRemoteComponent::interfaceDeps(): not supported yet".
    [[noreturn]] static void throwInterfaceDepsNotSupported();
    /// kstd::cRuntimeException "Remote connection is invalid on call! (TODO: diconnect!)".
    [[noreturn]] static void throwInvalidOnCall();
    /// kstd::cBugException "cBridgeRMISignal::addParameterInfo(krmi::cPublicSignal&)
    /// called!".
    [[noreturn]] static void throwRemoteSignalParameterInfo();
    /// kstd::cRuntimeException "The given interface (NPI) does not exists for slot
    /// "<slot>!"".
    [[noreturn]] static void throwNoSuchNPI(const kstd::cAsciiString& slotName);
    /// kstd::cRuntimeException "No further NPI id on this bridge connection!".
    [[noreturn]] static void throwNPIIdsExhausted();
};
