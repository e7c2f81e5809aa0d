// cBuildInfo: defaults, the six-item record in its fixed order, and a failed read that
// keeps the previous values.
#include "../replaystreams.h"
#include "kov_core/std/cbuildinfo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kstd::cBuildInfo;

namespace {

void expectFields(const cBuildInfo& b, const char* system, const char* compiler,
                  const char* version, const char* host, const char* date, std::uint64_t count) {
    EXPECT_EQ(b.buildSystem(), system);
    EXPECT_EQ(b.compiler(), compiler);
    EXPECT_EQ(b.compilerVersion(), version);
    EXPECT_EQ(b.buildHost(), host);
    EXPECT_EQ(b.buildDate(), date);
    EXPECT_EQ(b.buildCount(), count);
}

} // namespace

TEST(cBuildInfoTest, DefaultIsUnknownAndSurvivesTheRecord) {
    const cBuildInfo b;
    expectFields(b, "unknown", "unknown", "unknown", "unknown", "unknown", 0);

    kovtest::cItemWriter writer;
    b >> writer;
    kovtest::cItemReader reader(writer.items);
    cBuildInfo loaded("x", "x", "x", "x", "x", 9);
    loaded << reader;
    expectFields(loaded, "unknown", "unknown", "unknown", "unknown", "unknown", 0);
}

TEST(cBuildInfoTest, RecordHoldsSixItemsInFixedOrder) {
    const cBuildInfo b("cmake", "gcc", "12.2", "builder", "2024-05-01", 4000000000u);
    kovtest::cItemWriter writer;
    b >> writer;
    const std::vector<std::string> expected = {"ascii:cmake",      "ascii:gcc",
                                               "ascii:12.2",       "ascii:builder",
                                               "ascii:2024-05-01", "u64:4000000000"};
    EXPECT_EQ(writer.strs(), expected);

    kovtest::cItemReader reader(writer.items);
    cBuildInfo loaded;
    loaded << reader;
    expectFields(loaded, "cmake", "gcc", "12.2", "builder", "2024-05-01", 4000000000u);
}

TEST(cBuildInfoTest, TruncatedRecordThrowsAndKeepsValues) {
    const cBuildInfo source("cmake", "gcc", "12.2", "builder", "today", 3);
    kovtest::cItemWriter writer;
    source >> writer;
    writer.items.resize(4); // ends after the build host

    cBuildInfo target("ninja", "clang", "17", "host", "yesterday", 8);
    kovtest::cItemReader reader(writer.items);
    EXPECT_THROW(target << reader, kstd::cRuntimeException);
    expectFields(target, "ninja", "clang", "17", "host", "yesterday", 8);
}

TEST(cBuildInfoTest, SwapAndCopyExchangeAllFields) {
    cBuildInfo a("a1", "a2", "a3", "a4", "a5", 1);
    cBuildInfo b;
    a.swap(b);
    expectFields(a, "unknown", "unknown", "unknown", "unknown", "unknown", 0);
    expectFields(b, "a1", "a2", "a3", "a4", "a5", 1);

    const cBuildInfo nulls(nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    a = nulls;
    expectFields(a, "", "", "", "", "", 0);
}
