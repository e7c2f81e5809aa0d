// The proxy factory of a remote component proxy.
#include "kov_cc/kov_bridge/bridge/cbridgermiprovider.h"

#include "kov_cc/kov_bridge/bridge/cbridgermisignal.h"
#include "kov_cc/kov_bridge/bridge/cbridgermislotcall.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/cstdexceptions.h"

namespace {
constexpr const char* cBridgeRMIProviderModule = "kov_cc/kov_bridge/bridge/cbridgermiprovider";
}

cBridgeRMIProvider::cBridgeRMIProvider(const kcs::cComponentLocation& location)
    : mLocation(location) {
    mSignals.setGuardMode(kstd::tPtrList<krmi::cAbstractSignal>::DeleteObject);
}

cBridgeRMIProvider::~cBridgeRMIProvider() = default;

kstd::tAutoPtr<krmi::cAbstractSlotCall> cBridgeRMIProvider::createSlotCall(krmi::cConnectable& owner) {
    if (mpBridgeRemoteComponent == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("mpBridgeRemoteComponent != 0",
                                                   cBridgeRMIProviderModule, 36);
    return kstd::tAutoPtr<krmi::cAbstractSlotCall>(
        new cBridgeRMISlotCall(*mpBridgeRemoteComponent, owner, mLocation, owner.index()));
}

krmi::cAbstractSignal& cBridgeRMIProvider::createSignal(unsigned int index) {
    if (mpBridgeRemoteComponent == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("mpBridgeRemoteComponent != 0",
                                                   cBridgeRMIProviderModule, 42);
    kstd::tAutoPtr<krmi::cAbstractSignal> signal(
        new cBridgeRMISignal(*mpBridgeRemoteComponent, mLocation, index));
    return *mSignals.guardedInsert(mSignals.end(), signal);
}
