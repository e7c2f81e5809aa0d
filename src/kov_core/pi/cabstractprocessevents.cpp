// The events interface of work queues: the finished signal and the default poll().
#include "kov_core/pi/cabstractprocessevents.h"

namespace kpi {

cAbstractProcessEvents::cAbstractProcessEvents() {
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractProcessEvents::~cAbstractProcessEvents() = default;

void cAbstractProcessEvents::poll() {}

} // namespace kpi
