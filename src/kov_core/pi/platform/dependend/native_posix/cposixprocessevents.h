// kpi::cPosixProcessEvents: the platform's default events object on POSIX. It waits with
// poll() on the descriptors of the started asynchronous-I/O works, so that a program
// without a foreign event loop reacts to sockets at once without spinning.
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"

#include <poll.h>
#include <vector>

namespace kpi {

class cAbstractAIOData;

/// Synchronous, with asynchronous-I/O support. Owns only its scratch arrays, which are
/// reused from wait to wait.
class cPosixProcessEvents : public cAbstractProcessEvents {
public:
    cPosixProcessEvents();
    ~cPosixProcessEvents() override;

    /// true.
    [[nodiscard]] bool supportsAIO() const override;
    /// false.
    [[nodiscard]] bool isAsynchronous() const override;
    /// Waits with poll() at most ms milliseconds (0: only looks) for an activity on the
    /// descriptors of the started AsynchronousIO works in works whose data has a descriptor
    /// form (Read: readable, Write: writable, Exception: priority data; an error, a hang-up
    /// or an invalid descriptor counts as activity too). Sets the event flag of each work
    /// with an active descriptor, then emits sigFinished. A signal that interrupts the wait
    /// resumes it for the rest of the time; any other failure of poll() raises
    /// kstd::cOSErrorException ("poll"). Linear in the number of works and descriptors.
    void yield(unsigned int level, kstd::tList<kstd::tSharedObject<cWork>>& works,
               unsigned int ms) override;
    /// Nothing: the queue's thread is the only one, and it is not waiting when it calls.
    void wakeUp() override;

private:
    std::vector<pollfd> mPollFds;
    /// The data of the work that each entry of mPollFds belongs to.
    std::vector<cAbstractAIOData*> mOwners;
};

} // namespace kpi
