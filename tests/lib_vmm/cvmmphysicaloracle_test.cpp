// The physical buffer against a plain model (a map of address to byte plus the uninitialised
// value), driven by random operation sequences on every memory model: contents, limits, byte
// and block walks; and the fast in-page walk against the slow one on the same pages. One
// sequence per model runs under a page memory hold, so that new pages reuse old memory.
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

/// What a buffer must hold: the mapped bytes and the value of all others.
struct sModel {
    std::map<std::uint32_t, char> bytes;
    char unInitialized = 0;

    char at(std::uint32_t a) const {
        const auto it = bytes.find(a);
        return it == bytes.end() ? unInitialized : it->second;
    }
    std::vector<char> block(std::uint32_t a, std::uint32_t n) const {
        std::vector<char> out(n, unInitialized);
        for (auto it = bytes.lower_bound(a); it != bytes.end() && it->first - a < n; ++it)
            out[it->first - a] = it->second;
        return out;
    }
    void erase(std::uint64_t from, std::uint64_t end) {
        bytes.erase(bytes.lower_bound(static_cast<std::uint32_t>(from)),
                    end > 0xFFFFFFFFull ? bytes.end()
                                        : bytes.lower_bound(static_cast<std::uint32_t>(end)));
    }
};

/// Collects what a walk reports.
class cRecorder : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleByte(std::uint32_t address, char value) override {
        bytes.emplace_back(address, value);
        return true;
    }
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            blockBytes.emplace_back(address + i, data[i]);
        blocks.emplace_back(address, size);
        return true;
    }
    bool handlePage(cVMMPage& page) override {
        pages.push_back(&page);
        return true;
    }
    std::vector<std::pair<std::uint32_t, char>> bytes, blockBytes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;
    std::vector<cVMMPage*> pages;
};

struct sModelCase {
    const char* name;
    std::function<kstd::tAutoPtr<cVMMAbstractMemoryModel>()> make;
    /// Bases of the address clusters the operations work around.
    std::vector<std::uint32_t> clusters;
    std::uint32_t spread;
};

template <class M> kstd::tAutoPtr<cVMMAbstractMemoryModel> makeModel() {
    return kstd::tAutoPtr<cVMMAbstractMemoryModel>(new M);
}

class cOracle {
public:
    cOracle(const sModelCase& c, std::uint32_t seed)
        : mCase(c), mRandom(seed), mVM(c.make(), static_cast<char>(seed * 37)) {
        mModel.unInitialized = mVM.unInitializedValue();
    }

