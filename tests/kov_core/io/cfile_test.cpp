// cFile on real files in a temporary folder: open modes and their failures, chunked reads,
// positioning, remove-on-close, rename, copies, and the block cache kept coherent with
// direct reads and writes.
#include "iotesthelpers.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using kio::cFile;

class cFileTest : public ::testing::Test {
protected:
    kovtest::cTempDir dir;
    kio::cFs& fs = kpi::system().fileSystem;
};

std::string readAll(cFile& file) {
    std::string bytes(static_cast<std::size_t>(file.size(true)), '\0');
    file.seek(0, kio::SeekStart);
    const std::uint64_t n = file.read(bytes.data(), bytes.size());
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

} // namespace

TEST_F(cFileTest, OpenModesAppendEmptyOrProtectTheFile) {
    const struct {
        kio::OpenMode open;
        kio::CreateMode create;
        kio::WriteMode write;
        bool writable;
        const char* after; // contents after writing "new" (when writable)
    } rows[] = {
        {kio::OpenWriteFs, kio::CreateNone, kio::WriteAppend, true, "oldnew"},  // ab
        {kio::OpenWrite, kio::CreateUpdate, kio::WriteAppend, true, "oldnew"},  // a+b
        {kio::OpenWrite, kio::CreateNone, kio::WriteTruncate, true, "new"},     // wb
        {kio::OpenWriteFs, kio::CreateUpdate, kio::WriteTruncate, true, "new"}, // w+b
        {kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate, false, "old"},   // rb
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.after);
        kovtest::writeFile(dir.path("f"), "old");
        cFile file(dir.str("f"), r.open, r.create, r.write);
        if (r.writable) {
            EXPECT_EQ(file.write("new", 3), 3u);
        } else {
            EXPECT_THROW((void)file.write("new", 3), kstd::cOSErrorException);
        }
        file.close();
        EXPECT_EQ(kovtest::readFile(dir.path("f")), r.after);
    }
}

TEST_F(cFileTest, UpdateModesAlsoRead) {
    kovtest::writeFile(dir.path("f"), "old");
    cFile file(dir.str("f"), kio::OpenWrite, kio::CreateUpdate, kio::WriteAppend);
    EXPECT_EQ(readAll(file), "old");
    cFile writeOnly(dir.str("f"), kio::OpenWrite, kio::CreateNone, kio::WriteAppend);
    char c = 0;
    EXPECT_THROW((void)writeOnly.read(&c, 1), kstd::cOSErrorException);
}

TEST_F(cFileTest, ExclusiveCreateFailsOnAnExistingFile) {
    kovtest::writeFile(dir.path("f"), "old");
    try {
        cFile file(dir.str("f"), kio::OpenWriteFs, kio::CreateExclusive, kio::WriteTruncate);
        FAIL() << "existing file opened exclusively";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to open file \"" + dir.path("f") + "\"!");
        EXPECT_EQ(kovtest::chainTypes(e), "cRuntimeException cRuntimeException");
        EXPECT_EQ(kovtest::messageOf(*e.history()), "File " + dir.path("f") + " exists!");
    }
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "old");

    cFile created(dir.str("g"), kio::OpenWriteFs, kio::CreateExclusive, kio::WriteTruncate);
    EXPECT_EQ(created.write("x", 1), 1u);
    created.close();
    EXPECT_EQ(kovtest::readFile(dir.path("g")), "x");
}

TEST_F(cFileTest, OpenFailuresNameThePathAndKeepTheCause) {
    const struct {
        std::string path;
        kio::OpenMode open;
        const char* cause;
        int code; // the cause's errno (0: no OS error)
    } rows[] = {
        {dir.path("missing"), kio::OpenRead, "cOSErrorException", ENOENT},
        {dir.path("no/such/dir/f"), kio::OpenWrite, "cOSErrorException", ENOENT},
        {dir.path("f"), static_cast<kio::OpenMode>(3), "cOSErrorException", EINVAL},
        {"", kio::OpenRead, "cRuntimeException", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        try {
            cFile file(kucs::cString(r.path.c_str()), r.open, kio::CreateNone, kio::WriteTruncate);
            FAIL() << "opened";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::messageOf(e), "Unable to open file \"" + r.path + "\"!");
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(e.history()->typeName(), r.cause);
            if (const auto* os = dynamic_cast<const kstd::cOSErrorException*>(e.history())) {
                EXPECT_EQ(os->operation(), "open");
                EXPECT_EQ(os->osErrorCode(), r.code);
            } else {
                EXPECT_EQ(kovtest::messageOf(*e.history()), "Unable to open file of empty name!");
            }
        }
    }
}

