// Proxy slot calls: a call becomes a request signal of the proxy component.
#include "kov_cc/kov_bridge/bridge/cbridgermislotcall.h"

#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"
#include "kov_core/std/casciistring.h"

cBridgeRMISlotCall::cBridgeRMISlotCall(cBridgeRemoteComponent& proxy, krmi::cConnectable& owner,
                                       const kcs::cComponentLocation& location,
                                       unsigned int interfaceIndex)
    : krmi::cAbstractSlotCall(owner, nullptr), mProxy(proxy), mLocation(location),
      mInterfaceIndex(interfaceIndex) {}

cBridgeRMISlotCall::~cBridgeRMISlotCall() = default;

void cBridgeRMISlotCall::call(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const {
    if (mProxy.invalid())
        cBridgeRemoteExceptions::throwInvalidOnCall();
    mProxy.sigSubmitSASlotCall(mLocation, mInterfaceIndex, publicSlotName(), in, out);
}

void cBridgeRMISlotCall::call(ksa::cReferenceFrame& frame) const {
    if (mProxy.invalid())
        cBridgeRemoteExceptions::throwInvalidOnCall();
    mProxy.sigSubmitSlotCall(mLocation, mInterfaceIndex, publicSlotName(), frame);
}
