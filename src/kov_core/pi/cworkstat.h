// kpi::cWorkStat: how often a work was started and run, and, while debugging is on, when
// and from where.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctime.h"

#include <cstdint>
#include <memory>

namespace kpi {

/// The statistics of one work: its start and trigger counts and an optional debug record.
/// Owns the debug record, which exists from setDebug(true) to setDebug(false) or the end
/// of the statistics. Not copyable.
class cWorkStat {
public:
    /// What is recorded about a work while debugging is on.
    class cDebugInfo {
    public:
        /// Takes the stack trace of the caller as the enabled trace; both times are now.
        cDebugInfo();

        /// Stack trace of the code that switched debugging on.
        kstd::cAsciiString enabledTrace;
        /// Stack trace of the last start; empty before the first one.
        kstd::cAsciiString lastStartTrace;
        /// Time of the last start (UTC).
        kstd::cTime lastStart;
        /// Time of the last run (UTC).
        kstd::cTime lastTrigger;
    };

    /// Zero counts, no debug record.
    cWorkStat();
    cWorkStat(const cWorkStat&) = delete;
    cWorkStat& operator=(const cWorkStat&) = delete;
    ~cWorkStat();

    /// Counts a (re)start; with a debug record also its time and a stack trace (the trace
    /// costs a stack walk with symbol lookup).
    void notifyStart();
    /// Counts a run of the action; with a debug record also its time.
    void notifyTrigger();
    /// On: creates the debug record unless there is one. Off: frees it.
    void setDebug(bool on);

    [[nodiscard]] unsigned int numStarted() const noexcept { return mNumStarted; }
    [[nodiscard]] unsigned int numTriggered() const noexcept { return mNumTriggered; }
    /// The debug record, or null while debugging is off.
    [[nodiscard]] const cDebugInfo* hasDebugInfo() const noexcept { return mDebugInfo.get(); }

private:
    std::uint32_t mNumStarted = 0;
    std::uint32_t mNumTriggered = 0;
    std::unique_ptr<cDebugInfo> mDebugInfo;
};

} // namespace kpi
