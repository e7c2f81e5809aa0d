// Date-time: zone conversion, the pattern formatter and the serialized record.
#include "kov_core/std/cdatetime.h"

#include "kov_core/pi/csystime.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"

#include <limits>

namespace kstd {

namespace {

constexpr std::uint64_t cUnixEpochDay = 719164;
constexpr std::uint64_t cUSecPerDay = 86400ull * 1000000ull;

/// time + seconds * 1,000,000, held within 0 .. 2^64 - 1.
cTime shiftedBySeconds(const cTime& time, std::int64_t seconds) {
    const std::uint64_t shift =
        static_cast<std::uint64_t>(seconds < 0 ? -seconds : seconds) * 1000000u;
    if (seconds >= 0)
        return time + cTime(shift);
    return cTime(time.get() > shift ? time.get() - shift : 0);
}

cAsciiString formatted(unsigned int value, const cNumberConversionFormat& format) {
    cAsciiString text;
    text.addUNum32(value, format);
    return text;
}

} // namespace

cDateTime::cDateTime() : mTime(kpi::cSysTime::utcTime()) {}

cDateTime::cDateTime(const cTime& time, ZoneInfo zone)
    : mTime(zone == Local ? shiftedBySeconds(time, kpi::cSysTime::zoneOffset()) : time) {}

cDateTime::cDateTime(const cTime& timeOfDay, const cDate& date, ZoneInfo zone)
    : mTime(std::uint64_t{0}) {
    if (date.daysPast() < cUnixEpochDay)
        cSTDExceptions::throwOutOfRange("cDateTime", "cDateTime::cDateTime(..)",
                                        cSTDExceptions::Value, date.daysPast(), cUnixEpochDay,
                                        std::numeric_limits<unsigned int>::max());
    const cTime utc = cTime((date.daysPast() - cUnixEpochDay) * cUSecPerDay) + timeOfDay;
    mTime = zone == Local ? shiftedBySeconds(utc, kpi::cSysTime::zoneOffset()) : utc;
}

cTime cDateTime::localTime() const { return shiftedBySeconds(mTime, -kpi::cSysTime::zoneOffset()); }

cAsciiString cDateTime::formatString(const cAsciiString& pattern) const {
    return formatString(mTime, pattern);
}

cAsciiString cDateTime::formatString(const cTime& time, const cAsciiString& pattern) {
    const cDate date(time);
    cNumberConversionFormat format(10);
    format.setFixedWidth(2);
    cAsciiString text(pattern);
    text.replace("HH", formatted(time.hour(), format).c_str(), 0);
    text.replace("MM", formatted(time.minutes(), format).c_str(), 0);
    text.replace("SS", formatted(time.sec(), format).c_str(), 0);
    text.replace("dd", formatted(date.day(), format).c_str(), 0);
    text.replace("mm", formatted(date.month(), format).c_str(), 0);
    format.setFixedWidth(4);
    text.replace("yyyy", formatted(date.year(), format).c_str(), 0);
    text.replace("dn", date.nameOfDay(), 0);
    text.replace("mn", date.nameOfMonth(), 0);
    return text;
}

ksa::cAbstractSerializer& cDateTime::operator>>(ksa::cAbstractSerializer& s) const {
    if (s.noLabelsPreferred())
        s.store(mTime.get());
    else
        s.newLabel(cAsciiString("DateTime")).store(mTime.get());
    return s;
}

ksa::cAbstractDeserializer& cDateTime::operator<<(ksa::cAbstractDeserializer& d) {
    std::uint64_t value = 0;
    if (d.noLabelsPreferred())
        d.load(value);
    else
        d.findLabel(cAsciiString("DateTime")).load(value);
    mTime = cTime(value);
    return d;
}

} // namespace kstd
