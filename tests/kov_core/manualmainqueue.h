// Test helper: work queues driven by hand. A fake events object never waits, so process()
// only runs what is due; cManualMainQueue installs one on the main queue of kpi::system()
// while it lives.
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"

#include <functional>
#include <string>

namespace kovtest {

/// Events object that returns from yield at once and counts the calls.
class cManualEvents : public kpi::cAbstractProcessEvents {
public:
    explicit cManualEvents(bool asynchronous = false, bool aio = false)
        : mAsynchronous(asynchronous), mAIO(aio) {}

    [[nodiscard]] bool supportsAIO() const override { return mAIO; }
    [[nodiscard]] bool isAsynchronous() const override { return mAsynchronous; }
    void yield(unsigned int, kstd::tList<kstd::tSharedObject<kpi::cWork>>&, unsigned int) override {
    }
    void wakeUp() override {}

    /// A new events object as the queue takes it.
    static kstd::tAutoPtr<kpi::cAbstractProcessEvents> make(bool asynchronous = false,
                                                            bool aio = false) {
        return kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cManualEvents(asynchronous, aio));
    }

private:
    bool mAsynchronous;
    bool mAIO;
};

/// The main queue with a cManualEvents object; the platform's events object comes back at
/// the end.
class cManualMainQueue {
public:
    cManualMainQueue() { queue().setEvents(cManualEvents::make()); }
    cManualMainQueue(const cManualMainQueue&) = delete;
    cManualMainQueue& operator=(const cManualMainQueue&) = delete;
    ~cManualMainQueue() { queue().setEvents(kpi::cPlatform::createProcessEvents()); }

    [[nodiscard]] static kpi::cWorkQueue& queue() { return kpi::system().workQueue; }
    /// One step of the loop: runs the works that are due.
    static void process() { queue().process(); }
    /// The works of the main queue named name (non-empty entries only).
    [[nodiscard]] static unsigned int count(const std::string& name) {
        unsigned int n = 0;
        for (const kstd::tSharedObject<kpi::cWork>& entry : queue().jobs()) {
            if (entry.get() && name == entry.get()->name().c_str())
                ++n;
        }
        return n;
    }
    /// The last work of the main queue named name, or null.
    [[nodiscard]] static kpi::cWork* find(const std::string& name) {
        kpi::cWork* found = nullptr;
        for (const kstd::tSharedObject<kpi::cWork>& entry : queue().jobs()) {
            if (entry.get() && name == entry.get()->name().c_str())
                found = entry.get();
        }
        return found;
    }
};

/// A connectable that counts the calls of its slot and then runs the action, if any.
class cCounter : public krmi::cConnectable {
public:
    piVoid slt() {
        ++calls;
        if (action)
            action();
        return {};
    }
    /// A slot call of slt() to connect.
    [[nodiscard]] krmi::cDirectLocalSlotCall0<cCounter, piVoid> slot() {
        return krmi::slotCall(*this, &cCounter::slt);
    }

    unsigned int calls = 0;
    std::function<void()> action;
};

} // namespace kovtest
