// The bulk buffer operations against byte-wise reference versions (the walks as the
// methods describe them, one getByte/setByte per byte) on random sparse buffers, plus the
// documented examples, the error cases, aliasing and the change signals.
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using tContents = std::map<std::uint32_t, char>;

/// Collects the mapped bytes a walk reports.
class cDumpHandler final : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            mBytes[address + i] = data[i];
        return true;
    }
    tContents mBytes;
};

tContents contents(const cAbstractVM& vm) {
    cDumpHandler handler;
    vm.foreachMappedBlock(handler, 0);
    return handler.mBytes;
}

/// A small-page buffer so that random runs cross many pages.
std::unique_ptr<cVMMPhysical> makeBuffer(char unInitialized) {
    return std::make_unique<cVMMPhysical>(
        kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM32BitSmall()), unInitialized);
}

void setBytes(cAbstractVM& vm, std::uint32_t address, std::vector<unsigned char> bytes) {
    for (const unsigned char b : bytes)
        vm.setByte(address++, static_cast<char>(b));
}

/// Random runs inside [0, span).
void randomFill(cAbstractVM& vm, std::mt19937& rng, std::uint32_t span) {
    const int runs = static_cast<int>(rng() % 8);
    for (int r = 0; r < runs; ++r) {
        const std::uint32_t start = rng() % span;
        const std::uint32_t length = 1 + rng() % 700;
        for (std::uint32_t i = 0; i < length && start + i < span; ++i)
            vm.setByte(start + i, static_cast<char>(rng() % 4)); // few values: many equal bytes
    }
}

std::string keyOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const kstd::cRuntimeException& e) {
        return e.liMessage()->key().c_str();
    }
    return "no exception";
}

