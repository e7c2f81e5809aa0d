// Pages: memory layout, byte and block access, the bitmap walks (word-wise against byte by
// byte) and the version counter.
#include "kov_core/std/cbugexception.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "vmmtesthandlers.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using vmmtest::cRecorder;
using vmmtest::cRun;

std::unique_ptr<cVMMPage> makePage(std::uint32_t mask, std::uint32_t vaddr, char unInit) {
    auto page = std::make_unique<cVMMPage>(mask, vaddr);
    page->setUnInitializedValue(unInit);
    return page;
}

std::vector<unsigned char> bitmap(const cVMMPage& page) {
    const auto* p = reinterpret_cast<const unsigned char*>(page.getPageBitmap());
    return {p, p + page.getPageBitmapSize()};
}

std::vector<cRun> fastRuns(cVMMPage& page, std::uint32_t start) {
    cRecorder r;
    EXPECT_TRUE(page.foreachBlockInPageFast(r, start));
    return r.mRuns;
}

std::vector<cRun> slowRuns(cVMMPage& page, std::uint32_t start) {
    cRecorder r;
    EXPECT_TRUE(page.foreachBlockInPageSlow(r, start));
    return r.mRuns;
}

TEST(cVMMPageTest, NewPageHasNoMemoryAndReadsTheUninitialisedValue) {
    const auto page = makePage(0xFF, 0x1200, '\xAA');
    EXPECT_FALSE(page->isPhysical());
    EXPECT_EQ(page->getPageBuffer(), nullptr);
    EXPECT_EQ(page->getByte(0x1234), '\xAA');
    EXPECT_FALSE(page->isByteMapped(0x1234));
    EXPECT_TRUE(fastRuns(*page, 0x1200).empty());
    EXPECT_FALSE(page->isSwapped());
}

TEST(cVMMPageTest, FirstByteAllocatesDataThenBitmapInOneBlock) {
    const auto page = makePage(0xFF, 0x1200, '\x5A');
    page->setByte(0x1209, 'x');
    ASSERT_TRUE(page->isPhysical());
    EXPECT_EQ(page->getPageMemSize(), 256u + 32u);
    EXPECT_EQ(page->getPageBitmap(), page->getPageBuffer() + 256);
    std::vector<unsigned char> expected(32, 0);
    expected[1] = 0x40;
    EXPECT_EQ(bitmap(*page), expected);
    for (std::uint32_t o = 0; o < 256; ++o)
        ASSERT_EQ(page->getPageBuffer()[o], o == 9 ? 'x' : '\x5A') << o;
    EXPECT_TRUE(page->isByteMapped(0x09)); // only the bits under the mask count
}

