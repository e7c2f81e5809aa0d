// Calendar dates: day numbers across the Julian/Gregorian switch of October 1582, the
// computus and ISO calendar weeks. Day numbers are computed in closed form, not by
// counting years.
#include "kov_core/std/cdate.h"

#include "kov_core/pi/csystime.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctime.h"

#include <string>
#include <utility>

namespace kstd {

namespace {

constexpr const char* cSource = "kov_core/std/cdate";
/// 4 October 1582, the last Julian date.
constexpr std::uint64_t cLastJulianDay = 577736;
/// The dates 5 to 14 October 1582 that the switch skipped.
constexpr std::uint64_t cSkippedDays = 10;
constexpr std::uint64_t cUnixEpochDay = 719164;
constexpr std::uint64_t cUSecPerDay = 86400ull * 1000000ull;

[[noreturn]] void throwMonthOutOfRange(unsigned int month) {
    kucs::cLIMessage message;
    message << "$KTR$Month %m% is out of range!" << month;
    throw cBugException(message, nullptr, 0);
}

[[noreturn]] void throwInvalidDate(unsigned int month, unsigned int day, unsigned int year) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid date %m%/%d%/%y%!" << month << day << year;
    throw cBugException(message, nullptr, 0);
}

[[noreturn]] void throwInvalidDate() {
    kucs::cLIMessage message;
    message << "$KTR$Invalid date!";
    throw cBugException(message, nullptr, 0);
}

bool isSkippedDate(unsigned int day, unsigned int month, unsigned int year) {
    return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

/// Gregorian leap years among the years 1..n.
std::uint64_t gregorianLeaps(std::uint64_t n) { return n / 4 - n / 100 + n / 400; }

/// Days of the years 1 .. year-1: Julian leap rule up to 1582, Gregorian after. Counted
/// without the skipped days.
std::uint64_t daysBeforeYear(unsigned int year) {
    if (year <= 1)
        return 0;
    const std::uint64_t n = year - 1u;
    const std::uint64_t leaps =
        n <= 1582 ? n / 4 : 1582 / 4 + gregorianLeaps(n) - gregorianLeaps(1582);
    return 365 * n + leaps;
}

/// Positive remainder for the computus.
std::int64_t mod(std::int64_t a, std::int64_t m) {
    const std::int64_t r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

cDate::cDate() : cDate(kpi::cSysTime::utcTime() - kpi::cSysTime::zoneOffset() * 1000000) {}

cDate::cDate(unsigned int day, unsigned int month, unsigned int year)
    : mDay(day), mMonth(month), mYear(year) {
    validate("cDate::cDate(..)");
    mDaysPast = static_cast<unsigned int>(calcDaysPast(day, month, year));
}

cDate::cDate(std::uint64_t dayNumber) : mDaysPast(static_cast<unsigned int>(dayNumber)) {
    calcDate();
    validate("cDate::cDate(..)");
}

cDate::cDate(const cTime& time)
    : mDaysPast(static_cast<unsigned int>(time.get() / cUSecPerDay + cUnixEpochDay)) {
    calcDate();
}

bool cDate::isLeapYear(unsigned int year) {
    if (year % 4 != 0)
        return false;
    if (year <= 1582)
        return true;
    return year % 100 != 0 || year % 400 == 0;
}

unsigned int cDate::daysPerMonth(unsigned int month, unsigned int year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        throwMonthOutOfRange(month);
    }
}

int cDate::calcDaysPast(unsigned int day, unsigned int month, unsigned int year) {
    // daysPerMonth rejects month 0 itself, before the combined check.
    if (!(month < 13 && day <= daysPerMonth(month, year) && !isSkippedDate(day, month, year)))
        throwInvalidDate(month, day, year);
    std::int64_t n = static_cast<std::int64_t>(daysBeforeYear(year));
    for (unsigned int m = 1; m < month; ++m)
        n += daysPerMonth(m, year);
    n += static_cast<std::int64_t>(day) - 1;
    if (n > static_cast<std::int64_t>(cLastJulianDay))
        n -= cSkippedDays;
    return static_cast<int>(static_cast<std::uint32_t>(n));
}

void cDate::calcDate() {
    std::uint64_t d = mDaysPast;
    if (d > cLastJulianDay)
        d += cSkippedDays;
    // The last year whose first day is not after d.
    unsigned int lo = 1;
    auto hi = static_cast<unsigned int>(d / 365 + 2);
    while (lo < hi) {
        const unsigned int mid = lo + (hi - lo + 1) / 2;
        if (daysBeforeYear(mid) <= d)
            lo = mid;
        else
            hi = mid - 1;
    }
    mYear = lo;
    d -= daysBeforeYear(mYear);
    mMonth = 1;
    while (d >= daysPerMonth(mMonth, mYear)) {
        d -= daysPerMonth(mMonth, mYear);
        ++mMonth;
    }
    mDay = static_cast<unsigned int>(d) + 1;
    validate("calcDate(..)");
}

void cDate::validate(const char* operation) const {
    if (mMonth == 0 || mMonth > 12)
        cSTDExceptions::throwOutOfRange("cDate", operation, cSTDExceptions::Value, mMonth, 1, 12);
    const unsigned int days = daysPerMonth(mMonth, mYear);
    if (mDay == 0 || mDay > days)
        cSTDExceptions::throwOutOfRange("cDate", operation, cSTDExceptions::Value, mDay, 1, days);
    if (isSkippedDate(mDay, mMonth, mYear))
        cSTDExceptions::throwOutOfBounds("cDate", operation);
}

cDate cDate::calcEasterSunday(unsigned int year) {
    const std::int64_t y = year;
    std::int64_t n;
    if (year < 1583) {
        const std::int64_t a = y % 19;
        const std::int64_t d = (19 * a + 15) % 30;
        const std::int64_t e = mod(2 * (y % 4) + 4 * (y % 7) - d + 34, 7);
        n = d + e + 114;
    } else {
        const std::int64_t a = y % 19;
        const std::int64_t b = y / 100;
        const std::int64_t c = y % 100;
        const std::int64_t h = mod(19 * a + b - b / 4 - (b - (b + 8) / 25 + 1) / 3 + 15, 30);
        const std::int64_t l = mod(32 + 2 * (b % 4) + 2 * (c / 4) - h - (c % 4), 7);
        const std::int64_t m = (a + 11 * h + 22 * l) / 451;
        n = h + l - 7 * m + 114;
    }
    return cDate(static_cast<unsigned int>(n % 31 + 1), static_cast<unsigned int>(n / 31), year);
}

cDate cDate::calcAshWednesday(unsigned int year) { return calcEasterSunday(year) - 46; }

cDate cDate::calcWeiberfastnacht(unsigned int year) { return calcEasterSunday(year) - 52; }

cDate cDate::calcWhitsun(unsigned int year) { return calcEasterSunday(year) + 49; }

cDate cDate::calcAscensionDay(unsigned int year) { return calcEasterSunday(year) + 39; }

cDate cDate::calcCorpusChristi(unsigned int year) { return calcEasterSunday(year) + 60; }

cDate cDate::calcMothersDay(unsigned int year) {
    const cDate firstOfMay(1, 5, year);
    const cDate secondSunday = firstOfMay + (13 - firstOfMay.dayOfWeek());
    return secondSunday == calcWhitsun(year) ? secondSunday - 7 : secondSunday;
}

unsigned int cDate::calenderWeeksPerYear(unsigned int year) {
    constexpr unsigned int cThursday = 3;
    return cDate(1, 1, year).dayOfWeek() == cThursday ||
                   cDate(31, 12, year).dayOfWeek() == cThursday
               ? 53
               : 52;
}

cDate cDate::beginOfCalendarWeek(unsigned int year, unsigned int week) {
    const cDate fourthOfJanuary(4, 1, year);
    return fourthOfJanuary - fourthOfJanuary.dayOfWeek() + (week - 1) * 7;
}

unsigned int cDate::age(const cDate& birth) {
    const cDate today;
    if (today < birth)
        throwInvalidDate();
    unsigned int years = today.mYear - birth.mYear;
    if (today.mMonth < birth.mMonth || (today.mMonth == birth.mMonth && today.mDay < birth.mDay))
        --years;
    return years;
}

const char* cDate::nameOfDay(unsigned int dayOfWeek) {
    static const char* const cNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    if (!(dayOfWeek < 7))
        cSTDExceptions::throwAssertionFailed("iDayOfWeek < 7", cSource, __LINE__);
    return cNames[dayOfWeek];
}

const char* cDate::nameOfMonth(unsigned int month) {
    static const char* const cNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!((month < 13) && (month > 0)))
        cSTDExceptions::throwAssertionFailed("(iMonth < 13) && (iMonth > 0)", cSource, __LINE__);
    return cNames[month - 1];
}

unsigned int cDate::calendarWeek() const {
    const cDate monday = *this - dayOfWeek();
    const cDate firstMonday = beginOfCalendarWeek(mYear, 1);
    if (monday < firstMonday)
        return calenderWeeksPerYear(mYear - 1);
    const unsigned int week = (monday - firstMonday) / 7 + 1;
    return week > calenderWeeksPerYear(mYear) ? 1 : week;
}

void cDate::setDay(unsigned int day) {
    cDate copy(*this);
    copy.mDay = day;
    copy.mDaysPast = static_cast<unsigned int>(calcDaysPast(copy.mDay, copy.mMonth, copy.mYear));
    copy.validate("setDay(..)");
    *this = copy;
}

void cDate::setMonth(unsigned int month) {
    cDate copy(*this);
    copy.mMonth = month;
    copy.mDaysPast = static_cast<unsigned int>(calcDaysPast(copy.mDay, copy.mMonth, copy.mYear));
    copy.validate("setMonth(..)");
    *this = copy;
}

void cDate::setYear(unsigned int year) {
    cDate copy(*this);
    copy.mYear = year;
    copy.mDaysPast = static_cast<unsigned int>(calcDaysPast(copy.mDay, copy.mMonth, copy.mYear));
    copy.validate("setYear(..)");
    *this = copy;
}

cDate cDate::operator+(unsigned int days) const {
    return cDate(std::uint64_t{static_cast<std::uint32_t>(mDaysPast + days)});
}

cDate cDate::operator-(unsigned int days) const {
    if (days > mDaysPast)
        cSTDExceptions::throwOutOfRange("cDate", "operator-", cSTDExceptions::Value, days, 0,
                                        mDaysPast);
    return cDate(std::uint64_t{mDaysPast - days});
}

cDate& cDate::operator+=(const cDate& other) {
    *this = *this + other.mDaysPast;
    return *this;
}

cDate& cDate::operator+=(const cTime& duration) {
    *this = *this + static_cast<unsigned int>(duration.toHour() / 24);
    return *this;
}

unsigned int cDate::operator-(const cDate& other) const {
    return mDaysPast > other.mDaysPast ? mDaysPast - other.mDaysPast : other.mDaysPast - mDaysPast;
}

void cDate::swap(cDate& other) noexcept {
    std::swap(mDay, other.mDay);
    std::swap(mMonth, other.mMonth);
    std::swap(mYear, other.mYear);
    std::swap(mDaysPast, other.mDaysPast);
}

} // namespace kstd