/// Records the change signals of a buffer.
class cChangeLog : public krmi::cConnectable {
public:
    explicit cChangeLog(cAbstractVM& vm) {
        vm.sigVMMChanged().connect(krmi::slotCall(*this, &cChangeLog::sltChanged), 1);
    }
    piVoid sltChanged(std::uint32_t address, std::uint32_t size) {
        mChanges.emplace_back(address, size);
        return {};
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mChanges;
};

// ---- byte-wise reference versions ----

std::uint64_t refSum(cAbstractVM& vm, std::uint32_t start, std::uint64_t size) {
    std::uint64_t sum = 0;
    for (std::uint64_t a = start; a < start + size; ++a)
        sum += static_cast<unsigned char>(vm.getByte(static_cast<std::uint32_t>(a)));
    return sum;
}

std::uint64_t refCompare(cAbstractVM& a, cAbstractVM& b, cAbstractVM& diff, char marker) {
    std::uint32_t f0 = 0, l0 = 0, f1 = 0, l1 = 0;
    a.calcLimits(f0, l0);
    b.calcLimits(f1, l1);
    diff.unmapAll();
    std::uint64_t count = 0;
    for (std::uint64_t x = std::min(f0, f1); x <= std::max(l0, l1); ++x) {
        const auto at = static_cast<std::uint32_t>(x);
        if (a.isByteMapped(at) != b.isByteMapped(at) || a.getByte(at) != b.getByte(at)) {
            diff.setByte(at, marker);
            ++count;
        }
    }
    return count;
}

void refShuffle(cAbstractVM& src, cAbstractVM& dst, std::uint32_t dOrg, std::uint32_t sOrg,
                std::uint32_t p) {
    std::uint32_t first = 0, last = 0;
    src.calcLimits(first, last);
    const std::uint32_t sw = sOrg / 8, ratio = dOrg / sOrg;
    for (std::uint64_t a = 0; a <= last; ++a) {
        const auto s = static_cast<std::uint32_t>(a);
        const std::uint32_t r = s % sw;
        if (src.isByteMapped(s))
            dst.setByte((s - r) * ratio + r + p * sw, src.getByte(s));
    }
}

void refSplit(cAbstractVM& src, cAbstractVM& dst, std::uint32_t dOrg, std::uint32_t sOrg,
              std::uint32_t p) {
    std::uint32_t first = 0, last = 0;
    src.calcLimits(first, last);
    dst.unmapAll();
    const std::uint32_t sw = sOrg / 8, dw = dOrg / 8;
    std::uint32_t d = 0;
    for (std::uint64_t s = p * dw; s <= last; s += sw)
        for (std::uint32_t i = 0; i < dw; ++i, ++d)
            if (src.isByteMapped(static_cast<std::uint32_t>(s + i)))
                dst.setByte(d, src.getByte(static_cast<std::uint32_t>(s + i)));
}

/// The documented walk, except that a pair without a mapped byte is left alone.
void refSwap(cAbstractVM& vm, std::uint32_t width) {
    std::uint32_t first = 0, last = 0;
    if (!vm.calcLimits(first, last))
        return;
    const std::uint32_t n = width / 8;
    for (std::uint64_t a = 0; a <= last; a += 2 * n) {
        bool any = false;
        for (std::uint32_t i = 0; i < 2 * n; ++i)
            any = any || vm.isByteMapped(static_cast<std::uint32_t>(a + i));
        if (!any)
            continue;
        std::vector<char> unit(n);
        for (std::uint32_t i = 0; i < n; ++i)
            unit[i] = vm.getByte(static_cast<std::uint32_t>(a + i));
        for (std::uint32_t i = 0; i < n; ++i)
            vm.setByte(static_cast<std::uint32_t>(a + i),
                       vm.getByte(static_cast<std::uint32_t>(a + n + i)));
        for (std::uint32_t i = 0; i < n; ++i)
            vm.setByte(static_cast<std::uint32_t>(a + n + i), unit[i]);
    }
}

constexpr std::uint32_t kSpan = 0x1400;

TEST(cVMMBufferOpsTest, MatchesReferenceOnRandomBuffers) {
    std::mt19937 rng(31);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const char fillA = (round % 3) ? char(0xFF) : 0;
        const char fillB = (round % 4) ? char(0xFF) : 0;
        auto a = makeBuffer(fillA);
        auto b = makeBuffer(fillB);
        randomFill(*a, rng, kSpan);
        // b mostly a copy of a with a few changes, so that equal and unequal stretches mix.
        *b = *a;
        randomFill(*b, rng, kSpan);
        if (round % 5 == 0)
            b->unmapBlock(rng() % kSpan, rng() % 600);

        const std::uint32_t start = rng() % kSpan;
        const std::uint64_t size = 1 + rng() % kSpan;
        EXPECT_EQ(cVMMBufferOps::simpleSum(*a, start, size), refSum(*a, start, size));

        auto diff = makeBuffer(0);
        auto refDiff = makeBuffer(0);
        EXPECT_EQ(cVMMBufferOps::compare(*a, *b, *diff, char(0x5A)),
                  refCompare(*a, *b, *refDiff, char(0x5A)));
        EXPECT_EQ(contents(*diff), contents(*refDiff));

        static constexpr std::uint32_t kWidths[] = {8, 16, 24, 32, 64};
        const std::uint32_t width = kWidths[round % 5];
        auto swapped = makeBuffer(fillA);
        *swapped = *a;
        cVMMBufferOps::swap(*swapped, width);
        refSwap(*a, width);
        EXPECT_EQ(contents(*swapped), contents(*a));

        struct sOrgs {
            std::uint32_t narrow, wide, position;
        };
        static constexpr sOrgs kOrgs[] = {{8, 16, 1}, {16, 32, 1}, {8, 32, 3}, {16, 64, 2}};
        const sOrgs orgs = kOrgs[round % 4];
        auto shuffled = makeBuffer(0);
        auto refShuffled = makeBuffer(0);
        setBytes(*shuffled, 0, {9, 9, 9, 9, 9, 9, 9, 9}); // kept where not written
        setBytes(*refShuffled, 0, {9, 9, 9, 9, 9, 9, 9, 9});
        cVMMBufferOps::shuffleTo(*b, *shuffled, orgs.wide, orgs.narrow, orgs.position);
        refShuffle(*b, *refShuffled, orgs.wide, orgs.narrow, orgs.position);
        EXPECT_EQ(contents(*shuffled), contents(*refShuffled));

        auto split = makeBuffer(0);
        auto refSplitBuffer = makeBuffer(0);
        const std::uint32_t slot = orgs.position % (orgs.wide / orgs.narrow);
        cVMMBufferOps::splitTo(*b, *split, orgs.narrow, orgs.wide, slot);
        refSplit(*b, *refSplitBuffer, orgs.narrow, orgs.wide, slot);
        EXPECT_EQ(contents(*split), contents(*refSplitBuffer));

        auto copy = makeBuffer(char(0x11));
        setBytes(*copy, kSpan + 5, {1});
        cVMMBufferOps::copy(*b, *copy);
        EXPECT_EQ(contents(*copy), contents(*b));
        EXPECT_EQ(copy->unInitializedValue(), char(0x11));
    }
}

