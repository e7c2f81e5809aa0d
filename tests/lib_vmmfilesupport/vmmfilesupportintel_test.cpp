// The Intel hex format: the records written for places in the address space, reading back,
// the records refused with their line, and the conditions that are only warnings.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>

using namespace vmmfiletest;

namespace {

const std::string cEnd = ":00000001FF\r\n";

cByteMap loadIntel(const std::string& text, cVMMHexIntel& format) {
    cVMMPhysical buffer;
    loadFromString(format, text, buffer);
    return mappedBytes(buffer);
}

} // namespace

TEST(cVMMHexIntelTest, SaveWritesTheRecordsOfEachPlace) {
    struct {
        const char* name;
        cByteMap bytes;
        std::string text;
    } const cases[] = {
        {"empty buffer", {}, cEnd},
        {"one byte at 0", {{0, 0x41}}, ":0100000041BE\r\n" + cEnd},
        {"second 64 KiB block uses a segment record",
         {{0x10001, 0x55}},
         ":020000021000EC\r\n:0100010055A9\r\n" + cEnd},
        {"block at 0x120000 uses a linear record with word 0012",
         {{0x120000, 0x00}},
         ":020000040012E8\r\n:0100000000FF\r\n" + cEnd},
        {"a run across 64 KiB is split at the boundary",
         {{0xFFFF, 1}, {0x10000, 2}},
         ":01FFFF000100\r\n:020000021000EC\r\n:0100000002FD\r\n" + cEnd},
        {"17 bytes make a full and a short record",
         {{0, 0},
          {1, 1},
          {2, 2},
          {3, 3},
          {4, 4},
          {5, 5},
          {6, 6},
          {7, 7},
          {8, 8},
          {9, 9},
          {10, 10},
          {11, 11},
          {12, 12},
          {13, 13},
          {14, 14},
          {15, 15},
          {16, 0xAB}},
         ":10000000000102030405060708090A0B0C0D0E0F78\r\n:01001000AB44\r\n" + cEnd},
        {"the highest address",
         {{0xFFFFFFFF, 0x7E}},
         ":02000004FFFFFC\r\n:01FFFF007E83\r\n" + cEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer;
        store(buffer, c.bytes);
        cVMMHexIntel format;
        EXPECT_EQ(saveToString(format, buffer), c.text);
    }
}

TEST(cVMMHexIntelTest, SparseBuffersReadBackUnchanged) {
    struct {
        const char* name;
        std::uint32_t seed, limit;
    } const cases[] = {
        {"below 64 KiB", 1, 0x10000},
        {"segment range", 2, 0x100000},
        {"linear range", 3, 0x3000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cByteMap bytes = sparseBytes(c.seed, c.limit, 100);
        cVMMPhysical buffer;
        store(buffer, bytes);
        cVMMHexIntel format;
        const std::string text = saveToString(format, buffer);
        EXPECT_EQ(loadIntel(text, format), bytes);
        EXPECT_TRUE(format.warnings().empty());
    }
}

TEST(cVMMHexIntelTest, LoadReadsAddressRecordsAndSkipsOtherLines) {
    struct {
        const char* name;
        std::string text;
        cByteMap bytes;
    } const cases[] = {
        {"segment word times 16", ":020000020010EC\r\n:0100020011EC\r\n" + cEnd, {{0x102, 0x11}}},
        {"linear word times 65536", ":020000040012E8\r\n:0100000000FF\r\n" + cEnd, {{0x120000, 0}}},
        {"blank lines, lines with a leading blank and other lines are skipped",
         "\r\n ;x\r\n\t:0100000041BE\r\nfoo\r\n:0100010042BC\r\n" + cEnd,
         {{1, 0x42}}},
        {"CR alone ends lines",
         ":0100000041BE\r:0100010042BC\r:00000001FF\r",
         {{0, 0x41}, {1, 0x42}}},
        {"lower-case digits", ":0100000041be\n:00000001ff\n", {{0, 0x41}}},
        {"start address records are ignored",
         ":04000005000000FFF8\r\n:0400000300000000F9\r\n" + cEnd,
         {}},
        {"lines after the end record are not read", cEnd + ":0100000041BE\r\n", {}},
        {"a record without end of line before the end of the file", ":0100000041BE", {{0, 0x41}}},
        {"characters after the checksum are not looked at",
         ":0100000041BEzz\r\n" + cEnd,
         {{0, 0x41}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMHexIntel format;
        EXPECT_EQ(loadIntel(c.text, format), c.bytes);
    }
}

TEST(cVMMHexIntelTest, BadRecordsFailWithTheirLine) {
    struct {
        const char* name;
        std::string text;
        const char* error;
        unsigned int line;
    } const cases[] = {
        {"mark without record", ":0100000041BE\r\n:\r\n", "record cut short", 2},
        {"mark followed by a blank", ": 0100000041BE\r\n", "\" \" at column 2 is no hex digit", 1},
        {"record too short for its count", ":0200000041BE\r\n",
         "record cut short: its byte count 0x02 needs 14 hex digits after ':', found 12", 1},
        {"non-hex digit in the data", ":01000000G1BE\r\n", "\"G\" at column 10 is no hex digit", 1},
        {"non-hex digit in the checksum", "\r\n:0100000041BX\r\n",
         "\"X\" at column 13 is no hex digit", 2},
        {"non-hex digit in the count", ":x100000041BE\r\n", "\"x\" at column 2 is no hex digit", 1},
        {"end record with data", ":0100000141BD\r\n",
         "a record of type 01 holds 0 data bytes at address 0000, this one 1 at 0000", 1},
        {"segment record with an address", ":020001021000EB\r\n",
         "a record of type 02 holds 2 data bytes at address 0000, this one 2 at 0001", 1},
        {"linear record of the wrong length", ":0100000412E9\r\n",
         "a record of type 04 holds 2 data bytes at address 0000, this one 1 at 0000", 1},
        {"checksum wrong", ":0100000041BF\r\n", "checksum 0xBE computed, 0xBF in the file", 1},
        {"line 7", "\n\n\n\n\n:0100000041BE\n:01000\n",
         "record cut short: its byte count 0x01 needs 12 hex digits after ':', found 5", 7},
        // A type the reader does not know may carry data: it is refused, not skipped.
        {"type 06", ":0100000041BE\r\n:0100000641B8\r\n",
         "record type 06 is not an Intel hex record type (00 to 05).", 2},
        {"type 09", ":0100000041BE\r\n:0100000041BE\r\n:0100000941B5\r\n",
         "record type 09 is not an Intel hex record type (00 to 05).", 3},
        {"type FF", ":0100FF0041BF\r\n:00FF00FF02\r\n",
         "record type FF is not an Intel hex record type (00 to 05).", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMHexIntel format;
        try {
            (void)loadIntel(c.text, format);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.error);
            EXPECT_EQ(e.sourceFileLine(), c.line);
        }
    }
}

TEST(cVMMHexIntelTest, StartAddressRecordsAreKnownAndCarryNothing) {
    cVMMHexIntel format;
    EXPECT_EQ(loadIntel(":0400000300001000E9\r\n:0400000500001000E7\r\n:0100000041BE\r\n" + cEnd,
                        format),
              (cByteMap{{0, 0x41}}));
}

TEST(cVMMHexIntelTest, AddressesBeyond32BitsAreRefusedNotWrapped) {
    cVMMHexIntel format;
    cVMMPhysical buffer;
    // Linear word 0xFFFF plus address 0xFFF8 and 16 bytes ends past 2^32.
    const std::string text =
        ":02000004FFFFFC\r\n:10FFF800000102030405060708090A0B0C0D0E0F81\r\n" + cEnd;
    try {
        loadFromString(format, text, buffer);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        // The line and the bytes that cross the end.
        EXPECT_EQ(kovtest::exceptionText(e), "data beyond 0xFFFFFFFF: 16 bytes from 0xFFFFFFF8");
        EXPECT_EQ(e.sourceFileLine(), 2u);
    }
    EXPECT_FALSE(buffer.isByteMapped(0));
}

// A data record's bytes past offset 0xFFFF wrap within the segment of a segment (02)
// record, and run on linearly without an address record or after a linear (04) one, as
// srec_cat places them.
TEST(cVMMHexIntelTest, BytesPastOffsetFFFFWrapOnlyWithinASegment) {
    const std::string data = ":10FFF800000102030405060708090A0B0C0D0E0F81\r\n";
    cByteMap wrapped;
    cByteMap linear;
    for (std::uint32_t i = 0; i < 16; ++i) {
        wrapped[(i < 8 ? 0x1FFF8 : 0x10000 - 8) + i] = static_cast<std::uint8_t>(i);
        linear[0xFFF8 + i] = static_cast<std::uint8_t>(i);
    }
    cByteMap linear64k;
    for (const auto& [address, byte] : linear)
        linear64k[address + 0x10000] = byte;
    cVMMHexIntel format;
    EXPECT_EQ(loadIntel(":020000021000EC\r\n" + data + cEnd, format), wrapped);
    EXPECT_EQ(loadIntel(data + cEnd, format), linear);
    EXPECT_EQ(loadIntel(":020000040001F9\r\n" + data + cEnd, format), linear64k);
    // A linear record after a segment one ends the wrapping.
    EXPECT_EQ(loadIntel(":020000021000EC\r\n:020000040001F9\r\n" + data + cEnd, format),
              linear64k);
}

TEST(cVMMHexIntelTest, MissingEndAndNoDataAreWarnings) {
    cVMMHexIntel format;
    kovtest::cDebugCapture debug;
    EXPECT_EQ(loadIntel(":0100000041BE\r\n\r\n", format), (cByteMap{{0, 0x41}}));
    ASSERT_EQ(format.warnings().size(), 1u);
    EXPECT_EQ(format.warnings()[0].line, 2u);
    EXPECT_TRUE(debug.contains("end of file expected! line: 2"));

    EXPECT_TRUE(loadIntel("", format).empty());
    EXPECT_EQ(format.warnings().size(), 2u);
    EXPECT_TRUE(debug.contains("warning:  data not found"));

    EXPECT_TRUE(loadIntel(cEnd, format).empty());
    EXPECT_EQ(format.warnings().size(), 1u) << "no data is still a warning";
}

TEST(cVMMHexIntelTest, ProbeLooksAtTheFirstRecordLine) {
    struct {
        const char* name;
        std::string text;
        bool accepted;
    } const cases[] = {
        {"record", "garbage\r\n:0100000041BE\r\n", true},
        {"bad first record", ":01000\r\n:0100000041BE\r\n", false},
        {"no record line", "S00600004844521B\r\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cByteArray bytes(c.text.data(), static_cast<unsigned int>(c.text.size()));
        EXPECT_EQ(cVMMHexIntel().probe(cVMMFileData(bytes, 0)), c.accepted);
    }
}
