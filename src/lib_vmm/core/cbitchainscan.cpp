// The word-wise bitmap chain scan behind the fast page walk.
#include "lib_vmm/core/cbitchainscan.h"

#include <cstring>

namespace {

/// Eight bitmap bytes as one word, the first byte in the most significant position, so that
/// bit index i of the bitmap is word bit 63 - i. Fewer than eight bytes are padded with 0.
std::uint64_t loadWord(const char* p, std::uint32_t n) noexcept {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

} // namespace

cBitChainScan::~cBitChainScan() = default;

void cBitChainScan::scan(const char* bitmap, std::uint32_t size, void* context) {
    mpContext = context;
    miChainLength = 0;
    miChainStart = 0;
    for (std::uint32_t byte = 0; byte < size; byte += 8) {
        const std::uint32_t n = size - byte < 8 ? size - byte : 8;
        std::uint64_t w = loadWord(bitmap + byte, n);
        const std::uint32_t base = byte * 8;
        if (w == 0)
            continue;
        if (w == ~std::uint64_t{0}) {
            addChain(base, 64);
            continue;
        }
        while (w != 0) {
            const auto s = static_cast<std::uint32_t>(__builtin_clzll(w));
            // The run starting at s: the leading ones of w << s (the shifted-in zeros end it).
            const std::uint64_t rest = ~(w << s);
            const std::uint32_t len =
                rest == 0 ? 64 - s : static_cast<std::uint32_t>(__builtin_clzll(rest));
            addChain(base + s, len);
            const std::uint32_t end = s + len;
            w = end >= 64 ? 0 : w & (~std::uint64_t{0} >> end);
        }
    }
    flush();
}

void cBitChainScan::addChain(std::uint32_t first, std::uint32_t count) {
    if (miChainLength != 0 && miChainStart + miChainLength != first)
        flush();
    if (miChainLength == 0)
        miChainStart = first;
    miChainLength += count;
}

void cBitChainScan::flush() {
    if (miChainLength == 0)
        return;
    const std::uint32_t length = miChainLength;
    miChainLength = 0;
    handleChain(mpContext, miChainStart, length);
}