    void run(int steps, bool keepMemory) {
        std::optional<cVMMPageMemoryHold> hold;
        if (keepMemory)
            hold.emplace(mVM);
        for (int i = 0; i < steps; ++i) {
            SCOPED_TRACE(i);
            step();
            if (i % 32 == 31)
                compare();
            if (::testing::Test::HasFailure())
                return;
        }
        compare();
        compareFastAndSlowWalks(); // the slow walk reads every bit: once per run
    }

private:
    std::uint32_t address() {
        const std::uint32_t base = mCase.clusters[mRandom() % mCase.clusters.size()];
        const std::uint64_t a = std::uint64_t{base} + mRandom() % mCase.spread;
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(a, mVM.logicalSize()));
    }
    std::uint32_t size(std::uint32_t at) {
        const std::uint64_t room = std::uint64_t{mVM.logicalSize()} - at + 1;
        // Up to 2.5 pages, at most 8 KiB: clusters sit at page borders, so that blocks
        // still cross them in 128 KiB pages.
        std::uint64_t n = 1 + mRandom() % std::min(mVM.pageSize() * 5 / 2, 0x2000u);
        if (mRandom() % 8 == 0) // ending on the first or the last byte of a page
            n = mVM.pageSize() - (at & (mVM.pageSize() - 1)) + (mRandom() % 2 ? 1 : 0);
        return static_cast<std::uint32_t>(std::min(n, room));
    }

    void step() {
        const unsigned int op = mRandom() % 100;
        const std::uint32_t a = address();
        if (op < 35) {
            const char v = static_cast<char>(mRandom());
            mVM.setByte(a, v);
            mModel.bytes[a] = v;
        } else if (op < 65) {
            std::vector<char> data(size(a));
            for (char& c : data)
                c = static_cast<char>(mRandom());
            mVM.setBlock(a, data.data(), static_cast<std::uint32_t>(data.size()));
            auto at = mModel.bytes.lower_bound(a);
            for (std::size_t i = 0; i < data.size(); ++i)
                at = std::next(
                    mModel.bytes.insert_or_assign(at, a + static_cast<std::uint32_t>(i), data[i]));
        } else if (op < 78) {
            mVM.unmapByte(a);
            mModel.bytes.erase(a);
        } else if (op < 90) {
            const std::uint32_t n = size(a);
            mVM.unmapBlock(a, n);
            mModel.erase(a, std::uint64_t{a} + n);
        } else if (op < 96) {
            const std::uint32_t page = a & ~(mVM.pageSize() - 1);
            mVM.unmapPage(a);
            mModel.erase(page, std::uint64_t{page} + mVM.pageSize());
        } else if (op < 98) {
            cVMMPhysical copy(mVM);
            mVM.unmapAll();
            mVM = copy;
        } else {
            mVM.unmapAll();
            mModel.bytes.clear();
        }
    }

    void compare() {
        // Every mapped byte, and reads around random addresses.
        cRecorder walk;
        EXPECT_TRUE(mVM.foreachMappedByte(walk, 0));
        const std::vector<std::pair<std::uint32_t, char>> expected(mModel.bytes.begin(),
                                                                   mModel.bytes.end());
        ASSERT_EQ(walk.bytes, expected);
        cRecorder blocks;
        EXPECT_TRUE(mVM.foreachMappedBlock(blocks, 0));
        ASSERT_EQ(blocks.blockBytes, expected);
        for (const auto& [at, n] : blocks.blocks) // maximal runs inside a page
            EXPECT_EQ(at / mVM.pageSize(), (std::uint64_t{at} + n - 1) / mVM.pageSize());

        std::uint32_t first = 1, last = 1;
        const bool any = mVM.calcLimits(first, last);
        EXPECT_EQ(any, !mModel.bytes.empty());
        EXPECT_EQ(first, any ? mModel.bytes.begin()->first : 0u);
        EXPECT_EQ(last, any ? mModel.bytes.rbegin()->first : 0u);

        for (int i = 0; i < 4; ++i) {
            const std::uint32_t a = address();
            const std::uint32_t n = size(a);
            std::vector<char> got(n);
            mVM.getBlock(a, got.data(), n);
            ASSERT_EQ(got, mModel.block(a, n)) << std::hex << "getBlock at " << a;
            EXPECT_EQ(mVM.getByte(a), mModel.at(a));
            EXPECT_EQ(mVM.isByteMapped(a), mModel.bytes.count(a) == 1);
        }
    }

    void compareFastAndSlowWalks() {
        cRecorder pages;
        mVM.foreachMappedPage(pages, 0);
        for (cVMMPage* page : pages.pages) {
            cRecorder fast, slow;
            page->foreachBlockInPageFast(fast, page->getVAddr());
            page->foreachBlockInPageSlow(slow, page->getVAddr());
            ASSERT_EQ(fast.blocks, slow.blocks) << std::hex << "page " << page->getVAddr();
        }
    }

    const sModelCase& mCase;
    std::mt19937 mRandom;
    cVMMPhysical mVM;
    sModel mModel;
};

const sModelCase kModels[] = {
    {"16-bit fast", makeModel<cVMM16BitFast>, {0x0000, 0x7F80, 0xFE00}, 0x300},
    {"32-bit 128k", makeModel<cVMM32Bit128k>, {0x0001D000, 0x04FFD000, 0xFFFFA000}, 0x6000},
    {"32-bit compact", makeModel<cVMM32BitCompact>, {0x00FFE800, 0x80000000, 0xFFFFDC00}, 0x2400},
    {"32-bit fast", makeModel<cVMM32BitFast>, {0x00000000, 0x01FFF400, 0xFFFFDC00}, 0x2400},
    {"32-bit small", makeModel<cVMM32BitSmall>, {0x00FFFF00, 0x12345600, 0xFFFFFD00}, 0x300},
};

} // namespace

TEST(cVMMPhysicalOracleTest, RandomOperationsMatchThePlainModel) {
    for (const sModelCase& c : kModels)
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            // The last sequence runs under a page memory hold.
            const bool keepMemory = seed == 4;
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(seed);
            cOracle(c, seed).run(300, keepMemory);
            if (::testing::Test::HasFailure())
                return;
        }
}
