// kio::faults: a seam through which tests make the file layer's n-th open for writing, write,
// fsync or rename of a path fail with a chosen system error. Only C++ code arms it (no
// setting, variable or script does); unarmed, each operation costs one relaxed atomic load.
#pragma once

#include <atomic>
#include <string>

namespace kio::faults {

/// The operations of the file layer that can be made to fail.
enum class cStep { Open, Write, Sync, Rename };

namespace detail {
extern std::atomic<bool> gArmed;
} // namespace detail

/// From the n-th (counted from 1) step of its kind on a path that begins with prefix on,
/// every such step fails with the error code error (an errno value). Replaces the fault
/// armed before and restarts the count. For tests only.
void arm(cStep step, const std::string& prefix, unsigned int n, int error);
/// No step fails any more.
void disarm() noexcept;
/// The steps of the armed kind counted on the armed prefix since arm().
[[nodiscard]] unsigned int counted() noexcept;

/// Counts step on path (and on other, a second path of a rename, when not empty); the
/// error the step fails with, or 0. Called by the file layer through check().
[[nodiscard]] int hit(cStep step, const std::string& path, const std::string& other);

/// Whether a fault is armed: the file layer asks hit() only then.
[[nodiscard]] inline bool armed() noexcept {
    return detail::gArmed.load(std::memory_order_relaxed);
}

/// The error the file layer's step on path fails with, or 0 (the normal case).
[[nodiscard]] inline int check(cStep step, const std::string& path,
                               const std::string& other = std::string()) {
    return armed() ? hit(step, path, other) : 0;
}

} // namespace kio::faults
