// Time values: arithmetic and the link to the platform clock.
#include "kov_core/std/ctime.h"

#include "kov_core/pi/csystime.h"

#include <limits>
#include <utility>

namespace kstd {

namespace {
constexpr std::uint64_t cUSecPerSec = 1000000u;
}

cTime::cTime() : mValue(kpi::cSysTime::utcTime().get()) {}

cTime::cTime(unsigned int seconds, unsigned int microseconds)
    : mValue(std::uint64_t{seconds} * cUSecPerSec + microseconds) {}

cTime::cTime(unsigned int hours, unsigned int minutes, unsigned int seconds,
             unsigned int microseconds)
    : mValue((std::uint64_t{hours} * 3600u + std::uint64_t{minutes} * 60u + seconds) * cUSecPerSec +
             microseconds) {}

cTime cTime::operator-(const cTime& other) const {
    return cTime(mValue > other.mValue ? mValue - other.mValue : other.mValue - mValue);
}

cTime cTime::operator+(const cTime& other) const {
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - mValue;
    return cTime(other.mValue > room ? std::numeric_limits<std::uint64_t>::max()
                                     : mValue + other.mValue);
}

cTime cTime::operator-(std::int64_t microseconds) const {
    return cTime(mValue - static_cast<std::uint64_t>(microseconds));
}

cTime cTime::operator+(std::int64_t microseconds) const {
    return cTime(mValue + static_cast<std::uint64_t>(microseconds));
}

cTime cTime::diff() const { return kpi::cSysTime::diffTime(*this); }

void cTime::swap(cTime& other) noexcept { std::swap(mValue, other.mValue); }

} // namespace kstd
