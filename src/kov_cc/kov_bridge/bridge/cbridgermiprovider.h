// cBridgeRMIProvider: the proxy factory of one remote component proxy; the slot calls and
// signals it makes forward calls and connection requests to the peer.
#pragma once

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/rmi/cabstractrmifactory.h"
#include "kov_core/std/tptrlist.h"

namespace krmi {
class cAbstractSignal;
}

class cBridgeRemoteComponent;

/// Member of its cBridgeRemoteComponent, which binds itself with setRemoteComponent before
/// any interface is loaded. Owns the proxy signals it makes (they live as long as the
/// factory); the proxy slot calls it makes belong to the caller. Keeps a copy of the
/// remote location, which the slot calls and signals point to.
class cBridgeRMIProvider : public krmi::cAbstractRMIFactory {
public:
    /// Not bound, no signals, a copy of location.
    explicit cBridgeRMIProvider(const kcs::cComponentLocation& location);
    cBridgeRMIProvider(const cBridgeRMIProvider&) = delete;
    cBridgeRMIProvider& operator=(const cBridgeRMIProvider&) = delete;
    ~cBridgeRMIProvider() override;

    /// Binds the factory to proxy (not owned).
    void setRemoteComponent(cBridgeRemoteComponent* proxy) noexcept {
        mpBridgeRemoteComponent = proxy;
    }
    /// A new cBridgeRMISlotCall on owner, addressing interface owner.index(). Unbound: the
    /// assertion "mpBridgeRemoteComponent != 0" fails (kstd::cBugException).
    [[nodiscard]] kstd::tAutoPtr<krmi::cAbstractSlotCall>
    createSlotCall(krmi::cConnectable& owner) override;
    /// A new cBridgeRMISignal of interface index, owned by the factory. Unbound: the same
    /// assertion fails.
    [[nodiscard]] krmi::cAbstractSignal& createSignal(unsigned int index) override;

    /// The remote location the proxies address.
    [[nodiscard]] const kcs::cComponentLocation& location() const noexcept { return mLocation; }

private:
    kstd::tPtrList<krmi::cAbstractSignal> mSignals;
    cBridgeRemoteComponent* mpBridgeRemoteComponent = nullptr;
    kcs::cComponentLocation mLocation;
};
