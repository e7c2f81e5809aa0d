// cBridgeRMINPISlotCall: on the end that owns a signal, the slot that forwards each of its
// emissions to the peer's target object as an NPI slot invocation.
#pragma once

#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/std/casciistring.h"

class cBridgePeer;

/// A public slot of its cBridgeNPILocalSignalRemoteSlotConnector (owner), which owns it.
/// Borrows its connection (as cBridgePeer), which outlives the connector.
class cBridgeRMINPISlotCall : public krmi::cAbstractSlotCall {
public:
    cBridgeRMINPISlotCall(cBridgePeer& peer, krmi::cConnectable& owner, unsigned int npiId,
                          const kstd::cAsciiString& slotName);
    ~cBridgeRMINPISlotCall() override;

    using krmi::cAbstractSlotCall::call;
    /// Sends the frame's values to the peer's slot and returns once the peer answered;
    /// transfer and remote failures pass.
    void call(ksa::cReferenceFrame& frame) const override;

private:
    cBridgePeer& mPeer;
    unsigned int mNpiId;
    kstd::cAsciiString mSlotName;
};
