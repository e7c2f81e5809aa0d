// S-record files: the exact text the writer makes, the records the reader accepts and
// refuses, and save/load round trips over sparse buffers.
// Parallel to vmmfilesupportintel_test.cpp on purpose: both hex formats promise the same round
// trips in records of their own.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using vmmfiletest::cByteMap;

const std::string cHeader = "S0090000564F5254413337\r\n";

struct cSaveCase {
    const char* name;
    cByteMap bytes;
    std::uint32_t offset;
    std::string expected;
};

TEST(cVMMHexMotorolaTest, SavesRecordsOfTheWidthTheHighestAddressNeeds) {
    const cSaveCase cases[] = {
        // end - 1 wraps for an empty buffer, so the kind is S3
        {"empty", {}, 0, cHeader + "S70500000000FA\r\n"},
        {"top of S1", {{0xFFFF, 0x41}}, 0, cHeader + "S104FFFF41BC\r\nS9030000FC\r\n"},
        // one byte more makes every record S2, the one below 0x10000 too
        {"one past S1",
         {{0xFFFF, 0x41}, {0x10001, 0x42}},
         0,
         cHeader + "S20500FFFF41BB\r\nS20501000142B6\r\nS804000000FB\r\n"},
        {"S3", {{0x1000000, 0x00}}, 0, cHeader + "S3060100000000F8\r\nS70500000000FA\r\n"},
        {"offset shifts the address",
         {{0, 0x41}},
         0x100,
         cHeader + "S104010041B9\r\nS9030000FC\r\n"},
        // the offset counts for the kind as well
        {"offset chooses S2", {{0xFFFF, 0x41}}, 1, cHeader + "S20501000041B8\r\nS804000000FB\r\n"},
        {"17 bytes make two records",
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
          {16, 16}},
         0,
         cHeader + "S1130000000102030405060708090A0B0C0D0E0F74\r\nS104001010DB\r\n" +
             "S9030000FC\r\n"},
        {"gaps are not written",
         {{0x10, 0xAA}, {0x20, 0xBB}},
         0,
         cHeader + "S1040010AA41\r\nS1040020BB20\r\nS9030000FC\r\n"},
    };
    for (const cSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer(char(0xFF));
        vmmfiletest::store(buffer, c.bytes);
        cVMMHexMotorola format;
        EXPECT_EQ(vmmfiletest::saveToString(format, buffer, c.offset), c.expected);
    }
}

// The extensions that name an address width make records at least that wide; a wider
// address still needs the wider kind.
TEST(cVMMHexMotorolaTest, FileNamesOfAWidthChooseTheLeastKind) {
    const struct {
        const char* file;
        std::uint32_t address;
        std::string expected;
    } cases[] = {
        {"a.s37", 0, "S3090000000041424344EC\r\nS70500000000FA\r\n"},
        {"a.S28", 0, "S20800000041424344ED\r\nS804000000FB\r\n"},
        {"old.s19.s37", 0, "S3090000000041424344EC\r\nS70500000000FA\r\n"},
        {"a.s19", 0, "S107000041424344EE\r\nS9030000FC\r\n"},
        {"a.mhx", 0, "S107000041424344EE\r\nS9030000FC\r\n"},
        {"s37", 0, "S107000041424344EE\r\nS9030000FC\r\n"},
        {"a.s28", 0x1000000, "S3090100000041424344EB\r\nS70500000000FA\r\n"},
    };
    cVMMHexMotorola format;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cVMMPhysical buffer(char(0xFF));
        vmmfiletest::store(buffer, {{c.address, 0x41},
                                    {c.address + 1, 0x42},
                                    {c.address + 2, 0x43},
                                    {c.address + 3, 0x44}});
        // One object for all: a name without a width drops what an earlier one set.
        format.fitToFile(kucs::cString(c.file));
        EXPECT_EQ(vmmfiletest::saveToString(format, buffer, 0), cHeader + c.expected);
    }
}

