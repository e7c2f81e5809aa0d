// The busy-waiting events object of private work queues.
#include "kov_core/pi/clocaleventprocessor.h"

#include "kov_core/pi/cplatform.h"
#include "kov_core/std/ctime.h"

namespace kpi {

cLocalEventProcessor::~cLocalEventProcessor() = default;

bool cLocalEventProcessor::supportsAIO() const { return false; }

bool cLocalEventProcessor::isAsynchronous() const { return false; }

void cLocalEventProcessor::yield(unsigned int, kstd::tList<kstd::tSharedObject<cWork>>& works,
                                 unsigned int ms) {
    if (!works.empty()) {
        sigFinished();
        return;
    }
    const kstd::cTime started;
    for (;;) {
        if (started.diff().toMSec() >= ms)
            break;
        cPlatform::yield();
        if (mWoken)
            break;
    }
    mWoken = false;
    sigFinished();
}

void cLocalEventProcessor::wakeUp() { mWoken = true; }

} // namespace kpi
