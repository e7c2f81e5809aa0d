// The connecting end's records of one target object.
#include "kov_cc/kov_bridge/bridge/cbridgenpilocalslotremotesignalconnector.h"

#include "kov_cc/kov_bridge/bridge/cbridgerminpisignal.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

cBridgeNPILocalSlotRemoteSignalConnector::cBridgeNPILocalSlotRemoteSignalConnector(
    unsigned int npiId)
    : mNpiId(npiId) {
    mSignals.setGuardMode(kstd::tPtrList<cBridgeRMINPISignal>::DeleteObject);
}

cBridgeNPILocalSlotRemoteSignalConnector::~cBridgeNPILocalSlotRemoteSignalConnector() = default;

cBridgeRMINPISignal&
cBridgeNPILocalSlotRemoteSignalConnector::codSignal(const kstd::cAsciiString& signalName,
                                                    unsigned int interfaceIndex,
                                                    const kcs::cComponentLocation& location) {
    for (cBridgeRMINPISignal* record : mSignals)
        if (record->hasKey(interfaceIndex, signalName, location))
            return *record;
    kstd::tAutoPtr<cBridgeRMINPISignal> record(
        new cBridgeRMINPISignal(interfaceIndex, signalName, location));
    return *mSignals.guardedInsert(mSignals.end(), record);
}

void cBridgeNPILocalSlotRemoteSignalConnector::invokeSlot(const kstd::cAsciiString& slotName,
                                                          ksa::cAbstractDeserializer& in,
                                                          ksa::cAbstractSerializer& out) {
    for (const cBridgeRMINPISignal* record : mSignals) {
        if (!record->hasSlotName(slotName))
            continue;
        in.rewind();
        out.rewind();
        record->invokeSlot(in, out);
    }
}
