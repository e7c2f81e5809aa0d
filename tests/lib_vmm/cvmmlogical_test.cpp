// The logical window: forwarded accesses and their window checks, the re-announcement of
// target changes, losing the target, swap and assignment, chains of windows (page walks and
// version lists over the summed starts) and a window that ends at the top of the space.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"
#include "vmmtesthandlers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tLines = std::vector<std::string>;
using vmmtest::cSignals;

std::vector<std::uint32_t> pagesOf(const cAbstractVM& vm) {
    vmmtest::cRecorder pages;
    vm.foreachMappedPage(pages, 0);
    return pages.mPages;
}

class cVMMLogicalTest : public ::testing::Test {
protected:
    cVMM mB;
    cVMMLogical mWindow{mB, 0x100, 0x10};
    kovtest::cDebugCapture mDebug; // keeps the unmap trace out of the test output
};

TEST_F(cVMMLogicalTest, ForwardsAccessesWithItsStart) {
    cSignals seen(mWindow);
    mWindow.setByte(0x5, 'v');
    EXPECT_EQ(mB.getByte(0x105), 'v');
    EXPECT_TRUE(mWindow.isByteMapped(0x5));
    EXPECT_EQ(seen.take(), (tLines{"c 5 1"}));
    mWindow.setBlock(0xC, "abcd", 4);
    char out[4] = {};
    mB.getBlock(0x10C, out, 4);
    EXPECT_EQ(std::string(out, 4), "abcd");
    cVMMBlockRef ref;
    mWindow.getData(ref, 0, 4);
    EXPECT_EQ(ref.addrStart(), 0x100u);
    EXPECT_EQ(mWindow.hasPage(0), mB.getPage(0x100));
    EXPECT_EQ(&mWindow.findPhysical(), &mB);
}

TEST_F(cVMMLogicalTest, RefusesAccessesOutsideTheWindow) {
    EXPECT_THROW(mWindow.setByte(0x10, 'v'), kstd::cOutOfRangeException);
    EXPECT_THROW(mWindow.getByte(0x10), kstd::cOutOfRangeException);
    EXPECT_THROW(mWindow.setBlock(0xC, "abcde", 5), kstd::cOutOfRangeException);
    EXPECT_THROW(mWindow.setBlock(0xFFFFFFFF, "ab", 2), kstd::cOutOfBoundsException);
    EXPECT_NO_THROW(mWindow.setBlock(0x10, "", 0));
    EXPECT_FALSE(mB.isByteMapped(0x110));
    EXPECT_FALSE(mB.isByteMapped(0x10C));
}

TEST_F(cVMMLogicalTest, ReannouncesTheChangesInsideTheWindow) {
    struct cCase {
        std::uint32_t address, size;
        tLines expected;
    };
    const cCase cases[] = {
        {0xF0, 0x20, {"c 0 10"}},  // covers the window's start
        {0x80, 0x200, {"c 0 10"}}, // covers the window and more
        {0x108, 0x4, {"c 8 4"}},   // inside
        {0x10F, 0x8, {"c f 1"}},   // covers its end
        {0x200, 0x4, {}},          // outside
        {0x0, 0x0, {"c 0 0"}},     // anything may have changed
    };
    cSignals seen(mWindow);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.address);
        std::string bytes(c.size, 'x');
        if (c.size == 0) {
            mB.incVMMNotify();
            mB.decVMMNotify();
        } else {
            mB.setBlock(c.address, bytes.data(), c.size);
        }
        EXPECT_EQ(seen.take(), c.expected);
    }
}

TEST_F(cVMMLogicalTest, TargetUnmapAllReachesTheWindowAsAChange) {
    cVMMLogical atZero(mB, 0, 0x10);
    cSignals seen(mWindow);
    cSignals seenAtZero(atZero);
    mB.setByte(0x105, 'x');
    seen.take();
    seenAtZero.take();
    mB.unmapAll(); // B: change (0, 0) as its lock ends, then unmapped (0, 0)
    EXPECT_EQ(seen.take(), (tLines{"c 0 0", "c 0 0"}));
    EXPECT_EQ(seenAtZero.take(), (tLines{"c 0 0", "c 0 0", "u 0 0"}));
}

