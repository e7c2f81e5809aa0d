// Page slabs: blocks carved in address order inside aligned slabs, blocks given back served
// again, empty slabs unmapped unless kept; a buffer's pages take slab memory once they fill a
// slab and give it back with the pages, keeping it under a hold.
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/core/cvmmpageslabs.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t cSlabMask = cVMMPageSlabs::cSlabSize - 1;

std::uintptr_t slabOf(const char* block) {
    return reinterpret_cast<std::uintptr_t>(block) & ~cSlabMask;
}

TEST(cVMMPageSlabsTest, CarvesBlocksInAddressOrderAndServesGivenBlocksAgain) {
    cVMMPageSlabs slabs(0x24000); // a 128 KiB page with its bitmap
    ASSERT_EQ(slabs.blocksPerSlab(), 14u);
    std::vector<char*> blocks;
    for (std::uint32_t i = 0; i < 15; ++i) {
        blocks.push_back(slabs.take());
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), static_cast<int>(i), 0x24000); // the whole block is ours
    }
    EXPECT_EQ(slabs.slabCount(), 2u);
    for (std::uint32_t i = 1; i < 14; ++i) {
        EXPECT_EQ(blocks[i], blocks[i - 1] + 0x24000);
        EXPECT_EQ(slabOf(blocks[i]), slabOf(blocks[0]));
    }
    EXPECT_EQ(slabOf(blocks[0]), reinterpret_cast<std::uintptr_t>(blocks[0]));
    EXPECT_NE(slabOf(blocks[14]), slabOf(blocks[0]));

    // A block given back is the next one taken; the slabs stay as long as blocks are out.
    ASSERT_TRUE(slabs.give(blocks[5]));
    EXPECT_EQ(slabs.take(), blocks[5]);
    for (char* block : blocks)
        ASSERT_TRUE(slabs.give(block));
    EXPECT_EQ(slabs.slabCount(), 0u);
}

TEST(cVMMPageSlabsTest, EmptySlabsStayOnlyWhileKept) {
    cVMMPageSlabs slabs(0x1200);
    slabs.setKeeping(true);
    char* const a = slabs.take();
    char* const b = slabs.take();
    ASSERT_TRUE(slabs.give(a));
    ASSERT_TRUE(slabs.give(b));
    EXPECT_EQ(slabs.slabCount(), 1u);
    EXPECT_TRUE(slabs.hasRoom());
    // The kept slab serves the next blocks, the ones given back first.
    const std::set<char*> again = {slabs.take(), slabs.take()};
    EXPECT_EQ(again, (std::set<char*>{a, b}));
    for (char* block : again)
        slabs.give(block);
    slabs.setKeeping(false);
    EXPECT_EQ(slabs.slabCount(), 0u);
    EXPECT_FALSE(slabs.hasRoom());
}

TEST(cVMMPageSlabsTest, RefusesOtherMemoryAndSizesThatDoNotFitTwice) {
    cVMMPageSlabs slabs(4608);
    std::vector<char> other(4608);
    EXPECT_FALSE(slabs.give(other.data())); // no slab yet
    char* const block = slabs.take();
    EXPECT_FALSE(slabs.give(other.data()));
    EXPECT_FALSE(slabs.give(nullptr));
    EXPECT_TRUE(slabs.give(block));

    cVMMPageSlabs large(static_cast<std::uint32_t>(cVMMPageSlabs::cSlabSize / 2 + 1));
    EXPECT_EQ(large.blocksPerSlab(), 0u);
    EXPECT_EQ(large.take(), nullptr);
}

/// The pattern of pages [0, count).
std::string pattern(std::uint32_t count) {
    std::string bytes(count * 4096, '\0');
    for (std::uint32_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    return bytes;
}

TEST(cVMMPageSlabsTest, ALargeBufferTakesSlabMemoryOnceItsPagesFillASlab) {
    const std::uint32_t perSlab = cVMMPageSlabs(4096 + 512).blocksPerSlab();
    cVMMPhysical vm(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM32BitFast), '\xFF');
    const std::string bytes = pattern(3 * perSlab);
    for (std::uint32_t p = 0; p < 3 * perSlab; ++p)
        vm.setBlock(p * 4096, bytes.data() + p * 4096, 4096);
    // The first slab's worth of pages has memory of its own; the rest lies in slabs.
    std::set<std::uintptr_t> slabs;
    for (std::uint32_t p = perSlab; p < 3 * perSlab; ++p)
        slabs.insert(slabOf(vm.getPage(p * 4096)->getPageBuffer()));
    EXPECT_EQ(slabs.size(), 2u);
    std::string back(bytes.size(), '\0');
    vm.getBlock(0, back.data(), static_cast<std::uint32_t>(back.size()));
    EXPECT_EQ(back, bytes);

    // Under a hold the slabs stay when the pages go, and serve the next pages.
    {
        const cVMMPageMemoryHold hold(vm);
        vm.unmapAll();
        std::string page(4096, 'z');
        for (std::uint32_t p = 0; p < 2 * perSlab; ++p)
            vm.setBlock(p * 4096, page.data(), 4096);
        std::set<std::uintptr_t> again;
        for (std::uint32_t p = 0; p < 2 * perSlab; ++p)
            again.insert(slabOf(vm.getPage(p * 4096)->getPageBuffer()));
        EXPECT_EQ(again, slabs);
        EXPECT_EQ(vm.getByte(2 * perSlab * 4096 - 1), 'z');
        EXPECT_EQ(vm.getByte(2 * perSlab * 4096), '\xFF');
    }
    vm.unmapAll();
    EXPECT_EQ(vm.pagePool().spareCount(), 0u);
}

} // namespace
