// The owning end's stand-in for a target object of the peer.
#include "kov_cc/kov_bridge/bridge/cbridgenpilocalsignalremoteslotconnector.h"

#include "kov_cc/kov_bridge/bridge/cbridgerminpislotcall.h"
#include "kov_core/std/casciistring.h"

cBridgeNPILocalSignalRemoteSlotConnector::cBridgeNPILocalSignalRemoteSlotConnector(
    unsigned int npiId)
    : mNpiId(npiId) {}

cBridgeNPILocalSignalRemoteSlotConnector::~cBridgeNPILocalSignalRemoteSlotConnector() = default;

void cBridgeNPILocalSignalRemoteSlotConnector::addRemoteSlot(cBridgePeer& peer,
                                                             const kstd::cAsciiString& slotName) {
    // A by-name connection reaches the first slot of a name; a second one would only grow.
    if (tryFindSlot(slotName) != nullptr)
        return;
    registerRemoteSlot(slotName, kstd::tAutoPtr<krmi::cAbstractSlotCall>(
                                     new cBridgeRMINPISlotCall(peer, *this, mNpiId, slotName)));
}
