// cBridgeRemoteComponent: the local proxy of a component of the bridge peer; its interfaces
// carry proxy slot calls and signals that reach the peer through the bridge connection.
#pragma once

#include "kov_cc/kov_bridge/bridge/cbridgermiprovider.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa
namespace kcs {
class cAbstractInterface;
class cModuleInfo;
} // namespace kcs

/// Owned by the module manager, deployed by the local bridge component (borrowed, and
/// recorded as a locally required component). Its location names the component on the
/// peer; isLocal() is false, so the manager leaves that location alone. Owns its
/// RMI provider and, through the interface provider, its proxy interfaces. The request
/// signals are connected to the bridge connection, which serves them before the emission
/// returns. Invalid once its connection shut down; it then waits for its removal.
class cBridgeRemoteComponent : public kcs::cAbstractComponent {
public:
    /// Takes info as its module information and location as its location, binds its
    /// RMI provider and requires bridgeComponent.
    cBridgeRemoteComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame,
                           kcs::cAbstractComponent& bridgeComponent,
                           const kcs::cComponentLocation& location, const kcs::cModuleInfo& info);
    /// Emits sigRemoteComponentManuallyDestroyed unless a list exchange dropped the proxy;
    /// an exception of that emission is swallowed.
    ~cBridgeRemoteComponent() override;

    /// The module id of the bridge component's address.
    [[nodiscard]] unsigned int fixedQueueID() const override;
    /// false.
    [[nodiscard]] bool isLocal() const override;
    /// Not supported: kstd::cBugException.
    [[nodiscard]] const kstd::tPtrVector<kcs::cInterfaceDep>& interfaceDeps() const override;
    /// Adds iface (owned from then on) behind the interfaces added before.
    virtual void addRemoteInterface(kstd::tAutoPtr<kcs::cAbstractInterface> iface);

    /// The factory of the proxy slot calls and signals.
    [[nodiscard]] cBridgeRMIProvider& rmi() noexcept { return mRmi; }
    /// True once the connection shut down.
    [[nodiscard]] bool invalid() const noexcept { return mInvalid; }

    /// The connection shut down: invalid, marked for removal.
    piVoid sltShutdown();
    /// A list exchange dropped location: when it is this proxy's, the proxy is marked for
    /// removal without reporting its destruction; other locations are ignored.
    piVoid sltRemoveOnCLExchange(const kcs::cComponentLocation& location);

    /// (location, interface index, signal name, local target, slot name)
    krmi::localSignal5<piVoid, const kcs::cComponentLocation&, unsigned int,
                       const kstd::cAsciiString&, krmi::cConnectable&, const kstd::cAsciiString&>
        sigSubmitSignalConnectionRequest;
    /// (location, interface index, signal name, local target)
    krmi::localSignal4<piVoid, const kcs::cComponentLocation&, unsigned int,
                       const kstd::cAsciiString&, const krmi::cConnectable&>
        sigSubmitSignalDisconnectionRequest;
    /// (location, interface index, slot name, argument frame)
    krmi::localSignal4<piVoid, const kcs::cComponentLocation&, unsigned int,
                       const kstd::cAsciiString&, ksa::cReferenceFrame&>
        sigSubmitSlotCall;
    /// (location, interface index, slot name, argument reader, result writer)
    krmi::localSignal5<piVoid, const kcs::cComponentLocation&, unsigned int,
                       const kstd::cAsciiString&, ksa::cAbstractDeserializer&,
                       ksa::cAbstractSerializer&>
        sigSubmitSASlotCall;
    /// The proxy is going away without a list exchange having dropped it; ignored while
    /// unconnected.
    krmi::localSignal1<piVoid, const kcs::cAbstractComponent&> sigRemoteComponentManuallyDestroyed;

private:
    kcs::cAbstractComponent* mpBridgeComponent;
    cBridgeRMIProvider mRmi;
    bool mInvalid = false;
    bool mReportDestruction = true;
};
