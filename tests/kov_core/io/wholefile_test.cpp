// kio::readWholeFile: whole files of every size from the position on, short reads, files
// that shrink or grow while read, and the one error above the limit.
#include "../../support/specialfiles.h"
#include "iotesthelpers.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/std/cruntimeexception.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

std::string text(const kio::tFileBytes& bytes) { return std::string(bytes.data(), bytes.length()); }

/// Bytes 0, 1, ... 255, 0, ... : every value, NUL bytes included.
std::string pattern(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

} // namespace

TEST(readWholeFileTest, ReadsFilesOfEverySizeFromThePosition) {
    kovtest::cTempDir dir;
    const struct {
        const char* name;
        std::size_t size;
        std::int64_t position;
    } cases[] = {
        {"empty", 0, 0},
        {"one byte", 1, 0},
        {"all byte values", 256, 0},
        {"more than a read chunk", 100000, 0},
        {"from the middle", 1000, 400},
        {"from the end", 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = pattern(c.size);
        kovtest::writeFile(dir.path("f"), content);
        kio::cFile file(dir.str("f"), kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        file.seek(c.position, kio::SeekStart);
        const kio::tFileBytes bytes = kio::readWholeFile(file);
        // data() serves every result, an empty one too.
        EXPECT_NE(bytes.data(), nullptr);
        EXPECT_EQ(text(bytes), content.substr(static_cast<std::size_t>(c.position)));
        EXPECT_EQ(text(kio::readWholeFile(dir.str("f"))), content);
    }
}

TEST(readWholeFileTest, ShortReadsAndChangesWhileReadingGiveWhatIsThere) {
    const std::string content = pattern(50000);
    const struct {
        const char* name;
        std::uint64_t readLimit;
        std::string change; // appended after the size is taken; "-" cuts to 10 bytes
        std::string expected;
    } cases[] = {
        {"short reads", 7, "", content},
        {"grown after the size was taken", UINT64_MAX, pattern(40000), content + pattern(40000)},
        {"grown, read in short pieces", 3, "tail", content + "tail"},
        {"shrunk after the size was taken", UINT64_MAX, "-", content.substr(0, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cMemoryDevice device(content);
        device.readLimit = c.readLimit;
        ASSERT_EQ(device.bytesLeft(), content.size()); // the size is taken here
        if (c.change == "-")
            device.bytes.resize(10);
        else
            device.bytes += c.change;
        EXPECT_EQ(text(kio::readWholeFile(device)), c.expected);
    }
}

TEST(readWholeFileTest, FilesAboveTheLimitFailWithTheOneText) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("ten"), pattern(10));
    EXPECT_EQ(text(kio::readWholeFile(dir.str("ten"), 10)), pattern(10));
    try {
        (void)kio::readWholeFile(dir.str("ten"), 9);
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e),
                  "File \"" + dir.path("ten") + "\" is larger than 9 bytes!");
    }
    // A file that passes the limit while it is read fails the same way.
    kovtest::cMemoryDevice device(pattern(10));
    ASSERT_EQ(device.bytesLeft(), 10u);
    device.bytes += "more";
    try {
        (void)kio::readWholeFile(device, 12);
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "File \"memory\" is larger than 12 bytes!");
    }
    // The default limit refuses a sparse 2 GiB file before reading a byte of it.
    kovtest::writeFile(dir.path("huge"), "x");
    std::filesystem::resize_file(dir.path("huge"), kio::cWholeFileLimit + 1);
    try {
        (void)kio::readWholeFile(dir.str("huge"));
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e),
                  "File \"" + dir.path("huge") + "\" is larger than 2147483647 bytes!");
    }
}

TEST(readWholeFileTest, AMissingFileFailsInTheFileLayer) {
    kovtest::cTempDir dir;
    EXPECT_THROW((void)kio::readWholeFile(dir.str("missing")), kstd::cAbstractException);
}

// A FIFO without a writer, a device that never ends and a folder are refused at the open, with
// an error naming them, before a byte is read (the FIFO: without waiting for a writer).
TEST(readWholeFileTest, RefusesWhatIsNoRegularFileAtOnce) {
    kovtest::cTempDir dir;
    for (const kovtest::cSpecialCase& c : kovtest::cRefusedReadSources) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path(std::to_string(static_cast<int>(c.kind)));
        if (const std::string skip = kovtest::makeSpecial(c.kind, path); !skip.empty()) {
            std::cout << "left out (" << c.what << "): " << skip << "\n";
            continue;
        }
        const std::string fifo =
            c.kind == kovtest::cSpecialKind::LinkToFifo ? path + ".real" : path;
        const std::string outcome = kovtest::boundedRead(
            [&path]() -> std::string {
                try {
                    (void)kio::readWholeFile(kucs::cString(path.c_str()), 4096);
                    return "read";
                } catch (const kstd::cAbstractException& e) {
                    return kovtest::historyText(e);
                }
            },
            fifo);
        EXPECT_EQ(outcome, "Unable to open file \"" + path + "\"!\n\"" + path +
                               (c.kind == kovtest::cSpecialKind::Folder
                                    ? "\" is a folder, not a file!\n"
                                    : "\" is not a regular file!\n"));
    }
}
