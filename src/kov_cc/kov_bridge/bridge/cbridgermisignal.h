// cBridgeRMISignal: a proxy signal of a remote interface; connecting a local slot to it asks
// the peer to deliver the real signal's emissions.
#pragma once

#include "kov_core/rmi/cabstractsignal.h"

namespace kcs {
class cComponentLocation;
}

class cBridgeRemoteComponent;

/// Owned by the cBridgeRMIProvider of its proxy. Never emitted locally: the emissions of
/// the real signal reach the connected slot through the bridge's NPI path. Borrows the
/// proxy and the factory's remote location.
class cBridgeRMISignal : public krmi::cAbstractSignal {
public:
    cBridgeRMISignal(cBridgeRemoteComponent& proxy, const kcs::cComponentLocation& location,
                     unsigned int interfaceIndex);
    ~cBridgeRMISignal() override;

    /// Holds no slot calls: nothing to drop, false.
    bool notifyConnectableDestroyed(krmi::cConnectable& object) override;
    /// Asks the peer to connect the real signal to target's slot slotName; returns once the
    /// peer has answered (the local records exist then). The mode is not passed on. Nothing
    /// happens on an invalid proxy. Transfer and remote failures pass.
    void connect(krmi::cConnectable& target, const kstd::cAsciiString& slotName,
                 SlotResolving mode) override;
    /// Asks the peer to disconnect the real signal from object; nothing on an invalid
    /// proxy. Returns whether a request was made.
    bool disconnect(const krmi::cConnectable& object) override;
    /// A remote signal cannot be described here: kstd::cBugException.
    void addParameterInfo(krmi::cPublicSignal& record) override;

private:
    cBridgeRemoteComponent& mProxy;
    const kcs::cComponentLocation& mLocation;
    unsigned int mInterfaceIndex;
};
