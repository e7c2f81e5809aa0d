// kstd::tArrayRef: a writable view of a range of any array proxy; every edit goes to the
// viewed proxy, and the view follows the range it edited.
#pragma once

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/std/tarraytraits.h"
#include "kov_core/std/tarrayviewops.h"

#include <utility>

namespace kstd {

/// Names [offset(), offset() + length()) of a writable physical proxy; owns nothing. Search
/// and comparison as tConstArrayRef. An edit goes to the physical proxy at offset() +
/// position and then re-binds the view with set(), which also resets the operation block
/// size; a failing edit leaves the binding unchanged. Range errors name "tArrayRef".
template <class T, class Traits = tArrayByteLevelTraits<T>>
class tArrayRef : public tAbstractArrayProxy<T>, public tArraySearchBase<tArrayRef, T, Traits> {
public:
    /// No proxy, offset 0, length 0, block size 0.
    tArrayRef() = default;
    /// Elements [off, off + len) of proxy; range check ("set").
    tArrayRef(tAbstractArrayProxy<T>& proxy, unsigned int off, unsigned int len);
    /// Elements from off to the end of proxy; count check ("set").
    tArrayRef(tAbstractArrayProxy<T>& proxy, unsigned int off);
    tArrayRef(const tArrayRef& other) = default;
    tArrayRef& operator=(const tArrayRef& other);
    ~tArrayRef() override = default;
    void swap(tArrayRef& other) noexcept;

    void set(tAbstractArrayProxy<T>& proxy, unsigned int off, unsigned int len);
    void set(tAbstractArrayProxy<T>& proxy, unsigned int off);
    /// No proxy, offset 0, length 0; the block size stays.
    void clear() noexcept;
    /// The view of [from, to) of this view; asserts "mpData != 0", sub-range check ("cut").
    [[nodiscard]] tArrayRef cut(unsigned int from, unsigned int to) const;

    [[nodiscard]] unsigned int offset() const noexcept { return miOffset; }
    [[nodiscard]] unsigned int length() const noexcept { return miLength; }
    [[nodiscard]] unsigned int size() const noexcept { return miLength; }
    [[nodiscard]] bool empty() const noexcept { return miLength == 0; }
    void setOpBlockSize(unsigned int block) noexcept { miOpBlockSize = block; }

    /// Element i; asserts "mpData != 0", range checked by the proxy only.
    [[nodiscard]] T& operator[](unsigned int i);
    [[nodiscard]] const T& operator[](unsigned int i) const;
    /// Element i; index check ("at").
    [[nodiscard]] T& at(unsigned int i);
    [[nodiscard]] const T& at(unsigned int i) const;

    /// Appends e at the end of the view; asserts "mpData != 0".
    void append(const T& e);
    /// Appends the zero-terminated pData; asserts "mpData != 0" and "pData != 0".
    void append(const T* pData);
    /// Appends n elements; asserts "mpData != 0" and "pData != 0".
    void append(const T* pData, unsigned int n);
    /// Inserts n elements before pos; index check (length + 1, "insert").
    void insert(unsigned int pos, const T* p, unsigned int n);
    /// Removes [pos, pos + n); range check ("erase").
    void erase(unsigned int pos, unsigned int n);
    /// Keeps the first n elements; index check ("truncate") unless n is 0 on an empty view,
    /// so n equal to a non-zero length throws.
    void truncate(unsigned int n);
    /// Truncates, or inserts elements of undefined value at the end.
    void setSize(unsigned int n);
    /// Sets every element to e.
    void fill(const T& e);

    /// As tConstArrayRef::find; the other find forms, contains, beginsWith and endsWith:
    /// tArraySearchBase.
    [[nodiscard]] unsigned int find(const T* p, unsigned int n, bool& found, unsigned int start = 0,
                                    unsigned int count = 0) const;
    using tArraySearchBase<kstd::tArrayRef, T, Traits>::find;

    [[nodiscard]] int relation(const T* p, unsigned int n) const;
    [[nodiscard]] int relation(const tArrayRef& other) const;
    /// Equal to the zero-terminated p (terminator not compared); asserts "p".
    [[nodiscard]] bool isEqual(const T* p) const;
    [[nodiscard]] bool isEqual(const T* p, unsigned int n) const { return relation(p, n) == 0; }

