// Walk handlers and the whole-buffer algorithms built on them (calcLimits, operator=,
// createMappedBlockList, applyData), on a buffer of real pages, checked against a map model.
#include "../kov_core/debugcapture.h"
#include "lib_vmm/core/cvmmblockpair.h"
#include "lib_vmm/core/cvmmwalkhandlers.h"
#include "pagedtestvm.h"
#include "vmmtesthandlers.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace {

using vmmtest::cPagedVM;
using vmmtest::cRecorder;
using vmmtest::cRun;

struct cPiece {
    std::uint32_t address;
    std::uint32_t size;
    bool operator==(const cPiece&) const = default;
};

std::vector<cPiece> pieces(const cAbstractVM& vm, std::uint32_t largest,
                           std::uint32_t* count = nullptr) {
    kstd::tList<cVMMBlockPair> list;
    list.insert(list.end(), cVMMBlockPair(nullptr, 1, 1)); // emptied first
    vm.createMappedBlockList(list, largest, count);
    std::vector<cPiece> out;
    for (const cVMMBlockPair& p : list)
        out.push_back({p.vAddrStart(), p.size()});
    return out;
}

void fill(cAbstractVM& vm, std::uint32_t first, std::uint32_t last, char value = 'v') {
    for (std::uint64_t a = first; a <= last; ++a)
        vm.setByte(static_cast<std::uint32_t>(a), value);
}

TEST(cVMMWalkHandlersTest, MappedBlockListSplitsRunsIntoPieces) {
    cPagedVM vm;
    std::uint32_t count = 99;
    EXPECT_TRUE(pieces(vm, 4, &count).empty());
    EXPECT_EQ(count, 0u);

    fill(vm, 0x00, 0x09);
    fill(vm, 0x20, 0x21);
    fill(vm, 0x1FE, 0x201); // crosses a page border: one block per page
    EXPECT_EQ(
        pieces(vm, 4, &count),
        (std::vector<cPiece>{{0x00, 4}, {0x04, 4}, {0x08, 2}, {0x20, 2}, {0x1FE, 2}, {0x200, 2}}));
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(pieces(vm, 0).size(), 16u); // largest piece 0 gives single bytes
    EXPECT_EQ(pieces(vm, 1000).size(), 4u);

    kstd::tList<cVMMBlockPair> list;
    vm.createMappedBlockList(list, 4, nullptr);
    EXPECT_EQ((*list.begin()).data(), vm.page(0).getPageBuffer()); // into page memory
}

TEST(cVMMWalkHandlersTest, ByteHandlerStopsWithItsInnerHandler) {
    cPagedVM vm;
    fill(vm, 0x10, 0x14);
    fill(vm, 0x30, 0x31);
    {
        cRecorder inner(3);
        cVMMPageByteHandler bytes(inner, 0);
        EXPECT_FALSE(vm.foreachMappedBlock(bytes, 0));
        EXPECT_EQ(inner.mBytes.size(), 3u);
        EXPECT_EQ(inner.miFinished, 0);
    }
    {
        cRecorder inner;
        cVMMPageByteHandler bytes(inner, 0x13); // the page form filters by start
        EXPECT_TRUE(bytes.handlePage(vm.page(0)));
        EXPECT_EQ(
            inner.mBytes,
            (std::vector<cRun>{{0x13, 1, "v"}, {0x14, 1, "v"}, {0x30, 1, "v"}, {0x31, 1, "v"}}));
    }
}

TEST(cVMMWalkHandlersTest, PageCounterCountsPagesWithAndWithoutMemory) {
    cPagedVM vm;
    vm.setByte(0x0000, 'a');
    vm.page(0x3000); // a page without memory
    cVMMLMPHandler counter;
    EXPECT_TRUE(vm.foreachMappedPage(counter, 0));
    EXPECT_EQ(counter.getLastMappedPageAddr(), 0x3000u);
    EXPECT_EQ(counter.getNumMappedPages(), 2u);
    EXPECT_EQ(counter.getNumPhysPages(), 1u);
}

