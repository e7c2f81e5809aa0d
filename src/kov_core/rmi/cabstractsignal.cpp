// krmi::cAbstractSignal: default type strings, export under a name and the report of a
// signal destroyed while it is being emitted.
#include "kov_core/rmi/cabstractsignal.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/std/casciistring.h"

namespace krmi {

cAbstractSignal::~cAbstractSignal() = default;

bool cAbstractSignal::notifySlotCallOwnerDestroyed(cConnectable& object, cAbstractSlotCall&) {
    return notifyConnectableDestroyed(object);
}

kstd::cAsciiString cAbstractSignal::parametersTypeString() const { return {}; }

kstd::cAsciiString cAbstractSignal::returnTypeString() const { return {}; }

void cAbstractSignal::exportSignal(cConnectable& owner, const kstd::cAsciiString& name,
                                   InterfaceType type, const kstd::cAsciiString& description) {
    cPublicSignal& record = owner.registerSignal(name, returnTypeString(), parametersTypeString(),
                                                 type, description, *this);
    addParameterInfo(record);
}

kstd::cAsciiString cAbstractSignal::publicSignalName() const {
    if (mPublicSignal == nullptr)
        cRMIExceptions::throwSignalNotPublic();
    return mPublicSignal->name();
}

void cAbstractSignal::swap(cAbstractSignal& other) noexcept {
    const InvocationBehavior behavior = mInvocationBehavior;
    mInvocationBehavior = other.mInvocationBehavior;
    other.mInvocationBehavior = behavior;
}

void cAbstractSignal::checkNIC(unsigned int count) noexcept {
    if (count == 0)
        return;
    kpi::cAbstractOut& out = kpi::system().debugOut;
    kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kov_core/rmi/cabstractsignal", __LINE__)
        << ">>>>>>>>> delete this situation in signal!" << kpi::cAbstractOut::endl
        << piStackTrace(128) << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace krmi
