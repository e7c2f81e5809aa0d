// kstd::tConstArrayRef: a read-only view of a range of any array proxy (array, string, C
// text, file), searched and compared in place with the rules of its traits.
#pragma once

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/std/tarraytraits.h"
#include "kov_core/std/tarrayviewops.h"

#include <utility>

namespace kstd {

/// Names [offset(), offset() + length()) of a physical proxy (never of another view: a view
/// of a view refers to the proxy underneath). Owns and copies nothing; valid as long as the
/// physical proxy lives and keeps the range; edits made to the proxy elsewhere are not seen
/// in the length. Searches and comparisons work in pieces of the operation block size,
/// which every set() resets to the proxy's preferred block size. No terminator under either
/// traits: size() equals length(). Range errors name "tConstArrayRef".
template <class T, class Traits = tArrayByteLevelTraits<T>>
class tConstArrayRef : public tAbstractConstArrayProxy<T>,
                       public tArraySearchBase<tConstArrayRef, T, Traits> {
public:
    /// No proxy, offset 0, length 0, block size 0.
    tConstArrayRef() = default;
    /// Elements [off, off + len) of proxy; range check ("set").
    tConstArrayRef(const tAbstractConstArrayProxy<T>& proxy, unsigned int off, unsigned int len);
    /// Elements from off to the end of proxy; count check ("set").
    tConstArrayRef(const tAbstractConstArrayProxy<T>& proxy, unsigned int off);
    tConstArrayRef(const tConstArrayRef& other) = default;
    tConstArrayRef& operator=(const tConstArrayRef& other);
    ~tConstArrayRef() override = default;
    void swap(tConstArrayRef& other) noexcept;

    /// Binds to [off, off + len) of proxy (positions relative to proxy).
    void set(const tAbstractConstArrayProxy<T>& proxy, unsigned int off, unsigned int len);
    /// Binds to everything from off on.
    void set(const tAbstractConstArrayProxy<T>& proxy, unsigned int off);
    /// No proxy, offset 0, length 0; the block size stays.
    void clear() noexcept;
    /// The view of [from, to) of this view; asserts "mpData != 0", sub-range check ("cut").
    [[nodiscard]] tConstArrayRef cut(unsigned int from, unsigned int to) const;

    [[nodiscard]] unsigned int offset() const noexcept { return miOffset; }
    [[nodiscard]] unsigned int length() const noexcept { return miLength; }
    [[nodiscard]] unsigned int size() const noexcept { return miLength; }
    [[nodiscard]] bool empty() const noexcept { return miLength == 0; }
    /// Piece size for searches and comparisons until the next set().
    void setOpBlockSize(unsigned int block) noexcept { miOpBlockSize = block; }

    /// Element i of the view; asserts "mpData != 0", range checked by the proxy only.
    [[nodiscard]] const T& operator[](unsigned int i) const;
    /// Element i; index check ("at").
    [[nodiscard]] const T& at(unsigned int i) const;

    /// As tArray::find, over the view; without a proxy 0 and not found. The other find forms,
    /// contains, beginsWith and endsWith: tArraySearchBase.
    [[nodiscard]] unsigned int find(const T* p, unsigned int n, bool& found, unsigned int start = 0,
                                    unsigned int count = 0) const;
    using tArraySearchBase<kstd::tConstArrayRef, T, Traits>::find;

    /// Three-way comparison with the n elements at p (negative, 0, positive).
    [[nodiscard]] int relation(const T* p, unsigned int n) const;
    [[nodiscard]] int relation(const tConstArrayRef& other) const;
    /// Equal to the zero-terminated p (terminator not compared); asserts "p".
    [[nodiscard]] bool isEqual(const T* p) const;
    [[nodiscard]] bool isEqual(const T* p, unsigned int n) const { return relation(p, n) == 0; }

    /// Comparisons with a zero-terminated p, its terminator not included; assert "p".
    [[nodiscard]] bool operator==(const T* p) const { return relationWith(p) == 0; }
    [[nodiscard]] bool operator<(const T* p) const { return relationWith(p) < 0; }
    [[nodiscard]] bool operator>(const T* p) const { return relationWith(p) > 0; }
    [[nodiscard]] bool operator<=(const T* p) const { return relationWith(p) <= 0; }
    [[nodiscard]] bool operator>=(const T* p) const { return relationWith(p) >= 0; }
    [[nodiscard]] bool operator==(const tConstArrayRef& other) const {
        return relation(other) == 0;
    }
    [[nodiscard]] bool operator!=(const tConstArrayRef& other) const {
        return relation(other) != 0;
    }
    [[nodiscard]] bool operator<(const tConstArrayRef& other) const { return relation(other) < 0; }
    [[nodiscard]] bool operator>(const tConstArrayRef& other) const { return relation(other) > 0; }
    [[nodiscard]] bool operator<=(const tConstArrayRef& other) const {
        return relation(other) <= 0;
    }
    [[nodiscard]] bool operator>=(const tConstArrayRef& other) const {
        return relation(other) >= 0;
    }

    // Array proxy operations, forwarded to the physical proxy at offset() + position.
    [[nodiscard]] const T& proxyAt(unsigned int i) const override { return at(i); }
    [[nodiscard]] unsigned int proxyLength() const override { return miLength; }
    void proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const override;
    [[nodiscard]] const T* proxyProvideData(unsigned int pos, unsigned int n) const override;
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override;
    [[nodiscard]] const tAbstractConstArrayProxy<T>*
    constProxyPhysical(unsigned int& base) const override {
        base = miOffset;
        return mpData;
    }

private:
    using tOps = tArrayViewOps<T, Traits>;
    [[nodiscard]] int relationWith(const T* p) const;

    const tAbstractConstArrayProxy<T>* mpData = nullptr;
    unsigned int miOffset = 0;
    unsigned int miLength = 0;
    unsigned int miOpBlockSize = 0;
};

template <class T, class Traits>
tConstArrayRef<T, Traits>::tConstArrayRef(const tAbstractConstArrayProxy<T>& proxy,
                                          unsigned int off, unsigned int len)
    : miOpBlockSize(proxy.proxyPreferredBlockSize()) {
    set(proxy, off, len);
}

template <class T, class Traits>
tConstArrayRef<T, Traits>::tConstArrayRef(const tAbstractConstArrayProxy<T>& proxy,
                                          unsigned int off)
    : miOpBlockSize(proxy.proxyPreferredBlockSize()) {
    set(proxy, off);
}

template <class T, class Traits>
tConstArrayRef<T, Traits>& tConstArrayRef<T, Traits>::operator=(const tConstArrayRef& other) {
    tConstArrayRef copy(other);
    swap(copy);
    return *this;
}

template <class T, class Traits>
void tConstArrayRef<T, Traits>::swap(tConstArrayRef& other) noexcept {
    std::swap(mpData, other.mpData);
    std::swap(miOffset, other.miOffset);
    std::swap(miLength, other.miLength);
    std::swap(miOpBlockSize, other.miOpBlockSize);
}

template <class T, class Traits>
void tConstArrayRef<T, Traits>::set(const tAbstractConstArrayProxy<T>& proxy, unsigned int off,
                                    unsigned int len) {
    unsigned int base = 0;
    const tAbstractConstArrayProxy<T>* physical = proxy.constProxyPhysical(base);
    checkRange(proxy.proxyLength() + base, base + off, len, "tConstArrayRef", "set");
    mpData = physical;
    miOffset = base + off;
    miLength = len;
    miOpBlockSize = proxy.proxyPreferredBlockSize();
}

template <class T, class Traits>
void tConstArrayRef<T, Traits>::set(const tAbstractConstArrayProxy<T>& proxy, unsigned int off) {
    unsigned int base = 0;
    const tAbstractConstArrayProxy<T>* physical = proxy.constProxyPhysical(base);
    const unsigned int total = proxy.proxyLength();
    checkCount(total + base, base + off, "tConstArrayRef", "set");
    mpData = physical;
    miOffset = base + off;
    miLength = total - off;
    miOpBlockSize = proxy.proxyPreferredBlockSize();
}

template <class T, class Traits> void tConstArrayRef<T, Traits>::clear() noexcept {
    mpData = nullptr;
    miOffset = 0;
    miLength = 0;
}

template <class T, class Traits>
tConstArrayRef<T, Traits> tConstArrayRef<T, Traits>::cut(unsigned int from, unsigned int to) const {
    KSTD_ARRAY_ASSERT(mpData != 0, "kov_core/std/tconstarrayref");
    const unsigned int n = checkSubRange(miLength, from, to, "tConstArrayRef", "cut");
    tConstArrayRef part(*this);
    part.miOffset = miOffset + from;
    part.miLength = n;
    return part;
}

template <class T, class Traits>
const T& tConstArrayRef<T, Traits>::operator[](unsigned int i) const {
    KSTD_ARRAY_ASSERT(mpData != 0, "kov_core/std/tconstarrayref");
    return mpData->proxyAt(miOffset + i);
}

template <class T, class Traits> const T& tConstArrayRef<T, Traits>::at(unsigned int i) const {
    checkIndex(miLength, i, "tConstArrayRef", "at");
    return mpData->proxyAt(miOffset + i);
}

template <class T, class Traits>
unsigned int tConstArrayRef<T, Traits>::find(const T* p, unsigned int n, bool& found,
                                             unsigned int start, unsigned int count) const {
    return tOps::find(mpData, miOffset, miLength, miOpBlockSize, p, n, found, start, count,
                      "tConstArrayRef");
}

template <class T, class Traits>
int tConstArrayRef<T, Traits>::relation(const T* p, unsigned int n) const {
    return tOps::relation(mpData, miOffset, miLength, miOpBlockSize, p, n);
}

template <class T, class Traits>
int tConstArrayRef<T, Traits>::relation(const tConstArrayRef& other) const {
    return tOps::relation(mpData, miOffset, miLength, miOpBlockSize, other, other.mpData != nullptr,
                          other.miLength);
}

template <class T, class Traits> bool tConstArrayRef<T, Traits>::isEqual(const T* p) const {
    KSTD_ARRAY_ASSERT(p, "kov_core/std/tconstarrayref");
    return relation(p, Traits::length(p)) == 0;
}

template <class T, class Traits> int tConstArrayRef<T, Traits>::relationWith(const T* p) const {
    KSTD_ARRAY_ASSERT(p, "kov_core/std/tconstarrayref");
    return relation(p, Traits::length(p));
}

template <class T, class Traits>
void tConstArrayRef<T, Traits>::proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "tConstArrayRef", "copyPartTo");
    KSTD_ARRAY_ASSERT(mpData != 0, "kov_core/std/tconstarrayref");
    mpData->proxyCopyPartTo(dst, miOffset + pos, n);
}

template <class T, class Traits>
const T* tConstArrayRef<T, Traits>::proxyProvideData(unsigned int pos, unsigned int n) const {
    KSTD_ARRAY_ASSERT(mpData != 0, "kov_core/std/tconstarrayref");
    checkRange(miLength, pos, n, "tConstArrayRef", "provideData");
    return mpData->proxyProvideData(miOffset + pos, n);
}

template <class T, class Traits>
unsigned int tConstArrayRef<T, Traits>::proxyPreferredBlockSize() const {
    return mpData == nullptr ? 0 : mpData->proxyPreferredBlockSize();
}

extern template class tConstArrayRef<char, tArrayByteLevelTraits<char>>;
extern template class tConstArrayRef<char, tArrayAsciiStringTraits<char>>;
extern template class tConstArrayRef<unsigned short, tArrayByteLevelTraits<unsigned short>>;
extern template class tArraySearchBase<tConstArrayRef, char, tArrayByteLevelTraits<char>>;
extern template class tArraySearchBase<tConstArrayRef, char, tArrayAsciiStringTraits<char>>;
extern template class tArraySearchBase<tConstArrayRef, unsigned short,
                                       tArrayByteLevelTraits<unsigned short>>;

} // namespace kstd