/// An S-record line of the type with a correct checksum (unless corrupted).
std::string record(char type, unsigned width, std::uint64_t address, const std::string& data,
                   int checksumDelta = 0) {
    static const char* const digits = "0123456789ABCDEF";
    std::string line = "S";
    line += type;
    unsigned count = unsigned(width + data.size() + 1);
    unsigned sum = count;
    auto hex = [&](unsigned byte) {
        line += digits[byte >> 4];
        line += digits[byte & 15];
    };
    hex(count);
    for (unsigned i = width; i-- > 0;) {
        const unsigned byte = unsigned(address >> (8 * i)) & 0xFF;
        sum += byte;
        hex(byte);
    }
    for (const char c : data) {
        sum += static_cast<unsigned char>(c);
        hex(static_cast<unsigned char>(c));
    }
    hex((~sum + unsigned(checksumDelta)) & 0xFF);
    return line + "\r\n";
}

struct cLoadCase {
    const char* name;
    std::string text;
    cByteMap expected;
};

TEST(cVMMHexMotorolaTest, LoadsDataRecords) {
    const cLoadCase cases[] = {
        {"S1", record('1', 2, 0x1234, "AB") + "S9030000FC\r\n", {{0x1234, 'A'}, {0x1235, 'B'}}},
        {"S2 and S3",
         record('2', 3, 0x123456, "x") + record('3', 4, 0x89ABCDEF, "y"),
         {{0x123456, 'x'}, {0x89ABCDEF, 'y'}}},
        {"lower-case s", "s" + record('1', 2, 5, "z").substr(1), {{5, 'z'}}},
        {"lower-case hex digits", "S1040010aa41\r\n", {{0x10, 0xAA}}},
        {"CR alone ends a line", "S1040010AA41\rS1040020BB20\r", {{0x10, 0xAA}, {0x20, 0xBB}}},
        {"LF alone ends a line", "S1040010AA41\nS1040020BB20", {{0x10, 0xAA}, {0x20, 0xBB}}},
        {"blank before S ignores the line", " S1040010AA41\r\n\tS1040020BB20\r\n", {}},
        {"other lines are ignored", "junk\r\n\r\n" + record('1', 2, 1, "q"), {{1, 'q'}}},
        {"S0, S5 and text after the checksum",
         "S0030000FC\r\nS5030001FB\r\nS1040010AA41 comment\r\n",
         {{0x10, 0xAA}}},
        {"a malformed S0 is passed over", "S0FF00\r\n" + record('1', 2, 1, "q"), {{1, 'q'}}},
        {"S1 with count 3 stores nothing", "S1030000FC\r\n", {}},
        {"the top byte of the address space", record('3', 4, 0xFFFFFFFF, "t"), {{0xFFFFFFFF, 't'}}},
        // lines after the end record are not read, even a malformed end record ends the file
        {"stops at the end record", "S1040010AA41\r\nS9030000FC\r\nS1zz\r\n", {{0x10, 0xAA}}},
        {"stops at a malformed end record", "S1040010AA41\r\nS8FF0000\r\nS1zz\r\n", {{0x10, 0xAA}}},
    };
    for (const cLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexMotorola format;
        vmmfiletest::loadFromString(format, c.text, buffer);
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), c.expected);
    }
}

struct cBadCase {
    const char* name;
    std::string text;
    unsigned line;
    const char* message;
};

