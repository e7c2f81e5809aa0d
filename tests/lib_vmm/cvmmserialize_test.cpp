// The buffer serialization: page records with and without labels, reading into buffers
// that hold bytes, windows writing only their bytes after their version list and reading
// back, and the failures of bad input.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "vmmtesthandlers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vmmtest::cRun;

cVMMByteArray write(const cAbstractVM& vm, bool labels) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(!labels);
    vm >> s;
    cVMMByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

void read(cAbstractVM& vm, const cVMMByteArray& bytes, bool labels) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.setPreferNoLabels(!labels);
    vm << d;
}

std::vector<cRun> runsOf(const cAbstractVM& vm) {
    vmmtest::cRecorder runs;
    vm.foreachMappedBlock(runs, 0);
    return runs.mRuns;
}

class cVMMSerializeTest : public ::testing::TestWithParam<bool> {};

TEST_P(cVMMSerializeTest, RoundTripsTheMappedBytesAndVersions) {
    const bool labels = GetParam();
    cVMM source;
    source.setBlock(0x10, "abcd", 4);
    source.setByte(0x20, 'e');
    source.hasPage(0)->setVersion64(0x1234);
    const cVMMByteArray bytes = write(source, labels);

    cVMM target;
    target.setByte(0x5000, 'k'); // kept: the reader clears nothing
    read(target, bytes, labels);
    EXPECT_EQ(runsOf(target),
              (std::vector<cRun>{{0x10, 4, "abcd"}, {0x20, 1, "e"}, {0x5000, 1, "k"}}));
    EXPECT_EQ(target.getPage(0)->version64(), 0x1234u);

    cVMM empty;
    EXPECT_EQ(write(empty, labels).length(), 0u);
    read(target, write(empty, labels), labels);
    EXPECT_EQ(runsOf(target).size(), 3u);
}

TEST_P(cVMMSerializeTest, TheOtherLabelPreferenceFails) {
    const bool labels = GetParam();
    cVMM source;
    source.setBlock(0x10, "abcd", 4);
    cVMM target;
    EXPECT_THROW(read(target, write(source, labels), !labels), kstd::cAbstractException);
}

TEST_P(cVMMSerializeTest, AWindowWritesOnlyItsBytesAndReadsBack) {
    const bool labels = GetParam();
    cVMM b;
    std::string bytes(0x100, 'w');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    b.setBlock(0x100, bytes.data(), 0x100);
    b.unmapByte(0x105); // a gap inside the window
    cVMMLogical window(b, 0x100, 0x10);
    const cVMMByteArray saved = write(window, labels);

    // The records lie inside the window, at the physical addresses.
    cVMM copy;
    cVMMLogical copyWindow(copy, 0x100, 0x10);
    read(copyWindow, saved, labels);
    EXPECT_EQ(runsOf(copy), (std::vector<cRun>{{0x100, 5, bytes.substr(0, 5)},
                                               {0x106, 10, bytes.substr(6, 10)}}));
    EXPECT_EQ(copy.getPage(0x100)->version64(), b.getPage(0x100)->version64());

    // A window of a chain writes the bytes its summed starts address.
    cVMMLogical inner(window, 0x8, 0x4);
    cVMM chainCopy;
    cVMMLogical chainOuter(chainCopy, 0x100, 0x10);
    cVMMLogical chainInner(chainOuter, 0x8, 0x4);
    read(chainInner, write(inner, labels), labels);
    EXPECT_EQ(runsOf(chainCopy), (std::vector<cRun>{{0x108, 4, bytes.substr(8, 4)}}));
}

INSTANTIATE_TEST_SUITE_P(Labels, cVMMSerializeTest, ::testing::Bool());

TEST(cVMMSerializeFailTest, AnEmptyBlockWithoutPageFailsTheAssertion) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(true);
    s.store(std::uint64_t{1});
    s.store(std::uint64_t{0x7000});
    s.storeBlock(nullptr, 0);
    cVMMByteArray bytes;
    s.swapData(bytes);
    cVMM target;
    try {
        read(target, bytes, false);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("pPage != 0"), std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST(cVMMSerializeFailTest, ARecordOutsideAWindowIsRefused) {
    cVMM source;
    source.setBlock(0x90, "outside", 7);
    cVMM target;
    cVMMLogical window(target, 0x100, 0x10);
    EXPECT_THROW(read(window, write(source, true), true), kstd::cAbstractException);
    EXPECT_TRUE(runsOf(target).empty());
}

} // namespace
