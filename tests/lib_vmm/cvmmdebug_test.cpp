// The buffer debug output: version lists and fragments on the debug output, the block dump,
// and the layout report with its skipped lines.
#include "../kov_core/debugcapture.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"
#include "lib_vmm/cvmmdebug.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

/// The lines of text that contain part.
int linesWith(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(cVMMDebugTest, ShowsVersionLists) {
    kovtest::cDebugCapture debug;
    tVMMVersionList list;
    cAbstractVM::dbgShowVersionList("empty", list);
    EXPECT_TRUE(debug.contains(">> Versionlist empty debug info:"));
    EXPECT_TRUE(debug.contains("  * Contains 0 items."));
    EXPECT_FALSE(debug.contains("  * Item: "));
    debug.clearText();
    list.insert(list.end(), cVMMVersionPair(0x1000, 0xAB));
    list.insert(list.end(), cVMMVersionPair(0x2000, 0xCD));
    cAbstractVM::dbgShowVersionList("two", list);
    EXPECT_TRUE(debug.contains("  * Contains 2 items."));
    EXPECT_EQ(linesWith(debug.text(), "  * Item: "), 2);
    EXPECT_TRUE(debug.contains("1000")) << debug.text();
    EXPECT_TRUE(debug.contains("CD") || debug.contains("cd")) << debug.text();
}

TEST(cVMMDebugTest, ShowsPatchRecords) {
    cVMM source;
    source.setBlock(0x10, "ab", 2);
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    cVMMPatchStream stream(source, list);
    cVMMByteArray fragment;
    ASSERT_TRUE(stream.getNextFragment(fragment, 0x1000));
    kovtest::cDebugCapture debug;
    cVMMPatchStream::dbgShowPatch(fragment);
    EXPECT_TRUE(debug.contains("unmap_and_map")) << debug.text();
    EXPECT_TRUE(debug.contains("sv")) << debug.text();
}

TEST(cVMMDebugTest, DumpsBlocksSixteenBytesPerLine) {
    cVMM buffer;
    std::string bytes;
    for (int i = 0; i < 20; ++i)
        bytes += static_cast<char>(i);
    buffer.setBlock(0x1234, bytes.data(), 20);
    std::ostringstream out;
    kovtest::cDebugCapture debug;
    cVMMDbgHandler dump(&out);
    buffer.foreachMappedBlock(dump, 0);
    const std::string header = "Block at address 0x00001234 (20 byte)";
    std::string expected = header + "\n" + std::string(37, '~') + "\n+0x0000: ";
    for (int i = 0; i < 16; ++i) {
        char item[8];
        std::snprintf(item, sizeof item, "0x%02x ", i);
        expected += item;
    }
    expected += "\n+0x0010: 0x10 0x11 0x12 0x13 \n\n";
    EXPECT_EQ(out.str(), expected);
    EXPECT_TRUE(debug.contains(header));
    dump.noMoreBlocks();
    EXPECT_NE(out.str().find("----------- no more blocks ----------\n"), std::string::npos);

    cVMMDbgHandler withoutStream(nullptr);
    EXPECT_FALSE(buffer.foreachMappedBlock(withoutStream, 0));
}

class cVMMLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { std::remove(mFile.c_str()); }
    std::string report() const {
        std::ifstream in(mFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string mFile = "vmm_layout_" + std::to_string(::getpid()) + ".txt";
    kovtest::cDebugCapture mDebug;
};

TEST_F(cVMMLayoutTest, ReportsMappedLinesAndSkipsTheOthers) {
    cVMMPhysical buffer(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), 0);
    buffer.setByte(0x300, 'A');
    buffer.setByte(0x301, 'B');
    cVMMDebug::writeVMMLayout(mFile, buffer);
    const std::string text = report();
    EXPECT_NE(text.find("Address-Space                 : 16 bits\n"), std::string::npos);
    EXPECT_NE(text.find("Page size                     : 256 bytes\n"), std::string::npos);
    EXPECT_NE(text.find("Mapped Pages                  : 1\n"), std::string::npos);
    EXPECT_NE(text.find("Physical Memory Used by Pages : 256 bytes (0kBytes)\n"),
              std::string::npos);
    const std::string map = "Mapping Table:\n  all unprintable characters are printed as << ? "
                            ">>\n\n  -- 5 line(s) skipped (all unmapped) --\n0x00000285:  " +
                            std::string(0x300 - 0x285, '.') + "AB" +
                            std::string(129 - (0x302 - 0x285), '.') +
                            "\n\n\nBlock at address "
                            "0x00000300 (2 byte)";
    EXPECT_NE(text.find(map), std::string::npos) << text;
    EXPECT_TRUE(mDebug.contains("Max = 1023")) << mDebug.text();
}

TEST_F(cVMMLayoutTest, AFileThatCannotBeCreatedGivesNothing) {
    cVMM buffer;
    buffer.setByte(0x10, 'x');
    EXPECT_NO_THROW(cVMMDebug::writeVMMLayout("/nonexistent-dir/layout.txt", buffer));
    EXPECT_EQ(mDebug.text(), "");
}

TEST_F(cVMMLayoutTest, HighPagesDoNotCostAWalkOverTheWholeSpace) {
    cVMM buffer;
    buffer.setByte(0xFFFFFFF0u, '1');
    cVMMDebug::writeVMMLayout(mFile, buffer);
    const std::string text = report();
    const std::uint64_t line = 0xFFFFFFF0ull / 129;
    const std::string skipped = "  -- " + std::to_string(line) + " line(s) skipped";
    EXPECT_NE(text.find(skipped), std::string::npos);
    char head[24];
    std::snprintf(head, sizeof head, "0x%08llx:  ", static_cast<unsigned long long>(line * 129));
    EXPECT_NE(text.find(head), std::string::npos);
}

} // namespace
