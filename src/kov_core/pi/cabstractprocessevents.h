// kpi::cAbstractProcessEvents: the pluggable strategy through which a work queue waits
// until its next work is due, either by blocking (synchronous) or by letting a foreign
// event loop call it back (asynchronous).
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

namespace kpi {

class cWork;

/// The events object of a work queue; the queue owns it. Contract:
/// - supportsAIO(): false makes the queue poll asynchronous-I/O works as periodic works;
///   true obliges yield() to watch the descriptors of the started I/O works it is given.
/// - isAsynchronous(): false: yield() blocks at most ms milliseconds and returns, the
///   caller's loop calls process() again. True: process() only calls poll(); yield()
///   returns at once after arranging that sigFinished is emitted from the foreign loop
///   after ms or when a watched descriptor becomes active (one arrangement per level).
/// - yield(): for each started AsynchronousIO work whose data has a descriptor form, every
///   tFdInfo asks to watch fd for its activity bits; an active one sets the data's event
///   flag (setEvent(true)) and ends the wait with sigFinished. ms is 10000 when only I/O
///   works are started.
/// - wakeUp(): ends a wait early; called when a work changes while the queue waits.
class cAbstractProcessEvents {
public:
    /// sigFinished empty, emitting it without a slot call is no error.
    cAbstractProcessEvents();
    cAbstractProcessEvents(const cAbstractProcessEvents&) = delete;
    cAbstractProcessEvents& operator=(const cAbstractProcessEvents&) = delete;
    virtual ~cAbstractProcessEvents();

    [[nodiscard]] virtual bool supportsAIO() const = 0;
    [[nodiscard]] virtual bool isAsynchronous() const = 0;
    /// Waits (or arranges the wait) for ms milliseconds at nesting level level; see above.
    virtual void yield(unsigned int level, kstd::tList<kstd::tSharedObject<cWork>>& works,
                       unsigned int ms) = 0;
    virtual void wakeUp() = 0;
    /// Lets a foreign loop handle what it has pending once; nothing here.
    virtual void poll();

    /// Emitted when a wait is over; the queue's sltNotifyPEFinished listens.
    krmi::localSignal0<piVoid> sigFinished;
};

} // namespace kpi
