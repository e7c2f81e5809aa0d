// kpi::cWorkPool: blocks are distinct, whole and aligned, slabs go back to the heap once
// empty (one kept), random take-and-release sequences against a plain model, releases on
// another thread, and poisoning of free blocks under AddressSanitizer.
#include "kov_core/pi/cworkpool.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <sanitizer/asan_interface.h>
#include <thread>
#include <vector>

namespace {

/// Fills block (size bytes) with a pattern of its tag.
void stamp(void* block, std::size_t size, std::uint8_t tag) { std::memset(block, tag, size); }

bool hasStamp(const void* block, std::size_t size, std::uint8_t tag) {
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    return std::all_of(bytes, bytes + size, [tag](std::uint8_t b) { return b == tag; });
}

} // namespace

TEST(cWorkPoolTest, SlabsComeAndGoWithTheirBlocks) {
    struct cCase {
        std::size_t blockSize;
        std::uint32_t slabBlocks;
        std::uint32_t taken;
        std::uint32_t slabsWhileTaken;
    };
    const cCase cases[] = {
        {48, 4, 9, 3},   // the last slab partly used
        {48, 4, 8, 2},   // full slabs only
        {1, 1, 3, 3},    // one block to a slab
        {100, 64, 1, 1}, // a block size that is no multiple of the alignment
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.blockSize << " bytes, " << c.slabBlocks);
        kpi::cWorkPool pool(c.blockSize, c.slabBlocks);
        EXPECT_EQ(pool.slabs(), 0u);
        std::vector<void*> blocks;
        for (std::uint32_t i = 0; i < c.taken; ++i) {
            blocks.push_back(pool.allocate());
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(std::max_align_t),
                      0u);
            stamp(blocks.back(), c.blockSize, static_cast<std::uint8_t>(i + 1));
        }
        EXPECT_EQ(pool.slabs(), c.slabsWhileTaken);
        for (std::uint32_t i = 0; i < c.taken; ++i)
            EXPECT_TRUE(hasStamp(blocks[i], c.blockSize, static_cast<std::uint8_t>(i + 1)));
        for (void* p : blocks)
            pool.release(p);
        EXPECT_EQ(pool.slabs(), 1u) << "one empty slab stays for the next burst";
        void* const again = pool.allocate();
        EXPECT_EQ(pool.slabs(), 1u) << "taken from the kept slab";
        pool.release(again);
        pool.release(nullptr);
    }
}

// Random takes and releases compared with a plain model: live blocks never overlap and
// keep their contents; at most one slab is empty between calls.
TEST(cWorkPoolTest, RandomUseKeepsBlocksApartAndFreesEmptySlabs) {
    constexpr std::size_t cSize = 40;
    for (const std::uint32_t slabBlocks : {1u, 3u, 16u}) {
        SCOPED_TRACE(slabBlocks);
        kpi::cWorkPool pool(cSize, slabBlocks);
        std::mt19937 random(slabBlocks);
        struct cLive {
            void* block;
            std::uint8_t tag;
        };
        std::vector<cLive> live;
        for (int step = 0; step < 4000; ++step) {
            // Bursts: mostly takes for a while, then mostly releases.
            const bool take = live.empty() || random() % 100 < ((step / 500) % 2 ? 30u : 70u);
            if (take) {
                const auto tag = static_cast<std::uint8_t>(random());
                live.push_back({pool.allocate(), tag});
                stamp(live.back().block, cSize, tag);
            } else {
                const std::size_t i = random() % live.size();
                ASSERT_TRUE(hasStamp(live[i].block, cSize, live[i].tag)) << "step " << step;
                pool.release(live[i].block);
                live[i] = live.back();
                live.pop_back();
            }
            ASSERT_LE(pool.slabs(), live.size() + 1) << "step " << step;
        }
        std::vector<std::uintptr_t> starts;
        for (const cLive& l : live)
            starts.push_back(reinterpret_cast<std::uintptr_t>(l.block));
        std::sort(starts.begin(), starts.end());
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], cSize);
        for (const cLive& l : live)
            pool.release(l.block);
        EXPECT_EQ(pool.slabs(), 1u);
    }
}

TEST(cWorkPoolTest, BlocksMayBeReleasedOnAnotherThread) {
    kpi::cWorkPool pool(64, 8);
    std::vector<void*> mine;
    for (int i = 0; i < 100; ++i)
        mine.push_back(pool.allocate());
    std::vector<void*> theirs;
    std::thread other([&] {
        for (void* p : mine)
            pool.release(p);
        for (int i = 0; i < 100; ++i)
            theirs.push_back(pool.allocate());
    });
    // Both threads take and release meanwhile; the lock keeps the slabs whole.
    for (int i = 0; i < 1000; ++i)
        pool.release(pool.allocate());
    other.join();
    for (void* p : theirs)
        pool.release(p);
    EXPECT_EQ(pool.slabs(), 1u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(cWorkPoolTest, FreeAndUncarvedBlocksArePoisoned) {
    kpi::cWorkPool pool(64, 4);
    void* const first = pool.allocate();
    void* const second = pool.allocate();
    EXPECT_EQ(__asan_region_is_poisoned(first, 64), nullptr);
    // The next block of the slab was never handed out.
    const auto* const uncarved = static_cast<char*>(second) + (static_cast<char*>(second) -
                                                                static_cast<char*>(first));
    EXPECT_TRUE(__asan_address_is_poisoned(uncarved));
    pool.release(first);
    for (const std::size_t offset : {std::size_t{0}, std::size_t{8}, std::size_t{63}}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(first) + offset));
    }
    void* const again = pool.allocate();
    ASSERT_EQ(again, first);
    EXPECT_EQ(__asan_region_is_poisoned(again, 64), nullptr);
    pool.release(again);
    pool.release(second);
}
#endif
