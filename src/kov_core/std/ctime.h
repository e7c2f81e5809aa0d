// kstd::cTime, the one time type of the system: unsigned 64-bit microseconds, used both as
// an instant (since 1970-01-01 00:00 UTC) and as a duration.
#pragma once

#include <cstdint>

namespace kstd {

/// A time value in microseconds. As an instant it counts from 1970-01-01 00:00 UTC; as a
/// duration it is a plain count. Copyable by value; owns nothing.
class cTime {
public:
    /// The current time (kpi::cSysTime::utcTime()).
    cTime();
    /// seconds * 1,000,000 + microseconds.
    cTime(unsigned int seconds, unsigned int microseconds);
    /// The given number of microseconds.
    explicit cTime(std::uint64_t microseconds) : mValue(microseconds) {}
    /// (hours * 3600 + minutes * 60 + seconds) * 1,000,000 + microseconds.
    cTime(unsigned int hours, unsigned int minutes, unsigned int seconds,
          unsigned int microseconds);

    [[nodiscard]] std::uint64_t get() const { return mValue; }
    [[nodiscard]] std::uint64_t toUSec() const { return mValue; }
    /// Whole milliseconds.
    [[nodiscard]] std::uint64_t toMSec() const { return mValue / 1000u; }
    /// Nanoseconds (wraps above about 584 years).
    [[nodiscard]] std::uint64_t toNSec() const { return mValue * 1000u; }
    /// Whole seconds, minutes and hours (each truncating).
    [[nodiscard]] std::uint64_t toSec() const { return mValue / 1000000u; }
    [[nodiscard]] std::uint64_t toMin() const { return toSec() / 60u; }
    [[nodiscard]] std::uint64_t toHour() const { return toMin() / 60u; }

    /// The clock fields of the value: hour of day (0..23), minute, second, millisecond and
    /// microsecond of the second.
    [[nodiscard]] unsigned int hour() const { return static_cast<unsigned int>(toHour() % 24u); }
    [[nodiscard]] unsigned int minutes() const { return static_cast<unsigned int>(toMin() % 60u); }
    [[nodiscard]] unsigned int sec() const { return static_cast<unsigned int>(toSec() % 60u); }
    [[nodiscard]] unsigned int msec() const { return static_cast<unsigned int>(toMSec() % 1000u); }
    [[nodiscard]] unsigned int usec() const { return static_cast<unsigned int>(mValue % 1000000u); }

    /// The absolute difference: larger minus smaller, never negative.
    [[nodiscard]] cTime operator-(const cTime& other) const;
    /// The sum, saturating at 2^64 - 1.
    [[nodiscard]] cTime operator+(const cTime& other) const;
    /// The value minus or plus the given microseconds, wrapping modulo 2^64.
    [[nodiscard]] cTime operator-(std::int64_t microseconds) const;
    [[nodiscard]] cTime operator+(std::int64_t microseconds) const;

    [[nodiscard]] bool operator==(const cTime& other) const { return mValue == other.mValue; }
    [[nodiscard]] bool operator<(const cTime& other) const { return mValue < other.mValue; }
    [[nodiscard]] bool operator>(const cTime& other) const { return mValue > other.mValue; }

    /// The distance between now and this time (kpi::cSysTime::diffTime).
    [[nodiscard]] cTime diff() const;

    void swap(cTime& other) noexcept;

private:
    std::uint64_t mValue;
};

} // namespace kstd