TEST(cVMMBufferOpsTest, FillWritesThePatternLeastSignificantByteFirst) {
    struct sCase {
        std::uint32_t size, width;
        std::uint64_t pattern;
        std::vector<unsigned char> expected;
    };
    const sCase cases[] = {
        {5, 16, 0x1234, {0x34, 0x12, 0x34, 0x12, 0x34}},
        {6, 16, 0x1234, {0x34, 0x12, 0x34, 0x12, 0x34, 0x12}},
        {3, 32, 0x1234, {0x34, 0x12, 0x00}},
        {9, 64, 0x0807060504030201, {1, 2, 3, 4, 5, 6, 7, 8, 1}},
        {0, 72, 1, {}}, // an empty range checks nothing
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.size);
        auto vm = makeBuffer(0);
        cVMMBufferOps::fill(*vm, 0x100, c.size, c.width, c.pattern);
        tContents expected;
        for (std::uint32_t i = 0; i < c.expected.size(); ++i)
            expected[0x100 + i] = static_cast<char>(c.expected[i]);
        EXPECT_EQ(contents(*vm), expected);
    }
}

TEST(cVMMBufferOpsTest, FillOverManyChunksRestartsThePattern) {
    auto vm = makeBuffer(0);
    cVMMBufferOps::fill(*vm, 3, 200000, 24, 0xCCBBAA);
    const tContents got = contents(*vm);
    ASSERT_EQ(got.size(), 200000u);
    static const char kPattern[] = {char(0xAA), char(0xBB), char(0xCC)};
    for (const auto& [address, value] : got)
        ASSERT_EQ(value, kPattern[(address - 3) % 3]) << address;
}

TEST(cVMMBufferOpsTest, BadWidthsAndRangesWriteNothing) {
    struct sCase {
        const char* name;
        std::function<void(cAbstractVM&)> call;
        const char* key;
    };
    const sCase cases[] = {
        {"fill 72", [](cAbstractVM& vm) { cVMMBufferOps::fill(vm, 0x100, 1, 72, 1); },
         "Data width is too big ( > 64)."},
        {"fill 12", [](cAbstractVM& vm) { cVMMBufferOps::fill(vm, 0x100, 1, 12, 1); },
         "Data width is not a even multiple of 8 Bit."},
        {"fill 0", [](cAbstractVM& vm) { cVMMBufferOps::fill(vm, 0x100, 1, 0, 1); },
         "Index too big."},
        {"fill past the top",
         [](cAbstractVM& vm) { cVMMBufferOps::fill(vm, 0xFFFFFFF0u, 0x20, 8, 1); },
         "Address out of range at address %addr%!"},
        {"checksum past the top",
         [](cAbstractVM& vm) { (void)cVMMBufferOps::simpleSum(vm, 0xFFFFFFF0u, 0x20); },
         "Address out of range at address %addr%!"},
        {"swap 72", [](cAbstractVM& vm) { cVMMBufferOps::swap(vm, 72); },
         "Data width is too big ( > 64)."},
        {"swap 12", [](cAbstractVM& vm) { cVMMBufferOps::swap(vm, 12); },
         "Data width is not a even multiple of 8 Bit."},
        {"swap 0", [](cAbstractVM& vm) { cVMMBufferOps::swap(vm, 0); }, "Index too big."},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto vm = makeBuffer(0);
        setBytes(*vm, 0xFFFFFFF0u, {7});
        const tContents before = contents(*vm);
        EXPECT_EQ(keyOf([&] { c.call(*vm); }), c.key);
        EXPECT_EQ(contents(*vm), before);
    }
}

