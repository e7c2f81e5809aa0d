// The word-wise chain scan against a bit-by-bit scan on random bitmaps of every length
// around the word size and at several densities, and on bitmaps of long runs (the stretches
// it skips a block at a time).
#include "lib_vmm/core/cbitchainscan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

using Chains = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Chains slowChains(const std::vector<char>& bitmap) {
    Chains chains;
    const auto bits = static_cast<std::uint32_t>(bitmap.size() * 8);
    for (std::uint32_t i = 0; i < bits; ++i) {
        const bool set = (static_cast<unsigned char>(bitmap[i >> 3]) & (0x80u >> (i & 7))) != 0;
        if (!set)
            continue;
        if (!chains.empty() && chains.back().first + chains.back().second == i)
            ++chains.back().second;
        else
            chains.push_back({i, 1});
    }
    return chains;
}

Chains fastChains(const std::vector<char>& bitmap) {
    Chains chains;
    EXPECT_TRUE(vmmbits::scanChains(bitmap.data(), static_cast<std::uint32_t>(bitmap.size()),
                                    [&](std::uint32_t first, std::uint32_t count) {
                                        chains.push_back({first, count});
                                        return true;
                                    }));
    return chains;
}

TEST(cBitChainScanTest, EqualsTheBitByBitScan) {
    std::mt19937 random(5);
    for (std::uint32_t size : {0u, 1u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 33u, 512u}) {
        for (const double density : {0.0, 0.01, 0.5, 0.9, 0.99, 1.0}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, density " << density);
            std::bernoulli_distribution set(density);
            std::vector<char> bitmap(size);
            for (char& byte : bitmap)
                for (int bit = 0; bit < 8; ++bit)
                    byte = static_cast<char>((byte << 1) | (set(random) ? 1 : 0));
            EXPECT_EQ(fastChains(bitmap), slowChains(bitmap));
        }
    }
}

TEST(cBitChainScanTest, LongRunsEqualTheBitByBitScan) {
    std::mt19937 random(11);
    for (std::uint32_t size : {71u, 72u, 128u, 135u, 1000u, 16384u}) {
        for (const std::uint32_t longest : {70u, 600u, 5000u}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, runs up to " << longest);
            // Alternating clear and set runs of random lengths, so that runs start and end at
            // every bit position relative to words and 64-byte blocks.
            std::vector<char> bitmap(size, 0);
            bool set = random() % 2 == 0;
            for (std::uint32_t bit = 0; bit < size * 8; set = !set) {
                const auto end =
                    std::min(size * 8, static_cast<std::uint32_t>(bit + 1 + random() % longest));
                for (; bit < end; ++bit)
                    if (set)
                        bitmap[bit >> 3] =
                            static_cast<char>(bitmap[bit >> 3] | (0x80 >> (bit & 7)));
            }
            EXPECT_EQ(fastChains(bitmap), slowChains(bitmap));
        }
    }
}

TEST(cBitChainScanTest, MergesAcrossWordsAndStopsOnRequest) {
    // Bits 60..67 cross the first word border, bits 120..135 the second.
    std::vector<char> bitmap(24, 0);
    bitmap[7] = 0x0F;
    bitmap[8] = static_cast<char>(0xF0);
    bitmap[15] = static_cast<char>(0xFF);
    bitmap[16] = static_cast<char>(0xFF);
    Chains seen;
    const auto record = [&](std::uint32_t first, std::uint32_t count) {
        seen.push_back({first, count});
        return seen.size() < 1;
    };
    EXPECT_FALSE(vmmbits::scanChains(bitmap.data(), 24, record));
    EXPECT_EQ(seen, (Chains{{60, 8}}));
    EXPECT_EQ(slowChains(bitmap), (Chains{{60, 8}, {120, 16}}));
}

} // namespace
