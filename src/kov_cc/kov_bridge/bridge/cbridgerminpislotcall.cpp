// The owning end's forwarding slot of a remote signal connection.
#include "kov_cc/kov_bridge/bridge/cbridgerminpislotcall.h"

#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"

cBridgeRMINPISlotCall::cBridgeRMINPISlotCall(cBridgeProtocol& protocol, krmi::cConnectable& owner,
                                             unsigned int npiId,
                                             const kstd::cAsciiString& slotName)
    : krmi::cAbstractSlotCall(owner, nullptr), mProtocol(protocol), mNpiId(npiId),
      mSlotName(slotName) {}

cBridgeRMINPISlotCall::~cBridgeRMINPISlotCall() = default;

void cBridgeRMINPISlotCall::call(ksa::cReferenceFrame& frame) const {
    mProtocol.rmiSubmitNPISlotCall(mNpiId, mSlotName, frame);
}
