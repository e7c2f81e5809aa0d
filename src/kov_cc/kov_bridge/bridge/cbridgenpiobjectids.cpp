// The NPI ids of one bridge connection.
#include "kov_cc/kov_bridge/bridge/cbridgenpiobjectids.h"

#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"

cBridgeNPIObjectIds::cBridgeNPIObjectIds() = default;

cBridgeNPIObjectIds::~cBridgeNPIObjectIds() {
    for (const auto& [object, id] : mIds)
        const_cast<krmi::cConnectable*>(object)->notifySignalDetached(*this);
}

unsigned int cBridgeNPIObjectIds::idOf(krmi::cConnectable& object) {
    if (const unsigned int id = hasId(object))
        return id;
    if (mLastId == UINT32_MAX)
        cBridgeRemoteExceptions::throwNPIIdsExhausted();
    mIds.emplace(&object, mLastId + 1);
    try {
        object.notifySignalAttached(*this);
    } catch (...) {
        mIds.erase(&object);
        throw;
    }
    return ++mLastId;
}

unsigned int cBridgeNPIObjectIds::hasId(const krmi::cConnectable& object) const {
    const auto found = mIds.find(&object);
    return found == mIds.end() ? 0 : found->second;
}

bool cBridgeNPIObjectIds::notifyConnectableDestroyed(krmi::cConnectable& object) {
    return mIds.erase(&object) != 0;
}

void cBridgeNPIObjectIds::connect(krmi::cConnectable&, const kstd::cAsciiString&, SlotResolving) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cBridgeNPIObjectIds::connect");
}

bool cBridgeNPIObjectIds::disconnect(const krmi::cConnectable&) { return false; }

void cBridgeNPIObjectIds::addParameterInfo(krmi::cPublicSignal&) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cBridgeNPIObjectIds::addParameterInfo");
}
