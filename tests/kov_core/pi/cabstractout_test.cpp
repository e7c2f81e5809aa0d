// The debug stream base: text with line ends, number modes and formats, indentation,
// debug-message tags and linking to another stream. Output is captured character by
// character.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using kpi::cAbstractOut;

namespace {

/// Collects every character; exposes the tag and level of the end of its link chain.
class cCaptureOut : public cAbstractOut {
public:
    void printChar(char c) override { text += c; }
    using cAbstractOut::debugFileLine;
    using cAbstractOut::debugFileName;
    using cAbstractOut::indentionLevel;
    std::string text;
};

} // namespace

TEST(cAbstractOutTest, LineFeedsGoOutWithACarriageReturn) {
    cCaptureOut out;
    out << "a\nb" << static_cast<const char*>(nullptr) << cAbstractOut::endl;
    EXPECT_EQ(out.text, "a\nb\n");
    out.text.clear();
    out << kstd::cAsciiString("x\ny");
    EXPECT_EQ(out.text, "x\ny");
}

TEST(cAbstractOutTest, IntegersArePlainDecimalWithoutFormat) {
    cCaptureOut out;
    out << 0u << " " << -5 << " " << std::numeric_limits<std::uint64_t>::max() << " "
        << std::numeric_limits<std::int64_t>::min() << " " << 4294967295u;
    EXPECT_EQ(out.text, "0 -5 18446744073709551615 -9223372036854775808 4294967295");
}

TEST(cAbstractOutTest, HexModesSetBaseAndWidth) {
    struct Row {
        NumberFmt mode;
        const char* first;  // 255 written right after the mode
        const char* second; // then 10
    } rows[] = {
        {Hex, "ff", "a"},
        {Hex64, "00000000000000ff", "000000000000000a"},
        {Hex32, "000000ff", "0000000a"},
        {Hex16, "00ff", "000a"},
        {Hex8, "ff", "0a"},
        {Hex64Once, "00000000000000ff", "10"},
        {Hex32Once, "000000ff", "10"},
        {Hex16Once, "00ff", "10"},
        {Hex8Once, "ff", "10"},
        // Not a hex mode: a decimal format is created, numbers stay decimal.
        {UserFormat, "255", "10"},
        {static_cast<NumberFmt>(42), "255", "10"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        cCaptureOut out;
        out << r.mode << 255u << ",";
        out << 10 << ",";
        EXPECT_EQ(out.text, std::string(r.first) + "," + r.second + ",");
    }
}

TEST(cAbstractOutTest, OnceModeLastsForOneNumber) {
    cCaptureOut out;
    out << Hex8Once << 10 << " " << 10;
    EXPECT_EQ(out.text, "0a 10");
    // Hex keeps the width set before it: only the base changes.
    out.text.clear();
    out << Hex8 << Hex << std::uint64_t{1} << " " << std::int64_t{-1};
    EXPECT_EQ(out.text, "01 -1");
}

TEST(cAbstractOutTest, UserFormatStaysForEveryNumber) {
    cCaptureOut out;
    kstd::cNumberConversionFormat binary(2);
    out << binary << 5u << " " << 6;
    binary.setBase(8); // the stream holds a copy
    out << " " << std::uint64_t{9};
    EXPECT_EQ(out.text, "101 110 1001");
}

TEST(cAbstractOutTest, DoublesUseTheStringConversion) {
    cCaptureOut out;
    out << 1.5 << " " << 2.0 << " " << -0.25;
    EXPECT_EQ(out.text, "1.5 2 -0.25");
}

TEST(cAbstractOutTest, IndentationAndDebugMessageState) {
    cCaptureOut out;
    out << cAbstractOut::unindent();
    EXPECT_EQ(out.indentionLevel(), 0u);
    out << cAbstractOut::indent() << cAbstractOut::indent() << cAbstractOut::unindent();
    EXPECT_EQ(out.indentionLevel(), 1u);

    const char* file = "kov_core/pi/somewhere";
    EXPECT_EQ(&out.debugMessage(file, 17), &out);
    EXPECT_EQ(out.debugFileName(), file);
    EXPECT_EQ(out.debugFileLine(), 17u);
    out << cAbstractOut::clearDebugMessage();
    EXPECT_EQ(out.debugFileName(), nullptr);
    EXPECT_EQ(out.debugFileLine(), 0u);
    EXPECT_TRUE(out.text.empty());
    EXPECT_EQ(out.hasEnDec(), nullptr);
}

TEST(cAbstractOutTest, LinkedStreamHandsEverythingOn) {
    cCaptureOut front, back;
    back << Hex;
    front << Hex32; // the front's own format is not used while linked
    front.link(&back);
    EXPECT_EQ(front.linked(), &back);

    cAbstractOut& result = front << 255u << " " << -1 << "\n";
    EXPECT_EQ(&result, &back);
    EXPECT_EQ(back.text, "ff -1\n");
    EXPECT_TRUE(front.text.empty());

    front << cAbstractOut::indent();
    EXPECT_EQ(back.indentionLevel(), 1u);
    EXPECT_EQ(front.indentionLevel(), 1u); // read from the end of the chain

    // debugMessage is passed on and also kept by the front stream.
    const char* file = "kov_core/pi/linked";
    EXPECT_EQ(&front.debugMessage(file, 3), &front);
    EXPECT_EQ(back.debugFileName(), file);
    front << cAbstractOut::clearDebugMessage();
    EXPECT_EQ(back.debugFileName(), nullptr);

    front.link(nullptr);
    front << 255u;
    EXPECT_EQ(front.text, "000000ff");
}
