// The helper operations: format selection, loading and merging all or nothing, saving
// through a temporary file, and the error chain a caller sees.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../support/filefaults.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"
#include "vmmfiletest.h"

#include <filesystem>
#include <sstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <typeinfo>

using namespace vmmfiletest;

namespace {

/// A format whose save fails or that cannot save at all.
class cRefusingFormat : public cVMMBin {
public:
    explicit cRefusingFormat(bool canSaveAtAll) : mbCanSave(canSaveAtAll) {}
    [[nodiscard]] bool canSave() const override { return mbCanSave; }
    void save(cByteArray& out, const cAbstractVM&, std::uint32_t, std::uint32_t,
              const kstd::cAsciiString&) override {
        out.append("partial", 7);
        cVMMBase::throwRuntimeError("$KTR$Could not write", 0);
    }

private:
    bool mbCanSave;
};

kucs::cString name(const std::string& path) { return kucs::cString(path.c_str()); }

} // namespace

TEST(createFileFormatTest, ChoosesByIndexExtensionAndContent) {
    cScratchDir dir("vmmfile-select");
    writeFile(dir.file("noext"), ":0100000041BE\r\n:00000001FF\r\n");
    writeFile(dir.file("data.xyz"), std::string("\x01\x02\x03", 3));
    writeFile(dir.file("srec"), "S00600004844521B\r\nS1050000414178\r\nS9030000FC\r\n");
    writeFile(dir.file("empty.xyz"), "");
    struct {
        const char* name;
        std::string file;
        std::uint32_t index;
        const std::type_info* type; // null: empty pointer
        const char* debug;
    } const cases[] = {
        {"index 1", dir.file("a.hex"), 1, &typeid(cVMMBin), ""},
        {"index 2", dir.file("a.bin"), 2, &typeid(cVMMHexIntel), ""},
        {"index 3", dir.file("a.bin"), 3, &typeid(cVMMHexMotorola), ""},
        {"index 4", dir.file("a.bin"), 4, &typeid(cVMMHexTI), ""},
        {"index 5", dir.file("a.bin"), 5, &typeid(cVMMHexJedec), ""},
        {"index 6", dir.file("a.bin"), 6, nullptr, ""},
        {"each extension", dir.file("a.mhx"), 0, &typeid(cVMMHexMotorola), ""},
        {"TI extension", dir.file("a.ti"), 0, &typeid(cVMMHexTI), ""},
        {"JEDEC extension", dir.file("a.JED"), 0, &typeid(cVMMHexJedec), ""},
        {"S-records without extension", dir.file("srec"), 0, &typeid(cVMMHexMotorola),
         ">> probe() >> index = 2"},
        {"empty file: the TI probe takes it", dir.file("empty.xyz"), 0, &typeid(cVMMHexTI),
         ">> probe() >> index = 3"},
        {"extension in upper case", dir.file("data.HEX"), 0, &typeid(cVMMHexIntel), ""},
        {"binary extension", dir.file("x.bin"), 0, &typeid(cVMMBin), ""},
        {"content of a file without extension", dir.file("noext"), 0, &typeid(cVMMHexIntel),
         ">> probe() >> index = 1"},
        {"unknown content", dir.file("data.xyz"), 0, &typeid(cVMMBin),
         "filter not found - use 'bin' as default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        const kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(name(c.file), c.index);
        if (c.type == nullptr) {
            EXPECT_EQ(format.get(), nullptr);
            continue;
        }
        ASSERT_NE(format.get(), nullptr);
        const auto& made = *format;
        EXPECT_EQ(typeid(made), *c.type);
        EXPECT_TRUE(debug.contains(c.debug)) << debug.text();
    }
}

// A job or a script saves to a file that does not exist yet: the name alone chooses the
// format, for every extension that kovbufconv writes (aliases such as .s19 included).
TEST(createFileFormatTest, NewFilesOfEveryExtensionThatWrites) {
    cScratchDir dir("vmmfile-new");
    cVMMPhysical buffer;
    buffer.setBlock(0x10, "AB", 2);
    for (const cVMMFileFormat& row : vmmFileFormats()) {
        if (!row.create()->canSave() || row.index == 5) // a fuse map holds 0 and 1 only
            continue;
        std::string extensions = row.extension();
        if (!row.aliases.empty())
            (extensions += ' ') += row.aliases;
        std::istringstream words(extensions);
        for (std::string extension; words >> extension;) {
            SCOPED_TRACE(extension);
            const kucs::cString file = name(dir.file("new." + extension));
            kstd::tAutoPtr<cVMMAbstractFile> format;
            ASSERT_NO_THROW(format = createFileFormat(file, 0));
            ASSERT_NE(format.get(), nullptr);
            EXPECT_EQ(vmmFileFormatIndex(*format), row.index);
            saveBufferToFile(file, *format, buffer, 0, 0, 0);
            cVMMPhysical back;
            loadBufferFromFile(file, *createFileFormat(file, 0), 0, back);
            char bytes[2] = {};
            back.getBlock(0x10, bytes, 2);
            EXPECT_EQ(std::string(bytes, 2), "AB");
        }
    }
}

TEST(createFileFormatTest, UnknownExtensionOfAMissingFileFails) {
    cScratchDir dir("vmmfile-missing");
    EXPECT_THROW((void)createFileFormat(name(dir.file("nothing.xyz")), 0),
                 kstd::cAbstractException);
}

TEST(loadBufferFromFileTest, ReplacesTheContentAndSignalsOnce) {
    cScratchDir dir("vmmfile-load");
    writeFile(dir.file("in.hex"), ":0100100041AE\r\n:00000001FF\r\n");
    cVMMPhysical buffer;
    buffer.setByte(0, 'x');
    cVMMHexIntel format;
    loadBufferFromFile(name(dir.file("in.hex")), format, 2, buffer);
    EXPECT_EQ(mappedBytes(buffer), (cByteMap{{0x10, 0x41}}));

    cVMMPhysical physical;
    physical.setByte(5, 'p');
    cVMMLogical window(physical, 0x100, 0x20);
    window.setByte(0, 'w');
    loadBufferFromFile(name(dir.file("in.hex")), format, 2, window);
    EXPECT_EQ(mappedBytes(physical), (cByteMap{{5, 'p'}, {0x110, 0x41}}));
}

TEST(loadBufferFromFileTest, FailureLeavesTheBufferAndReportsTheChain) {
    cScratchDir dir("vmmfile-fail");
    // Six good lines, then a syntax error on line 7: nothing of the file reaches the buffer.
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += ":0100000041BE\r\n";
    writeFile(dir.file("bad.hex"), text + ":01000\r\n");
    struct {
        const char* name;
        std::string file;
        std::string cause; // empty: not looked at
        unsigned int line;
    } const cases[] = {
        // The reader's error names the file and keeps the line.
        {"syntax error on line 7", dir.file("bad.hex"),
         dir.file("bad.hex") +
             ", line 7: record cut short: its byte count 0x01 needs 12 hex digits after ':', "
             "found 5",
         7},
        {"missing file", dir.file("missing.hex"), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool merge : {false, true}) {
            cVMMPhysical buffer;
            buffer.setByte(3, 'k');
            cVMMHexIntel format;
            try {
                if (merge)
                    mergeBufferFromFile(name(c.file), format, buffer);
                else
                    loadBufferFromFile(name(c.file), format, 2, buffer);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), "Unable to load file!");
                ASSERT_NE(e.history(), nullptr);
                EXPECT_EQ(kovtest::exceptionText(*e.history()),
                          "Read problems on file " + c.file + "!");
                ASSERT_NE(e.history()->history(), nullptr);
                if (!c.cause.empty()) {
                    EXPECT_EQ(kovtest::exceptionText(*e.history()->history()), c.cause);
                    EXPECT_EQ(e.history()->history()->sourceFileLine(), c.line);
                }
            }
            EXPECT_EQ(mappedBytes(buffer), (cByteMap{{3, 'k'}}));
        }
    }
}

