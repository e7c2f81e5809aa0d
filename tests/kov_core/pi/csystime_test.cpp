// System time: the clock agrees with the C library's time, and the zone offset follows TZ
// with the sign convention "positive west of Greenwich".
#include "../scopedtimezone.h"
#include "kov_core/pi/csystime.h"

#include <ctime>
#include <gtest/gtest.h>

TEST(cSysTimeTest, UtcTimeFollowsTheSystemClock) {
    // time() reads a coarse clock that may lag a tick behind: compare with the fine one.
    const auto seconds = [] {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        return ts.tv_sec;
    };
    const std::time_t before = seconds();
    const kstd::cTime now = kpi::cSysTime::utcTime();
    const std::time_t after = seconds();
    EXPECT_GE(now.toSec(), static_cast<std::uint64_t>(before));
    EXPECT_LE(now.toSec(), static_cast<std::uint64_t>(after));
}

TEST(cSysTimeTest, DiffTimeIsTheDistanceEitherWay) {
    const kstd::cTime now = kpi::cSysTime::utcTime();
    const kstd::cTime hour(3600u, 0u);
    const kstd::cTime future = now + hour;
    const kstd::cTime past = now - hour;
    EXPECT_LE(kpi::cSysTime::diffTime(future).get(), hour.get());
    EXPECT_GT(kpi::cSysTime::diffTime(future).get(), hour.get() - 60000000u);
    EXPECT_GE(kpi::cSysTime::diffTime(past).get(), hour.get());
    EXPECT_LT(kpi::cSysTime::diffTime(past).get(), hour.get() + 60000000u);
}

TEST(cSysTimeTest, ZoneOffsetIsPositiveWestOfGreenwich) {
    struct Row {
        const char* tz;
        std::int64_t offset;
    } rows[] = {
        {"UTC0", 0},
        {"XXX-1", -3600},     // one hour east, no daylight saving
        {"XXX5", 18000},      // five hours west
        {"XXX-5:30", -19800}, // half-hour zone east
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tz);
        const kovtest::cScopedTimeZone zone(r.tz);
        EXPECT_EQ(kpi::cSysTime::zoneOffset(), r.offset);
    }
}
