// cModuleInfo: the summary line, the five-item record and a failed read that keeps the
// previous values.
#include "../replaystreams.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kcs::cModuleInfo;

namespace {

cModuleInfo sample() {
    cModuleInfo info;
    info.setName("Device Tree");
    info.setAuthor("Kov team");
    info.setDescription("Shows the chips");
    info.setContext("tree");
    info.setBuildInfo(kstd::cBuildInfo("cmake", "gcc", "12.2", "builder", "2024-05-01", 42));
    return info;
}

} // namespace

TEST(cModuleInfoTest, SummaryLineOfDefaultAndFilledInfo) {
    const cModuleInfo empty;
    EXPECT_EQ(empty.toString(),
              " (build 0) Written by  builded on \"unknown\" (unknown) using unknown - unknown");
    EXPECT_EQ(sample().toString(), "Device Tree (build 42) Written by Kov team builded on "
                                   "\"builder\" (2024-05-01) using gcc - 12.2");

    // bi() is the field buildInfo() and toString() read.
    cModuleInfo info = sample();
    info.bi() = kstd::cBuildInfo("b", "c", "v", "h", "d", 7);
    EXPECT_EQ(info.buildInfo().buildCount(), 7u);
    EXPECT_EQ(info.toString(), "Device Tree (build 7) Written by Kov team builded on \"h\" (d) "
                               "using c - v");
}

TEST(cModuleInfoTest, RecordRoundTripsAndATruncatedOneChangesNothing) {
    kovtest::cItemWriter writer;
    sample() >> writer;
    const std::vector<std::string> expected = {
        "ascii:Device Tree", "ascii:Kov team",   "ascii:Shows the chips",
        "ascii:cmake",       "ascii:gcc",        "ascii:12.2",
        "ascii:builder",     "ascii:2024-05-01", "u64:42",
        "ascii:tree"};
    EXPECT_EQ(writer.strs(), expected);

    cModuleInfo loaded;
    kovtest::cItemReader reader(writer.items);
    loaded << reader;
    EXPECT_EQ(loaded.toString(), sample().toString());
    EXPECT_EQ(loaded.description(), "Shows the chips");
    EXPECT_EQ(loaded.context(), "tree");
    EXPECT_EQ(loaded.buildInfo().buildSystem(), "cmake");

    writer.items.resize(3); // ends after the description
    cModuleInfo target;
    target.setName("kept");
    kovtest::cItemReader truncated(writer.items);
    EXPECT_THROW(target << truncated, kstd::cRuntimeException);
    EXPECT_EQ(target.name(), "kept");
    EXPECT_EQ(target.author(), "");
    EXPECT_EQ(target.buildInfo().compiler(), "unknown");
}