TEST(cVMMBufferOpsTest, FillEndingAtTheTopWritesTheLastByte) {
    auto vm = makeBuffer(0);
    cVMMBufferOps::fill(*vm, 0xFFFFFFFEu, 2, 8, 0x42);
    EXPECT_EQ(contents(*vm), (tContents{{0xFFFFFFFEu, 0x42}, {0xFFFFFFFFu, 0x42}}));
}

TEST(cVMMBufferOpsTest, SimpleSumCountsGapsWithTheUninitialisedValue) {
    auto empty = makeBuffer(char(0xFF));
    EXPECT_EQ(cVMMBufferOps::simpleSum(*empty, 0, 0x2000000), 0x1FE000000u);
    EXPECT_EQ(cVMMBufferOps::simpleSum(*empty, 0x40, 16), 0xFF0u);
    EXPECT_EQ(cVMMBufferOps::simpleSum(*makeBuffer(0), 0x40, 16), 0u);

    auto vm = makeBuffer(char(0xFF));
    setBytes(*vm, 0x11, {1, 2, 3});
    EXPECT_EQ(cVMMBufferOps::simpleSum(*vm, 0x10, 8), 0x501u);
    EXPECT_EQ(cVMMBufferOps::simpleSum(*vm, 0x12, 1), 2u); // mapped bytes around are not counted
    EXPECT_EQ(cVMMBufferOps::simpleSum(*vm, 0xFFFFFFFFu, 1), 0xFFu);
    EXPECT_THROW((void)cVMMBufferOps::simpleSum(*vm, 0x1000, 0), kstd::cBugException);

    // A window counts the uninitialised value of the buffer behind it.
    cVMMLogical window(*vm, 0x10, 0x10);
    EXPECT_EQ(cVMMBufferOps::simpleSum(window, 0, 4), 0xFFu + 1 + 2 + 3);
}

TEST(cVMMBufferOpsTest, CompareMarksDifferingAddresses) {
    auto diff = makeBuffer(0);
    {
        auto a = makeBuffer(char(0xFF));
        auto b = makeBuffer(char(0xFF));
        setBytes(*a, 0x100, {0xFF});
        EXPECT_EQ(cVMMBufferOps::compare(*a, *b, *diff, char(0x1FF)), 1u);
        EXPECT_EQ(contents(*diff), (tContents{{0x100, char(0xFF)}}));
    }
    {
        auto a = makeBuffer(0);
        auto b = makeBuffer(char(0xFF));
        EXPECT_EQ(cVMMBufferOps::compare(*a, *b, *diff, 1), 1u);
        EXPECT_EQ(contents(*diff), (tContents{{0, 1}}));
    }
    {
        auto a = makeBuffer(0);
        setBytes(*a, 0x20, {1, 2, 3});
        auto b = makeBuffer(0);
        *b = *a;
        setBytes(*diff, 0x5, {1});
        EXPECT_EQ(cVMMBufferOps::compare(*a, *b, *diff, 1), 0u);
        EXPECT_TRUE(contents(*diff).empty());
    }
}

TEST(cVMMBufferOpsTest, CompareIntoOneOfItsOperandsReadsFirst) {
    auto a = makeBuffer(0);
    auto b = makeBuffer(0);
    setBytes(*a, 0x10, {1, 2, 3});
    setBytes(*b, 0x10, {1, 9, 3});
    EXPECT_EQ(cVMMBufferOps::compare(*a, *b, *a, char(0xEE)), 1u);
    EXPECT_EQ(contents(*a), (tContents{{0x11, char(0xEE)}}));

    setBytes(*a, 0x10, {1, 2, 3});
    cVMMLogical window(*b, 0, 0x100);
    EXPECT_EQ(cVMMBufferOps::compare(*a, *b, window, char(0xEE)), 1u);
    EXPECT_EQ(contents(*b), (tContents{{0x11, char(0xEE)}}));
}