TEST(cVMMHexMotorolaTest, RefusesBadDataRecordsWithTheirLine) {
    const cBadCase cases[] = {
        {"S alone", "S1040010AA41\r\nS\r\n", 2, "record cut short"},
        {"S and a blank", "S 1040010AA41\r\n", 1, "record cut short"},
        {"body too short", "S1040\r\n", 1, "record cut short"},
        {"type not a digit", "SX040010AA41\r\n", 1,
         "record type \"SX\" is not an S-record type (S0 to S9)"},
        {"count not hex", "S1G40010AA41\r\n", 1, "\"G\" at column 3 is no hex digit"},
        {"count past the line", "S1050010AA41\r\n", 1,
         "record cut short: its byte count 0x05 needs 12 hex digits after \"S1\", found 10"},
        {"data digit not hex", "\r\n\r\nS1040010AG41\r\n", 3, "\"G\" at column 10 is no hex digit"},
        {"checksum digit not hex", "S1040010AA4Z\r\n", 1, "\"Z\" at column 12 is no hex digit"},
        {"count smaller than the address", "S2030000FC\r\n", 1,
         "an S2 record holds at least 4 bytes after its count, this one 0x03"},
        {"wrong checksum", "S1040010AA42\r\n", 1, "checksum 0x41 computed, 0x42 in the file"},
        // S4 is reserved: a record the reader does not know may carry data.
        {"S4", "S1040010AA41\r\nS4040010AA41\r\n", 2,
         "record type \"S4\" is not an S-record type (S0 to S3, S5 to S9)"},
        // 64-bit address arithmetic: two bytes from the top would wrap to address 0
        {"past the address space", record('3', 4, 0xFFFFFFFF, "ab"), 1,
         "data beyond 0xFFFFFFFF: 2 bytes from 0xFFFFFFFF"},
    };
    for (const cBadCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexMotorola format;
        try {
            vmmfiletest::loadFromString(format, c.text, buffer);
            ADD_FAILURE() << "loaded";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            EXPECT_EQ(e.sourceFileLine(), c.line);
        }
    }
}

TEST(cVMMHexMotorolaTest, MissingEndRecordIsAWarningWithTheLineCount) {
    kovtest::cDebugCapture debug;
    cVMMPhysical buffer(char(0xFF));
    cVMMHexMotorola format;
    vmmfiletest::loadFromString(format, "S1040010AA41\r\nS5030001FB\r\n", buffer);
    EXPECT_EQ(vmmfiletest::mappedBytes(buffer), (cByteMap{{0x10, 0xAA}}));
    ASSERT_EQ(format.warnings().size(), 1u);
    EXPECT_EQ(format.warnings()[0].line, 2u);
    EXPECT_TRUE(debug.contains("end of file expected! line: 2")) << debug.text();

    vmmfiletest::loadFromString(format, "S1040010AA41\r\nS9030000FC\r\n", buffer);
    EXPECT_TRUE(format.warnings().empty());
}

TEST(cVMMHexMotorolaTest, ProbeLooksAtTheFirstRecordLine) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"S1040010AA41\r\n", true},   {"title\r\n\r\ns1040010AA41\r\n", true},
        {"S123\r\n", false},     // too short for type and count
        {"SX040010\r\n", false}, // type not a digit
        {":0100000041BE\r\n", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cByteArray data;
        data.append(c.text, unsigned(std::string(c.text).size()));
        cVMMHexMotorola format;
        EXPECT_EQ(format.probe(kstd::tConstArrayRef<char>(data, 0)), c.expected);
    }
}

TEST(cVMMHexMotorolaTest, SparseBuffersReadBackAsWritten) {
    std::mt19937 random(7);
    for (const std::uint32_t base : {0u, 0xFFF0u, 0xFFFFF0u, 0xFFFFFF00u}) {
        SCOPED_TRACE(base);
        cByteMap bytes;
        for (int run = 0; run < 20; ++run) {
            const std::uint32_t start = base + random() % 200;
            const std::uint32_t length = 1 + random() % 40;
            for (std::uint32_t i = 0; i < length && start + i >= base; ++i)
                bytes[start + i] = static_cast<unsigned char>(random());
        }
        cVMMPhysical written(char(0xFF));
        vmmfiletest::store(written, bytes);
        cVMMHexMotorola format;
        const std::string text = vmmfiletest::saveToString(format, written);
        cVMMPhysical read(char(0xFF));
        vmmfiletest::loadFromString(format, text, read);
        EXPECT_EQ(vmmfiletest::mappedBytes(read), bytes);
    }
}

} // namespace