TEST_F(cVMMLogicalTest, UnmapAllClearsOnlyTheWindowAndSignalsOnce) {
    mB.setBlock(0xFE, "abcdefghijklmnopqrstu", 21); // 0xFE..0x112
    cSignals seen(mWindow);
    cSignals seenB(mB);
    mWindow.unmapAll();
    EXPECT_TRUE(mB.isByteMapped(0xFF));
    EXPECT_TRUE(mB.isByteMapped(0x110));
    for (std::uint32_t a = 0x100; a < 0x110; ++a)
        EXPECT_FALSE(mB.isByteMapped(a)) << a;
    EXPECT_EQ(seen.take(), (tLines{"c 0 0"}));
    EXPECT_EQ(seenB.take(), (tLines{"c 0 0"}));
}

TEST_F(cVMMLogicalTest, UnmapPageDropsTheTargetsWholePage) {
    mB.setByte(0x0, 'a');
    mB.setByte(0x105, 'b');
    mWindow.unmapPage(0);
    EXPECT_EQ(mB.getPage(0x100), nullptr);
}

TEST_F(cVMMLogicalTest, BlockWalkCoversExactlyTheWindow) {
    mB.setBlock(0xF8, "0123456789abcdefghijklmnopqrstuv", 32); // 0xF8..0x117
    vmmtest::cRecorder runs;
    mWindow.foreachMappedBlock(runs, 0);
    EXPECT_EQ(runs.mRuns, (std::vector<vmmtest::cRun>{{0, 0x10, "89abcdefghijklmn"}}));
    vmmtest::cRecorder none;
    EXPECT_TRUE(mWindow.foreachMappedPage(none, 0x10));
    EXPECT_TRUE(none.mPages.empty());
}

TEST(cVMMLogicalLifetimeTest, DestroyingTheTargetReleasesTheWholeChain) {
    auto b = std::make_unique<cVMM>();
    cVMMLogical window(*b, 0x100, 0x10);
    cVMMLogical onWindow(window, 0x4, 0x4);
    b.reset();
    EXPECT_FALSE(window.hasTarget());
    EXPECT_FALSE(onWindow.hasTarget());
    try {
        (void)onWindow.getByte(0);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("mpVM != 0"), std::string::npos);
    }
    EXPECT_THROW(window.findPhysical(), kstd::cBugException);
    EXPECT_THROW(cVMMLogical().unmapAll(), kstd::cBugException);
}

TEST(cVMMLogicalLifetimeTest, CopiesAndSwappedWindowsFollowTheirCurrentTarget) {
    cVMM a;
    cVMM b;
    cVMMLogical onA(a, 0, 0x10);
    cVMMLogical onB(b, 0x10, 0x10);
    const cVMMLogical copy(onA);
    cSignals seenCopy(const_cast<cVMMLogical&>(copy));
    a.setByte(0x3, 'x');
    EXPECT_EQ(seenCopy.take(), (tLines{"c 3 1"}));

    cSignals seenOnA(onA);
    onA.swap(onB); // onA now looks at b from 0x10
    a.setByte(0x4, 'x');
    EXPECT_EQ(seenOnA.take(), tLines{});
    b.setByte(0x14, 'y');
    EXPECT_EQ(seenOnA.take(), (tLines{"c 4 1"}));
    EXPECT_EQ(onA.getByte(4), 'y');

    cVMMLogical assigned(a, 0, 4);
    cSignals seenAssigned(assigned);
    assigned = onA; // now onto b from 0x10
    a.setByte(0x1, 'x');
    EXPECT_EQ(seenAssigned.take(), tLines{});
    b.setByte(0x11, 'z');
    EXPECT_EQ(seenAssigned.take(), (tLines{"c 1 1"}));
    { // a window on a destroyed-and-swapped target does not follow it any more
        auto gone = std::make_unique<cVMM>();
        cVMMLogical temp(*gone, 0, 4);
        temp.swap(assigned);
        gone.reset();
        EXPECT_TRUE(temp.hasTarget());
        EXPECT_FALSE(assigned.hasTarget());
    }
}

