// kstd::tArray: the growable contiguous array of the system (byte arrays, 8-bit strings,
// code points, UTF-16 buffers). Grows geometrically in whole sectors, and is itself an array
// proxy so views, serializers and files reach its elements through one interface.
#pragma once

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/std/tarraytraits.h"
#include "kov_core/std/tarrayviewops.h"

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace kstd {

/// Growable contiguous array of trivially copyable elements. Owns one heap block, the pool,
/// of _poolSize() elements (plus one for the terminator under tArrayAsciiStringTraits),
/// sized in sectors of 2^growStep() elements (default step 5: 32 elements). Growth policy:
/// a pool too small for an added element grows to the new length in sectors or by half its
/// size, whichever is larger (so n appends cost O(n)); the editing operations that size the
/// pool exactly (fit-on-erase, optimizeMemory, clear) are unchanged. Invariants:
/// length() <= _poolSize(); under the ASCII-string traits the element at length() is 0
/// after every editing operation once a pool exists. Copies are deep.
///
/// Pointers and references from data(), operator[], at() and proxyProvideData() stay valid
/// only until the next operation that may resize the pool. Range errors throw through
/// cSTDExceptions (arraychecks.h) with the container name "tArray"; a failed allocation throws
/// std::bad_alloc and leaves the array unchanged (except setSize, see there).
template <class T, class Traits = tArrayByteLevelTraits<T>>
class tArray : public tAbstractArrayProxy<T>, public tArraySearchBase<tArray, T, Traits> {
    static_assert(std::is_trivially_copyable_v<T>,
                  "tArray moves its elements as raw memory; keep elements that are not "
                  "trivially copyable in a kstd::tVector");

public:
    using tAbstractArrayProxy<T>::proxyAt;

    /// Empty array (tArray(0)). A byte-level array has no pool yet.
    tArray() : tArray(0u) {}
    /// Length n, pool sized by sectors; the elements are not initialised.
    explicit tArray(unsigned int n);
    /// Copies the zero-terminated sequence pFrom; asserts "pFrom != 0".
    template <tZeroTerminatedPointer<T> P>
    explicit tArray(P pFrom) : tArray(static_cast<const T*>(pFrom), checkedLength(pFrom)) {}
    /// Copies n elements from pFrom. With n = 0 pFrom is not looked at and the array holds
    /// no pool (under both traits); otherwise asserts "pFrom != 0".
    tArray(const T* pFrom, unsigned int n);
    /// Deep copy; keeps the source's grow step and fit-on-erase flag, pool sized by sectors.
    tArray(const tArray& other);
    /// Copy and swap: strong guarantee.
    tArray& operator=(const tArray& other);
    ~tArray() override;
    /// Exchanges all members, grow step and fit-on-erase flag included.
    void swap(tArray& other) noexcept;

    /// Number of elements.
    [[nodiscard]] unsigned int length() const noexcept { return miLength; }
    /// The traits' count: length(), plus 1 (the terminator) under the ASCII-string traits.
    [[nodiscard]] unsigned int size() const noexcept {
        return static_cast<unsigned int>(Traits::poolElements(miLength));
    }
    [[nodiscard]] bool empty() const noexcept { return miLength == 0; }
    /// Number of elements the pool holds (without the terminator).
    [[nodiscard]] unsigned int _poolSize() const noexcept { return miPoolSize; }
    [[nodiscard]] unsigned int growStep() const noexcept { return miGrowStep; }
    /// Sector size 2^step for later growth (the least growth of the pool); throws
    /// out-of-range type 1 for step >= 32.
    void setGrowStep(unsigned int step);
    /// Whether erase, truncate, setData and setSize size the pool exactly (default true).
    void setFitOnErase(bool fit) noexcept { mbFitOnErase = fit; }

    /// Adds e at the end; returns the old length (the index of e).
    unsigned int append(const T& e) {
        const unsigned int old = miLength;
        if (old < miPoolSize) [[likely]] {
            mpPool[old] = e;
            miLength = old + 1;
            Traits::terminate(mpPool, old + 1);
            return old;
        }
        return appendGrow(e);
    }
    /// Appends the zero-terminated sequence p (not checked for null); returns the old length.
    template <tZeroTerminatedPointer<T> P> unsigned int append(P p) {
        return append(static_cast<const T*>(p), Traits::length(p));
    }
    /// Appends n elements from p; returns the old length.
    unsigned int append(const T* p, unsigned int n) {
        const unsigned int old = miLength;
        if (n <= miPoolSize - old && !aliases(p, n)) [[likely]] {
            Traits::copy(mpPool + old, p, n);
            miLength = old + n;
            if (mpPool != nullptr)
                Traits::terminate(mpPool, old + n);
            return old;
        }
        return appendGrow(p, n);
    }
    /// With room in the pool for n more elements: length += n (the new elements not
    /// initialised) and returns the first of them; else null and nothing changes. Never
    /// allocates; the pointer stays valid as one from data().
    [[nodiscard]] T* tryAppendInPlace(unsigned int n) noexcept {
        const unsigned int old = miLength;
        if (mpPool == nullptr || n > miPoolSize - old)
            return nullptr;
        miLength = old + n;
        Traits::terminate(mpPool, old + n);
        return mpPool + old;
    }
    /// Appends all elements of a proxy (also this array); returns the old length.
    unsigned int appendProxy(const tAbstractConstArrayProxy<T>& src);
    /// length += n, the new elements not initialised; returns the old length.
    unsigned int appendElements(unsigned int n);
    /// Appends n copies of e; returns the old length.
    unsigned int appendElements(unsigned int n, const T& e);
    /// Inserts e before pos; position check ("insert").
    void insert(unsigned int pos, const T& e);
    /// Inserts the zero-terminated sequence p before pos; position check ("insert").
    template <tZeroTerminatedPointer<T> P> void insert(unsigned int pos, P p) {
        insert(pos, static_cast<const T*>(p), Traits::length(p));
    }
    /// Inserts n elements from p before pos; position check ("insert").
    void insert(unsigned int pos, const T* p, unsigned int n);
    /// Removes [pos, pos + n); range check ("erase").
    void erase(unsigned int pos, unsigned int n);
    /// Removes the last n elements; count check ("erase").
    void erase(unsigned int n);
    /// Keeps the first n elements; position check ("truncate").
    void truncate(unsigned int n);
    /// Sets n elements from pos to e; range check ("fill").
    void fill(unsigned int pos, const T& e, unsigned int n);
    /// Sets all elements to e.
    void fill(const T& e) noexcept { Traits::fill(mpPool, e, miLength); }
    /// Replaces the content by n elements copied from p.
    void setData(const T* p, unsigned int n);
    /// Length n. When the pool is reallocated all elements are unspecified, else they keep
    /// their values and the added ones are not initialised. The length is 0 already when
    /// the allocation fails.
    void setSize(unsigned int n);
    /// Length 0; the pool is sized exactly (ASCII string: 1 element plus terminator).
    void clear();
    /// Sizes the pool exactly to the length.
    void optimizeMemory();
    /// New array of the elements [from, to) with grow step 5 and fit-on-erase true;
    /// sub-range check ("cut").
    [[nodiscard]] tArray cut(unsigned int from, unsigned int to) const;

    /// Element i, unchecked.
    [[nodiscard]] T& operator[](unsigned int i) noexcept { return mpPool[i]; }
    [[nodiscard]] const T& operator[](unsigned int i) const noexcept { return mpPool[i]; }
    /// Element i; index check ("at").
    [[nodiscard]] T& at(unsigned int i) {
        checkIndex(miLength, i, "tArray", "at");
        return mpPool[i];
    }
    [[nodiscard]] const T& at(unsigned int i) const {
        checkIndex(miLength, i, "tArray", "at");
        return mpPool[i];
    }
    /// The pool; without a pool null when allowNull, else asserts "mpPool != 0".
    [[nodiscard]] T* data(bool allowNull = false) {
        assertPool(allowNull);
        return mpPool;
    }
    [[nodiscard]] const T* data(bool allowNull = false) const {
        assertPool(allowNull);
        return mpPool;
    }
    /// Pointer to element pos after a range check ("data") of [pos, pos + n).
    [[nodiscard]] T* data(unsigned int pos, unsigned int n, bool allowNull = false);
    [[nodiscard]] const T* data(unsigned int pos, unsigned int n, bool allowNull = false) const;

    /// Index of the first run of the n elements at p in [start, start + c), c being the
    /// rest of the array when count is 0 or larger than the rest, else count. Not found:
    /// found false and the result is start. Range check ("find") of (start, c). The element
    /// and zero-terminated forms, contains, beginsWith and endsWith: tArraySearchBase.
    [[nodiscard]] unsigned int find(const T* p, unsigned int n, bool& found, unsigned int start = 0,
                                    unsigned int count = 0) const;
    using tArraySearchBase<kstd::tArray, T, Traits>::find;

    /// Replaces every occurrence of the na elements at a from start on by the nb elements at
    /// b (b null: deletes them); replacements are not searched again. Nothing for na = 0.
    /// One pass over the array; the pool ends as sized by erasing and inserting occurrence by
    /// occurrence (b null with nb > 0: each search resumes nb elements behind a deletion).
    void replace(const T* a, unsigned int na, const T* b, unsigned int nb, unsigned int start = 0);
    /// Zero-terminated a and b; nothing on an empty array; asserts "(a != 0) && (b != 0)".
    template <tZeroTerminatedPointer<T> P, tZeroTerminatedPointer<T> Q>
    void replace(P a, Q b, unsigned int start = 0) {
        replaceTerminated(a, b, start);
    }
    /// Every element from start on equal to a becomes b; nothing on an empty array; index
    /// check ("replace") of start.
    void replace(const T& a, const T& b, unsigned int start = 0);
    /// Zero-terminated a replaced by the elements of b; asserts "a != 0".
    void replace(const T* a, const tAbstractConstArrayProxy<T>& b, unsigned int start = 0);

    /// False when p is null or the length is not n, else whether the elements equal p.
    [[nodiscard]] bool isEqual(const T* p, unsigned int n) const;
    /// False when p is null or fewer than n elements follow offset, else whether the n
    /// elements at offset equal p.
    [[nodiscard]] bool isEqual(const T* p, unsigned int offset, unsigned int n) const;
    /// Three-way comparison (negative, 0, positive) of size() elements with n at p.
    [[nodiscard]] int relation(const T* p, unsigned int n) const;
    [[nodiscard]] int relation(const tArray& other) const;

    [[nodiscard]] bool operator==(const tArray& other) const {
        return miLength == other.miLength && Traits::compare(mpPool, other.mpPool, miLength) == 0;
    }
    [[nodiscard]] bool operator!=(const tArray& other) const { return !(*this == other); }
    [[nodiscard]] bool operator<(const tArray& other) const { return relation(other) < 0; }
    [[nodiscard]] bool operator>(const tArray& other) const { return relation(other) > 0; }
    [[nodiscard]] bool operator<=(const tArray& other) const { return relation(other) <= 0; }
    [[nodiscard]] bool operator>=(const tArray& other) const { return relation(other) >= 0; }
    /// Comparisons with a C sequence, its terminator included; assert "pWith".
    [[nodiscard]] bool operator==(const T* pWith) const { return relationWith(pWith) == 0; }
    [[nodiscard]] bool operator!=(const T* pWith) const { return relationWith(pWith) != 0; }
    [[nodiscard]] bool operator<(const T* pWith) const { return relationWith(pWith) < 0; }
    [[nodiscard]] bool operator>(const T* pWith) const { return relationWith(pWith) > 0; }
    [[nodiscard]] bool operator<=(const T* pWith) const { return relationWith(pWith) <= 0; }
    [[nodiscard]] bool operator>=(const T* pWith) const { return relationWith(pWith) >= 0; }

    // Array proxy operations.
    [[nodiscard]] const T& proxyAt(unsigned int i) const override { return at(i); }
    [[nodiscard]] T& proxyAt(unsigned int i) override { return at(i); }
    [[nodiscard]] unsigned int proxyLength() const override { return miLength; }
    void proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const override;
    [[nodiscard]] const T* proxyProvideData(unsigned int pos, unsigned int n) const override;
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override { return 0; }
    [[nodiscard]] const tAbstractConstArrayProxy<T>*
    constProxyPhysical(unsigned int& offset) const override {
        offset = 0;
        return this;
    }
    [[nodiscard]] T* proxyProvideWriteableData(unsigned int pos, unsigned int n) override;
    void proxyPatchData(unsigned int pos, unsigned int n, const T* src) override;
    void proxySetSize(unsigned int n) override { setSize(n); }
    void proxyInsert(unsigned int pos, const T* src, unsigned int n) override;
    void proxyInsertDefaultObjects(unsigned int pos, unsigned int n) override;
    void proxyErase(unsigned int pos, unsigned int n) override { erase(pos, n); }
    [[nodiscard]] tAbstractArrayProxy<T>* proxyPhysical(unsigned int& offset) override {
        offset = 0;
        return this;
    }

private:
    static constexpr bool cTerminated = Traits::poolElements(0) != 0;

    [[nodiscard]] unsigned int sizeToSectors(unsigned int n) const;
    /// Pool size that resizePool(n, exact) leaves behind a pool of size pool.
    [[nodiscard]] unsigned int resizedPool(unsigned int pool, unsigned int n, bool exact) const;
    /// The only place where the pool changes: sizes it for a length of n (by sectors, or
    /// exactly), keeping the first keep elements; writes the terminator at n.
    void resizePool(unsigned int n, bool exact, unsigned int keep);
    void reallocatePool(unsigned int target, unsigned int keep);
    /// A new block for a pool of target elements (never null).
    [[nodiscard]] static T* allocatePool(unsigned int target);
    /// Replacement of the occurrences at the positions hits, in one pass.
    void replaceAt(const tArray<unsigned int>& hits, unsigned int na, const T* b, unsigned int nb);
    /// miLength + n, throwing out of bounds when that leaves 32 bits.
    [[nodiscard]] unsigned int grownLength(unsigned int n, const char* operation) const;
    /// Whether [p, p + n) lies inside the pool (edits would move or free it).
    [[nodiscard]] bool aliases(const T* p, unsigned int n) const noexcept {
        if (n == 0 || mpPool == nullptr)
            return false;
        const auto begin = reinterpret_cast<std::uintptr_t>(mpPool);
        const auto end = begin + Traits::poolElements(miPoolSize) * sizeof(T);
        const auto q = reinterpret_cast<std::uintptr_t>(p);
        return q >= begin && q < end;
    }
    void assertPool(bool allowNull) const {
        if (!allowNull)
            KSTD_ARRAY_ASSERT(mpPool != 0, "kov_core/std/tarray");
    }
    unsigned int appendGrow(T e);
    unsigned int appendGrow(const T* p, unsigned int n);
    /// Opens a gap of n elements at pos (no check).
    void openGap(unsigned int pos, unsigned int n, const char* operation);
    [[nodiscard]] int relationWith(const T* pWith) const;
    void replaceTerminated(const T* a, const T* b, unsigned int start);
    /// Length of the zero-terminated pFrom after asserting "pFrom != 0".
    [[nodiscard]] static unsigned int checkedLength(const T* pFrom);

    T* mpPool = nullptr;
    unsigned int miPoolSize = 0;
    unsigned int miGrowStep = 5;
    unsigned int miLength = 0;
    bool mbFitOnErase = true;
};

// ---- construction ----

template <class T, class Traits> tArray<T, Traits>::tArray(unsigned int n) {
    resizePool(n, false, 0);
    miLength = n;
}

template <class T, class Traits> unsigned int tArray<T, Traits>::checkedLength(const T* pFrom) {
    KSTD_ARRAY_ASSERT(pFrom != 0, "kov_core/std/tarray");
    return Traits::length(pFrom);
}

template <class T, class Traits> tArray<T, Traits>::tArray(const T* pFrom, unsigned int n) {
    if (n == 0)
        return;
    KSTD_ARRAY_ASSERT(pFrom != 0, "kov_core/std/tarray");
    resizePool(n, false, 0);
    Traits::copy(mpPool, pFrom, n);
    miLength = n;
}

template <class T, class Traits>
tArray<T, Traits>::tArray(const tArray& other)
    : tAbstractArrayProxy<T>(other), miGrowStep(other.miGrowStep),
      mbFitOnErase(other.mbFitOnErase) {
    resizePool(0, false, 0);
    appendProxy(other);
}

template <class T, class Traits>
tArray<T, Traits>& tArray<T, Traits>::operator=(const tArray& other) {
    tArray copy(other);
    swap(copy);
    return *this;
}

template <class T, class Traits> tArray<T, Traits>::~tArray() { std::free(mpPool); }

template <class T, class Traits> void tArray<T, Traits>::swap(tArray& other) noexcept {
    std::swap(mpPool, other.mpPool);
    std::swap(miPoolSize, other.miPoolSize);
    std::swap(miGrowStep, other.miGrowStep);
    std::swap(miLength, other.miLength);
    std::swap(mbFitOnErase, other.mbFitOnErase);
}

template <class T, class Traits> void tArray<T, Traits>::setGrowStep(unsigned int step) {
    checkPosition(31, step, "tArray", "setGrowStep");
    miGrowStep = step;
}

// ---- pool ----

template <class T, class Traits>
unsigned int tArray<T, Traits>::sizeToSectors(unsigned int n) const {
    const std::uint64_t mask = (std::uint64_t(1) << miGrowStep) - 1;
    const std::uint64_t rounded = ((n == 0 ? 1 : std::uint64_t(n)) + mask) & ~mask;
    if (rounded > UINT32_MAX)
        throw std::bad_alloc(); // a pool beyond 32-bit element counts cannot exist
    return static_cast<unsigned int>(rounded);
}

template <class T, class Traits>
unsigned int tArray<T, Traits>::resizedPool(unsigned int pool, unsigned int n, bool exact) const {
    unsigned int target = exact ? (n == 0 ? 1 : n) : sizeToSectors(n);
    if constexpr (!cTerminated) {
        if (n == 0)
            target = 0;
    }
    if (!exact && pool < target) {
        // Geometric growth: at least half the pool again, in whole sectors; past 32 bits the
        // largest whole number of sectors, but never less than the target.
        const std::uint64_t mask = (std::uint64_t(1) << miGrowStep) - 1;
        std::uint64_t grown = (pool + std::uint64_t(pool / 2) + mask) & ~mask;
        if (grown > UINT32_MAX)
            grown = UINT32_MAX & ~mask;
        return grown > target ? static_cast<unsigned int>(grown) : target;
    }
    return (pool < target || (exact && pool > target)) ? target : pool;
}

template <class T, class Traits>
void tArray<T, Traits>::resizePool(unsigned int n, bool exact, unsigned int keep) {
    const unsigned int target = resizedPool(miPoolSize, n, exact);
    if (target != miPoolSize)
        reallocatePool(target, keep);
    Traits::terminate(mpPool, n);
}

template <class T, class Traits> T* tArray<T, Traits>::allocatePool(unsigned int target) {
    const std::size_t bytes = Traits::poolElements(target) * sizeof(T);
    // A pool of 0 elements is still a valid block.
    void* pool = std::malloc(bytes == 0 ? 1 : bytes);
    if (pool == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(pool);
}

template <class T, class Traits>
void tArray<T, Traits>::reallocatePool(unsigned int target, unsigned int keep) {
    if (mpPool != nullptr && keep != 0) {
        // realloc keeps the old block when it fails, so the array stays unchanged.
        const std::size_t bytes = Traits::poolElements(target) * sizeof(T);
        void* pool = std::realloc(mpPool, bytes == 0 ? 1 : bytes);
        if (pool == nullptr)
            throw std::bad_alloc();
        mpPool = static_cast<T*>(pool);
    } else {
        T* pool = allocatePool(target);
        std::free(mpPool);
        mpPool = pool;
    }
    miPoolSize = target;
}

template <class T, class Traits>
unsigned int tArray<T, Traits>::grownLength(unsigned int n, const char* operation) const {
    return checkRange(UINT32_MAX, miLength, n, "tArray", operation); // out of bounds past 32 bits
}

// ---- editing ----

template <class T, class Traits> unsigned int tArray<T, Traits>::appendGrow(T e) {
    const unsigned int old = miLength;
    const unsigned int n = grownLength(1, "append");
    resizePool(n, false, old);
    mpPool[old] = e;
    miLength = n;
    return old;
}

template <class T, class Traits>
unsigned int tArray<T, Traits>::appendGrow(const T* p, unsigned int n) {
    if (aliases(p, n)) {
        const tArray saved(p, n);
        return append(saved.mpPool, n);
    }
    const unsigned int old = miLength;
    const unsigned int grown = grownLength(n, "append");
    resizePool(grown, false, old);
    Traits::copy(mpPool + old, p, n);
    miLength = grown;
    return old;
}

template <class T, class Traits>
unsigned int tArray<T, Traits>::appendProxy(const tAbstractConstArrayProxy<T>& src) {
    const unsigned int old = miLength;
    const unsigned int n = src.proxyLength();
    const unsigned int grown = grownLength(n, "append");
    if (grown > miPoolSize)
        resizePool(grown, false, old);
    if (n != 0)
        src.proxyCopyPartTo(mpPool + old, 0, n);
    miLength = grown;
    if (mpPool != nullptr)
        Traits::terminate(mpPool, grown);
    return old;
}

template <class T, class Traits> unsigned int tArray<T, Traits>::appendElements(unsigned int n) {
    const unsigned int old = miLength;
    const unsigned int grown = grownLength(n, "appendElements");
    if (grown > miPoolSize)
        resizePool(grown, false, old);
    miLength = grown;
    if (mpPool != nullptr)
        Traits::terminate(mpPool, grown);
    return old;
}

template <class T, class Traits>
unsigned int tArray<T, Traits>::appendElements(unsigned int n, const T& e) {
    const T value = e; // e may live in the pool that appendElements moves
    const unsigned int old = appendElements(n);
    fill(old, value, n);
    return old;
}

template <class T, class Traits>
void tArray<T, Traits>::openGap(unsigned int pos, unsigned int n, const char* operation) {
    const unsigned int grown = grownLength(n, operation);
    resizePool(grown, false, miLength);
    Traits::move(mpPool + pos + n, mpPool + pos, miLength - pos);
    miLength = grown;
}

template <class T, class Traits> void tArray<T, Traits>::insert(unsigned int pos, const T& e) {
    checkPosition(miLength, pos, "tArray", "insert");
    const T value = e;
    openGap(pos, 1, "insert");
    mpPool[pos] = value;
}

template <class T, class Traits>
void tArray<T, Traits>::insert(unsigned int pos, const T* p, unsigned int n) {
    checkPosition(miLength, pos, "tArray", "insert");
    if (aliases(p, n)) {
        const tArray saved(p, n);
        insert(pos, saved.mpPool, n);
        return;
    }
    openGap(pos, n, "insert");
    Traits::copy(mpPool + pos, p, n);
}

template <class T, class Traits> void tArray<T, Traits>::erase(unsigned int pos, unsigned int n) {
    const unsigned int end = checkRange(miLength, pos, n, "tArray", "erase");
    Traits::move(mpPool + pos, mpPool + end, miLength - end);
    miLength -= n;
    resizePool(miLength, mbFitOnErase, miLength);
}

template <class T, class Traits> void tArray<T, Traits>::erase(unsigned int n) {
    checkCount(miLength, n, "tArray", "erase");
    miLength -= n;
    resizePool(miLength, mbFitOnErase, miLength);
}

template <class T, class Traits> void tArray<T, Traits>::truncate(unsigned int n) {
    checkPosition(miLength, n, "tArray", "truncate");
    miLength = n;
    resizePool(n, mbFitOnErase, n);
}

template <class T, class Traits>
void tArray<T, Traits>::fill(unsigned int pos, const T& e, unsigned int n) {
    checkRange(miLength, pos, n, "tArray", "fill");
    Traits::fill(mpPool + pos, e, n);
}

template <class T, class Traits> void tArray<T, Traits>::setData(const T* p, unsigned int n) {
    if (aliases(p, n)) {
        const tArray saved(p, n);
        setData(saved.mpPool, n);
        return;
    }
    resizePool(n, mbFitOnErase, 0);
    Traits::copy(mpPool, p, n);
    miLength = n;
}

template <class T, class Traits> void tArray<T, Traits>::setSize(unsigned int n) {
    miLength = 0;
    resizePool(n, mbFitOnErase, 0);
    miLength = n;
}

template <class T, class Traits> void tArray<T, Traits>::clear() {
    if (miLength == 0)
        return;
    resizePool(0, true, 0);
    miLength = 0;
}

template <class T, class Traits> void tArray<T, Traits>::optimizeMemory() {
    resizePool(miLength, true, miLength);
}

template <class T, class Traits>
tArray<T, Traits> tArray<T, Traits>::cut(unsigned int from, unsigned int to) const {
    const unsigned int n = checkSubRange(miLength, from, to, "tArray", "cut");
    return tArray(mpPool + from, n);
}

// ---- element access ----

template <class T, class Traits>
T* tArray<T, Traits>::data(unsigned int pos, unsigned int n, bool allowNull) {
    checkRange(miLength, pos, n, "tArray", "data");
    assertPool(allowNull);
    return mpPool + pos;
}

template <class T, class Traits>
const T* tArray<T, Traits>::data(unsigned int pos, unsigned int n, bool allowNull) const {
    checkRange(miLength, pos, n, "tArray", "data");
    assertPool(allowNull);
    return mpPool + pos;
}

// ---- search ----

template <class T, class Traits>
unsigned int tArray<T, Traits>::find(const T* p, unsigned int n, bool& found, unsigned int start,
                                     unsigned int count) const {
    // A start behind the length wraps the rest, which the range check reports.
    const unsigned int rest = miLength - start;
    const unsigned int c = (count == 0 || count > rest) ? rest : count;
    checkRange(miLength, start, c, "tArray", "find");
    const unsigned int hit = Traits::search(mpPool + start, c, p, n, found);
    return found ? start + hit : start;
}

// ---- replacement ----

template <class T, class Traits>
void tArray<T, Traits>::replace(const T* a, unsigned int na, const T* b, unsigned int nb,
                                unsigned int start) {
    if (na == 0)
        return;
    const bool bAliases = aliases(b, nb);
    if (aliases(a, na) || bAliases) {
        // The edits below move the pool that a or b point into.
        const tArray savedA(a, na);
        const tArray savedB(bAliases ? b : nullptr, bAliases ? nb : 0u);
        replace(savedA.mpPool, na, bAliases ? savedB.mpPool : b, nb, start);
        return;
    }
    bool found;
    unsigned int pos = find(a, na, found, start, 0);
    if (b == nullptr && nb != 0) {
        // Deleting while skipping nb elements behind each deletion: edit step by step.
        while (found) {
            erase(pos, na);
            pos = find(a, na, found, pos + nb, 0);
        }
        return;
    }
    // Replacements are never searched again, so the occurrences are those of the unchanged
    // array, each search starting behind the previous occurrence.
    tArray<unsigned int> hits;
    while (found) {
        hits.append(pos);
        pos = find(a, na, found, pos + na, 0);
    }
    if (!hits.empty())
        replaceAt(hits, na, b, nb);
}

template <class T, class Traits>
void tArray<T, Traits>::replaceAt(const tArray<unsigned int>& hits, unsigned int na, const T* b,
                                  unsigned int nb) {
    // Pool size and length that erasing and inserting occurrence by occurrence would leave.
    unsigned int pool = miPoolSize;
    unsigned int len = miLength;
    for (unsigned int k = 0; k < hits.length(); ++k) {
        len -= na;
        pool = resizedPool(pool, len, mbFitOnErase);
        if (b != nullptr) {
            len = checkRange(UINT32_MAX, len, nb, "tArray", "insert");
            pool = resizedPool(pool, len, false);
        }
    }
    T* result = allocatePool(pool);
    unsigned int from = 0;
    unsigned int to = 0;
    for (unsigned int k = 0; k < hits.length(); ++k) {
        const unsigned int hit = hits[k];
        Traits::copy(result + to, mpPool + from, hit - from);
        to += hit - from;
        if (b != nullptr) {
            Traits::copy(result + to, b, nb);
            to += nb;
        }
        from = hit + na;
    }
    Traits::copy(result + to, mpPool + from, miLength - from);
    std::free(mpPool);
    mpPool = result;
    miPoolSize = pool;
    miLength = len;
    Traits::terminate(mpPool, len);
}

template <class T, class Traits>
void tArray<T, Traits>::replaceTerminated(const T* a, const T* b, unsigned int start) {
    if (miLength == 0)
        return;
    KSTD_ARRAY_ASSERT((a != 0) && (b != 0), "kov_core/std/tarray");
    replace(a, Traits::length(a), b, Traits::length(b), start);
}

template <class T, class Traits>
void tArray<T, Traits>::replace(const T& a, const T& b, unsigned int start) {
    if (miLength == 0)
        return;
    checkIndex(miLength, start, "tArray", "replace");
    const T from = a; // a and b may be elements of this array
    const T to = b;
    for (unsigned int i = start; i < miLength; ++i) {
        if constexpr (std::equality_comparable<T>) {
            if (mpPool[i] == from)
                mpPool[i] = to;
        } else {
            if (Traits::compare(mpPool + i, &from, 1) == 0)
                mpPool[i] = to;
        }
    }
}

template <class T, class Traits>
void tArray<T, Traits>::replace(const T* a, const tAbstractConstArrayProxy<T>& b,
                                unsigned int start) {
    KSTD_ARRAY_ASSERT(a != 0, "kov_core/std/tarray");
    const unsigned int nb = b.proxyLength();
    replace(a, Traits::length(a), nb != 0 ? b.proxyProvideData(0, nb) : nullptr, nb, start);
}

// ---- comparison ----

template <class T, class Traits> bool tArray<T, Traits>::isEqual(const T* p, unsigned int n) const {
    if (p == nullptr || miLength != n)
        return false;
    return Traits::compare(mpPool, p, n) == 0;
}

template <class T, class Traits>
bool tArray<T, Traits>::isEqual(const T* p, unsigned int offset, unsigned int n) const {
    if (p == nullptr || offset > miLength || miLength - offset < n)
        return false;
    return Traits::compare(mpPool + offset, p, n) == 0;
}

template <class T, class Traits> int tArray<T, Traits>::relation(const T* p, unsigned int n) const {
    if (mpPool == nullptr)
        return p == nullptr ? 0 : -1;
    if (p == nullptr)
        return 1;
    const unsigned int s = size();
    const int r = Traits::compare(mpPool, p, s < n ? s : n);
    if (r != 0)
        return r;
    return s > n ? 1 : (s == n ? 0 : -1);
}

template <class T, class Traits> int tArray<T, Traits>::relation(const tArray& other) const {
    if (mpPool == nullptr)
        return other.mpPool == nullptr ? 0 : -1;
    if (other.mpPool == nullptr)
        return 1;
    const unsigned int s = size();
    const unsigned int o = other.size();
    const int r = Traits::compare(mpPool, other.mpPool, s < o ? s : o);
    if (r != 0)
        return r;
    return s > o ? 1 : (s == o ? 0 : -1);
}

template <class T, class Traits> int tArray<T, Traits>::relationWith(const T* pWith) const {
    KSTD_ARRAY_ASSERT(pWith, "kov_core/std/tarray");
    return relation(pWith, Traits::length(pWith) + 1);
}

// ---- array proxy ----

template <class T, class Traits>
void tArray<T, Traits>::proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "tArray", "copyPartTo");
    Traits::copy(dst, mpPool + pos, n);
}

