// Calendar dates: day numbers across the Julian/Gregorian switch (Gregorian rows checked
// against Python's date.toordinal() + 1, Julian rows against the Julian day number),
// validation, the computus, ISO weeks, names and arithmetic.
#include "../scopedtimezone.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/std/cdate.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctime.h"
#include "../exceptiontext.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/coutofboundsexception.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using kstd::cDate;

namespace {

struct DateRow {
    unsigned int day, month, year;
    unsigned int dayNumber;
    unsigned int dayOfWeek; // 0 = Monday
};

const DateRow cDates[] = {
    // Julian calendar
    {1, 1, 1, 0, 5},
    {31, 12, 1, 364, 5},
    {29, 2, 4, 1154, 4},
    {1, 3, 1000, 364944, 4},
    {29, 2, 1500, 547568, 5},
    {4, 10, 1582, 577736, 3},
    // Gregorian calendar: date(y, m, d).toordinal() + 1 and date.weekday()
    {15, 10, 1582, 577737, 4},
    {1, 1, 1583, 577815, 5},
    {29, 2, 1600, 584083, 1},
    {1, 3, 1700, 620608, 0},
    {1, 1, 1900, 693597, 0},
    {1, 1, 1970, 719164, 3},
    {29, 2, 2000, 730180, 1},
    {4, 4, 2010, 733867, 6},
    {31, 12, 2024, 739252, 1},
    {31, 12, 9999, 3652060, 4},
};

void expectDate(const cDate& d, unsigned int day, unsigned int month, unsigned int year) {
    EXPECT_EQ(d.day(), day);
    EXPECT_EQ(d.month(), month);
    EXPECT_EQ(d.year(), year);
}

template <class F> std::string bugMessage(F f) {
    try {
        f();
    } catch (const kstd::cBugException& e) {
        return kovtest::exceptionText(e);
    }
    return "no exception";
}

} // namespace

TEST(cDateTest, DayNumbersAndWeekdaysMatchTheCalendars) {
    for (const DateRow& r : cDates) {
        SCOPED_TRACE(std::to_string(r.day) + "." + std::to_string(r.month) + "." +
                     std::to_string(r.year));
        const cDate fromFields(r.day, r.month, r.year);
        EXPECT_EQ(fromFields.daysPast(), r.dayNumber);
        EXPECT_EQ(fromFields.dayOfWeek(), r.dayOfWeek);
        EXPECT_EQ(cDate::calcDaysPast(r.day, r.month, r.year), static_cast<int>(r.dayNumber));
        const cDate fromNumber(std::uint64_t{r.dayNumber});
        expectDate(fromNumber, r.day, r.month, r.year);
        EXPECT_EQ(fromNumber.daysPast(), r.dayNumber);
    }
}

TEST(cDateTest, DayNumbersAreContinuousAcrossTheSwitch) {
    // Every day number from mid 1581 to 1584 gives a date that leads back to it, and the
    // dates follow each other day by day, except for the jump 4 -> 15 October 1582.
    cDate previous(std::uint64_t{577000});
    for (std::uint64_t n = 577001; n < 578500; ++n) {
        const cDate d(n);
        ASSERT_EQ(cDate(d.day(), d.month(), d.year()).daysPast(), n);
        if (n == 577737) {
            expectDate(previous, 4, 10, 1582);
            expectDate(d, 15, 10, 1582);
        } else if (d.day() != 1) {
            ASSERT_EQ(d.day(), previous.day() + 1) << n;
        }
        previous = d;
    }
    EXPECT_EQ(cDate(4, 10, 1582) + 1, cDate(15, 10, 1582));
    EXPECT_EQ(cDate(15, 10, 1582) - cDate(4, 10, 1582), 1u);
}

TEST(cDateTest, DatesOfTheSkippedDaysAreOutOfBounds) {
    for (unsigned int day = 5; day <= 14; ++day) {
        SCOPED_TRACE(day);
        EXPECT_THROW(cDate(day, 10, 1582), kstd::cOutOfBoundsException);
        EXPECT_EQ(bugMessage([&] { (void)cDate::calcDaysPast(day, 10, 1582); }),
                  "Invalid date 10/" + std::to_string(day) + "/1582!");
    }
    cDate d(4, 10, 1582);
    EXPECT_THROW(d.setDay(10), kstd::cBugException);
    expectDate(d, 4, 10, 1582);
}

