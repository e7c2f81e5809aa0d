// Tests of the bulk buffer script methods as scripts call them (fill, copyTo, checksum,
// compare, swap, shuffleTo, splitTo, lastMappedAddr): results, errors before any write, and
// one change (0, 0) per buffer at the end. The operations themselves are checked byte by
// byte in cvmmbufferops_test.cpp.
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "methodscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

class cVMMBulkMethodsTest : public vmmksltest::cVMMMethodScriptTest {
protected:
    static constexpr const char* cCounter = "int calls = 0; void changed() { calls = calls + 1; }";

    /// The bytes of buffer from address on, -1 for an unmapped one.
    static std::vector<int> bytes(cAbstractVM& buffer, std::uint32_t address, std::uint32_t n) {
        std::vector<int> out;
        for (std::uint64_t a = address; a < std::uint64_t{address} + n; ++a) {
            const auto at = static_cast<std::uint32_t>(a);
            out.push_back(buffer.isByteMapped(at) ? static_cast<int>(byteAt(buffer, at)) : -1);
        }
        return out;
    }
    /// error holds expected; an empty expected means no error.
    static void expectError(const std::string& error, const char* expected) {
        if (*expected)
            EXPECT_THAT(error, HasSubstr(expected));
        else
            EXPECT_EQ(error, "");
    }
};

