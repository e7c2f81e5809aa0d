// The interface of a remote component proxy.
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponentinterface.h"

#include "kov_core/kcs/cinterfacedesc.h"

cBridgeRemoteComponentInterface::cBridgeRemoteComponentInterface()
    : kcs::cAbstractInterface(kcs::cInterfaceDesc()) {}

cBridgeRemoteComponentInterface::~cBridgeRemoteComponentInterface() = default;

void cBridgeRemoteComponentInterface::connect(kcs::cAbstractInterface&) {}

void cBridgeRemoteComponentInterface::disconnect() {}