TEST(cVMMPageTest, MemoryIsFilledOnceAndUnwrittenBytesReadAsTheUninitialisedValue) {
    enum class eOp { Put, SetByte, Unmap, UnmapAll, Replace };
    struct cStep {
        eOp op;
        std::uint32_t offset;
        std::uint32_t size;
        char value;
    };
    const struct {
        const char* name;
        std::vector<cStep> steps;
    } cases[] = {
        {"block from the start", {{eOp::Put, 0, 16, 'a'}}},
        {"blocks one after the other", {{eOp::Put, 0, 16, 'a'}, {eOp::Put, 16, 16, 'b'}}},
        {"block after a gap", {{eOp::Put, 0, 16, 'a'}, {eOp::Put, 40, 8, 'b'}}},
        {"first block inside the page", {{eOp::Put, 100, 10, 'a'}}},
        {"block at the page end", {{eOp::Put, 250, 6, 'a'}}},
        {"byte behind the written part", {{eOp::Put, 0, 8, 'a'}, {eOp::SetByte, 50, 1, 'b'}}},
        {"unmapping across the written end", {{eOp::Put, 0, 40, 'a'}, {eOp::Unmap, 30, 20, 0}}},
        {"page emptied, then a shorter block",
         {{eOp::Put, 0, 200, 'a'}, {eOp::UnmapAll, 0, 0, 0}, {eOp::Put, 0, 4, 'b'}}},
        {"page replaced by a block", {{eOp::Put, 0, 200, 'a'}, {eOp::Replace, 10, 5, 'b'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The memory comes from a pool whose spare block holds junk: a byte neither written
        // nor filled would show it.
        cVMMPagePool pool(256 + 32);
        pool.setKeeping(true);
        {
            std::unique_ptr<char[]> junk = pool.take();
            std::memset(junk.get(), 0x33, 256 + 32);
            pool.give(std::move(junk));
        }
        const auto page = makePage(0xFF, 0x1000, '\xAA');
        page->setPagePool(&pool);
        std::vector<char> value(256, '\xAA');
        std::vector<bool> mapped(256, false);
        for (const cStep& step : c.steps) {
            const std::vector<char> bytes(step.size, step.value);
            const std::uint32_t address = 0x1000 + step.offset;
            if (step.op == eOp::UnmapAll || step.op == eOp::Replace) {
                std::fill(value.begin(), value.end(), '\xAA');
                std::fill(mapped.begin(), mapped.end(), false);
            }
            for (std::uint32_t o = step.offset; o < step.offset + step.size; ++o) {
                value[o] = step.op == eOp::Unmap ? '\xAA' : step.value;
                mapped[o] = step.op != eOp::Unmap;
            }
            switch (step.op) {
            case eOp::Put:
                page->putBlockPart(address, bytes.data(), step.size);
                break;
            case eOp::SetByte:
                page->setByte(address, step.value);
                break;
            case eOp::Unmap:
                page->unmapBlockPart(address, step.size);
                break;
            case eOp::UnmapAll:
                page->setUnmappedAll();
                break;
            case eOp::Replace:
                page->replaceWithBlockPart(address, bytes.data(), step.size);
                break;
            }
        }
        std::vector<char> read(256, '\0');
        page->getBlockPart(0x1000, read.data(), 256);
        EXPECT_EQ(read, value);
        for (std::uint32_t o = 0; o < 256; ++o) {
            ASSERT_EQ(page->getByte(0x1000 + o), value[o]) << o;
            ASSERT_EQ(page->isByteMapped(0x1000 + o), mapped[o]) << o;
        }
        // Handed out whole, the memory holds the same bytes and exactly the mapped bits.
        EXPECT_EQ(std::vector<char>(page->getPageBuffer(), page->getPageBuffer() + 256), value);
        std::vector<unsigned char> bits(32, 0);
        for (std::uint32_t o = 0; o < 256; ++o)
            if (mapped[o])
                bits[o >> 3] = static_cast<unsigned char>(bits[o >> 3] | (0x80u >> (o & 7)));
        EXPECT_EQ(bitmap(*page), bits);
        page->unmapPhysical(); // the memory goes back before the pool
    }
}

TEST(cVMMPageTest, PutBlockPartWritesTheClippedPartAndItsBits) {
    const struct {
        const char* name;
        std::int64_t offset; // of the block relative to the page
        std::uint32_t size;
        std::vector<unsigned char> bits; // first bitmap bytes expected
    } cases[] = {
        {"offsets 6 to 17", 6, 12, {0x03, 0xFF, 0xC0, 0x00}},
        {"offsets 2 to 4", 2, 3, {0x38, 0x00}},
        {"starts before the page", -5, 7, {0xC0, 0x00}},
        {"ends at the page end", 250, 6, {0x00}},
        {"covers the page and more", -1, 300, {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = makePage(0xFF, 0x1000, '\0');
        std::vector<char> src(c.size);
        for (std::uint32_t i = 0; i < c.size; ++i)
            src[i] = static_cast<char>(i + 1);
        const auto address = static_cast<std::uint32_t>(0x1000 + c.offset);
        page->putBlockPart(address, src.data(), c.size);
        const std::vector<unsigned char> bits = bitmap(*page);
        EXPECT_EQ(std::vector<unsigned char>(bits.begin(), bits.begin() + c.bits.size()), c.bits);
        for (std::int64_t o = 0; o < 256; ++o) {
            const bool inside = o >= c.offset && o < c.offset + c.size;
            ASSERT_EQ(page->isByteMapped(static_cast<std::uint32_t>(o)), inside) << o;
            ASSERT_EQ(page->getByte(static_cast<std::uint32_t>(o)),
                      inside ? static_cast<char>(o - c.offset + 1) : '\0')
                << o;
        }
        std::vector<char> back(c.size, '?');
        page->getBlockPart(address, back.data(), c.size);
        for (std::uint32_t i = 0; i < c.size; ++i) {
            const std::int64_t o = c.offset + i;
            ASSERT_EQ(back[i], o >= 0 && o < 256 ? src[i] : '?') << i;
        }
    }
}

TEST(cVMMPageTest, BlockPartsOutsideThePageReportAndChangeNothing) {
    const auto page = makePage(0xFF, 0x1000, '\0');
    const char src[4] = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    page->putBlockPart(0x0FFC, src, 4); // ends right before the page
    page->putBlockPart(0x1100, src, 4); // starts right after it
    page->putBlockPart(0x1000, nullptr, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cVMMPage::putBlockPart(...): Invalid Destination for this Block!\n"
              "cVMMPage::putBlockPart(...): Invalid Destination for this Block!\n");
    EXPECT_FALSE(page->isPhysical());

    page->setByte(0x1000, 'a');
    char dest[4] = {'?', '?', '?', '?'};
    testing::internal::CaptureStderr();
    page->getBlockPart(0x1100, dest, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cVMMPage::getBlockPart(...): Invalid Destination for this Block!\n");
    EXPECT_EQ(std::string(dest, 4), "????");
}

TEST(cVMMPageTest, UnmappingKeepsTheMemoryAndRestoresTheUninitialisedValue) {
    const auto page = makePage(0xFF, 0, '\x11');
    const char src[16] = "0123456789abcde";
    page->putBlockPart(0, src, 16);
    page->unmapByte(3);
    page->unmapByte(15);
    EXPECT_FALSE(page->isByteMapped(3));
    EXPECT_EQ(page->getByte(3), '\x11');
    EXPECT_TRUE(page->isPhysical());
    EXPECT_EQ((std::vector<cRun>{{0, 3, "012"}, {4, 11, "456789abcde"}}), fastRuns(*page, 0));

    page->setUnmappedAll();
    EXPECT_TRUE(page->isPhysical());
    EXPECT_TRUE(fastRuns(*page, 0).empty());
    EXPECT_EQ(page->getByte(5), '\x11');
}

TEST(cVMMPageTest, UnmapBlockPartEqualsUnmappingEachByte) {
    const struct {
        const char* name;
        std::uint32_t address;
        std::uint64_t size;
        bool memory;
    } cases[] = {
        {"inside", 0x1003, 20, true},           {"across the start", 0x0FF0, 0x20, true},
        {"across the end", 0x10F0, 0x40, true}, {"whole page", 0x1000, 0x100, true},
        {"no memory", 0x1010, 8, false},        {"outside", 0x1100, 8, true},
    };
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bulk = makePage(0xFF, 0x1000, '\x22');
        const auto single = makePage(0xFF, 0x1000, '\x22');
        if (c.memory) {
            for (std::uint32_t o = 0; o < 256; o += 1 + random() % 3) {
                const char v = static_cast<char>(random());
                bulk->setByte(0x1000 + o, v);
                single->setByte(0x1000 + o, v);
            }
        }
        bulk->unmapBlockPart(c.address, c.size);
        for (std::uint64_t a = c.address; a < c.address + c.size; ++a)
            if (single->isInPage(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a)))
                single->unmapByte(static_cast<std::uint32_t>(a));
        ASSERT_EQ(bulk->isPhysical(), single->isPhysical());
        if (c.memory) {
            EXPECT_EQ(std::string(bulk->getPageBuffer(), bulk->getPageMemSize()),
                      std::string(single->getPageBuffer(), single->getPageMemSize()));
        }
        EXPECT_EQ(bulk->version64() & 0xFFFFFF, single->version64() & 0xFFFFFF);
    }
}

/// Fills a page with random runs of the given density of mapped bytes.
void fillRandom(cVMMPage& page, double density, std::mt19937& random) {
    std::bernoulli_distribution mapped(density);
    std::geometric_distribution<std::uint32_t> runLength(0.05);
    std::uint32_t o = 0;
    while (o < page.getMaxSize()) {
        const std::uint32_t n = std::min(runLength(random) + 1, page.getMaxSize() - o);
        if (mapped(random))
            for (std::uint32_t i = 0; i < n; ++i)
                page.setByte(page.getVAddr() + o + i, static_cast<char>(random()));
        o += n;
    }
}

TEST(cVMMPageTest, FastWalkReportsTheRunsOfTheSlowWalk) {
    std::mt19937 random(1234);
    const struct {
        std::uint32_t mask;
        std::uint32_t vaddr;
    } pages[] = {{0x3, 0x10}, {0x1F, 0x40}, {0xFF, 0xFFFFFF00}, {0xFFF, 0x7000}};
    for (const auto& p : pages) {
        for (const double density : {0.01, 0.3, 0.5, 0.7, 0.99}) {
            SCOPED_TRACE(testing::Message() << std::hex << p.mask << " " << density);
            const auto page = makePage(p.mask, p.vaddr, '\0');
            fillRandom(*page, density, random);
            const std::uint32_t start = p.vaddr + random() % page->getMaxSize();
            EXPECT_EQ(fastRuns(*page, p.vaddr), slowRuns(*page, p.vaddr));
            EXPECT_EQ(fastRuns(*page, start), slowRuns(*page, start));
        }
    }
}

TEST(cVMMPageTest, FullPageIsOneRun) {
    const auto page = makePage(0xFFF, 0x3000, '\0');
    const std::vector<char> src(4096, 'f');
    page->putBlockPart(0x3000, src.data(), 4096);
    const std::vector<cRun> runs = fastRuns(*page, 0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].address, 0x3000u);
    EXPECT_EQ(runs[0].size, 4096u);
}

TEST(cVMMPageTest, FastWalkClipsToItsRangeAndLowersByTheOffset) {
    const auto page = makePage(0xFF, 0x100, '\0');
    const char src[] = "ABCDEFGH";
    page->putBlockPart(0x110, src, 8); // 0x110..0x117
    page->putBlockPart(0x140, src, 8); // 0x140..0x147
    const struct {
        const char* name;
        std::uint32_t start;
        std::uint64_t end;
        bool result;
        std::vector<cRun> runs;
    } cases[] = {
        {"cut at both ends", 0x114, 0x142, false, {{0x14, 4, "EFGH"}, {0x40, 2, "AB"}}},
        {"a run ends exactly at the end", 0x100, 0x118, false, {{0x10, 8, "ABCDEFGH"}}},
        {"nothing mapped from the end on",
         0x112,
         0x148,
         true,
         {{0x12, 6, "CDEFGH"}, {0x40, 8, "ABCDEFGH"}}},
        {"empty range", 0x120, 0x120, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cRecorder r;
        EXPECT_EQ(page->foreachBlockInPageFast(r, c.start, c.end, 0x100), c.result);
        EXPECT_EQ(r.mRuns, c.runs);
    }
}

TEST(cVMMPageTest, TopByteOfTheSpaceIsWalkedLikeAnyOther) {
    const auto page = makePage(0xFF, 0xFFFFFF00, '\0');
    page->setByte(0xFFFFFFFE, 'y');
    page->setByte(0xFFFFFFFF, 'z');
    cRecorder r;
    EXPECT_TRUE(page->foreachBlockInPageFast(r, 0xFFFFFF00, std::uint64_t{1} << 32, 0));
    EXPECT_EQ(r.mRuns, (std::vector<cRun>{{0xFFFFFFFE, 2, "yz"}}));
    EXPECT_EQ(r.mRuns, slowRuns(*page, 0xFFFFFF00));
    EXPECT_TRUE(page->isInPage(0xFFFFFFFF, 0xFFFFFFFF));
}

TEST(cVMMPageTest, WalksStopWhenTheHandlerSaysSo) {
    const auto page = makePage(0xFF, 0, '\0');
    for (std::uint32_t a : {1u, 3u, 5u})
        page->setByte(a, 'x');
    cRecorder fast(2);
    EXPECT_FALSE(page->foreachBlockInPageFast(fast, 0));
    EXPECT_EQ(fast.mRuns.size(), 2u);
    cRecorder slow(2);
    EXPECT_FALSE(page->foreachBlockInPageSlow(slow, 0));
    EXPECT_EQ(slow.mRuns.size(), 2u);
}

TEST(cVMMPageTest, DataSharesPageMemoryOrCopiesTheUninitialisedValue) {
    const auto page = makePage(0xFF, 0x400, '\x3C');
    cVMMBlockRef ref;
    page->getData(ref, 0x410, 4);
    EXPECT_EQ(ref.type(), cVMMBlockRef::rtAllocatedPageNotMapped);
    EXPECT_TRUE(ref.isCopy());
    EXPECT_EQ(std::string(ref.data(), ref.size()), "\x3C\x3C\x3C\x3C");
    EXPECT_EQ(ref.addrStart(), 0x410u);
    EXPECT_FALSE(page->isPhysical()); // reading allocates nothing

    page->setByte(0x411, 'm');
    page->getData(ref, 0x410, 4);
    EXPECT_EQ(ref.type(), cVMMBlockRef::rtShared);
    EXPECT_EQ(ref.data(), page->getPageBuffer() + 0x10);
    ref[2] = 'w'; // writes through to the page
    EXPECT_EQ(page->getByte(0x412), 'w');

    page->getData(ref, 0x410, 0);
    EXPECT_EQ(ref.data(), nullptr);
    EXPECT_EQ(ref.size(), 0u);
}

TEST(cVMMPageTest, PageTakesNoChildren) {
    const auto prototype = makePage(0xFF, 0, '\0');
    const auto page = makePage(0xFF, 0, '\0');
    page->setNextTranslator(prototype.get());
    EXPECT_THROW(page->mapPageObject(0x10), kstd::cBugException);
    EXPECT_EQ(page->getPageObject(0x10), nullptr);
}

TEST(cVMMPageTest, VersionCountsModifications) {
    const auto page = makePage(0xFF, 0, '\0');
    const std::uint64_t first = page->version64();
    EXPECT_EQ(first & 0xFFFFFF, 0u);
    EXPECT_EQ(first >> 32, page->identity());
    EXPECT_EQ(first & 0xFF000000, cVMMPage::processTag());
    EXPECT_EQ(cVMMPage::processTag() & 0x00FFFFFF, 0u);
    // The tag is the low 8 bits of the process id.
    EXPECT_EQ(cVMMPage::processTag(), (static_cast<std::uint32_t>(::getpid()) & 0xFFu) << 24);

    page->setByte(1, 'a'); // allocation and the byte
    EXPECT_EQ(page->version64() & 0xFFFFFF, 2u);
    page->unmapByte(1); // the unmapping and its write of the uninitialised value
    EXPECT_EQ(page->version64() & 0xFFFFFF, 4u);

    page->setVersion64(0x1234);
    EXPECT_EQ(page->version64(), 0x1234u);
    page->setByte(2, 'b');
    EXPECT_EQ(page->version64(), first); // count 0 again, same identity
}

TEST(cVMMPageTest, VersionRunsOutAfterTheLastCount) {
    const auto page = makePage(0xFF, 0, '\0');
    for (std::uint32_t i = 1; i < 0xFFFFFF; ++i)
        page->setPageModified();
    EXPECT_EQ(page->version64() & 0xFFFFFF, 0xFFFFFEu);
    page->setPageModified();
    EXPECT_EQ(page->version64() & 0xFFFFFF, 0xFFFFFFu);
    page->setPageModified();
    EXPECT_EQ(page->version64(), 0u);
    page->setByte(3, 'c');
    EXPECT_EQ(page->version64(), 0u);
    page->setVersion64(9);
    page->setPageModified();
    EXPECT_EQ(page->version64() & 0xFFFFFF, 0u);
    EXPECT_NE(page->version64(), 0u);
}

TEST(cVMMPageTest, PagesMadeAnewNeverShareAVersion) {
    auto page = makePage(0xFF, 0, '\0');
    const std::uint64_t old = page->version64();
    page.reset();
    page = makePage(0xFF, 0, '\0'); // may reuse the same memory
    EXPECT_NE(page->version64(), old);
    EXPECT_NE(page->version64(), 0u);
}

} // namespace