// Views count in 32 bits: a longer file is refused before a byte is read, never read in part.
TEST(loadBufferFromFileTest, RefusesAFileOf4GiBOrMore) {
    cScratchDir dir("vmmfile-huge");
    const std::uint64_t sizes[] = {0x100000000u, 0x100000001u};
    for (const std::uint64_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string file = dir.file("huge");
        writeFile(file, "");
        std::filesystem::resize_file(file, size); // sparse: nothing big is written
        for (const bool merge : {false, true}) {
            cVMMPhysical buffer;
            buffer.setByte(3, 'k');
            cVMMBin format;
            try {
                if (merge)
                    mergeBufferFromFile(name(file), format, buffer);
                else
                    loadBufferFromFile(name(file), format, 1, buffer);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                ASSERT_NE(e.history(), nullptr);
                ASSERT_NE(e.history()->history(), nullptr);
                EXPECT_EQ(kovtest::exceptionText(*e.history()->history()),
                          "File too big for buffer!");
            }
            EXPECT_EQ(mappedBytes(buffer), (cByteMap{{3, 'k'}}));
        }
        // Choosing the format by content reads no byte of it either.
        try {
            (void)createFileFormat(name(file), 0);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "File too big for buffer!");
        }
    }
}

TEST(mergeBufferFromFileTest, KeepsWhatTheFileDoesNotCover) {
    cScratchDir dir("vmmfile-merge");
    writeFile(dir.file("patch.bin"), "abc");
    cVMMPhysical buffer;
    buffer.setByte(1, 'x');
    buffer.setByte(9, 'y');
    cVMMBin format;
    mergeBufferFromFile(name(dir.file("patch.bin")), format, buffer);
    EXPECT_EQ(mappedBytes(buffer), (cByteMap{{0, 'a'}, {1, 'b'}, {2, 'c'}, {9, 'y'}}));
}

