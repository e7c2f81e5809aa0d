// Reading project files for import: document information in any label order, the archive
// check, the record scan, buffer records found by name and restored (whole pages, patch
// fragments, a reference file kept to the project's folder and the database root), and the
// document script kept below the database root.
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "importtesthelpers.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/project/import/cprjimportreader.h"
#include "mod_lcdocumentmgr/project/import/cprjrestoredata.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kdoc::cPrjImportReader;
using tBytes = cPrjImportReader::tBytes;
using kovprj::cProjectWriter;

std::string text(const kstd::cAsciiString& s) { return s.c_str(); }
std::string text(const kucs::cString& s) { return s.ascii('?').c_str(); }

std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const kstd::cRuntimeException& e) {
        return kovtest::exceptionText(e);
    }
    return "no exception";
}

TEST(cPrjImportReaderTest, ReadsDocumentInfoInAnyLabelOrder) {
    for (const char* order : {"DSF", "FSD", "SD"}) {
        SCOPED_TRACE(order);
        cProjectWriter w;
        w.info(order, "/opt/q/db/Demo/x.ksl", true);
        const kdoc::cPrjDocumentInfo info = cPrjImportReader::readDocumentInfo(w.reader());
        EXPECT_EQ(text(info.description), "A demo project");
        EXPECT_EQ(text(info.script), "/opt/q/db/Demo/x.ksl");
        const bool hasFlags = std::string(order).find('F') != std::string::npos;
        EXPECT_EQ(info.lockDocument, hasFlags);
        EXPECT_EQ(info.exportFlags.size() != 0, hasFlags);
        EXPECT_EQ(cPrjImportReader::exportFlag(info.exportFlags, "boExportStandaloneParts"),
                  hasFlags);
        EXPECT_FALSE(cPrjImportReader::exportFlag(info.exportFlags, "boSkipErrors"));
    }
}

TEST(cPrjImportReaderTest, RefusesAnArchiveAndAnotherInfoContext) {
    cProjectWriter w;
    w.info("DSF", "db/x.ksl", false);
    w.record("Archive", [] {});
    ksa::cDeserializeBinary& d = w.reader();
    EXPECT_EQ(errorText([&] { cPrjImportReader::checkNotArchived(d); }),
              "Archived projects not supported yet!");

    cProjectWriter other;
    other.record(
        "DocumentInfo", [&] { other.s.newLabel("Description").store(kucs::cString("x")); },
        "Section");
    ksa::cDeserializeBinary& r = other.reader();
    EXPECT_ANY_THROW(static_cast<void>(cPrjImportReader::readDescription(r)));
}

TEST(cPrjImportReaderTest, ScansBuffersAndObjectsInFileOrderAndSkipsEmbeddedFiles) {
    cProjectWriter w;
    w.info("DSF", "db/x.ksl", false);
    w.record("Buffer", [&] { w.bufferHead("Flash", "reference"); });
    w.record("Buffer", [&] { w.bufferHead("Eeprom", "reference", nullptr); });
    w.record("ResourceFile", [&] {
        w.s.newLabel("FileName").store(kucs::cString("readme.txt"));
        w.s.storeBlock("abc", 3);
    });
    w.record(
        "KSLObject", [&] { w.s.newLabel("Settings").store(1u); }, "");
    ksa::cDeserializeBinary& d = w.reader();
    const std::vector<kdoc::cPrjImportRecord> records = cPrjImportReader::scanRecords(d);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(text(records[0].name), "Flash");
    EXPECT_EQ(text(records[1].name), "Eeprom");
    EXPECT_EQ(records[2].kind, kdoc::cPrjImportRecord::Kind::KSLObject);
    EXPECT_EQ(text(records[2].name), "Settings");

    kdoc::cPrjBufferHead head;
    ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Eeprom"), head));
    EXPECT_EQ(text(head.type), "physical") << "a record without Type is physical";
    EXPECT_FALSE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Missing"), head));
    EXPECT_TRUE(cPrjImportReader::findObjectRecord(d, kstd::cAsciiString("Settings")));
    EXPECT_FALSE(cPrjImportReader::findObjectRecord(d, kstd::cAsciiString("Flash")));
}

TEST(cPrjImportReaderTest, AContextlessTopLevelLabelFailsTheScanInsteadOfLooping) {
    cProjectWriter w;
    w.info("DSF", "db/x.ksl", false);
    w.s.newLabel("Stray").store(7u);
    ksa::cDeserializeBinary& d = w.reader();
    EXPECT_ANY_THROW(static_cast<void>(cPrjImportReader::scanRecords(d)));
    kdoc::cPrjBufferHead head;
    EXPECT_ANY_THROW(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("x"), head));
}

