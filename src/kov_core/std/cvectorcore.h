// Type-independent part of tVector: the pool of element pointer slots, its sizing in whole
// allocation steps with geometric growth, and the slot moves. Elements belong to tVector<T>.
#pragma once

namespace kstd {

/// Pool of pointer slots behind tVector<T>. The pool is raw storage for `capacity`
/// object pointers; slots below `size` hold the element pointers, the rest hold nothing.
/// Invariant: capacity is 0 without a pool, else a multiple of the step and >= size.
/// Growth policy: a pool too small for an added element grows by at least half its capacity
/// and at least one step (rounded to whole steps), so n appends cost O(n); a fresh pool (copy,
/// resize) and optimizeMemory size it exactly, rounded to the step.
/// Works only on the pointer values (byte copies); it never creates or destroys elements.
class cVectorCore {
protected:
    cVectorCore() noexcept = default;
    cVectorCore(const cVectorCore&) = delete;
    cVectorCore& operator=(const cVectorCore&) = delete;
    /// Frees the pool only; the owner destroys its elements first.
    ~cVectorCore();

    /// Slots needed for n elements: n rounded up to the step, at least one step. Fails
    /// through cSTDExceptions::throwAssertionFailed when that overflows 32 bits.
    [[nodiscard]] unsigned int getRequiredPoolSize(unsigned int n) const;
    /// Makes the pool hold at least n slots, keeping the first min(size, n) slot pointers.
    /// Without exact the pool only grows: a pool below getRequiredPoolSize(n) grows to that
    /// or to its capacity plus half of it (at least plus one step), whichever is larger,
    /// rounded to whole steps. With exact it gets exactly getRequiredPoolSize(n) slots.
    void resizePool(unsigned int n, bool exact);
    /// Sets the allocation step for later pool sizing; a step of 0 raises the range error
    /// (container "tVector", operation "setNumElementsAhead", range type Value).
    void setStep(unsigned int step);
    /// Sets the size member only.
    void setNumElements(unsigned int n) noexcept { mSize = n; }

    /// Raw storage for n pointer slots.
    [[nodiscard]] static void* allocateSlots(unsigned int n);
    static void freeSlots(void* slots) noexcept;
    /// Frees the pool without touching elements; capacity 0, size unchanged.
    void freePool() noexcept;
    /// Moves the m slots the caller filled behind the size, [size, size + m), to i; slots
    /// [i, size) move up by m. Size grows by m. Requires capacity >= size + m, i <= size.
    void adoptSlotsAt(unsigned int i, unsigned int m) noexcept;
    /// Moves slots [i, size) up by one and grows the size; slot i must be stored next.
    /// Requires capacity > size.
    void openSlot(unsigned int i) noexcept;
    /// Moves slots [i + 1, size) down by one and shrinks the size.
    void closeSlot(unsigned int i) noexcept;
    /// Moves slots [first, first + count) down to [0, count) and makes count the size.
    void keepSlots(unsigned int first, unsigned int count) noexcept;
    /// Moves slots [i, size - 1) up by one; the last slot's pointer is overwritten and
    /// slot i must be stored next. Requires i < size.
    void shiftUpDroppingLast(unsigned int i) noexcept;
    /// Exchanges pool, capacity, size and step.
    void swapCore(cVectorCore& other) noexcept;

    /// Raises the vector's index error: container "tVector", the operation, range type
    /// Index, the index as value, minimum 0 and maximum limit - 1 (0 for a limit of 0).
    [[noreturn]] static void throwIndexError(const char* operation, unsigned int index,
                                             unsigned int limit);

    void* mPool = nullptr;
    unsigned int mCapacity = 0;
    unsigned int mSize = 0;
    unsigned int mNumElementsAhead = 10;
};

} // namespace kstd
