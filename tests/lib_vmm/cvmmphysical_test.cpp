// The physical buffer: reads of a fresh buffer, the signals of writes and unmapping, the
// failures of writes outside the space (nothing written), the top address of the space,
// region order, getData's references and copies, copying and assignment, version lists and
// buffer comparison.
#include "../kov_core/exceptiontext.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "lib_vmm/core/cvmmblockpair.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "vmmtesthandlers.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using vmmtest::cSignals;

using tLines = std::vector<std::string>;

template <class M> cVMMPhysical bufferOf(char unInit = 0) {
    return cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new M), unInit);
}

std::string read(cAbstractVM& vm, std::uint32_t address, std::uint32_t size) {
    std::string s(size, '?');
    vm.getBlock(address, s.data(), size);
    return s;
}

std::vector<std::uint32_t> pagesOf(const cAbstractVM& vm) {
    vmmtest::cRecorder pages;
    vm.foreachMappedPage(pages, 0);
    return pages.mPages;
}

} // namespace

TEST(cVMMPhysicalTest, FreshBufferReadsTheUninitialisedValueAndHasNoPage) {
    cVMMPhysical vm('\xFF');
    for (const std::uint32_t a : {0u, 0x1234u, 0xFFFFFFFFu}) {
        EXPECT_EQ(vm.getByte(a), '\xFF');
        EXPECT_FALSE(vm.isByteMapped(a));
    }
    EXPECT_EQ(read(vm, 0xFFFFFFF0u, 32), std::string(32, '\xFF'));
    EXPECT_TRUE(pagesOf(vm).empty());
    EXPECT_EQ(vm.pageSize(), 131072u); // the default model
}

TEST(cVMMPhysicalTest, ByteOfA128kBufferMapsOnePage) {
    cVMMPhysical vm('\x5A');
    vm.setByte(0x12345678, 'x');
    EXPECT_EQ(pagesOf(vm), (std::vector<std::uint32_t>{0x12340000}));
    std::string expected(131072, '\x5A');
    expected[0x5678] = 'x';
    EXPECT_EQ(read(vm, 0x12340000, 131072), expected);
}

TEST(cVMMPhysicalTest, WritesAndUnmappingSignalAsTheyShould) {
    cVMM vm;
    cSignals log(vm);
    const char data[0x20] = {1, 2, 3};

    vm.setBlock(0xFF0, data, 0x20); // across a page border: both pages, one signal
    EXPECT_EQ(log.take(), (tLines{"c ff0 20"}));
    EXPECT_EQ(pagesOf(vm), (std::vector<std::uint32_t>{0x0000, 0x1000}));

    vm.setBlock(0x5000, data, 0); // no page, still a signal
    EXPECT_EQ(log.take(), (tLines{"c 5000 0"}));
    EXPECT_EQ(vm.hasPage(0x5000), nullptr);

    vm.unmapByte(0x7000); // no page: nothing
    vm.unmapByte(0xFF0);
    EXPECT_EQ(log.take(), (tLines{"u ff0 1"}));
    EXPECT_FALSE(vm.isByteMapped(0xFF0));

    vm.unmapPage(0x1000);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(pagesOf(vm), (std::vector<std::uint32_t>{0x0000}));

    vm.incVMMNotify();
    vm.incVMMNotify();
    vm.setByte(1, 'a');
    vm.decVMMNotify();
    vm.decVMMNotify();
    EXPECT_EQ(log.take(), (tLines{"c 0 0"}));

    vm.incVMMNotify();
    vm.unmapAll(); // counter raised: neither signal
    EXPECT_TRUE(log.take().empty());
    vm.decVMMNotify();
    EXPECT_EQ(log.take(), (tLines{"c 0 0"}));

    vm.setByte(0x30000, 'b');
    log.take();
    vm.unmapAll();
    EXPECT_EQ(log.take(), (tLines{"c 0 0", "u 0 0"}));
    EXPECT_TRUE(pagesOf(vm).empty());
    EXPECT_EQ(vm.getByte(0x30000), 0);
}

