// Page memory reuse: the pool keeps blocks only while keeping is on; a buffer under a hold
// hands the memory of deleted pages to new pages, which must show no trace of the old bytes
// or bits (page memory compared byte for byte with the expected image); swaps and the end of
// the hold free what is left.
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kPage = 4096;
constexpr char kUnInit = '\xFF';

cVMMPhysical fastBuffer() {
    return cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM32BitFast), kUnInit);
}

/// Maps pages 0 .. count - 1 fully with 0x00 and returns their memory.
std::set<const char*> fillPages(cVMMPhysical& vm, std::uint32_t count) {
    const std::vector<char> zeros(kPage, '\0');
    std::set<const char*> memory;
    for (std::uint32_t p = 0; p < count; ++p) {
        vm.setBlock(p * kPage, zeros.data(), kPage);
        memory.insert(vm.getPage(p * kPage)->getPageBuffer());
    }
    return memory;
}

/// What the memory of the page at vaddr must hold when exactly the bytes [first, end) of
/// the buffer were written with value: data, then bitmap.
std::vector<char> expectedMemory(std::uint32_t vaddr, std::uint64_t first, std::uint64_t end,
                                 char value) {
    std::vector<char> memory(kPage + kPage / 8, '\0');
    for (std::uint32_t o = 0; o < kPage; ++o) {
        const bool written = vaddr + o >= first && vaddr + o < end;
        memory[o] = written ? value : kUnInit;
        if (written)
            memory[kPage + o / 8] = static_cast<char>(memory[kPage + o / 8] | (0x80 >> (o % 8)));
    }
    return memory;
}

TEST(cVMMPagePoolTest, KeepsBlocksOnlyWhileKeeping) {
    cVMMPagePool pool(64);
    pool.give(pool.take());
    EXPECT_EQ(pool.spareCount(), 0u);

    pool.setKeeping(true);
    std::unique_ptr<char[]> a = pool.take();
    std::unique_ptr<char[]> b = pool.take();
    const char* const last = b.get();
    pool.give(std::move(a));
    pool.give(std::move(b));
    pool.give(nullptr);
    EXPECT_EQ(pool.spareCount(), 2u);
    const std::unique_ptr<char[]> again = pool.take();
    EXPECT_EQ(again.get(), last);
    EXPECT_EQ(pool.spareCount(), 1u);

    pool.setKeeping(false);
    EXPECT_EQ(pool.spareCount(), 0u);

    // Blocks too small to carry the link are never kept.
    cVMMPagePool tiny(3);
    tiny.setKeeping(true);
    tiny.give(tiny.take());
    EXPECT_EQ(tiny.spareCount(), 0u);
}

TEST(cVMMPagePoolTest, ReusedPageMemoryHoldsOnlyTheNewWrites) {
    struct sCase {
        const char* name;
        std::function<void(cVMMPhysical&)> write; // writes 0x5A over [first, end)
        std::uint64_t first;
        std::uint64_t end;
    };
    const std::vector<char> block(3 * kPage, '\x5A');
    const sCase cases[] = {
        {"one byte", [](cVMMPhysical& vm) { vm.setByte(0x1009, '\x5A'); }, 0x1009, 0x100A},
        {"block inside a page, odd bit borders",
         [&](cVMMPhysical& vm) { vm.setBlock(0x1006, block.data(), 12); }, 0x1006, 0x1012},
        {"block at the page start",
         [&](cVMMPhysical& vm) { vm.setBlock(0x1000, block.data(), 100); }, 0x1000, 0x1064},
        {"block at the page end", [&](cVMMPhysical& vm) { vm.setBlock(0x1F9D, block.data(), 99); },
         0x1F9D, 0x2000},
        {"whole page", [&](cVMMPhysical& vm) { vm.setBlock(0x1000, block.data(), kPage); }, 0x1000,
         0x2000},
        {"block over three pages",
         [&](cVMMPhysical& vm) { vm.setBlock(0x0FFF, block.data(), kPage + 2); }, 0x0FFF, 0x2001},
        {"page replaced by a block",
         [&](cVMMPhysical& vm) { vm.replacePageWithBlock(0x1203, block.data(), 7); }, 0x1203,
         0x120A},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical vm = fastBuffer();
        const std::set<const char*> old = fillPages(vm, 3);
        {
            const cVMMPageMemoryHold hold(vm);
            vm.unmapAll();
            EXPECT_EQ(vm.pagePool().spareCount(), 3u);
            c.write(vm);
            for (std::uint32_t vaddr = 0; vaddr < 3 * kPage; vaddr += kPage) {
                SCOPED_TRACE(vaddr);
                const cVMMPage* const page = vm.getPage(vaddr);
                if (!page) {
                    EXPECT_TRUE(c.first >= vaddr + kPage || c.end <= vaddr);
                    continue;
                }
                ASSERT_TRUE(page->isPhysical());
                EXPECT_EQ(old.count(page->getPageBuffer()), 1u) << "memory not reused";
                const std::vector<char> memory(page->getPageBuffer(),
                                               page->getPageBuffer() + page->getPageMemSize());
                EXPECT_EQ(memory, expectedMemory(vaddr, c.first, c.end, '\x5A'));
            }
        }
        EXPECT_EQ(vm.pagePool().spareCount(), 0u);
    }
}

TEST(cVMMPagePoolTest, WithoutHoldMemoryIsFreed) {
    cVMMPhysical vm = fastBuffer();
    fillPages(vm, 2);
    vm.unmapPage(0);
    vm.unmapAll();
    EXPECT_EQ(vm.pagePool().spareCount(), 0u);
}

TEST(cVMMPagePoolTest, HoldsNestAndStayWithTheBufferOnSwap) {
    cVMMPhysical a = fastBuffer();
    cVMMPhysical b = fastBuffer();
    fillPages(a, 2);
    fillPages(b, 1);
    const cVMMPageMemoryHold outer(a);
    {
        const cVMMPageMemoryHold inner(a);
        a.unmapPage(0);
    }
    EXPECT_EQ(a.pagePool().spareCount(), 1u); // the outer hold still keeps it

    // b takes a's pages and spare memory, which it does not hold: the spare is freed; a now
    // keeps what b's pages free.
    a.swap(b);
    EXPECT_EQ(b.pagePool().spareCount(), 0u);
    a.unmapAll();
    EXPECT_EQ(a.pagePool().spareCount(), 1u);
    b.unmapAll();
    EXPECT_EQ(b.pagePool().spareCount(), 0u);

    // Assignment swaps in a copy: the hold stays with a and its new pages.
    a = b;
    a.setByte(0, 'x');
    a.unmapAll();
    EXPECT_EQ(a.pagePool().spareCount(), 1u);
    EXPECT_EQ(a.getByte(0), kUnInit);
}

} // namespace
