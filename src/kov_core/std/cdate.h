// kstd::cDate: a calendar date that knows the switch from the Julian to the Gregorian
// calendar in October 1582, weekdays, ISO calendar weeks, ages and the movable feasts.
#pragma once

#include <cstdint>

namespace kstd {

class cTime;

/// A calendar date with its day number. Day number 0 is 1 January of year 1 (Julian);
/// the Julian calendar holds up to 4 October 1582 (day 577,736), the Gregorian from
/// 15 October 1582 (day 577,737) on; 5 to 14 October 1582 do not exist. Day numbers are
/// continuous across the switch and unsigned 32-bit (date arithmetic wraps).
/// Invariant: day, month and year form a valid date whose day number is daysPast().
class cDate {
public:
    /// Today's local date (UTC now minus the zone offset).
    cDate();
    /// Validates the date: a month outside 1..12 or a day outside 1..daysPerMonth throws
    /// cOutOfRangeException (type Value), a date in 5..14 October 1582 cOutOfBoundsException.
    cDate(unsigned int day, unsigned int month, unsigned int year);
    /// The date of a day number (its low 32 bits are kept).
    explicit cDate(std::uint64_t dayNumber);
    /// The UTC date of an instant.
    explicit cDate(const cTime& time);

    /// Julian rule up to 1582, Gregorian rule from 1583 on.
    [[nodiscard]] static bool isLeapYear(unsigned int year);
    /// Days of the month; a month outside 1..12 throws cBugException.
    [[nodiscard]] static unsigned int daysPerMonth(unsigned int month, unsigned int year);
    /// The day number of a date; a day of 0 counts as the day before the first. An
    /// invalid date throws cBugException ("Invalid date").
    [[nodiscard]] static int calcDaysPast(unsigned int day, unsigned int month, unsigned int year);

    /// Easter Sunday (Julian computus before 1583, Gregorian from 1583 on) and the feasts
    /// that move with it; Mother's Day is the second Sunday of May, a week earlier when
    /// that is Whitsun.
    [[nodiscard]] static cDate calcEasterSunday(unsigned int year);
    [[nodiscard]] static cDate calcAshWednesday(unsigned int year);
    [[nodiscard]] static cDate calcWeiberfastnacht(unsigned int year);
    [[nodiscard]] static cDate calcWhitsun(unsigned int year);
    [[nodiscard]] static cDate calcAscensionDay(unsigned int year);
    [[nodiscard]] static cDate calcCorpusChristi(unsigned int year);
    [[nodiscard]] static cDate calcMothersDay(unsigned int year);

    /// 53 when 1 January or 31 December of the year is a Thursday, else 52.
    [[nodiscard]] static unsigned int calenderWeeksPerYear(unsigned int year);
    /// The Monday of ISO week `week` of the year.
    [[nodiscard]] static cDate beginOfCalendarWeek(unsigned int year, unsigned int week);
    /// Full years from birth to today; a birth date after today throws cBugException.
    [[nodiscard]] static unsigned int age(const cDate& birth);
    /// "Mon" .. "Sun" for 0..6; 7 or more fails an assertion.
    [[nodiscard]] static const char* nameOfDay(unsigned int dayOfWeek);
    /// "Jan" .. "Dec" for 1..12; any other value fails an assertion.
    [[nodiscard]] static const char* nameOfMonth(unsigned int month);

    [[nodiscard]] unsigned int day() const { return mDay; }
    [[nodiscard]] unsigned int month() const { return mMonth; }
    [[nodiscard]] unsigned int year() const { return mYear; }
    [[nodiscard]] unsigned int daysPast() const { return mDaysPast; }
    /// 0 = Monday .. 6 = Sunday.
    [[nodiscard]] unsigned int dayOfWeek() const { return (mDaysPast + 5u) % 7u; }
    [[nodiscard]] const char* nameOfDay() const { return nameOfDay(dayOfWeek()); }
    [[nodiscard]] const char* nameOfMonth() const { return nameOfMonth(mMonth); }
    /// ISO 8601 week of the date (1..53).
    [[nodiscard]] unsigned int calendarWeek() const;
    /// age(*this).
    [[nodiscard]] unsigned int age() const { return age(*this); }

    /// Replace one field. The new date must be valid, else the exception of calcDaysPast
    /// or of the validation is thrown and the date keeps its value (strong guarantee).
    void setDay(unsigned int day);
    void setMonth(unsigned int month);
    void setYear(unsigned int year);

    /// The date days later or earlier; earlier than day 0 throws cOutOfRangeException.
    [[nodiscard]] cDate operator+(unsigned int days) const;
    [[nodiscard]] cDate operator-(unsigned int days) const;
    /// Adds the other date's day number.
    cDate& operator+=(const cDate& other);
    /// Adds the whole days of a duration.
    cDate& operator+=(const cTime& duration);
    /// The distance in days, never negative.
    [[nodiscard]] unsigned int operator-(const cDate& other) const;
    [[nodiscard]] bool operator<(const cDate& other) const { return mDaysPast < other.mDaysPast; }
    [[nodiscard]] bool operator==(const cDate& other) const { return mDaysPast == other.mDaysPast; }

    void swap(cDate& other) noexcept;

private:
    /// Fills day, month and year from mDaysPast.
    void calcDate();
    /// Throws for an invalid day, month or a date in the calendar gap.
    void validate(const char* operation) const;

    unsigned int mDay = 1;
    unsigned int mMonth = 1;
    unsigned int mYear = 1;
    unsigned int mDaysPast = 0;
};

} // namespace kstd