TEST(cVMMWalkHandlersTest, BlockWalkClipsLowersAndFinishesOnlyWhenComplete) {
    cPagedVM vm;
    fill(vm, 0x1F0, 0x20F, 'a');
    fill(vm, 0x5000, 0x5003, 'b');
    const struct {
        const char* name;
        std::uint32_t from;
        std::uint64_t to;
        std::uint32_t offset;
        bool result;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    } cases[] = {
        {"whole buffer", 0, 1ull << 32, 0, true, {{0x1F0, 0x10}, {0x200, 0x10}, {0x5000, 4}}},
        {"window onto the middle", 0x1F8, 0x208, 0x1F8, false, {{0, 8}, {8, 8}}},
        {"up to the end of the data", 0x200, 0x5004, 0x100, true, {{0x100, 0x10}, {0x4F00, 4}}},
        {"nothing inside", 0x1000, 0x2000, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cRecorder r;
        EXPECT_EQ(vm.foreachMappedBlockRecursive(r, c.from, c.to, c.offset), c.result);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
        for (const cRun& run : r.mRuns)
            runs.push_back({run.address, run.size});
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(r.miFinished, c.result ? 1 : 0);
    }
}

TEST(cVMMWalkHandlersTest, CalcLimitsGivesFirstAndLastMappedAddress) {
    cPagedVM vm;
    std::uint32_t first = 7;
    std::uint32_t last = 7;
    EXPECT_FALSE(vm.calcLimits(first, last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0u);
    fill(vm, 0x10, 0x1F);
    vm.setByte(0x100, 'x');
    EXPECT_TRUE(vm.calcLimits(first, last));
    EXPECT_EQ(first, 0x10u);
    EXPECT_EQ(last, 0x100u);
}

TEST(cVMMWalkHandlersTest, AssignmentWritesTheSourceBlocksOverTheTarget) {
    cPagedVM source;
    cPagedVM target;
    fill(source, 0, 3, 's');
    fill(target, 8, 9, 't');
    target.setByte(2, 't');
    static_cast<cAbstractVM&>(target) = source;
    std::string contents;
    for (std::uint32_t a = 0; a < 10; ++a)
        contents += target.isByteMapped(a) ? target.getByte(a) : '.';
    EXPECT_EQ(contents, "ssss....tt");
}

TEST(cVMMWalkHandlersTest, ApplyDataWritesTheBlockBackAndSaysSo) {
    cPagedVM vm;
    cVMMBlockRef ref(3, 0x40, cVMMBlockRef::rtAllocatedPageNotMapped);
    ref[0] = 'a';
    ref[1] = 'b';
    ref[2] = 'c';
    const kovtest::cDebugCapture debug;
    vm.applyData(ref);
    EXPECT_EQ(vm.getByte(0x41), 'b');
    EXPECT_TRUE(vm.isByteMapped(0x42));
    EXPECT_TRUE(debug.contains("***HACK*** Marking copied block as invalid at address 64"));
}

/// Runs of the map model between [from, to): consecutive addresses, split at 256-byte pages.
std::vector<cRun> modelRuns(const std::map<std::uint32_t, char>& model) {
    std::vector<cRun> runs;
    for (const auto& [address, value] : model) {
        if (!runs.empty() && runs.back().address + runs.back().size == address &&
            address % 256 != 0) {
            ++runs.back().size;
            runs.back().bytes += value;
        } else {
            runs.push_back({address, 1, std::string(1, value)});
        }
    }
    return runs;
}

TEST(cVMMWalkHandlersTest, RandomOperationsMatchAMapModel) {
    std::mt19937 random(99);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        cPagedVM vm('\xEE');
        std::map<std::uint32_t, char> model;
        // Addresses cluster in a few regions so that runs, borders and gaps all occur.
        const std::uint32_t regions[] = {0, 0x00FFFF00, 0x12345600, 0xFFFFF000};
        for (int op = 0; op < 200; ++op) {
            const std::uint32_t base = regions[random() % 4] + random() % 0x600;
            const std::uint32_t size = 1 + random() % 40;
            const char value = static_cast<char>(random());
            switch (random() % 4) {
            case 0:
                vm.setByte(base, value);
                model[base] = value;
                break;
            case 1: {
                std::vector<char> data(size);
                for (std::uint32_t i = 0; i < size; ++i)
                    model[base + i] = data[i] = static_cast<char>(value + i);
                vm.setBlock(base, data.data(), size);
                break;
            }
            case 2:
                vm.unmapByte(base);
                model.erase(base);
                break;
            default:
                vm.unmapBlock(base, size);
                model.erase(model.lower_bound(base), model.lower_bound(base + size));
                break;
            }
        }
        cRecorder walk;
        EXPECT_TRUE(vm.foreachMappedBlock(walk, 0));
        EXPECT_EQ(walk.mRuns, modelRuns(model));
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        ASSERT_EQ(vm.calcLimits(first, last), !model.empty());
        if (!model.empty()) {
            EXPECT_EQ(first, model.begin()->first);
            EXPECT_EQ(last, model.rbegin()->first);
        }
        for (std::uint32_t r : regions)
            for (std::uint32_t a = r; a < r + 0x640; ++a) {
                const auto it = model.find(a);
                ASSERT_EQ(vm.getByte(a), it == model.end() ? '\xEE' : it->second) << a;
            }
    }
}

} // namespace
