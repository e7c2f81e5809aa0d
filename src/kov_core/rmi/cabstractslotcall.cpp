// krmi::cAbstractSlotCall: owner notifications of bound slot calls, registration as a
// public slot and the placeholder calls of slot calls that cannot be called by name.
#include "kov_core/rmi/cabstractslotcall.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cstdexceptions.h"

namespace krmi {

cAbstractSlotCall::cAbstractSlotCall(cConnectable& owner, cAbstractSignal* signal)
    : mOwner(owner), mSignal(signal) {
    if (mSignal)
        mOwner.attachSlotCall(*this, *mSignal);
}

cAbstractSlotCall::cAbstractSlotCall(const cAbstractSlotCall& other) noexcept
    : mOwner(other.mOwner), mSignal(other.mSignal), mPublicSlot(other.mPublicSlot),
      mMark(other.mMark) {}

cAbstractSlotCall::~cAbstractSlotCall() {
    if (mSignal)
        mOwner.detachSlotCall(*this, *mSignal);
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

void cAbstractSlotCall::call(ksa::cReferenceFrame&) const {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kov_core/rmi/cabstractslotcall", __LINE__)
        << "DummyCall (1)" << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

kstd::cAsciiString cAbstractSlotCall::publicSlotName() const {
    if (mPublicSlot == nullptr)
        cRMIExceptions::throwSlotNotPublic();
    return mPublicSlot->name();
}

cPublicSlot& cAbstractSlotCall::registerSlotByInterface(
    const kstd::cAsciiString& name, const kstd::cAsciiString& returnTypeName,
    const kstd::cAsciiString& paramTypeNames, const kstd::cAsciiString& description,
    kstd::tAutoPtr<cAbstractSlotCall> call) const {
    return mOwner.registerSlot(name, returnTypeName, paramTypeNames, description, call);
}

void cAbstractSlotCall::exportWithSignature(const kstd::cAsciiString& name,
                                            const kstd::cAsciiString& description,
                                            kstd::tAutoPtr<cAbstractSlotCall> call,
                                            const cSignatureType* parameters, unsigned int count,
                                            const cSignatureType& result) const {
    cPublicSlot& record = registerSlotByInterface(
        name, result.name(), joinTypeNames(parameters, count), description, call);
    describeSignature(record, parameters, count, result);
}

void cAbstractSlotCall::skipArguments(ksa::cReferenceFrame& frame, unsigned int count) {
    frame.restartReading();
    for (unsigned int i = 0; i < count; ++i)
        frame.skipNext();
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
