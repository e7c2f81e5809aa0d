// The device-tree row: defaults, the decoding of path texts, NewDevice, copies, and the
// serialized form with its bound on level indices.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"
#include "lib_chiptree/ifchiptree/cdtuidevicedesc.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tBytes = ksa::cSerializeBinary::tByteArray;

tBytes serialized(const cDTUIDeviceDesc& row) {
    ksa::cSerializeBinary s;
    row >> s;
    tBytes bytes;
    s.swapData(bytes);
    return bytes;
}

/// The type ids of the plain values in bytes (ids 4, 5, 8 and 10 only).
std::vector<std::uint32_t> typeIds(const tBytes& bytes) {
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data(false) + at, 4);
        return v;
    };
    std::vector<std::uint32_t> ids;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const std::uint32_t id = word(at);
        ids.push_back(id);
        at += 4;
        at += id == 10 ? 4 + word(at) : 4;
    }
    EXPECT_EQ(at, bytes.size());
    return ids;
}

/// A row with every field set.
cDTUIDeviceDesc filledRow() {
    cDTUIDeviceDesc row;
    row.NewDevice(12);
    row.AddText(std::string_view("Flash"));
    row.AddText(std::string_view(""));
    row.AddText(std::string_view("X29"));
    row.SetCfgVer(3);
    row.SetPrgUnit(0x2003E);
    row.setIconName(std::string_view("V4"));
    row.setLevelCount(4);
    row.levelNext() = {7, -1, 13, -1, 99, 99, 99, 99, 99, 99};
    return row;
}

TEST(cDTUIDeviceDescTest, ANewRowHasTheDefaults) {
    const cDTUIDeviceDesc row;
    EXPECT_EQ(row.getDevId(), 0xFFFFFFFFu);
    EXPECT_EQ(row.getEvMask(), 0xFFFFu);
    EXPECT_EQ(row.getCfgVer(), 0u);
    EXPECT_EQ(row.getNum(), 0u);
    EXPECT_EQ(row.getString(0), nullptr);
    EXPECT_TRUE(row.getIconName().empty());
    EXPECT_EQ(row.levelCount(), 0u);
}

TEST(cDTUIDeviceDescTest, AddTextDecodesThePathWritingOfATextLeftToRight) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"A__B^^C_D^E", "A...B/C D.E"},
        {"___", "... "},    // the pair first, then the single one
        {"____", "......"}, // two pairs
        {"^^^", "/."},
        {"^_^", ". ."}, // no pair of either
        {"_^^_", " / "},
        {"27C256-_^", "27C256- ."},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        cDTUIDeviceDesc row;
        row.AddText(std::string_view(c.path));
        // The framework's text view gives the same.
        const kstd::cConstCStringRef proxy(c.path, static_cast<unsigned int>(std::strlen(c.path)));
        const kstd::tConstArrayRef<char> view(proxy, 0);
        row.AddText(&view);
        ASSERT_EQ(row.getNum(), 2u);
        EXPECT_STREQ(row.getString(0), c.shown);
        EXPECT_STREQ(row.getString(1), c.shown);
    }
    cDTUIDeviceDesc row;
    row.AddText(nullptr);
    EXPECT_STREQ(row.getString(0), "[???]");
}

TEST(cDTUIDeviceDescTest, NewDeviceDropsTheTextsAndKeepsTheOtherFields) {
    cDTUIDeviceDesc row = filledRow();
    row.NewDevice(7);
    EXPECT_EQ(row.getDevId(), 7u);
    EXPECT_EQ(row.getNum(), 0u);
    EXPECT_EQ(row.getString(0), nullptr);
    EXPECT_EQ(row.getCfgVer(), 3u);
    EXPECT_EQ(row.getEvMask(), 0x2003Eu);
    EXPECT_EQ(row.iconName(), "V4");
    EXPECT_EQ(row.levelCount(), 4u);
    EXPECT_EQ(row.levelNext()[2], 13);
    row.AddText(std::string_view("Again"));
    EXPECT_STREQ(row.getString(0), "Again");
}

TEST(cDTUIDeviceDescTest, ACopyKeepsItsTextsWhenTheOriginalChangesOrGoes) {
    auto original = std::make_unique<cDTUIDeviceDesc>(filledRow());
    const cDTUIDeviceDesc copy = *original;
    original->NewDevice(1);
    original->AddText(std::string_view("other"));
    original.reset();
    EXPECT_STREQ(copy.getString(0), "Flash");
    EXPECT_STREQ(copy.getString(1), "");
    EXPECT_STREQ(copy.getString(2), "X29");
    EXPECT_EQ(copy, filledRow());
}

TEST(cDTUIDeviceDescTest, ALevelCountAboveTenIsTakenAsTen) {
    cDTUIDeviceDesc row;
    row.setLevelCount(11);
    EXPECT_EQ(row.levelCount(), 10u);
    row.setLevelCount(3);
    EXPECT_EQ(row.levelCount(), 3u);
}

TEST(cDTUIDeviceDescTest, ARowWrittenAndReadBackIsEqual) {
    const cDTUIDeviceDesc rows[] = {cDTUIDeviceDesc(), filledRow()};
    for (const cDTUIDeviceDesc& written : rows) {
        const tBytes bytes = serialized(written);
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        cDTUIDeviceDesc read = filledRow();
        read.AddText(std::string_view("dropped"));
        read << d;
        EXPECT_EQ(read, written);
        EXPECT_TRUE(d.eoc());
    }
    // The plain values: devId, cfgVer, evMask, icon name, count and texts, count and levels.
    EXPECT_EQ(typeIds(serialized(cDTUIDeviceDesc())),
              (std::vector<std::uint32_t>{5, 4, 4, 10, 4, 4}));
    EXPECT_EQ(typeIds(serialized(filledRow())),
              (std::vector<std::uint32_t>{5, 4, 4, 10, 4, 10, 10, 10, 4, 5, 5, 5, 5}));
}

TEST(cDTUIDeviceDescTest, ARowThatCannotBeReadLeavesTheRowAsItWas) {
    // More than ten level indices announced, and data that ends early.
    ksa::cSerializeBinary tooMany;
    tooMany.store(1);
    tooMany.store(0u);
    tooMany.store(0xFFFFu);
    tooMany.store(kstd::cAsciiString("V3"));
    tooMany.store(0u);
    tooMany.store(11u);
    for (int i = 0; i < 11; ++i)
        tooMany.store(-1);
    tBytes bytes;
    tooMany.swapData(bytes);
    tBytes cut = serialized(filledRow());
    cut.erase(cut.size() - 4, 4);
    for (const tBytes* input : {&bytes, &cut}) {
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(*input, 0)};
        cDTUIDeviceDesc row;
        row.NewDevice(3);
        row.AddText(std::string_view("kept"));
        const cDTUIDeviceDesc before = row;
        EXPECT_THROW(row << d, kstd::cAbstractException);
        EXPECT_EQ(row, before);
    }
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    cDTUIDeviceDesc row;
    try {
        row << d;
        FAIL() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Device-tree row with 11 level indices, at most 10!");
    }
}

} // namespace
