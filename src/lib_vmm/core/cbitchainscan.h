// The bit chain scan: finds the runs of set bits (chains) in a bitmap whose bits are numbered
// from the most significant bit of the first byte, 64 bits at a time.
#pragma once

#include <cstdint>
#include <cstring>

namespace vmmbits {

/// Eight bitmap bytes as one word, the first byte in the most significant position, so that
/// bit index i of the bitmap is word bit 63 - i. Fewer than eight bytes are padded with 0.
inline std::uint64_t loadWord(const char* p, std::uint32_t n) noexcept {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// Callers read a block only while 64 bytes are left; GCC at -O3 unrolls the scan of a short
// bitmap of known size past that check and reports reads it never makes.
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
/// Whether the 64 bitmap bytes at p are all 0xFF (ones) or all 0 (!ones); branch-free so
/// that it compiles to a few vector operations.
inline bool isUniformBlock(const char* p, bool ones) noexcept {
    std::uint64_t all = ~std::uint64_t{0};
    std::uint64_t any = 0;
    for (int i = 0; i < 8; ++i) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + 8 * i, 8);
        all &= w;
        any |= w;
    }
    return ones ? all == ~std::uint64_t{0} : any == 0;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

/// Calls chain(first, count) for every maximal run of set bits of size bitmap bytes, in
/// ascending order, 64 bits at a time; runs meeting at a word border are merged. chain
/// returns false to stop the scan; the result is false when it did. Inline so that the
/// fast page walk pays no call per run for the scan itself. Stretches of all-set or
/// all-clear bytes (fully written or untouched parts of a page) go 64 bytes at a time.
template <class Chain> bool scanChains(const char* bitmap, std::uint32_t size, Chain&& chain) {
    std::uint32_t open = 0; // length of the chain not yet reported
    std::uint32_t start = 0;
    for (std::uint32_t byte = 0; byte < size; byte += 8) {
        const std::uint32_t base = byte * 8;
        std::uint64_t w = 0;
        if (size - byte >= 8) [[likely]] {
            w = loadWord(bitmap + byte, 8);
            // A full word continuing the open chain (or starting one) only lengthens it.
            if (w == ~std::uint64_t{0} && (open == 0 || start + open == base)) {
                if (open == 0)
                    start = base;
                open += 64;
                while (size - byte - 8 >= 64 && isUniformBlock(bitmap + byte + 8, true)) {
                    byte += 64;
                    open += 512;
                }
                continue;
            }
            if (w == 0) {
                while (size - byte - 8 >= 64 && isUniformBlock(bitmap + byte + 8, false))
                    byte += 64;
                continue;
            }
        } else {
            w = loadWord(bitmap + byte, size - byte);
        }
        while (w != 0) {
            const auto s = static_cast<std::uint32_t>(__builtin_clzll(w));
            // The run starting at s: the leading ones of w << s (the shifted-in zeros end it).
            const std::uint64_t rest = ~(w << s);
            const std::uint32_t len =
                rest == 0 ? 64 - s : static_cast<std::uint32_t>(__builtin_clzll(rest));
            if (open != 0 && start + open != base + s) {
                if (!chain(start, open))
                    return false;
                open = 0;
            }
            if (open == 0)
                start = base + s;
            open += len;
            const std::uint32_t end = s + len;
            w = end >= 64 ? 0 : w & (~std::uint64_t{0} >> end);
        }
    }
    return open == 0 || chain(start, open);
}

} // namespace vmmbits
