// Search and comparison over a range of a physical array proxy, shared by the read-only and
// the writable view. Works piece by piece when the proxy states a block size (a file).
#pragma once

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/tabstractarrayproxy.h"

#include <vector>

namespace kstd {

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
