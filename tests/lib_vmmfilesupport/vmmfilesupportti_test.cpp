// TI tagged files: the tags the reader takes, the records it refuses, the probe, and
// that the format writes nothing.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using vmmfiletest::cByteMap;

/// The record closed with its `7` checksum tag (corrupted by delta when asked).
std::string closed(const std::string& record, unsigned delta = 0) {
    unsigned sum = '7';
    for (const char c : record)
        sum += static_cast<unsigned char>(c);
    const unsigned checksum = (0x10000 - (sum & 0xFFFF) + delta) & 0xFFFF;
    static const char* const digits = "0123456789ABCDEF";
    std::string text = record + "7";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += digits[(checksum >> shift) & 15];
    return text;
}

struct cLoadCase {
    const char* name;
    std::string text;
    cByteMap expected;
};

TEST(cVMMHexTITest, LoadsDataWordsLowByteFirst) {
    const cLoadCase cases[] = {
        {"address and one word", closed("90010B1234") + "F\r\n:\r\n", {{0x20, 0x34}, {0x21, 0x12}}},
        {"program identifier skipped",
         closed("K0009PROG90001BABCD") + "\r\n",
         {{2, 0xCD}, {3, 0xAB}}},
        {"lower-case digits", closed("9000aBbeef") + "\n", {{0x14, 0xEF}, {0x15, 0xBE}}},
        {"no checksum tag: no check", "90000B0102B0304\r\n", {{0, 2}, {1, 1}, {2, 4}, {3, 3}}},
        // the sum starts anew on each line; the address carries over
        {"address holds across lines",
         closed("90100B0001") + "\r\n" + closed("B0002") + "\r\n",
         {{0x200, 1}, {0x201, 0}, {0x202, 2}, {0x203, 0}}},
        {"only the first token is read",
         closed("90000B0001") + " 9zzzz junk\r\n",
         {{0, 1}, {1, 0}}},
        {"leading blanks and empty lines",
         "\r\n  " + closed("90000B0001") + "\r\n",
         {{0, 1}, {1, 0}}},
        {"lines after the end are not read",
         closed("90000B0001") + "\r\n:\r\nQQQ\r\n",
         {{0, 1}, {1, 0}}},
        {"CR alone ends a line",
         closed("90000B0001") + "\r" + closed("B0002") + "\r",
         {{0, 1}, {1, 0}, {2, 2}, {3, 0}}},
        {"empty file", "", {}},
    };
    for (const cLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexTI format;
        vmmfiletest::loadFromString(format, c.text, buffer);
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), c.expected);
    }
}

TEST(cVMMHexTITest, RefusesBadRecordsWithTheirLine) {
    const struct {
        const char* name;
        std::string text;
        unsigned line;
        const char* message;
    } cases[] = {
        // A tag the reader does not know may carry data: it is refused, not skipped.
        {"unknown tag", "90000B0001\r\nZ0000\r\n", 2,
         "tag \"Z\" at column 1 is not a TI tagged tag (K, 9, B, 7, :)"},
        {"unknown tag after a blank", "  90000*0000\r\n", 1,
         "tag \"*\" at column 8 is not a TI tagged tag (K, 9, B, 7, :)"},
        {"tag without four digits", "90000B01\r\n", 1, "record cut short"},
        {"digit not hexadecimal", "9000G\r\n", 1, "\"G\" at column 5 is no hex digit"},
        {"K length 0", "K0000\r\n", 1,
         "the K tag's length 0x0000 does not fit the record (5 characters from the K)"},
        {"K length past the record", "K0010AB\r\n", 1,
         "the K tag's length 0x0010 does not fit the record (7 characters from the K)"},
        {"wrong checksum", "\r\n" + closed("90010B1234", 1) + "\r\n", 2,
         "checksum 0xFDC3 computed, 0xFDC4 in the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexTI format;
        try {
            vmmfiletest::loadFromString(format, c.text, buffer);
            ADD_FAILURE() << "loaded";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            EXPECT_EQ(e.sourceFileLine(), c.line);
        }
    }
}

TEST(cVMMHexTITest, MissingEndTagIsAWarningWithTheLineCount) {
    kovtest::cDebugCapture debug;
    cVMMPhysical buffer(char(0xFF));
    cVMMHexTI format;
    vmmfiletest::loadFromString(format, closed("90000B0001") + "\r\n\r\n", buffer);
    ASSERT_EQ(format.warnings().size(), 1u);
    EXPECT_EQ(format.warnings()[0].line, 2u);

    vmmfiletest::loadFromString(format, closed("90000B0001") + "\r\n:\r\n", buffer);
    EXPECT_TRUE(format.warnings().empty());
    EXPECT_EQ(vmmfiletest::mappedBytes(buffer), (cByteMap{{0, 1}, {1, 0}}));
}

TEST(cVMMHexTITest, ProbeScansTheFirstRecord) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"K0006X90010B12347FFFFF\r\n", true},
        {"\r\n  B1234\r\n", true}, // the end of the token ends the scan
        {":\r\n", true},
        {"", true}, // no record at all
        {"S1040010AA41\r\n", false},
        {"9001\r\n", false},
        {"K0000\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cByteArray data;
        data.append(c.text, unsigned(std::string(c.text).size()));
        cVMMHexTI format;
        EXPECT_EQ(format.probe(kstd::tConstArrayRef<char>(data, 0)), c.expected);
    }
}

TEST(cVMMHexTITest, CannotSave) {
    cVMMPhysical buffer(char(0xFF));
    buffer.setByte(0, 1);
    cVMMHexTI format;
    EXPECT_FALSE(format.canSave());
    EXPECT_EQ(vmmfiletest::saveToString(format, buffer), "");
}

} // namespace
