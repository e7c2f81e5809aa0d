// The framework: the write walk with and without a limit, the read checks, the load
// buffer's window and capacity, the line reader and the default extension.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vmmfiletest;

namespace {

/// Records what the walk hands over: "D<address>+<size>" and "G<address>+<size>".
class cTraceHandler : public cVMMHandler {
public:
    cTraceHandler(cVMMAbstractFile& format, cByteArray& out, std::uint32_t limit)
        : cVMMHandler(format, out, 0, limit) {}
    bool writeData(std::uint32_t address, std::uint32_t size, const char*) override {
        mTrace += "D" + std::to_string(address) + "+" + std::to_string(size) + " ";
        return true;
    }
    bool writeGap(std::uint32_t address, std::uint32_t size) override {
        mTrace += "G" + std::to_string(address) + "+" + std::to_string(size) + " ";
        return !mFailGap;
    }
    std::string mTrace;
    bool mFailGap = false;
};

} // namespace

TEST(cVMMHandlerTest, HandsEveryAddressBelowTheLimitOnce) {
    struct {
        const char* name;
        std::uint32_t limit;
        const char* trace;
    } const cases[] = {
        {"no limit: runs and the gaps between", 0, "G0+4 D4+2 G6+4 D10+3 "},
        {"limit past the data adds the trailing gap", 20, "G0+4 D4+2 G6+4 D10+3 G13+7 "},
        {"limit inside a run cuts it", 11, "G0+4 D4+2 G6+4 D10+1 "},
        {"limit at a run's start stops before it", 10, "G0+4 D4+2 G6+4 "},
        {"limit inside a gap fills up to it", 8, "G0+4 D4+2 G6+2 "},
    };
    cVMMPhysical buffer;
    store(buffer, {{4, 1}, {5, 2}, {10, 3}, {11, 4}, {12, 5}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMBin format;
        cByteArray out;
        cTraceHandler handler(format, out, c.limit);
        buffer.foreachMappedBlock(handler, 0);
        EXPECT_EQ(handler.mTrace, c.trace);
    }
}

TEST(cVMMHandlerTest, EmptyBufferCallsOnlyFinish) {
    cVMMPhysical buffer;
    cVMMBin format;
    cByteArray out;
    cTraceHandler unlimited(format, out, 0);
    buffer.foreachMappedBlock(unlimited, 0);
    EXPECT_EQ(unlimited.mTrace, "");
    cTraceHandler limited(format, out, 3);
    buffer.foreachMappedBlock(limited, 0);
    EXPECT_EQ(limited.mTrace, "G0+3 ");
}

TEST(cVMMHandlerTest, RefusedWriteFailsTheSave) {
    cVMMPhysical buffer;
    buffer.setByte(8, 'x');
    cVMMBin format;
    cByteArray out;
    cTraceHandler handler(format, out, 0);
    handler.mFailGap = true;
    try {
        buffer.foreachMappedBlock(handler, 0);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Could not write");
    }
}

TEST(cVMMBaseTest, CheckReadArgsTable) {
    struct {
        const char* name;
        std::uint32_t dataSize, offset, size;
        const char* error; // null: accepted
        std::uint32_t outOffset, outSize;
    } const cases[] = {
        {"all", 20, 0, 0, nullptr, 0, 20},
        {"rest from an offset", 20, 16, 0, nullptr, 16, 4},
        {"window", 20, 2, 5, nullptr, 2, 5},
        {"empty data", 0, 0, 0, "input data size is 0", 0, 0},
        {"offset at the end", 20, 20, 0, "read offset 0x14 lies past the end of the file (20 bytes)", 0, 0},
        {"size past the end", 20, 10, 11, "read size 0xB from offset 0xA reaches past the end of the file (20 bytes)", 0, 0},
        {"larger than the buffer", 70000, 0, 0, "File too big for buffer!", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), 0);
        const std::string text(c.dataSize, 'a');
        const cByteArray bytes(text.data(), static_cast<unsigned int>(text.size()));
        const cVMMFileData view(bytes, 0);
        cVMMBin format;
        std::uint32_t outOffset = 99;
        std::uint32_t outSize = 99;
        if (c.error == nullptr) {
            EXPECT_TRUE(
                format.checkReadArgs(view, c.offset, c.size, 0, outOffset, outSize, buffer));
            EXPECT_EQ(outOffset, c.outOffset);
            EXPECT_EQ(outSize, c.outSize);
            continue;
        }
        try {
            (void)format.checkReadArgs(view, c.offset, c.size, 0, outOffset, outSize, buffer);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.error);
        }
    }
}

TEST(cVMMBaseTest, FullSizeImageFitsA64KiBBuffer) {
    // The 16-bit model reports 0xFFFF, its highest address; 65536 bytes still fit.
    cVMMPhysical buffer(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), 0);
    cVMMBin format;
    loadFromString(format, std::string(65536, 'z'), buffer);
    EXPECT_EQ(cVMMBase::getvmmdatasize(buffer), 65536u);
}

TEST(cVMMBaseTest, DataSizeIsTheEndOfTheLastRun) {
    cVMMPhysical buffer;
    EXPECT_EQ(cVMMBase::getvmmdatasize(buffer), 0u);
    buffer.setByte(3, 1);
    buffer.setByte(0x12345, 1);
    EXPECT_EQ(cVMMBase::getvmmdatasize(buffer), 0x12346u);
    buffer.setByte(0xFFFFFFFF, 1);
    EXPECT_EQ(cVMMBase::getvmmdatasize(buffer), 0x100000000u);
}

