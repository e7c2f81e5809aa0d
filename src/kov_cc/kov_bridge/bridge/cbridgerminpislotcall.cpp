// The owning end's forwarding slot of a remote signal connection.
#include "kov_cc/kov_bridge/bridge/cbridgerminpislotcall.h"

#include "kov_cc/kov_bridge/bridge/cbridgepeer.h"

cBridgeRMINPISlotCall::cBridgeRMINPISlotCall(cBridgePeer& peer, krmi::cConnectable& owner,
                                             unsigned int npiId, const kstd::cAsciiString& slotName)
    : krmi::cAbstractSlotCall(owner, nullptr), mPeer(peer), mNpiId(npiId), mSlotName(slotName) {}

cBridgeRMINPISlotCall::~cBridgeRMINPISlotCall() = default;

void cBridgeRMINPISlotCall::call(ksa::cReferenceFrame& frame) const {
    mPeer.rmiSubmitNPISlotCall(mNpiId, mSlotName, frame);
}