TEST(cDateTest, LeapYearsFollowJulianThenGregorianRule) {
    struct Row {
        unsigned int year;
        bool leap;
    } rows[] = {{4, true},    {1500, true},  {1580, true},  {1582, false},
                {1584, true}, {1600, true},  {1700, false}, {1900, false},
                {2000, true}, {2010, false}, {2012, true},  {2100, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        EXPECT_EQ(cDate::isLeapYear(r.year), r.leap);
        EXPECT_EQ(cDate::daysPerMonth(2, r.year), r.leap ? 29u : 28u);
    }
    EXPECT_EQ(cDate::daysPerMonth(4, 2010), 30u);
    EXPECT_EQ(cDate::daysPerMonth(12, 2010), 31u);
}

TEST(cDateTest, InvalidFieldsThrowOutOfRangeWithTheLimits) {
    struct Row {
        unsigned int day, month, year;
        std::int64_t value, min, max;
    } rows[] = {
        {31, 2, 2010, 31, 1, 28}, {30, 2, 2012, 30, 1, 29}, {0, 5, 2010, 0, 1, 31},
        {1, 13, 2010, 13, 1, 12}, {1, 0, 2010, 0, 1, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.day) + "." + std::to_string(r.month));
        try {
            cDate(r.day, r.month, r.year);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(e.errornousValue(), r.value);
            EXPECT_EQ(e.minValue(), r.min);
            EXPECT_EQ(e.maxValue(), r.max);
            EXPECT_EQ(e.container(), "cDate");
            EXPECT_EQ(e.operation(), "cDate::cDate(..)");
        }
    }
    EXPECT_EQ(bugMessage([] { (void)cDate::daysPerMonth(13, 2010); }),
              "Month 13 is out of range!");
    EXPECT_EQ(bugMessage([] { (void)cDate::calcDaysPast(31, 4, 2010); }),
              "Invalid date 4/31/2010!");
    EXPECT_EQ(bugMessage([] { (void)cDate::calcDaysPast(1, 13, 2010); }),
              "Invalid date 13/1/2010!");
    // A day of 0 is the day before the first.
    EXPECT_EQ(cDate::calcDaysPast(0, 3, 2010), cDate::calcDaysPast(28, 2, 2010));
    EXPECT_EQ(cDate::calcDaysPast(0, 1, 1), -1);
}

TEST(cDateTest, SettersKeepTheDateOnFailure) {
    cDate d(15, 4, 2010);
    // The day number is computed first, so an impossible day is an invalid date...
    EXPECT_EQ(bugMessage([&] { d.setDay(31); }), "Invalid date 4/31/2010!");
    expectDate(d, 15, 4, 2010);
    // ...while day 0 passes that step and fails the validation.
    try {
        d.setDay(0);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cOutOfRangeException& e) {
        EXPECT_EQ(e.errornousValue(), 0);
        EXPECT_EQ(e.operation(), "setDay(..)");
    }
    expectDate(d, 15, 4, 2010);
    EXPECT_EQ(d.daysPast(), cDate(15, 4, 2010).daysPast());

    cDate leapDay(29, 2, 2012);
    EXPECT_THROW(leapDay.setYear(2011), kstd::cBugException);
    expectDate(leapDay, 29, 2, 2012);
    EXPECT_THROW(leapDay.setMonth(13), kstd::cBugException);
    expectDate(leapDay, 29, 2, 2012);
    cDate endOfJanuary(31, 1, 2012);
    EXPECT_EQ(bugMessage([&] { endOfJanuary.setMonth(2); }), "Invalid date 2/31/2012!");
    expectDate(endOfJanuary, 31, 1, 2012);

    leapDay.setYear(2016);
    leapDay.setMonth(3);
    leapDay.setDay(1);
    expectDate(leapDay, 1, 3, 2016);
    EXPECT_EQ(leapDay.daysPast(), cDate(1, 3, 2016).daysPast());
}

TEST(cDateTest, EasterSundayInBothCalendars) {
    struct Row {
        unsigned int year, day, month;
    } rows[] = {
        {2010, 4, 4},  {1998, 12, 4}, {1583, 10, 4}, {1582, 15, 4}, {1501, 11, 4},
        {2000, 23, 4}, {2024, 31, 3}, {1818, 22, 3}, {2038, 25, 4}, {2285, 22, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        expectDate(cDate::calcEasterSunday(r.year), r.day, r.month, r.year);
    }
    // Always a Sunday, and in the Gregorian calendar between 22 March and 25 April.
    for (unsigned int year = 1; year < 4100; ++year) {
        const cDate easter = cDate::calcEasterSunday(year);
        ASSERT_EQ(easter.dayOfWeek(), 6u) << year;
        if (year > 1582) {
            ASSERT_FALSE(easter < cDate(22, 3, year)) << year;
            ASSERT_FALSE(cDate(25, 4, year) < easter) << year;
        }
    }
}

TEST(cDateTest, FeastsMoveWithEaster) {
    expectDate(cDate::calcAshWednesday(2010), 17, 2, 2010);
    expectDate(cDate::calcWeiberfastnacht(2010), 11, 2, 2010);
    expectDate(cDate::calcAscensionDay(2010), 13, 5, 2010);
    expectDate(cDate::calcWhitsun(2010), 23, 5, 2010);
    expectDate(cDate::calcCorpusChristi(2010), 3, 6, 2010);
    expectDate(cDate::calcMothersDay(2010), 9, 5, 2010);
    // In 2008 the second Sunday of May is Whitsun: Mother's Day moves a week earlier.
    expectDate(cDate::calcMothersDay(2008), 4, 5, 2008);
}

TEST(cDateTest, CalendarWeeksFollowIso8601) {
    struct Row {
        unsigned int day, month, year, week;
    } rows[] = {
        {1, 1, 2010, 53}, {29, 12, 2008, 1}, {31, 12, 2024, 1},  {28, 12, 2009, 53},
        {3, 1, 2021, 53}, {4, 1, 2026, 1},   {31, 12, 2020, 53}, {15, 6, 2010, 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.day) + "." + std::to_string(r.month) + "." +
                     std::to_string(r.year));
        EXPECT_EQ(cDate(r.day, r.month, r.year).calendarWeek(), r.week);
    }
    for (unsigned int year = 1990; year < 2040; ++year)
        EXPECT_EQ(cDate(4, 1, year).calendarWeek(), 1u) << year;
    EXPECT_EQ(cDate::calenderWeeksPerYear(2009), 53u);
    EXPECT_EQ(cDate::calenderWeeksPerYear(2010), 52u);
    EXPECT_EQ(cDate::calenderWeeksPerYear(2020), 53u); // leap year ending on a Thursday
    expectDate(cDate::beginOfCalendarWeek(2010, 1), 4, 1, 2010);
    expectDate(cDate::beginOfCalendarWeek(2009, 1), 29, 12, 2008);
    expectDate(cDate::beginOfCalendarWeek(2010, 24), 14, 6, 2010);
}