/// Restores the record of name into buffer until done; returns the number of steps.
int restore(kdoc::cPrjAbstractRestoreData& r) {
    int steps = 0;
    for (; !r.isDone() && steps < 1000; ++steps)
        r.step();
    return steps;
}

TEST(cPrjImportReaderTest, RestoresWholePagesAndFailsOnAShortPageKeepingTheEarlierOnes) {
    cVMMPhysical buffer(static_cast<char>(0xFF));
    const std::uint32_t size = buffer.pageSize();
    buffer.setBlock(7 * size, "old", 3);
    cProjectWriter w;
    w.info("DSF", "db/x.ksl", false);
    w.record("Buffer", [&] {
        w.bufferHead("Flash", "WholePage");
        w.page(0, size, size, 'a');
        w.page(2 * size, size - 1, size, 'b');
    });
    ksa::cDeserializeBinary& d = w.reader();
    kdoc::cPrjBufferHead head;
    ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Flash"), head));
    const std::uint32_t entries = cPrjImportReader::countEntries(d);
    EXPECT_EQ(entries, 2u);
    kdoc::cPrjRestoreDataWholePage r(d, buffer, kstd::cAsciiString("Flash"), entries);
    EXPECT_FALSE(buffer.isByteMapped(7 * size)) << "the buffer is emptied first";
    r.step();
    EXPECT_EQ(r.progress(), 50u);
    EXPECT_EQ(errorText([&] { r.step(); }),
              "Odd size information for buffer Flash / page 1 in project file!");
    EXPECT_EQ(buffer.getByte(size - 1), 'a');
    EXPECT_FALSE(buffer.isByteMapped(2 * size));
}

TEST(cPrjImportReaderTest, RefusesAnOddPageAddressAndAnEmptyRecordOnlyEmptiesTheBuffer) {
    cVMMPhysical buffer(static_cast<char>(0xFF));
    const std::uint32_t size = buffer.pageSize();
    buffer.setBlock(5, "old", 3);
    cProjectWriter w;
    w.info("DSF", "db/x.ksl", false);
    w.record("Buffer", [&] { w.bufferHead("Empty", "WholePage"); });
    w.record("Buffer", [&] {
        w.bufferHead("Odd", "WholePage");
        w.page(size + 1, size, size, 'a');
    });
    w.record("Buffer", [&] {
        w.bufferHead("Far", "WholePage");
        w.page(std::uint64_t{1} << 40, size, size, 'a');
    });
    ksa::cDeserializeBinary& d = w.reader();
    kdoc::cPrjBufferHead head;
    ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Empty"), head));
    {
        kdoc::cPrjRestoreDataWholePage r(d, buffer, kstd::cAsciiString("Empty"),
                                         cPrjImportReader::countEntries(d));
        EXPECT_TRUE(r.isDone());
        EXPECT_EQ(r.progress(), 100u);
    }
    EXPECT_FALSE(buffer.isByteMapped(5));
    for (const char* name : {"Odd", "Far"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString(name), head));
        kdoc::cPrjRestoreDataWholePage r(d, buffer, kstd::cAsciiString(name),
                                         cPrjImportReader::countEntries(d));
        EXPECT_EQ(errorText([&] { r.step(); }), "Odd address information for buffer " +
                                                    std::string(name) +
                                                    " / page 0 in project file!");
    }
}

TEST(cPrjImportReaderTest, RestoresPatchFragmentsBitForBit) {
    cVMMPhysical source(static_cast<char>(0xFF));
    std::string pattern(70000, '\0');
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>(i * 7 + 3);
    source.setBlock(0x10, pattern.data(), static_cast<std::uint32_t>(pattern.size()));
    source.setBlock(0x200000, "tail", 4);
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    cVMMPatchStream stream(source, list);
    cProjectWriter w;
    w.record("Buffer", [&] {
        w.bufferHead("Flash", "PageFragments");
        tBytes fragment;
        while (stream.getNextFragment(fragment, 0x10000))
            w.record("Fragment", [&] {
                w.s.newLabel("Data");
                fragment >> w.s;
            });
    });
    ksa::cDeserializeBinary& d = w.reader();
    kdoc::cPrjBufferHead head;
    ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Flash"), head));
    const std::uint32_t entries = cPrjImportReader::countEntries(d);
    EXPECT_GE(entries, 2u);
    cVMMPhysical target(static_cast<char>(0xFF));
    target.setBlock(0x100000, "stale", 5);
    kdoc::cPrjRestoreDataFragments r(d, target, kstd::cAsciiString("Flash"), entries);
    EXPECT_EQ(restore(r), static_cast<int>(entries));
    std::string back(pattern.size(), '\0');
    target.getBlock(0x10, back.data(), static_cast<std::uint32_t>(back.size()));
    EXPECT_EQ(back, pattern);
    EXPECT_EQ(target.getByte(0x200003), 'l');
    EXPECT_FALSE(target.isByteMapped(0x100000));
    EXPECT_FALSE(target.isByteMapped(0xF));
}

