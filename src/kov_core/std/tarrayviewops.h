// Search and comparison shared by tArray and the array views: the search overloads built on
// each class's own find, and the piece-by-piece search and comparison over a range of a
// physical array proxy (pieces when the proxy states a block size, as a file does).
#pragma once

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/std/tarraytraits.h"

#include <vector>

namespace kstd {

/// Base of tArray, tConstArrayRef and tArrayRef (Container<T, Traits>): the element and
/// zero-terminated forms of find, contains, beginsWith and endsWith, all through the
/// container's own find(p, n, found, start, count) and length(), so range errors name the
/// container. The container declares `using tArraySearchBase<...>::find;` next to its find.
template <template <class, class> class Container, class T, class Traits> class tArraySearchBase {
public:
    /// Element e.
    [[nodiscard]] unsigned int find(const T& e, bool& found, unsigned int start = 0,
                                    unsigned int count = 0) const {
        return self().find(&e, 1, found, start, count);
    }
    /// Zero-terminated p.
    template <tZeroTerminatedPointer<T> P>
    [[nodiscard]] unsigned int find(P p, bool& found, unsigned int start = 0,
                                    unsigned int count = 0) const {
        return self().find(static_cast<const T*>(p), Traits::length(p), found, start, count);
    }
    [[nodiscard]] bool contains(const T* p, unsigned int n) const;
    [[nodiscard]] bool contains(const T* p) const { return contains(p, Traits::length(p)); }
    /// True for n = 0; else whether the elements start with the n elements at p.
    [[nodiscard]] bool beginsWith(const T* p, unsigned int n) const;
    [[nodiscard]] bool beginsWith(const T* p) const { return beginsWith(p, Traits::length(p)); }
    /// Whether the traits' search finds p in the last n elements (n = 0: byte level false,
    /// ASCII string true).
    [[nodiscard]] bool endsWith(const T* p, unsigned int n) const;
    [[nodiscard]] bool endsWith(const T* p) const { return endsWith(p, Traits::length(p)); }

protected:
    tArraySearchBase() = default;
    ~tArraySearchBase() = default;

private:
    [[nodiscard]] const Container<T, Traits>& self() const noexcept {
        return static_cast<const Container<T, Traits>&>(*this);
    }
};

template <template <class, class> class Container, class T, class Traits>
bool tArraySearchBase<Container, T, Traits>::contains(const T* p, unsigned int n) const {
    bool found;
    (void)self().find(p, n, found, 0, 0);
    return found;
}

template <template <class, class> class Container, class T, class Traits>
bool tArraySearchBase<Container, T, Traits>::beginsWith(const T* p, unsigned int n) const {
    if (n == 0)
        return true;
    if (self().length() < n)
        return false;
    // The first occurrence is at 0 exactly when position 0 matches: search only there.
    bool found;
    const unsigned int hit = self().find(p, n, found, 0, n);
    return found && hit == 0;
}

template <template <class, class> class Container, class T, class Traits>
bool tArraySearchBase<Container, T, Traits>::endsWith(const T* p, unsigned int n) const {
    const unsigned int len = self().length();
    if (len < n)
        return false;
    bool found;
    (void)self().find(p, n, found, len - n, 0);
    return found;
}

/// The range [off, off + len) of the physical proxy phys (null: no proxy), searched and
/// compared with the traits' rules in pieces of block elements (0: in one piece).
template <class T, class Traits> struct tArrayViewOps {
    /// Index of the first run of the n elements at p in [start, start + c) of the range, c
    /// being the rest when count is 0 or larger than the rest, else count. Range check
    /// ("find") named after container. Pieces overlap by n - 1 elements, so a match across
    /// a piece border is found. Not found: start in one piece, 0 in pieces; no proxy: 0.
    [[nodiscard]] static unsigned int find(const tAbstractConstArrayProxy<T>* phys,
                                           unsigned int off, unsigned int len, unsigned int block,
                                           const T* p, unsigned int n, bool& found,
                                           unsigned int start, unsigned int count,
                                           const char* container) {
        found = false;
        if (phys == nullptr)
            return 0;
        const unsigned int rest = len - start; // wraps for a start behind len: out of bounds
        const unsigned int c = (count == 0 || count > rest) ? rest : count;
        checkRange(len, start, c, container, "find");
        if (block == 0) {
            // An empty range is searched without asking the proxy, which may hold no memory.
            const T* piece = c == 0 ? p : phys->proxyProvideData(off + start, c);
            const unsigned int hit = Traits::search(piece, c, p, n, found);
            return found ? start + hit : start;
        }
        unsigned int w = block > n ? block : n;
        const unsigned int step = w - n + 1;
        unsigned int r = c;
        unsigned int o = 0;
        while (r != 0) {
            if (w > r)
                w = r;
            const T* piece = phys->proxyProvideData(off + start + o, w);
            const unsigned int hit = Traits::search(piece, w, p, n, found);
            if (found)
                return start + o + hit;
            if (r < step)
                break;
            o += step;
            r -= step;
        }
        return 0;
    }

    /// Three-way comparison of the range with the n elements at p: the first difference
    /// decides, then the longer side is greater.
    [[nodiscard]] static int relation(const tAbstractConstArrayProxy<T>* phys, unsigned int off,
                                      unsigned int len, unsigned int block, const T* p,
                                      unsigned int n) {
        if (phys == nullptr)
            return p == nullptr ? 0 : -1;
        if (p == nullptr)
            return 1;
        if (len == 0)
            return n == 0 ? 0 : -1;
        if (n == 0)
            return 1;
        const unsigned int m = len < n ? len : n;
        const unsigned int piece = block == 0 ? m : block;
        for (unsigned int pos = 0; pos < m; pos += piece) {
            const unsigned int k = m - pos < piece ? m - pos : piece;
            const int r = Traits::compare(phys->proxyProvideData(off + pos, k), p + pos, k);
            if (r != 0)
                return r;
        }
        return len > n ? 1 : (len == n ? 0 : -1);
    }

    /// Three-way comparison of the range with another view (otherLen elements, bound to a
    /// proxy or not); pieces of the other are fetched through the view itself.
    [[nodiscard]] static int relation(const tAbstractConstArrayProxy<T>* phys, unsigned int off,
                                      unsigned int len, unsigned int block,
                                      const tAbstractConstArrayProxy<T>& other, bool otherBound,
                                      unsigned int otherLen) {
        if (phys == nullptr)
            return otherBound ? -1 : 0;
        if (!otherBound)
            return 1;
        if (len == 0)
            return otherLen == 0 ? 0 : -1;
        if (otherLen == 0)
            return 1;
        const unsigned int m = len < otherLen ? len : otherLen;
        const unsigned int piece = block == 0 ? m : block;
        // A proxy that holds its elements in pieces may drop the piece handed out last when
        // asked for the next one: when both views read such a proxy, copy this side first.
        unsigned int otherBase = 0;
        std::vector<T> copy;
        if (phys->proxyPreferredBlockSize() != 0 && other.constProxyPhysical(otherBase) == phys)
            copy.resize(piece);
        for (unsigned int pos = 0; pos < m; pos += piece) {
            const unsigned int k = m - pos < piece ? m - pos : piece;
            const T* mine;
            if (copy.empty()) {
                mine = phys->proxyProvideData(off + pos, k);
            } else {
                phys->proxyCopyPartTo(copy.data(), off + pos, k);
                mine = copy.data();
            }
            const int r = Traits::compare(mine, other.proxyProvideData(pos, k), k);
            if (r != 0)
                return r;
        }
        return len > otherLen ? 1 : (len == otherLen ? 0 : -1);
    }
};

} // namespace kstd
