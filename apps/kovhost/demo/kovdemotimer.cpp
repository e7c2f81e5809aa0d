// KovDemoTimer: a demo component library for the headless host. Once its settings are
// applied it ticks on the main work queue ("Ticks" times, every "IntervalMs" milliseconds;
// 3 and 100 when not set), prints each tick to standard output and then asks the
// application to quit, which ends the host's loop.
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tsharedobject.h"

#include <cstdio>

namespace {

/// Owns its periodic work "DemoTimer" (shared with the main queue, taken off it when the
/// component goes).
class cDemoTimer : public kcs::cAbstractComponent {
public:
    cDemoTimer(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame) {
        moduleInfo().setName("KovDemoTimer");
        moduleInfo().setDescription("Ticks a few times, then quits the application.");
    }
    ~cDemoTimer() override {
        if (mWork.get()) {
            mWork->stop();
            kpi::system().workQueue.removeJob(*mWork);
        }
    }

    void loadSettings(ksa::cAbstractDeserializer& d) override {
        if (d.tryFindLabel("Ticks"))
            d.load(mTicks);
        if (d.tryFindLabel("IntervalMs"))
            d.load(mIntervalMs);
    }
    void storeSettings(ksa::cAbstractSerializer& s) const override {
        s.newLabel("Ticks");
        s.store(mTicks);
        s.newLabel("IntervalMs");
        s.store(mIntervalMs);
    }
    void applySettings() override {
        if (!mWork.get()) {
            mWork = kpi::system().workQueue.createJob();
            mWork->setName("DemoTimer");
            mWork->sigAction.connect(krmi::slotCall(*this, &cDemoTimer::sltTick), 1);
        }
        mDone = 0;
        mWork->start(mIntervalMs, kpi::cWork::Periodic);
    }

private:
    piVoid sltTick() {
        ++mDone;
        std::printf("DemoTimer: tick %u of %u\n", mDone, mTicks);
        std::fflush(stdout);
        if (mDone >= mTicks) {
            mWork->stop();
            moduleMgr().app().quitLater(true);
        }
        return {};
    }

    unsigned int mTicks = 3;
    unsigned int mIntervalMs = 100;
    unsigned int mDone = 0;
    kstd::tSharedObject<kpi::cWork> mWork;
};

} // namespace

KOV_MODULE_COMPONENT(cDemoTimer)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