TEST(cDateTest, NamesOfDaysAndMonths) {
    const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_STREQ(cDate::nameOfDay(i), days[i]);
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (unsigned int i = 1; i <= 12; ++i)
        EXPECT_STREQ(cDate::nameOfMonth(i), months[i - 1]);
    EXPECT_STREQ(cDate(1, 1, 1970).nameOfDay(), "Thu");
    EXPECT_STREQ(cDate(1, 1, 1970).nameOfMonth(), "Jan");

    EXPECT_NE(bugMessage([] { (void)cDate::nameOfDay(7); }).find("iDayOfWeek < 7"),
              std::string::npos);
    for (unsigned int month : {0u, 13u}) {
        EXPECT_NE(bugMessage([&] {
                      (void)cDate::nameOfMonth(month);
                  }).find("(iMonth < 13) && (iMonth > 0)"),
                  std::string::npos)
            << month;
    }
}

TEST(cDateTest, ArithmeticOnDayNumbers) {
    const cDate d(28, 2, 2010);
    expectDate(d + 1, 1, 3, 2010);
    expectDate(d + 365, 28, 2, 2011);
    expectDate(d - 59, 31, 12, 2009);
    EXPECT_EQ(cDate(1, 1, 2011) - d, 307u);
    EXPECT_EQ(d - cDate(1, 1, 2011), 307u);
    EXPECT_TRUE(d < d + 1);
    EXPECT_FALSE(d + 1 < d);

    try {
        (void)(cDate(3, 1, 1) - 3u);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cOutOfRangeException& e) {
        EXPECT_EQ(e.errornousValue(), 3);
        EXPECT_EQ(e.maxValue(), 2);
        EXPECT_EQ(e.operation(), "operator-");
    }
    expectDate(cDate(3, 1, 1) - 2u, 1, 1, 1);

    cDate sum(10, 1, 1); // day number 9
    sum += cDate(std::uint64_t{100});
    EXPECT_EQ(sum.daysPast(), 109u);
    sum += kstd::cTime(47, 59, 59, 999999); // one whole day
    EXPECT_EQ(sum.daysPast(), 110u);

    cDate a(1, 1, 2000), b(2, 2, 2002);
    a.swap(b);
    expectDate(a, 2, 2, 2002);
    expectDate(b, 1, 1, 2000);
    EXPECT_EQ(b.daysPast(), cDate(1, 1, 2000).daysPast());
}

TEST(cDateTest, DateOfAnInstantIsTheUtcDay) {
    expectDate(cDate(kstd::cTime(std::uint64_t{0})), 1, 1, 1970);
    expectDate(cDate(kstd::cTime(86399u, 999999u)), 1, 1, 1970);
    expectDate(cDate(kstd::cTime(86400u, 0u)), 2, 1, 1970);
    expectDate(cDate(kstd::cTime(951782400u, 0u)), 29, 2, 2000);
}

TEST(cDateTest, TodayIsTheLocalDate) {
    // 14 hours east: the local date is the UTC date of now + 14 h, never of now - 14 h.
    const kovtest::cScopedTimeZone zone("XXX-14");
    const kstd::cTime ahead(14u, 0u, 0u, 0u);
    const cDate before(kpi::cSysTime::utcTime() + ahead);
    const cDate today;
    const cDate after(kpi::cSysTime::utcTime() + ahead);
    EXPECT_TRUE(today == before || today == after);
}

TEST(cDateTest, AgeCountsTheNewYearOnTheBirthday) {
    const cDate today;
    const cDate birthday(today.day(), today.month(), today.year() - 28);
    EXPECT_EQ(cDate::age(birthday), 28u);
    EXPECT_EQ(birthday.age(), 28u);
    const cDate tomorrow = today + 1;
    EXPECT_EQ(cDate::age(cDate(tomorrow.day(), tomorrow.month(), tomorrow.year() - 28)), 27u);
    EXPECT_EQ(cDate::age(today), 0u);
    EXPECT_EQ(bugMessage([&] { (void)cDate::age(today + 2); }), "Invalid date!");
}
