// kpi::cSysTime: the platform clock and time-zone queries on which the time classes of the
// base library rest.
#pragma once

#include "kov_core/std/ctime.h"

#include <cstdint>

namespace kpi {

/// Static clock functions; no state.
class cSysTime {
public:
    cSysTime() = delete;

    /// The current time in microseconds since 1970-01-01 00:00 UTC (wall clock,
    /// microsecond resolution).
    [[nodiscard]] static kstd::cTime utcTime();
    /// The distance between now and t (larger minus smaller), never negative.
    [[nodiscard]] static kstd::cTime diffTime(const kstd::cTime& t);
    /// Seconds to add to local time to get UTC at this moment, daylight saving included:
    /// positive west of Greenwich (one hour east in winter gives -3600).
    [[nodiscard]] static std::int64_t zoneOffset();
};

} // namespace kpi
