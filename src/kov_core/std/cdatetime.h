// kstd::cDateTime: an instant kept in UTC, with local views, a pattern formatter for display
// and its serialized record.
#pragma once

#include "kov_core/std/cdate.h"
#include "kov_core/std/ctime.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {

class cAsciiString;

/// An instant in UTC (microseconds since 1970-01-01 00:00). Local views subtract the
/// current zone offset. Instants before 1970 cannot be held: the constructor from a date
/// rejects them, and local conversions that would pass below 0 or above the largest time
/// stop there. Copyable; owns nothing.
class cDateTime {
public:
    enum ZoneInfo : std::int32_t { Utc = 0, Local = 1 };

    /// Now.
    cDateTime();
    /// The given time; with Local it is local time and converted: UTC = time + zone offset.
    cDateTime(const cTime& time, ZoneInfo zone);
    /// The time of day on the date; with Local converted as above. A date before
    /// 1 January 1970 throws cOutOfRangeException.
    cDateTime(const cTime& timeOfDay, const cDate& date, ZoneInfo zone);

    [[nodiscard]] cTime utcTime() const { return mTime; }
    [[nodiscard]] cTime& internTime() { return mTime; }
    [[nodiscard]] const cTime& internTime() const { return mTime; }
    /// The stored time minus the current zone offset.
    [[nodiscard]] cTime localTime() const;
    /// The stored time plus a duration (saturating).
    [[nodiscard]] cTime localTime(const cTime& offset) const { return mTime + offset; }
    [[nodiscard]] cDate utcDate() const { return cDate(utcTime()); }
    [[nodiscard]] cDate localDate() const { return cDate(localTime()); }

    [[nodiscard]] bool operator<(const cDateTime& other) const { return mTime < other.mTime; }
    [[nodiscard]] bool operator>(const cDateTime& other) const { return mTime > other.mTime; }
    [[nodiscard]] bool operator==(const cDateTime& other) const { return mTime == other.mTime; }
    [[nodiscard]] bool operator!=(const cDateTime& other) const { return !(*this == other); }

    /// The pattern applied to the stored UTC time (see the static form).
    [[nodiscard]] cAsciiString formatString(const cAsciiString& pattern) const;
    /// The pattern with its tokens replaced, in this order, each everywhere from left to
    /// right: "HH" hour, "MM" minutes, "SS" seconds (two digits each), "dd" day, "mm" month
    /// (two digits), "yyyy" year (at least four digits), "dn" day name, "mn" month name.
    /// Tokens are case-sensitive.
    [[nodiscard]] static cAsciiString formatString(const cTime& time, const cAsciiString& pattern);

    /// Writes the record: a label "DateTime" and the UTC microseconds as an unsigned 64-bit
    /// item, or the item alone when the serializer prefers no labels. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the record written by operator>>; serializer errors pass through and leave the
    /// time unchanged. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

    void swap(cDateTime& other) noexcept { mTime.swap(other.mTime); }

private:
    cTime mTime;
};

} // namespace kstd
