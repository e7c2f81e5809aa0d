// cBridgeRMISlotCall: a proxy slot call of a remote interface; a call goes to the peer
// through the bridge connection of its proxy component.
#pragma once

#include "kov_core/rmi/cabstractslotcall.h"

namespace kcs {
class cComponentLocation;
}

class cBridgeRemoteComponent;

/// Registered as a public slot of a cBridgeRemoteComponentInterface (its owner), which owns
/// it. Borrows the proxy and the remote location of the proxy's factory; both outlive it.
class cBridgeRMISlotCall : public krmi::cAbstractSlotCall {
public:
    /// Unbound (no signal) slot call on owner for interface interfaceIndex.
    cBridgeRMISlotCall(cBridgeRemoteComponent& proxy, krmi::cConnectable& owner,
                       const kcs::cComponentLocation& location, unsigned int interfaceIndex);
    ~cBridgeRMISlotCall() override;

    /// Calls the remote slot with the arguments read from in and writes its results to
    /// out; returns when the peer has answered. An invalid proxy throws
    /// kstd::cRuntimeException "Remote connection is invalid on call! ..." and sends
    /// nothing; transfer and remote failures pass (a remote one as kcs::cRMIException).
    void call(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const override;
    /// The same with the arguments and the result in frame.
    void call(ksa::cReferenceFrame& frame) const override;

private:
    cBridgeRemoteComponent& mProxy;
    const kcs::cComponentLocation& mLocation;
    unsigned int mInterfaceIndex;
};
