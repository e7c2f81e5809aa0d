// kpi::cLocalEventProcessor: the synchronous events object of private work queues, which
// waits by giving up the processor in 1 ms steps until the time is over or it is woken.
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"

namespace kpi {

/// Synchronous, without asynchronous-I/O support. Owns nothing.
class cLocalEventProcessor : public cAbstractProcessEvents {
public:
    /// Not woken.
    cLocalEventProcessor() = default;
    ~cLocalEventProcessor() override;

    /// false.
    [[nodiscard]] bool supportsAIO() const override;
    /// false.
    [[nodiscard]] bool isAsynchronous() const override;
    /// With any entry in works: emits sigFinished at once. Otherwise gives up the
    /// processor (cPlatform::yield(), 1 ms) until ms milliseconds have passed or it is
    /// woken, then clears the woken flag and emits sigFinished.
    void yield(unsigned int level, kstd::tList<kstd::tSharedObject<cWork>>& works,
               unsigned int ms) override;
    /// Sets the woken flag, which ends the next or running wait.
    void wakeUp() override;

private:
    bool mWoken = false;
};

} // namespace kpi