template <class T, class Traits>
const T* tArray<T, Traits>::proxyProvideData(unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "tArray", "provideData");
    KSTD_ARRAY_ASSERT(mpPool != 0, "kov_core/std/tarray");
    return mpPool + pos;
}

template <class T, class Traits>
T* tArray<T, Traits>::proxyProvideWriteableData(unsigned int pos, unsigned int n) {
    checkRange(miLength, pos, n, "tArray", "proxyProvideWriteableData");
    KSTD_ARRAY_ASSERT(mpPool != 0, "kov_core/std/tarray");
    return mpPool + pos;
}

template <class T, class Traits>
void tArray<T, Traits>::proxyPatchData(unsigned int pos, unsigned int n, const T* src) {
    checkRange(miLength, pos, n, "tArray", "proxyPatchData");
    Traits::move(mpPool + pos, src, n); // src may be part of this array
}

template <class T, class Traits>
void tArray<T, Traits>::proxyInsert(unsigned int pos, const T* src, unsigned int n) {
    if (pos == miLength)
        append(src, n);
    else
        insert(pos, src, n);
}

template <class T, class Traits>
void tArray<T, Traits>::proxyInsertDefaultObjects(unsigned int pos, unsigned int n) {
    checkPosition(miLength, pos, "tArray", "insert");
    openGap(pos, n, "insert");
}

extern template class tArray<char, tArrayByteLevelTraits<char>>;
extern template class tArray<char, tArrayAsciiStringTraits<char>>;
extern template class tArray<unsigned int, tArrayByteLevelTraits<unsigned int>>;
extern template class tArray<unsigned short, tArrayByteLevelTraits<unsigned short>>;
extern template class tArraySearchBase<tArray, char, tArrayByteLevelTraits<char>>;
extern template class tArraySearchBase<tArray, char, tArrayAsciiStringTraits<char>>;
extern template class tArraySearchBase<tArray, unsigned int, tArrayByteLevelTraits<unsigned int>>;
extern template class tArraySearchBase<tArray, unsigned short,
                                       tArrayByteLevelTraits<unsigned short>>;

} // namespace kstd
