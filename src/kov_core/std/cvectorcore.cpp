// Pool sizing and slot moves of tVector, shared by every element type. The pool grows
// geometrically in whole steps; moves copy pointer values only and element addresses stay put.
#include "kov_core/std/cvectorcore.h"

#include "kov_core/std/cstdexceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kstd {

static_assert(sizeof(unsigned int) == 4, "sizes and positions are unsigned 32-bit counts");

namespace {
constexpr std::size_t kSlotSize = sizeof(void*);

char* bytes(void* p) noexcept { return static_cast<char*>(p); }
} // namespace

cVectorCore::~cVectorCore() { freePool(); }

unsigned int cVectorCore::getRequiredPoolSize(unsigned int n) const {
    const unsigned int step = mNumElementsAhead;
    unsigned int required = (n / step) * step;
    if (required == 0)
        required = step;
    if (required < n)
        required += step;
    if (!(required >= n))
        cSTDExceptions::throwAssertionFailed("iRequired >= iNewSize", "kov_core/std/tvector", 590);
    return required;
}

void cVectorCore::resizePool(unsigned int n, bool exact) {
    unsigned int required = getRequiredPoolSize(n);
    if (mCapacity >= required && (!exact || mCapacity == required))
        return;
    if (!exact && mCapacity != 0) {
        // Grow by half the capacity, at least one step, in whole steps; beyond 32 bits the
        // largest whole number of steps, but never less than required.
        const std::uint64_t step = mNumElementsAhead;
        const std::uint64_t growth = std::max<std::uint64_t>(mCapacity / 2, step);
        std::uint64_t grown = (mCapacity + growth + step - 1) / step * step;
        if (grown > UINT32_MAX)
            grown = UINT32_MAX / step * step;
        required = static_cast<unsigned int>(std::max<std::uint64_t>(grown, required));
    }
    // The slots are plain pointer values: realloc may grow the block in place, and a failed
    // realloc leaves the old pool untouched.
    const unsigned int kept = mSize < n ? mSize : n;
    void* fresh;
    if (mPool != nullptr && kept != 0) {
        fresh = std::realloc(mPool, static_cast<std::size_t>(required) * kSlotSize);
        if (fresh == nullptr)
            throw std::bad_alloc();
    } else {
        fresh = allocateSlots(required);
        freeSlots(mPool);
    }
    mPool = fresh;
    mCapacity = required;
}

void cVectorCore::setStep(unsigned int step) {
    // A step of 0 would divide by zero when the pool is sized.
    if (step == 0)
        cSTDExceptions::throwOutOfRange("tVector", "setNumElementsAhead", cSTDExceptions::Value, 0,
                                        1, 0xFFFFFFFFu);
    mNumElementsAhead = step;
}

void* cVectorCore::allocateSlots(unsigned int n) {
    void* const slots = std::malloc(static_cast<std::size_t>(n) * kSlotSize);
    if (slots == nullptr)
        throw std::bad_alloc();
    return slots;
}

void cVectorCore::freeSlots(void* slots) noexcept { std::free(slots); }

void cVectorCore::freePool() noexcept {
    freeSlots(mPool);
    mPool = nullptr;
    mCapacity = 0;
}

void cVectorCore::adoptSlotsAt(unsigned int i, unsigned int m) noexcept {
    // Rotating the bytes moves whole slots: every boundary is a multiple of the slot size.
    std::rotate(bytes(mPool) + std::size_t(i) * kSlotSize,
                bytes(mPool) + std::size_t(mSize) * kSlotSize,
                bytes(mPool) + (std::size_t(mSize) + m) * kSlotSize);
    mSize += m;
}

void cVectorCore::openSlot(unsigned int i) noexcept {
    if (mSize > i)
        std::memmove(bytes(mPool) + (std::size_t(i) + 1) * kSlotSize,
                     bytes(mPool) + std::size_t(i) * kSlotSize, (mSize - i) * kSlotSize);
    ++mSize;
}

void cVectorCore::closeSlot(unsigned int i) noexcept {
    if (mSize > i + 1)
        std::memmove(bytes(mPool) + std::size_t(i) * kSlotSize,
                     bytes(mPool) + (std::size_t(i) + 1) * kSlotSize, (mSize - i - 1) * kSlotSize);
    --mSize;
}

void cVectorCore::keepSlots(unsigned int first, unsigned int count) noexcept {
    if (first && count)
        std::memmove(mPool, bytes(mPool) + std::size_t(first) * kSlotSize, count * kSlotSize);
    mSize = count;
}

void cVectorCore::shiftUpDroppingLast(unsigned int i) noexcept {
    if (mSize > i + 1)
        std::memmove(bytes(mPool) + (std::size_t(i) + 1) * kSlotSize,
                     bytes(mPool) + std::size_t(i) * kSlotSize, (mSize - i - 1) * kSlotSize);
}

void cVectorCore::swapCore(cVectorCore& other) noexcept {
    std::swap(mPool, other.mPool);
    std::swap(mCapacity, other.mCapacity);
    std::swap(mSize, other.mSize);
    std::swap(mNumElementsAhead, other.mNumElementsAhead);
}

void cVectorCore::throwIndexError(const char* operation, unsigned int index, unsigned int limit) {
    cSTDExceptions::throwOutOfRange("tVector", operation, cSTDExceptions::Index, index, 0,
                                    limit ? std::int64_t(limit) - 1 : 0);
}

} // namespace kstd
