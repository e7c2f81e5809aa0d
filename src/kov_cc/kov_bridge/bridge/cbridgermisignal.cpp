// Proxy signals: connection and disconnection become request signals of the proxy.
#include "kov_cc/kov_bridge/bridge/cbridgermisignal.h"

#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"
#include "kov_core/std/casciistring.h"

cBridgeRMISignal::cBridgeRMISignal(cBridgeRemoteComponent& proxy,
                                   const kcs::cComponentLocation& location,
                                   unsigned int interfaceIndex)
    : mProxy(proxy), mLocation(location), mInterfaceIndex(interfaceIndex) {}

cBridgeRMISignal::~cBridgeRMISignal() = default;

bool cBridgeRMISignal::notifyConnectableDestroyed(krmi::cConnectable&) { return false; }

void cBridgeRMISignal::connect(krmi::cConnectable& target, const kstd::cAsciiString& slotName,
                               SlotResolving) {
    if (mProxy.invalid())
        return;
    mProxy.sigSubmitSignalConnectionRequest(mLocation, mInterfaceIndex, publicSignalName(), target,
                                            slotName);
}

bool cBridgeRMISignal::disconnect(const krmi::cConnectable& object) {
    if (mProxy.invalid())
        return false;
    mProxy.sigSubmitSignalDisconnectionRequest(mLocation, mInterfaceIndex, publicSignalName(),
                                               object);
    return true;
}

void cBridgeRMISignal::addParameterInfo(krmi::cPublicSignal&) {
    cBridgeRemoteExceptions::throwRemoteSignalParameterInfo();
}
