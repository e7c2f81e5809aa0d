// kpi::schedule and kpi::unschedule: put a slot call or a work on the main work queue of
// kpi::system() and take a work off it again.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tabstractslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"

namespace kpi {

/// A new work on the main queue that calls a copy of call when due (call may be a
/// temporary), named name and started with ms and type: SingleTask runs once ms from now,
/// any other type every ms milliseconds. The queue holds a second reference: a single task
/// lives on after its run only while the caller keeps the handle; a periodic work stays
/// until it is unscheduled. A null name is reported on the debug output with a stack trace
/// and otherwise accepted. The new work is a child of the running work.
kstd::tSharedObject<cWork> schedule(const krmi::cAbstractSlotCall0<piVoid>& call, unsigned int ms,
                                    cWork::Type type, const char* name);
/// schedule(call, ms, SingleTask, name): call runs once, ms milliseconds from now.
kstd::tSharedObject<cWork> schedule(const krmi::cAbstractSlotCall0<piVoid>& call, unsigned int ms,
                                    const char* name);
/// Adds work to the main queue by reference (cWorkQueue::addJob(cWork&)); does not start
/// it. Returns work.
cWork& schedule(cWork& work);
/// Shares work (taken from the auto pointer) with the main queue and returns the handle;
/// does not start it.
kstd::tSharedObject<cWork> schedule(kstd::tAutoPtr<cWork> work);
/// Takes work off the main queue (cWorkQueue::removeJob); nothing when it is not there.
void unschedule(cWork& work);

} // namespace kpi