TEST(cVMMLoadBufferTest, WindowDropsBytesWithoutMovingThem) {
    struct {
        const char* name;
        std::uint32_t offset, size;
        std::uint32_t first, last; // stored addresses, inclusive
    } const cases[] = {
        {"everything", 0, 0, 0, 599},
        {"from an offset", 250, 0, 250, 599},
        {"a window inside one block", 10, 5, 10, 14},
        {"a window across blocks", 200, 200, 200, 399},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer;
        cVMMLoadBuffer out(buffer, c.offset, c.size);
        for (std::uint32_t a = 0; a < 600; ++a)
            out.put(static_cast<char>(a));
        out.flush();
        cByteMap expected;
        for (std::uint32_t a = c.first; a <= c.last; ++a)
            expected[a] = static_cast<std::uint8_t>(a);
        EXPECT_EQ(mappedBytes(buffer), expected);
        EXPECT_EQ(out.bytesStored(), c.last - c.first + 1);
        EXPECT_EQ(out.span(), c.last - c.first + 1);
    }
}

TEST(cVMMLoadBufferTest, JumpsFlushAndFillWrites) {
    cVMMPhysical buffer;
    cVMMLoadBuffer out(buffer, 0, 0);
    out.putAt(100, "ab", 2);
    out.putAt(102, "c", 1);
    out.putAt(10, "xy", 2);
    out.fill(20, 22, '-');
    out.flush();
    EXPECT_EQ(mappedBytes(buffer), (cByteMap{{10, 'x'},
                                             {11, 'y'},
                                             {20, '-'},
                                             {21, '-'},
                                             {22, '-'},
                                             {100, 'a'},
                                             {101, 'b'},
                                             {102, 'c'}}));
    EXPECT_EQ(out.span(), 93u);
}

TEST(cVMMLoadBufferTest, BytesPastTheCapacityAreRefusedNotWrapped) {
    struct {
        const char* name;
        std::uint64_t address;
    } const cases[] = {
        {"past a window", 14},
        {"past the 32-bit space", 0xFFFFFFFEull},
        {"far past the 32-bit space", 0x1000000000ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical physical;
        cVMMLogical window(physical, 100, 16);
        cAbstractVM& target = c.address < 100 ? static_cast<cAbstractVM&>(window) : physical;
        cVMMLoadBuffer out(target, 0, 0);
        out.putAt(c.address, "abcd", 4);
        EXPECT_THROW(out.flush(), kstd::cRuntimeException);
        EXPECT_TRUE(mappedBytes(physical).empty());
        EXPECT_NO_THROW(out.flush()); // the refused block is not stored later
    }
}

TEST(cVMMLineReaderTest, EveryLineEndEndsALine) {
    struct {
        const char* name;
        std::string data;
        std::vector<std::string> lines;
    } const cases[] = {
        {"LF", "a\nbb\n", {"a", "bb"}},
        {"CR LF", "a\r\nbb\r\n", {"a", "bb"}},
        {"CR alone", "a\rbb\r", {"a", "bb"}},
        {"no end at the end", "a\nbb", {"a", "bb"}},
        {"empty lines count", "\n\r\n\ra", {"", "", "", "a"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMLineReader reader(c.data);
        std::string_view line;
        std::vector<std::string> got;
        while (reader.next(line)) {
            got.emplace_back(line);
            EXPECT_EQ(reader.lineNumber(), got.size());
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(cVMMLineReaderTest, FileViewsReadInBlocksGiveTheSameLines) {
    // Line ends placed around the block edges: a CR LF split by an edge, a CR alone at an
    // edge, and a line longer than a block.
    const std::uint32_t block = cVMMLineReader::cBlockSize;
    struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"CR LF across the edge", std::string(block - 1, 'a') + "\r\nbc\r\n"},
        {"CR alone at the edge", std::string(block - 1, 'a') + "\rbc"},
        {"LF at the edge", std::string(block - 1, 'a') + "\nbc"},
        {"line longer than two blocks", "x\n" + std::string(2 * block + 5, 'b') + "\r\ny"},
        {"many short lines", ""},
    };
    for (std::uint32_t i = 0; i < block / 4; ++i)
        cases[4].data += (i % 3 == 0 ? "ab\r\n" : i % 3 == 1 ? "c\r" : "\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        cVMMLineReader memory(c.data);
        std::string_view line;
        while (memory.next(line))
            expected.emplace_back(line);
        const cByteArray bytes(c.data.data(), static_cast<unsigned int>(c.data.size()));
        const cVMMFileData view(bytes, 0);
        cVMMLineReader blocks(view);
        std::vector<std::string> got;
        while (blocks.next(line))
            got.emplace_back(line);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(blocks.lineNumber(), memory.lineNumber());
    }
}

TEST(cVMMAbstractFileTest, DefaultExtensionOnlyForNamesWithoutOne) {
    struct {
        const char* name;
        const char* expected;
    } const cases[] = {
        {"dump", "dump.bin"},
        {"dump.old", "dump.old"},
        {"dir.d/dump", "dir.d/dump.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kucs::cString name(c.name);
        cVMMBin().addDefaultExtension(name);
        EXPECT_TRUE(name == c.expected);
    }
}