    [[nodiscard]] bool operator==(const T* p) const { return relationWith(p) == 0; }
    [[nodiscard]] bool operator<(const T* p) const { return relationWith(p) < 0; }
    [[nodiscard]] bool operator>(const T* p) const { return relationWith(p) > 0; }
    [[nodiscard]] bool operator<=(const T* p) const { return relationWith(p) <= 0; }
    [[nodiscard]] bool operator>=(const T* p) const { return relationWith(p) >= 0; }
    [[nodiscard]] bool operator==(const tArrayRef& other) const { return relation(other) == 0; }
    [[nodiscard]] bool operator!=(const tArrayRef& other) const { return relation(other) != 0; }
    [[nodiscard]] bool operator<(const tArrayRef& other) const { return relation(other) < 0; }
    [[nodiscard]] bool operator>(const tArrayRef& other) const { return relation(other) > 0; }
    [[nodiscard]] bool operator<=(const tArrayRef& other) const { return relation(other) <= 0; }
    [[nodiscard]] bool operator>=(const tArrayRef& other) const { return relation(other) >= 0; }

    // Array proxy operations, forwarded to the physical proxy at offset() + position.
    [[nodiscard]] const T& proxyAt(unsigned int i) const override { return at(i); }
    [[nodiscard]] T& proxyAt(unsigned int i) override;
    [[nodiscard]] unsigned int proxyLength() const override { return miLength; }
    void proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const override;
    [[nodiscard]] const T* proxyProvideData(unsigned int pos, unsigned int n) const override;
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override;
    [[nodiscard]] const tAbstractConstArrayProxy<T>*
    constProxyPhysical(unsigned int& base) const override {
        base = miOffset;
        return mpData;
    }
    [[nodiscard]] T* proxyProvideWriteableData(unsigned int pos, unsigned int n) override;
    void proxyPatchData(unsigned int pos, unsigned int n, const T* src) override;
    void proxySetSize(unsigned int n) override;
    void proxyInsert(unsigned int pos, const T* src, unsigned int n) override;
    void proxyInsertDefaultObjects(unsigned int pos, unsigned int n) override;
    void proxyErase(unsigned int pos, unsigned int n) override;
    [[nodiscard]] tAbstractArrayProxy<T>* proxyPhysical(unsigned int& base) override {
        base = miOffset;
        return mpData;
    }

private:
    using tOps = tArrayViewOps<T, Traits>;
    [[nodiscard]] int relationWith(const T* p) const;
    void assertBound() const;
    /// Re-binds to the edited range of the physical proxy.
    void rebind(unsigned int len) { set(*mpData, miOffset, len); }