TEST(cVMMPhysicalTest, WritesOutsideTheSpaceFailAndWriteNothing) {
    const std::string data(0x40, 'd');
    struct sCase {
        const char* name;
        bool sixteenBit;
        std::uint32_t address, size;
        bool outOfRange; // else the unmappable-area error
        const char* message;
    };
    const sCase cases[] = {
        {"past 0xFFFFFFFF", false, 0xFFFFFFF0u, 0x20, true, nullptr},
        {"16-bit byte at 0x10000", true, 0x10000, 1, false,
         "Unable to map address 65536! (Unmappable area!)"},
        {"16-bit block reaching 0x10000", true, 0xFFF0, 0x20, false,
         "Unable to map address 65536! (Unmappable area!)"},
        {"16-bit block far above", true, 0x123456, 4, false,
         "Unable to map address 1193046! (Unmappable area!)"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical vm = c.sixteenBit ? bufferOf<cVMM16BitFast>() : bufferOf<cVMM32BitFast>();
        cSignals log(vm);
        if (c.outOfRange) {
            EXPECT_THROW(vm.setBlock(c.address, data.data(), c.size), kstd::cOutOfRangeException);
        } else {
            try {
                if (c.size == 1)
                    vm.setByte(c.address, 'd');
                else
                    vm.setBlock(c.address, data.data(), c.size);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cBugException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), c.message);
            }
        }
        EXPECT_TRUE(pagesOf(vm).empty());
        EXPECT_TRUE(log.take().empty());
    }
}

TEST(cVMMPhysicalTest, TopAddressOfTheSpaceIsLikeAnyOther) {
    struct sCase {
        const char* name;
        cVMMPhysical vm;
        std::uint32_t top;
    };
    sCase cases[] = {{"32-bit", bufferOf<cVMM32BitFast>(), 0xFFFFFFFFu},
                     {"16-bit", bufferOf<cVMM16BitFast>(), 0xFFFF},
                     {"32-bit small", bufferOf<cVMM32BitSmall>(), 0xFFFFFFFFu}};
    for (sCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.vm.setBlock(c.top - 2, "abc", 3);
        EXPECT_EQ(read(c.vm, c.top - 3, 4), std::string("\0abc", 4));
        std::uint32_t first = 0, last = 0;
        EXPECT_TRUE(c.vm.calcLimits(first, last));
        EXPECT_EQ(first, c.top - 2);
        EXPECT_EQ(last, c.top);
        vmmtest::cRecorder bytes;
        EXPECT_TRUE(c.vm.foreachMappedByte(bytes, 0));
        ASSERT_EQ(bytes.mBytes.size(), 3u);
        EXPECT_EQ(bytes.mBytes[2].address, c.top);
        EXPECT_EQ(bytes.miFinished, 1);
        const cVMMPhysical copy(c.vm);
        EXPECT_TRUE(copy.isByteMapped(c.top));
        kstd::tList<cVMMBlockPair> pieces;
        std::uint32_t count = 0;
        c.vm.createMappedBlockList(pieces, 2, &count);
        EXPECT_EQ(count, 2u);
    }
}

TEST(cVMMPhysicalTest, AddressesAboveThe16BitSpace) {
    // Bytes read through the low 16 bits, as the page lookup sees them; blocks and
    // references above the space hold the uninitialised value, as the walks see them.
    cVMMPhysical vm = bufferOf<cVMM16BitFast>('\xEE');
    vm.setByte(0x0005, 'v');
    EXPECT_EQ(vm.getByte(0x10005), 'v');
    EXPECT_EQ(read(vm, 0xFFFE, 8), std::string(8, '\xEE'));
    const cVMMBlockRef ref = vm.data(0x10004, 2);
    EXPECT_TRUE(ref.isCopy());
    EXPECT_EQ(std::string(ref.data(), 2), "\xEE\xEE");
}

TEST(cVMMPhysicalTest, LowerRegionIsWalkedFirstWhateverTheWriteOrder) {
    for (cVMMPhysical vm :
         {bufferOf<cVMM32BitFast>(), bufferOf<cVMM32Bit128k>(), bufferOf<cVMM32BitSmall>()}) {
        const auto& model = vm.memoryModel();
        SCOPED_TRACE(typeid(model).name());
        vm.setBlock(0x05000000, "hi", 2);
        vm.setBlock(0x01000000, "lo", 2);
        vmmtest::cRecorder blocks;
        vm.foreachMappedBlock(blocks, 0);
        EXPECT_EQ(blocks.mRuns,
                  (std::vector<vmmtest::cRun>{{0x01000000, 2, "lo"}, {0x05000000, 2, "hi"}}));
        EXPECT_EQ(read(vm, 0x00FFFFFF, 4), std::string("\0lo\0", 4));
    }
}

