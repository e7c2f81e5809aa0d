// Work statistics: the counters and the debug record.
#include "kov_core/pi/cworkstat.h"

#include "kov_core/pi/pistacktrace.h"

namespace kpi {

namespace {

/// The depth of every stack trace the statistics keep.
constexpr unsigned int cTraceDepth = 128;

} // namespace

cWorkStat::cDebugInfo::cDebugInfo() : enabledTrace(piStackTrace(cTraceDepth)) {}

cWorkStat::cWorkStat() = default;

cWorkStat::~cWorkStat() = default;

void cWorkStat::notifyStart() {
    ++mNumStarted;
    if (mDebugInfo) {
        mDebugInfo->lastStart = kstd::cTime();
        mDebugInfo->lastStartTrace = piStackTrace(cTraceDepth);
    }
}

void cWorkStat::notifyTrigger() {
    ++mNumTriggered;
    if (mDebugInfo)
        mDebugInfo->lastTrigger = kstd::cTime();
}

void cWorkStat::setDebug(bool on) {
    if (on && !mDebugInfo)
        mDebugInfo = std::make_unique<cDebugInfo>();
    else if (!on)
        mDebugInfo.reset();
}

} // namespace kpi
