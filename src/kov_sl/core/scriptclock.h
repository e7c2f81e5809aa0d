// ksl::scriptClockMs: the clock that script time limits are measured with.
#pragma once

#include <cstdint>
#include <ctime>

namespace ksl {

/// Milliseconds of the system's monotonic clock in its cheap form (a read costs a few
/// nanoseconds; the value moves in steps of a few milliseconds), so that a script may look
/// at it between any two steps.
[[nodiscard]] inline std::uint64_t scriptClockMs() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
}

} // namespace ksl
