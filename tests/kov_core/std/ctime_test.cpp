// Time values: construction from clock fields, the field accessors and the arithmetic
// that saturates, wraps or takes the absolute difference.
#include "kov_core/pi/csystime.h"
#include "kov_core/std/ctime.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using kstd::cTime;

namespace {
constexpr std::uint64_t cMax = std::numeric_limits<std::uint64_t>::max();
}

TEST(cTimeTest, ConstructorsCombineClockFields) {
    EXPECT_EQ(cTime(0, 5, 0, 7).get(), 300000007u);
    EXPECT_EQ(cTime(3, 250).get(), 3000250u);
    // 4294967295 s in microseconds exceed 32 bits: the product is made in 64 bits.
    EXPECT_EQ(cTime(4294967295u, 0u).get(), 4294967295000000u);
    EXPECT_EQ(cTime(1000u, 0, 0, 0).toHour(), 1000u);
    EXPECT_EQ(cTime(std::uint64_t{42}).toUSec(), 42u);
}

TEST(cTimeTest, FieldsSplitTheValue) {
    struct Row {
        std::uint64_t usec;
        std::uint64_t msec, sec, min, hourTotal;
        unsigned int hour, minutes, secField, msecField, usecField;
    } rows[] = {
        {300000007u, 300000, 300, 5, 0, 0, 5, 0, 0, 7},
        // 25 h 1 min 2.003004 s: hour() wraps at 24
        {cTime(25, 1, 2, 3004).get(), 90062003, 90062, 1501, 25, 1, 1, 2, 3, 3004},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.usec);
        const cTime t(r.usec);
        EXPECT_EQ(t.toMSec(), r.msec);
        EXPECT_EQ(t.toNSec(), r.usec * 1000u);
        EXPECT_EQ(t.toSec(), r.sec);
        EXPECT_EQ(t.toMin(), r.min);
        EXPECT_EQ(t.toHour(), r.hourTotal);
        EXPECT_EQ(t.hour(), r.hour);
        EXPECT_EQ(t.minutes(), r.minutes);
        EXPECT_EQ(t.sec(), r.secField);
        EXPECT_EQ(t.msec(), r.msecField);
        EXPECT_EQ(t.usec(), r.usecField);
    }
}

TEST(cTimeTest, DifferenceIsAbsolute) {
    const cTime a(std::uint64_t{10}), b(std::uint64_t{250});
    EXPECT_EQ((a - b).get(), 240u);
    EXPECT_EQ((b - a).get(), 240u);
    EXPECT_EQ((a - a).get(), 0u);
}

TEST(cTimeTest, SumOfTimesSaturates) {
    EXPECT_EQ((cTime(cMax - 5) + cTime(std::uint64_t{5})).get(), cMax);
    EXPECT_EQ((cTime(cMax - 5) + cTime(std::uint64_t{6})).get(), cMax);
    EXPECT_EQ((cTime(cMax) + cTime(cMax)).get(), cMax);
    EXPECT_EQ((cTime(std::uint64_t{1}) + cTime(std::uint64_t{2})).get(), 3u);
}

TEST(cTimeTest, SignedOffsetsWrap) {
    const cTime t(std::uint64_t{100});
    EXPECT_EQ((t + std::int64_t{-30}).get(), 70u);
    EXPECT_EQ((t - std::int64_t{30}).get(), 70u);
    EXPECT_EQ((t - std::int64_t{101}).get(), cMax);
    EXPECT_EQ((cTime(cMax) + std::int64_t{2}).get(), 1u);
}

TEST(cTimeTest, ComparesAndSwaps) {
    cTime a(std::uint64_t{1}), b(std::uint64_t{2});
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == cTime(std::uint64_t{1}));
    a.swap(b);
    EXPECT_EQ(a.get(), 2u);
    EXPECT_EQ(b.get(), 1u);
}

TEST(cTimeTest, DefaultIsNowAndDiffMeasuresFromNow) {
    const cTime before = kpi::cSysTime::utcTime();
    const cTime now;
    const cTime after = kpi::cSysTime::utcTime();
    EXPECT_FALSE(now < before);
    EXPECT_FALSE(after < now);
    // An hour ahead: the distance is positive and not more than an hour.
    const cTime future = now + cTime(1, 0, 0, 0);
    const cTime distance = future.diff();
    EXPECT_TRUE(distance > cTime(0, 59, 0, 0));
    EXPECT_FALSE(distance > cTime(1, 0, 0, 0));
}
