// krmi::cAbstractSlotCall: owner notifications of bound slot calls and the placeholder
// remote call of slot calls that cannot be called remotely.
#include "kov_core/rmi/cabstractslotcall.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/cstdexceptions.h"

namespace krmi {

cAbstractSlotCall::cAbstractSlotCall(cConnectable& owner, cAbstractSignal* signal)
    : mOwner(owner), mSignal(signal) {
    if (mSignal)
        mOwner.notifySignalAttached(*mSignal);
}

cAbstractSlotCall::cAbstractSlotCall(const cAbstractSlotCall& other) noexcept
    : mOwner(other.mOwner), mSignal(other.mSignal), mPublicSlot(other.mPublicSlot) {}

cAbstractSlotCall::~cAbstractSlotCall() {
    if (mSignal)
        mOwner.notifySignalDetached(*mSignal);
}

bool cAbstractSlotCall::matchSlotOfObject(const cConnectable* object) const {
    return object == &mOwner;
}

void cAbstractSlotCall::call(ksa::cAbstractDeserializer&, ksa::cAbstractSerializer&) const {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kov_core/rmi/cabstractslotcall", __LINE__)
        << piStackTrace(128) << kpi::cAbstractOut::endl
        << "DummyCall (2)" << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

void cAbstractSlotCall::callPacked(void*) {
    kstd::cSTDExceptions::throwCoreBug("slot call without typed arguments in a local signal",
                                       "kov_core/rmi/cabstractslotcall", __LINE__);
}

void cAbstractSlotCall::reAssign(cAbstractSignal* signal) noexcept {
    if (mSignal && signal)
        mOwner.reAssign(*mSignal, *signal);
}

} // namespace krmi
