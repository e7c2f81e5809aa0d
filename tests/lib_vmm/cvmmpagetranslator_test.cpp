// Page translators: creation of directories, tables and pages on the way down, lookups that
// create nothing, unmapping and the ordered page walk.
#include "kov_core/std/cbugexception.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagedir.h"
#include "lib_vmm/core/cvmmpagetable.h"
#include "vmmtesthandlers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using vmmtest::cRecorder;
using Pages = std::vector<std::uint32_t>;

/// The translators of a three-level model, linked top down; the top one is the root.
struct cTree {
    cTree(std::unique_ptr<cVMMPageBase> top, std::unique_ptr<cVMMPageBase> middle,
          std::uint32_t pageMask)
        : mTop(std::move(top)), mMiddle(std::move(middle)),
          mPage(std::make_unique<cVMMPage>(pageMask, 0)) {
        for (cVMMPageBase* level :
             {mTop.get(), mMiddle.get(), static_cast<cVMMPageBase*>(mPage.get())})
            level->setUnInitializedValue('\x77');
        mTop->setNextTranslator(mMiddle.get());
        mMiddle->setNextTranslator(mPage.get());
    }

    cVMMPage& map(std::uint32_t address) {
        cVMMPage* const page = mTop->mapPageRecursive(address).isPage();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    Pages walk(std::uint32_t start, std::uint32_t stopAt = 0) {
        cRecorder r(stopAt);
        mbLastWalk = mTop->foreachMappedPageRecursive(r, start);
        return r.mPages;
    }

    std::unique_ptr<cVMMPageBase> mTop;
    std::unique_ptr<cVMMPageBase> mMiddle;
    std::unique_ptr<cVMMPage> mPage;
    bool mbLastWalk = false;
};

/// Directory, table of 4096 slots, 4096-byte pages.
cTree fastTree() {
    return cTree(std::make_unique<cVMMPageDir>(0xFF000000, 0),
                 std::make_unique<cVMMPageTable>(0x00FFF000, 0), 0x00000FFF);
}

/// Directory, directory, 256-byte pages.
cTree smallTree() {
    return cTree(std::make_unique<cVMMPageDir>(0xFF000000, 0),
                 std::make_unique<cVMMPageDir>(0x00FFFF00, 0), 0x000000FF);
}

TEST(cVMMPageTranslatorTest, MaskArithmetic) {
    const struct {
        std::uint32_t mask;
        std::uint32_t shift;
        std::uint32_t count;
        std::uint32_t inverse;
    } cases[] = {
        {0xFF000000, 24, 256, 0},
        {0x00FFF000, 12, 4096, 0xFF000000},
        {0x00000FFF, 0, 4096, 0xFFFFF000},
        {0x0001FFFF, 0, 0x20000, 0xFFFE0000},
        {0, 0, 0, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        const cVMMPageTable table(c.mask == 0 ? 0x1 : c.mask, 0);
        EXPECT_EQ(cVMMPageBase::getShiftFromMask(c.mask), c.shift);
        EXPECT_EQ(cVMMPageBase::getSizeFromMask(c.mask), c.count);
        if (c.mask != 0) {
            EXPECT_EQ(table.getInverseAddrMask(), c.inverse);
        }
    }
}

TEST(cVMMPageTranslatorTest, MappingCreatesEachLevelOnTheWayDown) {
    cTree tree = fastTree();
    const std::uint32_t a = 0x12345678;
    cVMMPage& page = tree.map(a);
    const cVMMPageBase* table = tree.mTop->getPageObject(a);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getVAddr(), 0x12000000u);
    EXPECT_EQ(table->getAddrMask(), 0x00FFF000u);
    EXPECT_EQ(table->getPageObject(a), &page);
    EXPECT_EQ(page.getVAddr(), 0x12345000u);
    EXPECT_EQ(page.getMaxSize(), 4096u);
    EXPECT_EQ(page.getByte(a), '\x77'); // the uninitialised value reaches created nodes
    EXPECT_EQ(tree.mTop->getPageRecursive(a + 0x100), &page);
    EXPECT_EQ(&tree.map(a + 1), &page); // mapping again finds it
}

TEST(cVMMPageTranslatorTest, LookupsCreateNothing) {
    cTree tree = smallTree();
    EXPECT_EQ(tree.mTop->getPageRecursive(0x01000000), nullptr);
    EXPECT_TRUE(tree.walk(0).empty());
    tree.map(0x01000010);
    EXPECT_EQ(tree.mTop->getPageRecursive(0x01000110), nullptr);
    EXPECT_EQ(tree.walk(0), Pages{0x01000000});
}

TEST(cVMMPageTranslatorTest, WalksAscendRegardlessOfCreationOrder) {
    for (auto make : {fastTree, smallTree}) {
        cTree tree = make();
        for (std::uint32_t a : {0x05000000u, 0x01000000u, 0x05003000u, 0x01FFFF00u, 0x05001000u})
            tree.map(a);
        EXPECT_EQ(tree.walk(0),
                  (Pages{0x01000000, tree.mPage->getMaxSize() == 256 ? 0x01FFFF00u : 0x01FFF000u,
                         0x05000000, 0x05001000, 0x05003000}));
        EXPECT_TRUE(tree.mbLastWalk);
    }
}

TEST(cVMMPageTranslatorTest, WalkStartsWithThePageHoldingTheStart) {
    cTree tree = fastTree();
    for (std::uint32_t a : {0x1000u, 0x2000u, 0x01000000u, 0xFF000000u, 0xFFFFF000u})
        tree.map(a);
    const struct {
        std::uint32_t start;
        Pages pages;
    } cases[] = {
        {0x1FFF, {0x1000, 0x2000, 0x01000000, 0xFF000000, 0xFFFFF000}},
        {0x2000, {0x2000, 0x01000000, 0xFF000000, 0xFFFFF000}}, // the end of 0x1000's region
        {0x2001, {0x2000, 0x01000000, 0xFF000000, 0xFFFFF000}},
        {0x3000, {0x01000000, 0xFF000000, 0xFFFFF000}},
        {0xFF000001, {0xFF000000, 0xFFFFF000}},
        {0xFFFFFFFF, {0xFFFFF000}}, // the top region is walked for every start in it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.start);
        EXPECT_EQ(tree.walk(c.start), c.pages);
    }
}

TEST(cVMMPageTranslatorTest, HandlerStopsTheWalk) {
    cTree tree = smallTree();
    tree.map(0x100);
    tree.map(0x200);
    EXPECT_EQ(tree.walk(0, 1), Pages{0x100});
    EXPECT_FALSE(tree.mbLastWalk);
}

TEST(cVMMPageTranslatorTest, UnmappingDeletesOnlyThePage) {
    for (auto make : {fastTree, smallTree}) {
        cTree tree = make();
        tree.map(0x03000000);
        tree.map(0x03100000);
        tree.mTop->unmapPageRecursive(0x07000000); // no page there: nothing changes
        tree.mTop->unmapPageRecursive(0x03000010);
        EXPECT_EQ(tree.walk(0), Pages{0x03100000});
        EXPECT_NE(tree.mTop->getPageObject(0x03000000), nullptr); // the level below stays
        EXPECT_EQ(tree.mTop->getPageRecursive(0x03000000), nullptr);
        tree.map(0x03000000); // the cache must not hand out the deleted page
        EXPECT_EQ(tree.walk(0), (Pages{0x03000000, 0x03100000}));
        tree.mTop->unmapAll();
        EXPECT_TRUE(tree.walk(0).empty());
        EXPECT_EQ(tree.mTop->getPageObject(0x03000000), nullptr);
    }
}

TEST(cVMMPageTranslatorTest, MappingBelowTheLastLevelFails) {
    cVMMPageDir lonely(0xFF000000, 0);
    EXPECT_THROW(lonely.mapPageRecursive(0x10), kstd::cBugException);
    EXPECT_EQ(lonely.getPageObject(0x10), nullptr);
}

} // namespace