TEST(cVMMPhysicalTest, SmallModelFindsAndWalksManyPagesOfOneRegion) {
    // Pages created from the top of a 16 MiB region down, every other one unmapped again.
    cVMMPhysical vm = bufferOf<cVMM32BitSmall>();
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 4096; i-- > 0;) {
        const std::uint32_t a = 0x07000000 + i * 0x1000 + 0x80;
        vm.setByte(a, static_cast<char>(i));
        if (i % 2)
            vm.unmapPage(a);
        else
            expected.insert(expected.begin(), a & ~0xFFu);
    }
    EXPECT_EQ(pagesOf(vm), expected);
    EXPECT_EQ(vm.getByte(0x07000000 + 10 * 0x1000 + 0x80), 10);
    EXPECT_FALSE(vm.isByteMapped(0x07000000 + 11 * 0x1000 + 0x80));
}

TEST(cVMMPhysicalTest, GetDataSharesOnePageAndCopiesOtherwise) {
    struct sCase {
        const char* name;
        std::uint32_t address, size;
        cVMMBlockRef::ReferenceType type;
        std::string bytes;
    };
    const sCase cases[] = {
        {"inside a written page", 0x1001, 3, cVMMBlockRef::rtShared, "bcd"},
        {"across a page border", 0x0FFE, 4, cVMMBlockRef::rtAllocatedDataNotPageAligned,
         std::string("\x11\x11"
                     "ab",
                     4)},
        {"in a missing page", 0x8000, 2, cVMMBlockRef::rtAllocatedPageNotMapped, "\x11\x11"},
        {"in a page without memory", 0x3002, 2, cVMMBlockRef::rtAllocatedPageNotMapped, "\x11\x11"},
        {"longer than a page", 0x0800, 0x1100, cVMMBlockRef::rtAllocatedDataExceedsPageSize, ""},
    };
    cVMMPhysical vm = bufferOf<cVMM32BitFast>('\x11');
    vm.setBlock(0x1000, "abcde", 5);
    vm.mapPage(0x3000);
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMBlockRef ref;
        vm.getData(ref, c.address, c.size);
        EXPECT_EQ(ref.type(), c.type);
        EXPECT_EQ(ref.addrStart(), c.address);
        ASSERT_EQ(ref.size(), c.size);
        EXPECT_EQ(read(vm, c.address, c.size), std::string(ref.data(), c.size));
        if (!c.bytes.empty()) {
            EXPECT_EQ(std::string(ref.data(), c.size), c.bytes);
        }
        EXPECT_EQ(ref.isCopy(), c.type != cVMMBlockRef::rtShared);
    }
    cVMMBlockRef shared;
    vm.getData(shared, 0x1001, 1);
    EXPECT_EQ(shared.data(), vm.getPage(0x1000)->getPageBuffer() + 1);
    vm.getData(shared, 0x1001, 0);
    EXPECT_EQ(shared.size(), 0u);
}

TEST(cVMMPhysicalTest, CopyHasTheContentsModelAndValueWithNewVersions) {
    cVMMPhysical vm = bufferOf<cVMM32BitSmall>('\x77');
    vm.setBlock(0x100, "abc", 3);
    vm.setByte(0x50000000, 'z');
    const cVMMPhysical copy(vm);
    const auto& copyModel = copy.memoryModel();
    EXPECT_EQ(typeid(copyModel), typeid(cVMM32BitSmall));
    EXPECT_EQ(copy.unInitializedValue(), '\x77');
    cVMMPhysical& other = const_cast<cVMMPhysical&>(copy);
    EXPECT_EQ(read(other, 0xFF, 5), "\x77"
                                    "abc\x77");
    EXPECT_EQ(other.getByte(0x50000000), 'z');
    EXPECT_NE(other.getPage(0x100)->version64(), vm.getPage(0x100)->version64());
    EXPECT_FALSE(copy == vm); // same bytes, but other page versions
    EXPECT_TRUE(vm == vm);
}

