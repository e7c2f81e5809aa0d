// The range checks and assertions shared by arrays, views and the C-string reference; out
// of line so a check costs one call at the call site.
#include "kov_core/std/arraychecks.h"

#include "kov_core/std/cstdexceptions.h"

#include <cstdint>

namespace kstd {

namespace {

std::int64_t maxIndex(unsigned int size) { return size == 0 ? 0 : std::int64_t(size) - 1; }

} // namespace

void checkIndex(unsigned int size, unsigned int index, const char* container,
                const char* operation) {
    if (index >= size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Index, index, 0,
                                        maxIndex(size));
}

unsigned int checkRange(unsigned int size, unsigned int pos, unsigned int count,
                        const char* container, const char* operation) {
    const std::uint64_t end = std::uint64_t(pos) + count;
    if (end > UINT32_MAX)
        cSTDExceptions::throwOutOfBounds(container, operation);
    if (pos > size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Index, pos, 0,
                                        maxIndex(size));
    if (end > size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Size, count, 0,
                                        size - pos);
    return static_cast<unsigned int>(end);
}

void checkPosition(unsigned int size, unsigned int pos, const char* container,
                   const char* operation) {
    if (pos > size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Value, pos, 0, size);
}

void checkCount(unsigned int size, unsigned int count, const char* container,
                const char* operation) {
    if (count > size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Size, count, 0, size);
}

unsigned int checkSubRange(unsigned int size, unsigned int from, unsigned int to,
                           const char* container, const char* operation) {
    if (to < from)
        cSTDExceptions::throwOutOfBounds(container, operation);
    if (to > size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::EndValue, to, 0,
                                        size);
    if (from >= size)
        cSTDExceptions::throwOutOfRange(container, operation, cSTDExceptions::Index, from, 0,
                                        maxIndex(size));
    return to - from;
}

void failAssertion(const char* condition, const char* file, unsigned int line) {
    cSTDExceptions::throwAssertionFailed(condition, file, line);
}

} // namespace kstd
