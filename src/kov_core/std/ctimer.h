// kstd::cTimer: a connectable timer that fires a signal once or periodically from a work of
// the main work queue, and can also be polled.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

namespace kstd {

/// Owns its work, which stands on the main work queue of kpi::system() by reference from
/// construction to destruction and runs only on the queue's thread. Idle until
/// setInterval or setSingleShot; either restarts the timer from now. A single-shot timer
/// stays elapsed after it fired until reset() or a restart; a periodic one is elapsed only
/// while sigElapsed is being emitted. Not copyable.
class cTimer : public krmi::cConnectable {
public:
    /// An idle timer: its work, named "kstd::cTimer", is on the main queue, not started.
    cTimer();
    /// cTimer(), then setInterval(ms).
    explicit cTimer(unsigned int ms);
    /// Destroys the work, which takes it off the queue.
    ~cTimer() override;

    /// Clears the elapsed flag and fires every ms milliseconds from now on.
    void setInterval(unsigned int ms);
    /// Clears the elapsed flag and fires once, ms milliseconds from now.
    void setSingleShot(unsigned int ms);
    /// Clears the elapsed flag and stops the timer.
    void reset();

    /// Whether the timer has fired (see the class comment).
    [[nodiscard]] bool isElapsed() const noexcept { return mElapsed; }
    /// isElapsed().
    [[nodiscard]] bool operator()() const noexcept { return mElapsed; }

    /// Emitted each time the timer fires; emitting it without a slot call is no error.
    krmi::localSignal0<piVoid> sigElapsed;

private:
    /// Run by the work when due: sets the elapsed flag and emits sigElapsed; a periodic
    /// timer clears the flag again afterwards.
    piVoid sltPoll();

    bool mElapsed = false;
    kpi::cWork mWork;
};

} // namespace kstd