TEST(cVMMPhysicalTest, AssignmentKeepsTheTargetsConnectionsAndSignalsNothing) {
    cVMMPhysical source = bufferOf<cVMM16BitFast>('\x01');
    source.setBlock(0x10, "xy", 2);
    cVMM vmm;
    cVMMPhysical& target = vmm;
    target.setByte(0x9000, 'q');
    cSignals log(target);
    target = source;
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(target.pageSize(), 256u);
    EXPECT_EQ(target.getByte(0x9000 & 0xFFFF), '\x01'); // the old contents are gone
    EXPECT_EQ(read(target, 0x0F, 4), "\x01xy\x01");
    target.setByte(0x20, 'n');
    EXPECT_EQ(log.take(), (tLines{"c 20 1"}));
}

TEST(cVMMPhysicalTest, SwapExchangesContentsAndDropsNoCachedPage) {
    cVMM a;
    cVMMPhysical b('\x22');
    a.setByte(0x10, 'a');
    b.setByte(0x20, 'b');
    EXPECT_EQ(a.getByte(0x10), 'a'); // both caches hold a page now
    EXPECT_EQ(b.getByte(0x20), 'b');
    a.swap(b);
    EXPECT_EQ(a.getByte(0x20), 'b');
    EXPECT_EQ(a.getByte(0x10), '\x22');
    EXPECT_EQ(b.getByte(0x10), 'a');
    EXPECT_EQ(b.pageSize(), 4096u);
    a.unmapPage(0x20); // the cached page dies: the next read must not use it
    EXPECT_EQ(a.getByte(0x20), '\x22');
}

TEST(cVMMPhysicalTest, MappedBlockListSplitsRunsIntoPieces) {
    cVMM vm;
    const std::string ten(10, 'r');
    vm.setBlock(0x00, ten.data(), 10);
    vm.setBlock(0x20, "ss", 2);
    vm.setBlock(0x0FFF, "tt", 2); // one run over a page border: two blocks
    kstd::tList<cVMMBlockPair> pieces;
    std::uint32_t count = 0;
    vm.createMappedBlockList(pieces, 4, &count);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
    for (const cVMMBlockPair& p : pieces)
        got.emplace_back(p.vAddrStart(), p.size());
    EXPECT_EQ(got, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                       {0x00, 4}, {0x04, 4}, {0x08, 2}, {0x20, 2}, {0x0FFF, 1}, {0x1000, 1}}));
    EXPECT_EQ(count, 6u);
}

TEST(cVMMPhysicalTest, VersionListsFollowThePagesAndTheirChanges) {
    cVMM vm;
    vm.setByte(0x3000, 'a');
    vm.setByte(0x1000, 'b');
    vm.mapPage(0x5000); // a page without memory is listed too
    tVMMVersionList list;
    list.insert(list.end(), cVMMVersionPair(0xABC000, 1)); // kept
    std::uint32_t count = 0;
    vm.createVersionList(list, &count);
    EXPECT_EQ(count, 3u);
    std::vector<std::uint32_t> addresses;
    for (const cVMMVersionPair& p : list)
        addresses.push_back(p.pageAddress());
    EXPECT_EQ(addresses, (std::vector<std::uint32_t>{0xABC000, 0x1000, 0x3000, 0x5000}));

    tVMMVersionList before;
    vm.createVersionList(before, nullptr);
    vm.setByte(0x3001, 'c');
    tVMMVersionList after, diff;
    vm.createVersionList(after, nullptr);
    cAbstractVM::createDiff(before, after, diff);
    ASSERT_FALSE(diff.empty());
    EXPECT_EQ((*diff.begin()).pageAddress(), 0x3000u);
    EXPECT_EQ((*diff.begin()).pageVersion(), vm.getPage(0x3000)->version64() - 1);
    EXPECT_EQ(++diff.begin(), diff.end());
}

TEST(cVMMPhysicalTest, BuffersOfOtherPageSizesDiffer) {
    cVMM a;
    cVMMPhysical b = bufferOf<cVMM16BitFast>();
    EXPECT_TRUE(a == a);
    EXPECT_FALSE(a == b); // both empty, but other pages
    EXPECT_TRUE(a != b);
}
