// The scheduling functions of the main work queue.
#include "kov_core/pi/schedule.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/pistacktrace.h"

namespace kpi {

namespace {

constexpr const char* cScheduleModule = "kov_core/pi/schedule";

/// Reports a work scheduled without a name: the line, then the caller's stack trace.
void reportUnnamed() {
    cDebugStdErr& out = system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cScheduleModule, __LINE__) << "Work scheduled without name!\n"
                                                << cAbstractOut::clearDebugMessage();
    out.debugMessage(cScheduleModule, __LINE__) << piStackTrace(128) << "\n"
                                                << cAbstractOut::clearDebugMessage();
}

} // namespace

kstd::tSharedObject<cWork> schedule(const krmi::cAbstractSlotCall0<piVoid>& call, unsigned int ms,
                                    cWork::Type type, const char* name) {
    kstd::tSharedObject<cWork> work = system().workQueue.createJob();
    if (!name)
        reportUnnamed();
    else
        work->setName(name);
    work->connectAction(call);
    work->start(ms, type);
    return work;
}

kstd::tSharedObject<cWork> schedule(const krmi::cAbstractSlotCall0<piVoid>& call, unsigned int ms,
                                    const char* name) {
    return schedule(call, ms, cWork::SingleTask, name);
}

cWork& schedule(cWork& work) {
    system().workQueue.addJob(work);
    return work;
}

kstd::tSharedObject<cWork> schedule(kstd::tAutoPtr<cWork> work) {
    kstd::tSharedObject<cWork> shared(work);
    system().workQueue.addJob(shared);
    return shared;
}

void unschedule(cWork& work) { system().workQueue.removeJob(work); }

} // namespace kpi
