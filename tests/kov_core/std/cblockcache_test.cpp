// kstd::cBlockCache: freed blocks come back in last-in first-out order up to the limit, and
// rest poisoned for AddressSanitizer while cached.
#include "kov_core/std/cblockcache.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>
#include <vector>

TEST(cBlockCacheTest, ReusesReleasedBlocksUpToItsLimit) {
    kstd::cBlockCache cache(48, 2);
    void* const a = cache.allocate();
    void* const b = cache.allocate();
    void* const c = cache.allocate();
    cache.release(a);
    cache.release(b);
    cache.release(c); // beyond the limit: back to the heap
    EXPECT_EQ(cache.cached(), 2u);
    void* const first = cache.allocate();
    void* const second = cache.allocate();
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    // A reused block is whole again: every byte may be written.
    std::memset(first, 0x5A, 48);
    std::memset(second, 0x5A, 48);
    cache.release(first);
    cache.release(second);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(cBlockCacheTest, CachedBlocksArePoisonedUntilHandedOutAgain) {
    kstd::cBlockCache cache(64, 4);
    void* const p = cache.allocate();
    cache.release(p);
    for (std::size_t offset : {std::size_t{0}, std::size_t{8}, std::size_t{63}}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(p) + offset));
    }
    void* const again = cache.allocate();
    ASSERT_EQ(again, p);
    EXPECT_EQ(__asan_region_is_poisoned(again, 64), nullptr);
    cache.release(again);
}
#endif
