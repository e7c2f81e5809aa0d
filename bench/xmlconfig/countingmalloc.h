// A counting allocator for the benchmarks of this folder: the C allocation functions are
// replaced in the executable, so the bytes in use (by usable block size) and their peak
// count every allocation of the process, libraries included.
#pragma once

#include <cstddef>

namespace kovbench {

/// Bytes in use now.
[[nodiscard]] std::size_t bytesInUse() noexcept;
/// The highest bytesInUse() since the last resetPeak().
[[nodiscard]] std::size_t peakBytesInUse() noexcept;
/// Sets the peak to the bytes in use now.
void resetPeak() noexcept;

} // namespace kovbench
