// The timer: its work on the main queue and the slot the work calls.
#include "kov_core/std/ctimer.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

namespace kstd {

cTimer::cTimer() {
    sigElapsed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mWork.sigAction.connect(krmi::slotCall(*this, &cTimer::sltPoll), 1);
    mWork.setName(cAsciiString("kstd::cTimer"));
    kpi::schedule(mWork);
}

cTimer::cTimer(unsigned int ms) : cTimer() { setInterval(ms); }

cTimer::~cTimer() = default;

void cTimer::setInterval(unsigned int ms) {
    mElapsed = false;
    mWork.start(ms, kpi::cWork::Periodic);
}

void cTimer::setSingleShot(unsigned int ms) {
    mElapsed = false;
    mWork.start(ms, kpi::cWork::SingleTask);
}

void cTimer::reset() {
    mElapsed = false;
    mWork.stop();
}

piVoid cTimer::sltPoll() {
    mElapsed = true;
    sigElapsed();
    if (mWork.type() == kpi::cWork::Periodic)
        mElapsed = false;
    return {};
}

} // namespace kstd