TEST_F(cVMMBulkMethodsTest, Fill) {
    struct Case {
        const char* call;
        std::uint32_t address;
        std::vector<int> expected;
        const char* error;
    };
    const Case cases[] = {
        {"b.fill(0x100, 5, 16, 0x1234);", 0x100, {0x34, 0x12, 0x34, 0x12, 0x34, -1}, ""},
        {"b.fill(0, 3, 32, 0x1234);", 0, {0x34, 0x12, 0x00, -1}, ""},
        {"b.fill(0x100, 0, 72, 1);", 0x100, {-1}, ""},
        {"b.fill(0x100, 1, 72, 1);", 0x100, {-1}, "Data width is too big ( > 64)."},
        {"b.fill(0x100, 1, 12, 1);", 0x100, {-1}, "Data width is not a even multiple of 8 Bit."},
        {"b.fill(0x100, 1, 0, 1);", 0x100, {-1}, "Index too big."},
        {"b.fill(-2, 2, 8, 0xAB);", 0xFFFFFFFE, {0xAB, 0xAB}, ""},
        {"b.fill(-2, 3, 8, 0xAB);", 0xFFFFFFFE, {-1, -1}, "Address out of range at address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        interpreter.clear();
        root.clear();
        const std::string error = errorMessage(std::string("cVMMPhysModel b;") + c.call);
        expectError(error, c.error);
        EXPECT_EQ(bytes(physical("b"), c.address, static_cast<std::uint32_t>(c.expected.size())),
                  c.expected);
    }
}

TEST_F(cVMMBulkMethodsTest, OnChangeRunsOnceAfterABulkMethod) {
    struct Case {
        const char* call;
        bool fails;
        const char* calls;
    };
    const Case cases[] = {
        {"b.fill(0, 0x30000, 8, 1);", false, "1"},
        {"b.swap(8);", false, "1"},
        {"n = b.compare(c, c, 1);", false, "1"},
        {"s = b.checksum(\"simpleSum\", 0, 0x10);", false, "1"}, // reading only
        {"n = b.lastMappedAddr();", false, "1"},
        {"int l = b.lastMappedAddr();", false, "1"}, // inside a declaration
        {"n = b.firstMappedAddr(0);", false, "0"}, // walks that tell no change
        {"n = b.mappedBytes(0x10000);", false, "0"},
        {"b.fill(0, 1, 72, 1);", true, "1"}, // the guard is held when the width fails
        {"b.swap(12);", true, "0"},          // the width fails before the walk starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        interpreter.clear();
        root.clear();
        const std::string error =
            errorMessage(std::string(cCounter) +
                         "int n = 0; string s; cVMMPhysModel b; cVMMPhysModel c;"
                         "b.fill(0, 0x20000, 8, 7); b.setOnChange(\"changed\");" +
                         c.call);
        EXPECT_EQ(error.empty(), !c.fails);
        settle();
        EXPECT_EQ(global("calls"), c.calls);
    }
}

TEST_F(cVMMBulkMethodsTest, Checksum) {
    run("cVMMPhysModel b; string full = b.checksum(\"simpleSum\", 0, 0x2000000);"
        "string other = b.checksum(\"simplesum\", 0, 0x2000000);"
        "string none = b.checksum(\"crc\", 0, 0);"
        "string ff0 = b.checksum(\"simpleSum\", 0x10, 16);"
        "b.setByte(0x11, 1); b.setByte(0x12, 2); b.setByte(0x13, 3);"
        "string s = b.checksum(\"simpleSum\", 0x10, 8);"
        "cVMMPhysModel z(0); string zero = z.checksum(\"simpleSum\", 0, 16);");
    EXPECT_EQ(global("full"), "   CS: 1FE000000");
    EXPECT_EQ(global("other"), "UNKNOWN CS.");
    EXPECT_EQ(global("none"), "UNKNOWN CS.");
    EXPECT_EQ(global("ff0"), "   CS: FF0");
    EXPECT_EQ(global("s"), "   CS: 501");
    EXPECT_EQ(global("zero"), "   CS: 0");
    EXPECT_THAT(errorMessage("cVMMPhysModel b; b.checksum(\"simpleSum\", 0x1000, 0);"),
                HasSubstr("iSize"));
    // Ranges past the address space, also with a size that wraps 64 bits.
    EXPECT_THAT(errorMessage("cVMMPhysModel b; b.checksum(\"simpleSum\", -1, 2);"),
                HasSubstr("Address out of range at address 4294967296!"));
    EXPECT_THAT(errorMessage("cVMMPhysModel b; b.checksum(\"simpleSum\", 5, -1);"),
                HasSubstr("Address out of range at address 4294967296!"));
}

TEST_F(cVMMBulkMethodsTest, Compare) {
    run("cVMMPhysModel a; cVMMPhysModel o; cVMMPhysModel d; d.setByte(0x50, 9);"
        "a.setByte(0x100, 0xAA); int n = a.compare(o, d, 0x1FF);"
        "cVMMPhysModel x(0); cVMMPhysModel y; cVMMPhysModel e; int m = x.compare(y, e, 1);"
        "int same = a.compare(a, e, 1);");
    EXPECT_EQ(global("n"), "1");
    EXPECT_EQ(bytes(physical("d"), 0xFF, 3), (std::vector<int>{-1, 0xFF, -1}));
    EXPECT_FALSE(physical("d").isByteMapped(0x50)); // emptied first
    bool found = false;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    found = physical("d").calcLimits(first, last);
    EXPECT_TRUE(found);
    EXPECT_EQ(first, 0x100u);
    EXPECT_EQ(last, 0x100u);
    EXPECT_EQ(global("m"), "1"); // address 0: 0x00 against 0xFF
    EXPECT_EQ(global("same"), "0");
    EXPECT_FALSE(physical("e").calcLimits(first, last));
}

TEST_F(cVMMBulkMethodsTest, Swap) {
    struct Case {
        const char* width;
        std::vector<int> expected;
        const char* error;
    };
    const Case cases[] = {
        {"8", {0x22, 0x11, 0x44, 0x33}, ""},
        {"16", {0x33, 0x44, 0x11, 0x22}, ""},
        {"72", {0x11, 0x22, 0x33, 0x44}, "Data width is too big ( > 64)."},
        {"12", {0x11, 0x22, 0x33, 0x44}, "Data width is not a even multiple of 8 Bit."},
        {"0", {0x11, 0x22, 0x33, 0x44}, "Index too big."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        interpreter.clear();
        root.clear();
        const std::string error = errorMessage(
            std::string("cVMMPhysModel b; b.fill(0, 4, 32, 0x44332211); b.swap(") + c.width + ");");
        expectError(error, c.error);
        EXPECT_EQ(bytes(physical("b"), 0, 4), c.expected);
    }
}

TEST_F(cVMMBulkMethodsTest, ShuffleAndSplit) {
    run("cVMMPhysModel s; s.fill(0, 4, 32, 0x44332211); cVMMPhysModel d; d.setByte(0, 0x99);"
        "s.shuffleTo(d, 16, 8, 1);");
    EXPECT_EQ(bytes(physical("d"), 0, 9),
              (std::vector<int>{0x99, 0x11, -1, 0x22, -1, 0x33, -1, 0x44, -1}));

    run("cVMMPhysModel s; s.fill(0, 8, 64, 0x8877665544332211); cVMMPhysModel d;"
        "d.setByte(0x40, 1); s.splitTo(d, 8, 16, 1);");
    EXPECT_EQ(bytes(physical("d"), 0, 5), (std::vector<int>{0x22, 0x44, 0x66, 0x88, -1}));
    EXPECT_FALSE(physical("d").isByteMapped(0x40));

    run("cVMMPhysModel s; s.fill(0, 8, 64, 0x8877665544332211); cVMMPhysModel d;"
        "s.splitTo(d, 16, 32, 1);");
    EXPECT_EQ(bytes(physical("d"), 0, 5), (std::vector<int>{0x33, 0x44, 0x77, 0x88, -1}));

    EXPECT_THAT(errorMessage("cVMMPhysModel s; cVMMPhysModel d; s.shuffleTo(d, 16, 12, 0);"),
                HasSubstr("Invalid source buffer organization. The Organization must be a even "
                          "multiple of 8 Bit."));
    EXPECT_THAT(errorMessage("cVMMPhysModel s; cVMMPhysModel d; s.splitTo(d, 8, 8, 0);"),
                HasSubstr("The source data width must be larger"));
    EXPECT_THAT(errorMessage("cVMMPhysModel s; cVMMPhysModel d; s.shuffleTo(d, 16, 8, 2);"),
                HasSubstr("Byte position too big for destination buffer organization."));
}

// Where data above an address starts and how much there is, by mapped runs: the start in
// the middle of a run, beyond the data, at the top of the space and outside it.
TEST_F(cVMMBulkMethodsTest, FirstMappedAddrAndMappedBytesFrom) {
    run("cVMMPhysModel s; s.setByte(0x10, 1); s.fill(0x2000, 0x100, 8, 2);"
        "s.fill(0x8000000, 0x10, 8, 3); s.setByte(0xFFFFFFFF, 4);"
        "int a = s.firstMappedAddr(0); int an = s.mappedBytes(0);"
        "int b = s.firstMappedAddr(0x2080); int bn = s.mappedBytes(0x2080);"
        "int c = s.firstMappedAddr(0x4000000); int cn = s.mappedBytes(0x4000000);"
        "int d = s.firstMappedAddr(0xFFFFFFFF); int dn = s.mappedBytes(0xFFFFFFFF);"
        "int e = s.firstMappedAddr(0x100000000); int en = s.mappedBytes(0x100000000);"
        "cVMMPhysModel empty; int f = empty.firstMappedAddr(0); int fn = empty.mappedBytes(0);");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"a", "16"},        {"an", "274"}, {"b", "8320"}, {"bn", "145"},
        {"c", "134217728"}, {"cn", "17"},  {"d", "4294967295"}, {"dn", "1"},
        {"e", "-1"},        {"en", "0"},   {"f", "-1"},   {"fn", "0"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(global(name), value) << name;
}

TEST_F(cVMMBulkMethodsTest, CopyToAndLastMappedAddr) {
    run("cVMMPhysModel s; s.setByte(0x10, 1); s.fill(0x2000, 0x100, 8, 2);"
        "int last = s.lastMappedAddr(); cVMMPhysModel d(0); d.setByte(5, 5); s.copyTo(d);"
        "cVMMPhysModel e; cVMMPhysModel f; f.setByte(1, 1); e.copyTo(f);");
    EXPECT_EQ(global("last"), "8447");
    EXPECT_EQ(bytes(physical("d"), 4, 2), (std::vector<int>{-1, -1}));
    EXPECT_EQ(byteAt(physical("d"), 5), 0u); // its own uninitialised value
    EXPECT_EQ(bytes(physical("d"), 0x10, 1), (std::vector<int>{1}));
    EXPECT_EQ(bytes(physical("d"), 0x20FF, 2), (std::vector<int>{2, -1}));
    EXPECT_FALSE(physical("f").isByteMapped(1));

    // Into a window onto the source itself: the window is emptied, then gets the source's
    // bytes as they were.
    run("cVMMPhysModel s; s.fill(0, 4, 32, 0x44332211); cVMMLogicalModel w(s, 2, 0x10);"
        "s.copyTo(w);");
    EXPECT_EQ(bytes(physical("s"), 0, 7),
              (std::vector<int>{0x11, 0x22, 0x11, 0x22, 0x33, 0x44, -1}));

    EXPECT_THAT(errorMessage("cVMMPhysModel b; b.lastMappedAddr();"),
                HasSubstr("Object \"b\" has no mapped data!"));
}

} // namespace
