// The connecting end's record of a remote signal connection.
#include "kov_cc/kov_bridge/bridge/cbridgerminpisignal.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/cconnectable.h"

cBridgeRMINPISignal::cBridgeRMINPISignal(unsigned int interfaceIndex,
                                         const kstd::cAsciiString& signalName,
                                         const kcs::cComponentLocation& location)
    : mInterfaceIndex(interfaceIndex), mSignalName(signalName), mLocation(location) {}

cBridgeRMINPISignal::~cBridgeRMINPISignal() { unbind(); }

void cBridgeRMINPISignal::unbind() noexcept {
    if (mpTarget != nullptr && mpSlot != nullptr)
        mpTarget->notifySignalDetached(*this);
    mpTarget = nullptr;
    mpSlot = nullptr;
    mSlotName.clear();
}

bool cBridgeRMINPISignal::notifyConnectableDestroyed(krmi::cConnectable& object) {
    return disconnect(object);
}

void cBridgeRMINPISignal::connect(krmi::cConnectable& target, const kstd::cAsciiString& slotName,
                                  SlotResolving) {
    const krmi::cAbstractSlotCall* const slot = target.tryFindSlot(slotName);
    kstd::cAsciiString name(slotName);
    // Detach first: detaching drops every entry of this record on the target, a new one too.
    unbind();
    if (slot != nullptr)
        target.notifySignalAttached(*this);
    mpTarget = &target;
    mpSlot = slot;
    mSlotName.swap(name);
}

bool cBridgeRMINPISignal::disconnect(const krmi::cConnectable& object) {
    if (mpSlot == nullptr || mpTarget != &object)
        return false;
    unbind();
    return true;
}

void cBridgeRMINPISignal::addParameterInfo(krmi::cPublicSignal&) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage("kov_cc/kov_bridge/bridge/cbridgerminpisignal", 57)
        << "cBridgeRMINPISignal::addParameterInfo ------- not implemented yet!" << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

bool cBridgeRMINPISignal::hasKey(unsigned int interfaceIndex, const kstd::cAsciiString& signalName,
                                 const kcs::cComponentLocation& location) const {
    return mInterfaceIndex == interfaceIndex && mSignalName == signalName && mLocation == location;
}

void cBridgeRMINPISignal::invokeSlot(ksa::cAbstractDeserializer& in,
                                     ksa::cAbstractSerializer& out) const {
    if (mpSlot != nullptr)
        mpSlot->call(in, out);
}