TEST_F(cFileTest, ReadStopsAtTheEndAcrossChunks) {
    // 18 MiB: one full 16 MiB chunk and a short second one.
    std::string content(18u << 20, '\0');
    for (std::size_t i = 0; i < content.size(); i += 4093)
        content[i] = static_cast<char>(i / 4093);
    kovtest::writeFile(dir.path("big"), content);
    cFile file(dir.str("big"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    std::vector<char> buffer(20u << 20);
    EXPECT_EQ(file.read(buffer.data(), buffer.size()), content.size());
    EXPECT_TRUE(std::equal(content.begin(), content.end(), buffer.begin()));
    EXPECT_EQ(file.read(buffer.data(), 10), 0u);
    EXPECT_TRUE(file.eof());

    file.seek(0, kio::SeekEnd);
    EXPECT_EQ(file.pos(), content.size());
    file.seek(-10, kio::SeekCurrent);
    EXPECT_EQ(file.pos(), content.size() - 10);
    EXPECT_EQ(file.bytesLeft(), 10u);
    EXPECT_EQ(file.proxyLength(), content.size());
}

TEST_F(cFileTest, ClosedFileRefusesTransfersWithItsMessages) {
    cFile file(fs, dir.str("f"));
    file.close(); // closing a closed file does nothing
    char c = 0;
    const struct {
        const char* expected;
        std::function<void()> call;
    } rows[] = {
        {"Invalid file handle when reading from file!", [&] { (void)file.read(&c, 1); }},
        {"Inavalid handle when writing to file!", [&] { (void)file.write(&c, 1); }},
        {"Inavalid handle when seeking in file!", [&] { file.seek(0, kio::SeekStart); }},
        {"Inavalid handle when seeking in file!", [&] { (void)file.pos(); }},
        {"Invalid file handle wile truncating file!", [&] { file.truncate(0); }},
        {"MMAP not supported yet on posix!", [&] { file.mmap(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        try {
            r.call();
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::messageOf(e), r.expected);
        }
    }
    EXPECT_EQ(&file.fs(), &fs);
}

TEST_F(cFileTest, TruncateEndsTheFile) {
    kovtest::writeFile(dir.path("f"), "0123456789");
    cFile file(dir.str("f"), kio::OpenWrite, kio::CreateUpdate, kio::WriteAppend);
    EXPECT_EQ(file.size(false), 10u);
    file.truncate(4);
    EXPECT_EQ(file.size(false), 4u);
    EXPECT_EQ(readAll(file), "0123");

    cFile readOnly(dir.str("f"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    try {
        readOnly.truncate(1);
        FAIL() << "read-only file truncated";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to truncate file!");
    }
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "0123");
}

TEST_F(cFileTest, RemoveOnCloseStaysUntilReleased) {
    kovtest::writeFile(dir.path("f"), "x");
    cFile file(dir.str("f"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    file.setRemoveOnClose();
    file.release();
    file.close();
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "x");

    file.open(dir.str("f"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate, true);
    file.setRemoveOnClose();
    file.close();
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "<missing>");
    file.close(); // no stream: nothing to remove again

    kovtest::writeFile(dir.path("g"), "y");
    file.open(dir.str("g"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate, true);
    file.close(); // the mark stayed set
    EXPECT_EQ(kovtest::readFile(dir.path("g")), "<missing>");
}

TEST_F(cFileTest, RenameAndRemoveActOnTheNamedFile) {
    kovtest::writeFile(dir.path("a"), "data");
    cFile file(dir.str("a"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    file.rename(dir.str("b"));
    EXPECT_EQ(file.name(), dir.str("a")); // the name stays
    EXPECT_EQ(kovtest::readFile(dir.path("b")), "data");
    EXPECT_EQ(kovtest::readFile(dir.path("a")), "<missing>");
    try {
        file.rename(dir.str("c")); // "a" is gone
        FAIL() << "renamed a missing file";
    } catch (const kstd::cOSErrorException& e) {
        EXPECT_EQ(e.operation(), "rename");
        EXPECT_EQ(e.osErrorCode(), ENOENT);
    }
    try {
        file.remove();
        FAIL() << "removed a missing file";
    } catch (const kstd::cOSErrorException& e) {
        EXPECT_EQ(e.operation(), "unlink");
    }
    cFile other(dir.str("b"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    other.remove();
    EXPECT_EQ(kovtest::readFile(dir.path("b")), "<missing>");
}

TEST_F(cFileTest, LastModifiedIsTheWriteTimeToTheSecond) {
    kovtest::writeFile(dir.path("f"), "x");
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 999999999}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.path("f").c_str(), times, 0), 0);
    cFile file(dir.str("f"), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    EXPECT_EQ(file.lastModified().utcTime().get(), 1234567890000000ull);
    file.close();
    kovtest::writeFile(dir.path("f"), "y");
    EXPECT_GT(file.lastModified().utcTime().get(), 1234567890000000ull);
}

TEST_F(cFileTest, CopiesReadIndependentlyAndNeverEmptyTheFile) {
    kovtest::writeFile(dir.path("f"), "0123456789");
    cFile file(dir.str("f"), kio::OpenWrite, kio::CreateUpdate, kio::WriteTruncate); // emptied
    ASSERT_EQ(file.write("abcdef", 6), 6u);
    file.seek(2, kio::SeekStart);
    cFile copy(file); // same file, same position, opened again without emptying it
    char c = 0;
    ASSERT_EQ(copy.read(&c, 1), 1u);
    EXPECT_EQ(c, 'c');
    ASSERT_EQ(file.read(&c, 1), 1u); // the source kept its position
    EXPECT_EQ(c, 'c');
    ASSERT_EQ(copy.read(&c, 1), 1u);
    EXPECT_EQ(c, 'd');
    EXPECT_EQ(readAll(copy), "abcdef");

    cFile assigned(fs, dir.str("unused"));
    assigned = file;
    EXPECT_EQ(assigned.name(), dir.str("f"));
    EXPECT_EQ(readAll(assigned), "abcdef");
    copy.close();
    file.close();
    assigned.close();
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "abcdef");
}

TEST_F(cFileTest, CacheAndDirectTransfersSeeEachOther) {
    // An update mode that does not append, so that writes land where they are aimed.
    cFile file(dir.str("f"), kio::OpenWrite, kio::CreateUpdate, kio::WriteTruncate);
    ASSERT_EQ(file.write("0123456789", 10), 10u);
    const cFile& constFile = file;
    file.proxyAt(3) = 'X'; // dirty in the cache
    EXPECT_EQ(constFile.proxyAt(3), 'X');
    file.seek(0, kio::SeekStart);
    char direct[10];
    ASSERT_EQ(file.read(direct, 10), 10u); // a direct read sees the dirty byte
    EXPECT_EQ(std::string(direct, 10), "012X456789");

    file.proxyAt(0) = 'Y';
    file.proxyPatchData(0, 2, "ab"); // direct write over it
    EXPECT_EQ(constFile.proxyAt(0), 'a');
    file.flush();
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "ab2X456789");

    file.proxyInsert(10, "!!", 2);
    EXPECT_EQ(constFile.proxyAt(11), '!');
    file.proxyErase(8, 4);
    file.close();
    EXPECT_EQ(kovtest::readFile(dir.path("f")), "ab2X4567");
}

TEST_F(cFileTest, FailingCloseStillClosesTheFile) {
    // /dev/full takes the bytes into the stream buffer and refuses them on close.
    cFile file("/dev/full", kio::OpenWrite, kio::CreateNone, kio::WriteTruncate);
    ASSERT_EQ(file.write("abc", 3), 3u);
    try {
        file.close();
        FAIL() << "failed close reported as success";
    } catch (const kstd::cOSErrorException& e) {
        EXPECT_EQ(e.operation(), "close");
        EXPECT_EQ(e.osErrorCode(), ENOSPC);
    }
    EXPECT_THROW((void)file.pos(), kstd::cRuntimeException); // closed
    file.close();

    // The destructor reports what failed to the debug output.
    const kovtest::cDebugCapture capture;
    {
        cFile doomed("/dev/full", kio::OpenWrite, kio::CreateNone, kio::WriteTruncate);
        ASSERT_EQ(doomed.write("abc", 3), 3u);
    }
    EXPECT_NE(capture.text().find("Closing file \"/dev/full\" failed"), std::string::npos)
        << capture.text();
}

TEST_F(cFileTest, ByteNamesAreDecodedAsUtf8) {
    const std::string name = dir.path("\xC3\xA4.txt"); // "ä.txt"
    kovtest::writeFile(name, "umlaut");
    cFile file(name.c_str(), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    EXPECT_EQ(file.name().length(), kucs::cString(dir.path("").c_str()).length() + 5);
    EXPECT_EQ(file.name()[file.name().length() - 5], 0xE4u);
    EXPECT_EQ(readAll(file), "umlaut");
}