TEST(saveBufferToFileTest, WritesTheImageAndLeavesNoTemporaryFile) {
    cScratchDir dir("vmmfile-save");
    const std::string target = dir.file("out.hex");
    writeFile(target, "old content that is longer than the new one");
    cVMMPhysical buffer;
    buffer.setByte(0, 0x41);
    cVMMHexIntel format;
    saveBufferToFile(name(target), format, buffer, 2, 0, 0);
    EXPECT_EQ(readFile(target), ":0100000041BE\r\n:00000001FF\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(saveBufferToFileTest, LargeImagesWrittenInPiecesEqualTheWholeImage) {
    cScratchDir dir("vmmfile-pieces");
    cVMMPhysical buffer;
    store(buffer, sparseBytes(21, 0x800000, 3000)); // several MiB of hex
    buffer.setByte(0x900000, 1);                    // a binary gap of more than one piece
    cVMMHexIntel hex;
    cVMMBin bin;
    cVMMAbstractFile* const formats[] = {&hex, &bin};
    for (cVMMAbstractFile* format : formats) {
        SCOPED_TRACE(format->filter().c_str());
        const std::string whole = saveToString(*format, buffer);
        ASSERT_GT(whole.size(), cVMMHandler::cDrainSize);
        saveBufferToFile(name(dir.file("out")), *format, buffer, 0, 0, 0);
        EXPECT_TRUE(readFile(dir.file("out")) == whole);
        EXPECT_EQ(format->outputSink(), nullptr);
    }
}

TEST(saveBufferToFileTest, FailuresLeaveTheTargetUntouched) {
    cScratchDir dir("vmmfile-savefail");
    const std::string target = dir.file("out.bin");
    cVMMPhysical buffer;
    buffer.setByte(0, 1);
    struct {
        const char* name;
        bool canSave;
        const char* error;
    } const cases[] = {
        {"format that cannot save", false, "Unable to save file %s: the format *.bin cannot save!"},
        {"save that fails", true, "Could not write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(target, "keep");
        cRefusingFormat format(c.canSave);
        try {
            saveBufferToFile(name(target), format, buffer, 1, 0, 0);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            std::string expected = c.error;
            if (const auto at = expected.find("%s"); at != std::string::npos)
                expected.replace(at, 2, target);
            EXPECT_EQ(kovtest::exceptionText(e), expected);
        }
        EXPECT_EQ(readFile(target), "keep");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(saveBufferToFileTest, NeverWritesThroughALinkAndKeepsTheMode) {
    cScratchDir dir("vmmfile-savelink");
    const std::string target = dir.file("out.bin");
    const std::string victim = dir.file("victim");
    writeFile(target, "old");
    writeFile(victim, "victim");
    ::chmod(target.c_str(), 0600);
    // The temporary name of earlier versions, planted as a link to another file.
    std::filesystem::create_symlink(victim, target + ".kovsave~");
    cVMMPhysical buffer;
    buffer.setByte(0, 'n');
    cVMMBin format;
    saveBufferToFile(name(target), format, buffer, 1, 0, 0);
    EXPECT_EQ(readFile(target), "n");
    EXPECT_EQ(readFile(victim), "victim");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// The superuser passes every permission check; for it a file without any write bit is
// read-only.
TEST(saveBufferToFileTest, RefusesReadOnlyTargetsAndFoldersWithoutLeftovers) {
    cScratchDir dir("vmmfile-saveref");
    const std::string readOnly = dir.file("ro.bin");
    writeFile(readOnly, "keep");
    ::chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directory(dir.file("folder.bin"));
    const std::string targets[] = {readOnly, dir.file("folder.bin")};
    cVMMPhysical buffer;
    buffer.setByte(0, 'n');
    cVMMBin format;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        try {
            saveBufferToFile(name(target), format, buffer, 1, 0, 0);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Unable to write to file \"" + target + "\"!");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }
    EXPECT_EQ(readFile(readOnly), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder.bin")));
}

TEST(saveBufferToFileTest, UnwritableFolderFailsWithTheFileLayersError) {
    cScratchDir dir("vmmfile-nodir");
    cVMMPhysical buffer;
    cVMMBin format;
    EXPECT_THROW(saveBufferToFile(name(dir.file("no/such/dir.bin")), format, buffer, 1, 0, 0),
                 kstd::cAbstractException);
}

// Every fault of the file layer's table while a buffer is saved (the buffer Save, the job's
// read-back and kovbufconv write through here): the old file stays and the failure names the
// target and the system's reason, or the new image is there whole.
TEST(saveBufferToFileTest, EveryFileFaultKeepsTheOldFileAndNamesTheTargetAndTheReason) {
    cScratchDir dir("vmmfile-faults");
    const std::string target = dir.file("out.hex");
    cVMMPhysical buffer;
    store(buffer, sparseBytes(5, 0x20000, 200)); // an image written in several pieces
    cVMMHexIntel format;
    const std::string whole = saveToString(format, buffer);
    kovtest::runFaultTable(
        target, "old image",
        [&] {
            try {
                saveBufferToFile(name(target), format, buffer, 2, 0, 0);
            } catch (const kstd::cAbstractException& e) {
                kucs::cString text;
                e.createMessage(text, kucs::cString(" "), 1, nullptr);
                return std::string(text.ascii('?').c_str());
            }
            return std::string();
        },
        [&](const std::string& text) { return text == whole; });
}
