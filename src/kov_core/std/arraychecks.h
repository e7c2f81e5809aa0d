// The range checks and assertions of the arrays, views and proxies: each throws the
// standard out-of-range, out-of-bounds or assertion error through cSTDExceptions, before
// anything changes. Kept free of the exception headers, which themselves build on arrays.
#pragma once

namespace kstd {

/// index < size, else out-of-range type 0 (index) with maximum size - 1 (0 when empty).
void checkIndex(unsigned int size, unsigned int index, const char* container,
                const char* operation);

/// [pos, pos + count) lies in [0, size]; returns pos + count. Throws out of bounds when
/// pos + count leaves 32 bits, type 0 (index) when pos > size, type 2 (size, maximum
/// size - pos) when the range ends behind size. pos == size with count 0 passes.
unsigned int checkRange(unsigned int size, unsigned int pos, unsigned int count,
                        const char* container, const char* operation);

/// pos <= size, else out-of-range type 1 (value) with maximum size.
void checkPosition(unsigned int size, unsigned int pos, const char* container,
                   const char* operation);

/// count <= size, else out-of-range type 2 (size) with maximum size.
void checkCount(unsigned int size, unsigned int count, const char* container,
                const char* operation);

/// from <= to <= size and from < size; returns to - from. Throws out of bounds when
/// to < from, type 4 (end value) when to > size, type 0 (index) when from >= size.
unsigned int checkSubRange(unsigned int size, unsigned int from, unsigned int to,
                           const char* container, const char* operation);

/// Fails the assertion: cSTDExceptions::throwAssertionFailed with the condition text, the
/// source file and the line.
[[noreturn]] void failAssertion(const char* condition, const char* file, unsigned int line);

} // namespace kstd

/// Fails through kstd::failAssertion with the condition text when cond is false.
#define KSTD_ARRAY_ASSERT(cond, file)                                                              \
    do {                                                                                           \
        if (!(cond)) [[unlikely]]                                                                  \
            ::kstd::failAssertion(#cond, file, __LINE__);                                          \
    } while (false)