    tAbstractArrayProxy<T>* mpData = nullptr;
    unsigned int miOffset = 0;
    unsigned int miLength = 0;
    unsigned int miOpBlockSize = 0;
};

template <class T, class Traits>
tArrayRef<T, Traits>::tArrayRef(tAbstractArrayProxy<T>& proxy, unsigned int off, unsigned int len)
    : miOpBlockSize(proxy.proxyPreferredBlockSize()) {
    set(proxy, off, len);
}

template <class T, class Traits>
tArrayRef<T, Traits>::tArrayRef(tAbstractArrayProxy<T>& proxy, unsigned int off)
    : miOpBlockSize(proxy.proxyPreferredBlockSize()) {
    set(proxy, off);
}

template <class T, class Traits>
tArrayRef<T, Traits>& tArrayRef<T, Traits>::operator=(const tArrayRef& other) {
    tArrayRef copy(other);
    swap(copy);
    return *this;
}

template <class T, class Traits> void tArrayRef<T, Traits>::swap(tArrayRef& other) noexcept {
    std::swap(mpData, other.mpData);
    std::swap(miOffset, other.miOffset);
    std::swap(miLength, other.miLength);
    std::swap(miOpBlockSize, other.miOpBlockSize);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::set(tAbstractArrayProxy<T>& proxy, unsigned int off, unsigned int len) {
    unsigned int base = 0;
    tAbstractArrayProxy<T>* physical = proxy.proxyPhysical(base);
    checkRange(proxy.proxyLength() + base, base + off, len, "tArrayRef", "set");
    mpData = physical;
    miOffset = base + off;
    miLength = len;
    miOpBlockSize = proxy.proxyPreferredBlockSize();
}

template <class T, class Traits>
void tArrayRef<T, Traits>::set(tAbstractArrayProxy<T>& proxy, unsigned int off) {
    unsigned int base = 0;
    tAbstractArrayProxy<T>* physical = proxy.proxyPhysical(base);
    const unsigned int total = proxy.proxyLength();
    checkCount(total + base, base + off, "tArrayRef", "set");
    mpData = physical;
    miOffset = base + off;
    miLength = total - off;
    miOpBlockSize = proxy.proxyPreferredBlockSize();
}

template <class T, class Traits> void tArrayRef<T, Traits>::clear() noexcept {
    mpData = nullptr;
    miOffset = 0;
    miLength = 0;
}

template <class T, class Traits>
tArrayRef<T, Traits> tArrayRef<T, Traits>::cut(unsigned int from, unsigned int to) const {
    assertBound();
    const unsigned int n = checkSubRange(miLength, from, to, "tArrayRef", "cut");
    tArrayRef part(*this);
    part.miOffset = miOffset + from;
    part.miLength = n;
    return part;
}

template <class T, class Traits> void tArrayRef<T, Traits>::assertBound() const {
    KSTD_ARRAY_ASSERT(mpData != 0, "kov_core/std/tarrayref");
}

template <class T, class Traits> T& tArrayRef<T, Traits>::operator[](unsigned int i) {
    assertBound();
    return mpData->proxyAt(miOffset + i);
}

template <class T, class Traits> const T& tArrayRef<T, Traits>::operator[](unsigned int i) const {
    assertBound();
    return static_cast<const tAbstractArrayProxy<T>*>(mpData)->proxyAt(miOffset + i);
}

template <class T, class Traits> T& tArrayRef<T, Traits>::at(unsigned int i) {
    checkIndex(miLength, i, "tArrayRef", "at");
    return mpData->proxyAt(miOffset + i);
}

template <class T, class Traits> const T& tArrayRef<T, Traits>::at(unsigned int i) const {
    checkIndex(miLength, i, "tArrayRef", "at");
    return static_cast<const tAbstractArrayProxy<T>*>(mpData)->proxyAt(miOffset + i);
}

// ---- editing ----

template <class T, class Traits> void tArrayRef<T, Traits>::append(const T& e) {
    assertBound();
    mpData->proxyInsert(miOffset + miLength, &e, 1);
    rebind(miLength + 1);
}

template <class T, class Traits> void tArrayRef<T, Traits>::append(const T* pData) {
    assertBound();
    KSTD_ARRAY_ASSERT(pData != 0, "kov_core/std/tarrayref");
    const unsigned int n = Traits::length(pData);
    mpData->proxyInsert(miOffset + miLength, pData, n);
    rebind(miLength + n);
}

template <class T, class Traits> void tArrayRef<T, Traits>::append(const T* pData, unsigned int n) {
    assertBound();
    KSTD_ARRAY_ASSERT(pData != 0, "kov_core/std/tarrayref");
    mpData->proxyInsert(miOffset + miLength, pData, n);
    rebind(miLength + n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::insert(unsigned int pos, const T* p, unsigned int n) {
    checkIndex(miLength + 1, pos, "tArrayRef", "insert");
    assertBound();
    mpData->proxyInsert(miOffset + pos, p, n);
    rebind(miLength + n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::erase(unsigned int pos, unsigned int n) {
    checkRange(miLength, pos, n, "tArrayRef", "erase");
    assertBound();
    mpData->proxyErase(miOffset + pos, n);
    rebind(miLength - n);
}

template <class T, class Traits> void tArrayRef<T, Traits>::truncate(unsigned int n) {
    if (n == 0 && miLength == 0)
        return;
    checkIndex(miLength, n, "tArrayRef", "truncate");
    erase(n, miLength - n);
}

template <class T, class Traits> void tArrayRef<T, Traits>::setSize(unsigned int n) {
    assertBound();
    if (n < miLength) {
        truncate(n);
    } else if (n > miLength) {
        mpData->proxyInsertDefaultObjects(miOffset + miLength, n - miLength);
        rebind(n);
    }
}

template <class T, class Traits> void tArrayRef<T, Traits>::fill(const T& e) {
    const T value = e; // e may be an element of the view
    for (unsigned int i = 0; i < miLength; ++i)
        (*this)[i] = value;
}

// ---- search and comparison ----

template <class T, class Traits>
unsigned int tArrayRef<T, Traits>::find(const T* p, unsigned int n, bool& found, unsigned int start,
                                        unsigned int count) const {
    return tOps::find(mpData, miOffset, miLength, miOpBlockSize, p, n, found, start, count,
                      "tArrayRef");
}

template <class T, class Traits>
int tArrayRef<T, Traits>::relation(const T* p, unsigned int n) const {
    return tOps::relation(mpData, miOffset, miLength, miOpBlockSize, p, n);
}

template <class T, class Traits> int tArrayRef<T, Traits>::relation(const tArrayRef& other) const {
    return tOps::relation(mpData, miOffset, miLength, miOpBlockSize, other, other.mpData != nullptr,
                          other.miLength);
}

template <class T, class Traits> bool tArrayRef<T, Traits>::isEqual(const T* p) const {
    KSTD_ARRAY_ASSERT(p, "kov_core/std/tarrayref");
    return relation(p, Traits::length(p)) == 0;
}

template <class T, class Traits> int tArrayRef<T, Traits>::relationWith(const T* p) const {
    KSTD_ARRAY_ASSERT(p, "kov_core/std/tarrayref");
    return relation(p, Traits::length(p));
}

// ---- array proxy ----

template <class T, class Traits> T& tArrayRef<T, Traits>::proxyAt(unsigned int i) {
    assertBound();
    return mpData->proxyAt(miOffset + i);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "tArrayRef", "copyPartTo");
    assertBound();
    mpData->proxyCopyPartTo(dst, miOffset + pos, n);
}

template <class T, class Traits>
const T* tArrayRef<T, Traits>::proxyProvideData(unsigned int pos, unsigned int n) const {
    assertBound();
    checkRange(miLength, pos, n, "tArrayRef", "provideData");
    return mpData->proxyProvideData(miOffset + pos, n);
}

template <class T, class Traits>
unsigned int tArrayRef<T, Traits>::proxyPreferredBlockSize() const {
    return mpData == nullptr ? 0 : mpData->proxyPreferredBlockSize();
}

template <class T, class Traits>
T* tArrayRef<T, Traits>::proxyProvideWriteableData(unsigned int pos, unsigned int n) {
    assertBound();
    checkRange(miLength, pos, n, "tArrayRef", "proxyProvideWriteableData");
    return mpData->proxyProvideWriteableData(miOffset + pos, n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::proxyPatchData(unsigned int pos, unsigned int n, const T* src) {
    assertBound();
    checkRange(miLength, pos, n, "tArrayRef", "proxyPatchData");
    mpData->proxyPatchData(miOffset + pos, n, src);
}

template <class T, class Traits> void tArrayRef<T, Traits>::proxySetSize(unsigned int n) {
    assertBound();
    setSize(n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::proxyInsert(unsigned int pos, const T* src, unsigned int n) {
    assertBound();
    insert(pos, src, n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::proxyInsertDefaultObjects(unsigned int pos, unsigned int n) {
    assertBound();
    checkPosition(miLength, pos, "tArrayRef", "proxyInsertDefaultObjects");
    mpData->proxyInsertDefaultObjects(miOffset + pos, n);
    rebind(miLength + n);
}

template <class T, class Traits>
void tArrayRef<T, Traits>::proxyErase(unsigned int pos, unsigned int n) {
    assertBound();
    erase(pos, n);
}

extern template class tArrayRef<char, tArrayByteLevelTraits<char>>;
extern template class tArraySearchBase<tArrayRef, char, tArrayByteLevelTraits<char>>;

} // namespace kstd
