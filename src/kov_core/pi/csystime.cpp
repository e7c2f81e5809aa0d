// System time from clock_gettime and the zone offset from the C library's local-time rules
// (TZ), both read fresh on every call.
#include "kov_core/pi/csystime.h"

#include <ctime>

namespace kpi {

kstd::cTime cSysTime::utcTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Before 1970 cannot be told apart in an unsigned time; the clock never reports it.
    if (now.tv_sec < 0)
        return kstd::cTime(std::uint64_t{0});
    return kstd::cTime(static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                       static_cast<std::uint64_t>(now.tv_nsec) / 1000u);
}

kstd::cTime cSysTime::diffTime(const kstd::cTime& t) { return utcTime() - t; }

std::int64_t cSysTime::zoneOffset() {
    tzset(); // pick up a changed TZ, as the per-call zone query of the platform did
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    return -static_cast<std::int64_t>(local.tm_gmtoff);
}

} // namespace kpi
