// The component "LptPort": its slots and signals, and the 20 ms poll of the status register.
#include "ccomponent.h"

#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/ucs/climessage.h"

namespace klpt {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mLog(mgr) {
    moduleInfo().setName("LptPort");
    moduleInfo().setDescription("Parllel port interface for Kov.");
    moduleInfo().setAuthor("Kov");
    sigBusyChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigStateChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigBusyChanged.exportSignal(*this, "sigBusyChanged", krmi::cAbstractSignal::itProvider, "");
    sigStateChanged.exportSignal(*this, "sigStateChanged", krmi::cAbstractSignal::itProvider, "");

    using tSelf = cComponent;
    krmi::cDirectSlotCall1<tSelf, piVoid, const kucs::cString&>(*this, &tSelf::sltSetAddress)
        .exportSlot("setAddress", "");
    krmi::cDirectSlotCall1<tSelf, kucs::cString, std::int64_t>(*this, &tSelf::sltSuggestAddress)
        .exportSlot("suggestAddress", "");
    krmi::cDirectSlotCall1<tSelf, kucs::cString, const kucs::cString&>(*this,
                                                                       &tSelf::sltConvertAddress)
        .exportSlot("convertAddress", "");
    krmi::cDirectSlotCall1<tSelf, piVoid, std::int64_t>(*this, &tSelf::sltOut)
        .exportSlot("out", "");
    krmi::cDirectSlotCall0<tSelf, std::int64_t>(*this, &tSelf::sltIn).exportSlot("in", "");
    krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::sltHasBusyChanged)
        .exportSlot("hasBusyChanged", "");
    krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::sltGetLastBusy)
        .exportSlot("getLastBusy", "");
    krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::sltHasStateChanged)
        .exportSlot("hasStateChanged", "");
    krmi::cDirectSlotCall0<tSelf, std::int64_t>(*this, &tSelf::sltGetLastState)
        .exportSlot("getLastState", "");

    // The port access first: the poll never runs without one.
    mpPort = cAbstractPPIO::create();
    mPoll =
        kpi::schedule(krmi::slotCall(*this, &tSelf::pollPort), 20, kpi::cWork::Periodic, nullptr);
}

cComponent::~cComponent() {
    // The queue would keep a periodic work for ever; its action would find no slot left.
    if (mPoll) {
        mPoll->stop();
        kpi::unschedule(*mPoll);
    }
}

piVoid cComponent::pollPort() {
    const std::uint8_t state = mpPort->in();
    if (state != mLastState) {
        mLastState = state;
        mStateChanged = true;
        mLog.writeMessage("debug", kucs::cLIMessage() << "$KTR$State changed %d%"
                                                      << static_cast<unsigned int>(state));
        sigStateChanged();
    }
    const bool busy = state != 0;
    if (busy != mLastBusy) {
        mLastBusy = busy;
        mBusyChanged = true;
        sigBusyChanged();
    }
    return {};
}

piVoid cComponent::sltSetAddress(const kucs::cString& address) {
    mpPort->setAddress(address);
    return {};
}

kucs::cString cComponent::sltSuggestAddress(std::int64_t index) {
    return mpPort->suggestAddress(static_cast<unsigned int>(index));
}

kucs::cString cComponent::sltConvertAddress(const kucs::cString& address) {
    return mpPort->convertAddress(address);
}

piVoid cComponent::sltOut(std::int64_t value) {
    mpPort->out(static_cast<std::uint8_t>(value & 0xFF));
    return {};
}

std::int64_t cComponent::sltIn() { return mpPort->in(); }

bool cComponent::sltHasBusyChanged() { return mBusyChanged; }

bool cComponent::sltGetLastBusy() {
    mBusyChanged = false;
    return mLastBusy;
}

bool cComponent::sltHasStateChanged() { return mStateChanged; }

std::int64_t cComponent::sltGetLastState() {
    mStateChanged = false;
    return mLastState;
}

} // namespace klpt