TEST(cVMMLogicalChainTest, PageWalksAndVersionListsUseTheSummedStarts) {
    cVMM b; // 4096-byte pages
    b.setByte(0x1000, 'a');
    b.setByte(0x3000, 'b');
    b.setByte(0x5000, 'c');
    cVMMLogical outer(b, 0x2000, 0x4000);     // 0x2000..0x5FFF
    cVMMLogical inner(outer, 0x1000, 0x1000); // 0x3000..0x3FFF
    EXPECT_EQ(inner.getByte(0), 'b');
    EXPECT_EQ(pagesOf(inner), (std::vector<std::uint32_t>{0x3000}));
    tVMMVersionList list;
    inner.createVersionList(list, nullptr);
    ASSERT_EQ(list.begin() == list.end(), false);
    EXPECT_EQ((*list.begin()).pageAddress(), 0x3000u);
    EXPECT_EQ(pagesOf(outer), (std::vector<std::uint32_t>{0x3000, 0x5000}));
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    inner.physicalRange(first, end);
    EXPECT_EQ(first, 0x3000u);
    EXPECT_EQ(end, 0x4000u);
    // A window reaching past its target's window is clipped to it.
    cVMMLogical wide(outer, 0x3000, 0x3000);
    wide.physicalRange(first, end);
    EXPECT_EQ(end, 0x6000u);
    EXPECT_EQ(pagesOf(wide), (std::vector<std::uint32_t>{0x5000}));
}

TEST(cVMMLogicalTopTest, AWindowEndingAtTheTopOfTheSpaceIsBounded) {
    cVMM b;
    kovtest::cDebugCapture debug;
    cVMMLogical top(b, 0xFFFFFF00u, 0x100);
    top.setByte(0xFF, 'z');
    EXPECT_EQ(b.getByte(0xFFFFFFFFu), 'z');
    vmmtest::cRecorder runs;
    top.foreachMappedBlock(runs, 0);
    EXPECT_EQ(runs.mRuns, (std::vector<vmmtest::cRun>{{0xFF, 1, "z"}}));
    cSignals seen(top);
    b.setByte(0xFFFFFFF0u, 'y');
    EXPECT_EQ(seen.take(), (tLines{"c f0 1"}));
    top.unmapAll();
    EXPECT_FALSE(b.isByteMapped(0xFFFFFFFFu));
    EXPECT_EQ(pagesOf(top).size(), 1u); // the page stays, without mapped bytes
}

TEST(cVMMLogicalIntersectionTest, GivesTheOverlap) {
    struct cCase {
        std::uint32_t aStart, aSize, bStart, bSize;
        bool overlap;
        std::uint32_t start, size;
    };
    const cCase cases[] = {
        {0x100, 0x10, 0x105, 0x2, true, 0x105, 0x2},
        {0x100, 0x10, 0xF0, 0x20, true, 0x100, 0x10},
        {0x100, 0x10, 0x110, 0x1, false, 0, 0},
        {0x100, 0x10, 0x100, 0x0, true, 0x100, 0}, // empty range starting inside
        {0xFFFFFF00u, 0x100, 0xFFFFFFF0u, 0x10, true, 0xFFFFFFF0u, 0x10}, // ends at 2^32
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.bStart);
        std::uint32_t start = 1;
        std::uint32_t size = 1;
        EXPECT_EQ(intersection(c.aStart, c.aSize, c.bStart, c.bSize, start, size), c.overlap);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(size, c.size);
    }
}

} // namespace