TEST(cVMMBufferOpsTest, SwapExchangesUnits) {
    struct sCase {
        std::uint32_t width;
        std::vector<unsigned char> expected;
    };
    const sCase cases[] = {
        {8, {0x22, 0x11, 0x44, 0x33}},
        {16, {0x33, 0x44, 0x11, 0x22}},
        {24, {0x44, 0xFF, 0xFF, 0x11, 0x22, 0x33}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.width);
        auto vm = makeBuffer(char(0xFF));
        setBytes(*vm, 0, {0x11, 0x22, 0x33, 0x44});
        cVMMBufferOps::swap(*vm, c.width);
        tContents expected;
        for (std::uint32_t i = 0; i < c.expected.size(); ++i)
            expected[i] = static_cast<char>(c.expected[i]);
        EXPECT_EQ(contents(*vm), expected);
    }
}

TEST(cVMMBufferOpsTest, SwapLeavesEmptyPairsUnmapped) {
    auto vm = makeBuffer(char(0xFF));
    setBytes(*vm, 0xFFFF0000u, {1, 2});
    setBytes(*vm, 0x10, {5});
    cVMMBufferOps::swap(*vm, 8);
    EXPECT_EQ(contents(*vm), (tContents{{0x10, char(0xFF)},
                                        {0x11, 5},
                                        {0xFFFF0000u, 2},
                                        {0xFFFF0001u, 1}}));
}

TEST(cVMMBufferOpsTest, SwapPastTheAddressSpaceWritesNothing) {
    auto vm = makeBuffer(0);
    setBytes(*vm, 0xFFFFFFFFu, {1}); // the 6-byte pair from 0xFFFFFFFC runs past the top
    setBytes(*vm, 0, {1});
    const tContents before = contents(*vm);
    EXPECT_THROW(cVMMBufferOps::swap(*vm, 24), kstd::cBugException);
    EXPECT_EQ(contents(*vm), before);

    cVMMLogical window(*vm, 0x100, 3);
    setBytes(window, 2, {7});
    EXPECT_THROW(cVMMBufferOps::swap(window, 8), kstd::cBugException);
}

TEST(cVMMBufferOpsTest, ShuffleAndSplitFollowTheWorkedExamples) {
    auto src = makeBuffer(0);
    setBytes(*src, 0, {0xA0, 0xA1, 0xA2, 0xA3});
    auto dst = makeBuffer(0);
    cVMMBufferOps::shuffleTo(*src, *dst, 16, 8, 1);
    EXPECT_EQ(contents(*dst), (tContents{{1, char(0xA0)}, {3, char(0xA1)}, {5, char(0xA2)},
                                         {7, char(0xA3)}}));
    // A second image into slot 0 merges with the first.
    auto other = makeBuffer(0);
    setBytes(*other, 0, {0xB0});
    cVMMBufferOps::shuffleTo(*other, *dst, 16, 8, 0);
    EXPECT_EQ(contents(*dst).at(0), char(0xB0));
    EXPECT_EQ(contents(*dst).size(), 5u);

    auto wide = makeBuffer(0);
    cVMMBufferOps::shuffleTo(*src, *wide, 32, 16, 2);
    EXPECT_EQ(contents(*wide), (tContents{{4, char(0xA0)}, {5, char(0xA1)}, {8, char(0xA2)},
                                          {9, char(0xA3)}}));

    auto narrow = makeBuffer(0);
    cVMMBufferOps::splitTo(*src, *narrow, 8, 16, 1);
    EXPECT_EQ(contents(*narrow), (tContents{{0, char(0xA1)}, {1, char(0xA3)}}));
    cVMMBufferOps::splitTo(*src, *narrow, 16, 32, 1);
    EXPECT_EQ(contents(*narrow), (tContents{{0, char(0xA2)}, {1, char(0xA3)}}));
}