TEST(cPrjImportReaderTest, AReferenceLoadsTheFileWhereverItLiesAndNamesAMissingOne) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("project"));
    std::filesystem::create_directories(dir.path("db"));
    std::ofstream(dir.path("project/flash.bin"), std::ios::binary) << "ABC";
    std::ofstream(dir.path("elsewhere.bin"), std::ios::binary) << "XYZ";
    struct cCase {
        const char* file;
        char loaded;       ///< the buffer's first byte after the restore
        const char* error; ///< empty: loads
    } const cases[] = {
        {"flash.bin", 'A', ""},          // relative to the project
        {"../elsewhere.bin", 'X', ""},   // relative, beside the project's folder
        {"/ELSEWHERE", 'X', ""},         // absolute, anywhere the user can read
        {"gone.bin", 'o', "/project/gone.bin\" of buffer Flash does not exist!"},
        {"", 'o', ""},                   // nothing to load
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.file);
        cProjectWriter w;
        w.record("Buffer", [&] {
            w.bufferHead("Flash", "reference");
            std::string file = c.file;
            if (file == "/ELSEWHERE")
                file = dir.path("elsewhere.bin");
            w.s.newLabel("FileName").store(kucs::cString(file.c_str()));
            w.s.newLabel("FileNameFilter").store(1u);
        });
        ksa::cDeserializeBinary& d = w.reader();
        kdoc::cPrjBufferHead head;
        ASSERT_TRUE(cPrjImportReader::findBufferRecord(d, kstd::cAsciiString("Flash"), head));
        cVMMPhysical buffer(static_cast<char>(0xFF));
        buffer.setBlock(0, "old", 3);
        const std::string error = errorText([&] {
            kdoc::cPrjRestoreDataReference r(d, buffer, kstd::cAsciiString("Flash"),
                                             dir.str("project"), dir.str("db"));
            EXPECT_EQ(restore(r), 1);
        });
        if (*c.error == '\0')
            EXPECT_EQ(error, "no exception");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(buffer.getByte(0), c.loaded);
    }
}

TEST(cPrjImportReaderTest, AProjectNamesAFileBelowItsFolderRelatively) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("p/sub"));
    const kucs::cString folder = dir.str("p");
    EXPECT_EQ(text(cPrjImportReader::nameIn(dir.str("p/sub/f.hex"), folder)), "sub/f.hex");
    EXPECT_EQ(text(cPrjImportReader::nameIn(dir.str("other.hex"), folder)),
              dir.path("other.hex"));
    EXPECT_EQ(text(cPrjImportReader::nameIn(dir.str("p/f.hex"), kucs::cString())),
              dir.path("p/f.hex"));
}

TEST(cPrjImportReaderTest, KeepsTheProjectScriptBelowTheDatabaseRoot) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("db/Demo"));
    const std::string root = std::filesystem::canonical(dir.path("db")).string();
    struct cCase {
        const char* script;
        const char* resolved; ///< below the root; null: refused
    } const cases[] = {
        {"/opt/other/db/Demo/x.ksl", "/Demo/x.ksl"}, // the installation part is cut
        {"db/Demo/x.ksl", "/Demo/x.ksl"},
        {"/a/db/Demo/db/x.ksl", "/Demo/db/x.ksl"}, // only the first "db/" counts
        {"Demo/x.ksl", "/Demo/x.ksl"},             // no "db/": below the root as it stands
        {"/etc/passwd", nullptr},                  // absolute without "db/"
        {"/x/db/../../etc/passwd", nullptr},       // climbs out of the root
        {"db//etc/passwd", nullptr},               // absolute after the cut
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = errorText([&] {
            const kucs::cString path =
                cPrjImportReader::resolveScript(kucs::cString(c.script), dir.str("db"));
            EXPECT_EQ(text(path), root + (c.resolved ? c.resolved : ""));
        });
        if (c.resolved)
            EXPECT_EQ(error, "no exception");
        else
            EXPECT_NE(error.find("which is not below the database root"), std::string::npos)
                << error;
    }
}

} // namespace