TEST(cVMMBufferOpsTest, ReorganisationErrorsComeInOrder) {
    struct sCase {
        bool split;
        std::uint32_t destinationOrg, sourceOrg, position;
        const char* key;
    };
    const sCase cases[] = {
        {false, 16, 0, 0, "Invalid source buffer organization \"0\"."},
        {false, 16, 12, 0,
         "Invalid source buffer organization. The Organization must be a even multiple of 8 "
         "Bit."},
        {false, 0, 8, 0, "Invalid destination buffer organization \"0\"."},
        {false, 12, 8, 0,
         "Invalid destination buffer organization. The Organization must be a even multiple of "
         "8 Bit."},
        {false, 24, 16, 0,
         "Invalid shuffle operation requested. The destination byte orientation must be even "
         "multiple of the source orientation."},
        {false, 16, 8, 2, "Byte position too big for destination buffer organization."},
        {false, 8, 8, 1, "Byte position too big for destination buffer organization."},
        {true, 16, 16, 0,
         "Invalid split operation requested. The source data width must be larger than the "
         "destination data width."},
        {true, 16, 24, 0,
         "Invalid shuffle operation requested. The source byte orientation must be even "
         "multiple of the destination orientation."},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.key);
        auto src = makeBuffer(0);
        auto dst = makeBuffer(0);
        setBytes(*src, 0, {1});
        cChangeLog srcLog(*src);
        cChangeLog dstLog(*dst);
        EXPECT_EQ(keyOf([&] {
                      if (c.split)
                          cVMMBufferOps::splitTo(*src, *dst, c.destinationOrg, c.sourceOrg,
                                                 c.position);
                      else
                          cVMMBufferOps::shuffleTo(*src, *dst, c.destinationOrg, c.sourceOrg,
                                                   c.position);
                  }),
                  c.key);
        EXPECT_TRUE(contents(*dst).empty());
        // The position error comes after the counters were raised: they are lowered again.
        const bool raised = std::string(c.key).starts_with("Byte position");
        EXPECT_EQ(srcLog.mChanges.size(), raised ? 1u : 0u);
    }
}

TEST(cVMMBufferOpsTest, ReorganisationIntoItsOwnSourceKeepsTheSourceData) {
    auto vm = makeBuffer(0);
    setBytes(*vm, 0, {1, 2, 3, 4});
    cVMMBufferOps::splitTo(*vm, *vm, 8, 16, 0);
    EXPECT_EQ(contents(*vm), (tContents{{0, 1}, {1, 3}}));

    setBytes(*vm, 0, {1, 2, 3, 4});
    cVMMBufferOps::shuffleTo(*vm, *vm, 16, 8, 0);
    EXPECT_EQ(contents(*vm),
              (tContents{{0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 3}, {6, 4}}));

    cVMMLogical window(*vm, 0, 0x100);
    cVMMBufferOps::copy(*vm, window);
    EXPECT_EQ(contents(*vm).size(), 6u);
}

TEST(cVMMBufferOpsTest, BulkOperationsSignalOnceAtTheEnd) {
    const std::vector<std::pair<const char*, std::function<void(cAbstractVM&)>>> calls = {
        {"fill", [](cAbstractVM& vm) { cVMMBufferOps::fill(vm, 0, 300000, 8, 1); }},
        {"swap", [](cAbstractVM& vm) { cVMMBufferOps::swap(vm, 8); }},
        {"compare",
         [](cAbstractVM& vm) {
             auto other = makeBuffer(0);
             (void)cVMMBufferOps::compare(vm, *other, vm, 1);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        auto vm = makeBuffer(0);
        setBytes(*vm, 0x10, {1, 2, 3});
        setBytes(*vm, 0x30000, {1, 2, 3});
        cChangeLog log(*vm);
        call(*vm);
        EXPECT_EQ(log.mChanges, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0}}));
    }
}

} // namespace
