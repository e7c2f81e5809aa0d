// The export task through a real document: encodings by file name, the binary header, the
// XML document, and the target file replaced only by a finished export.
#include "../../support/specialfiles.h"
#include "exporttesthelpers.h"
#include "mod_lcdocumentmgr/project/cprjexporttask.h"
#include "projecttesthelpers.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

using kovprj::fileText;
using kovprj::shell;

/// The first 24 bytes of every binary project: label (13), ASCII string (10) of length 12.
const std::string cBinaryHead = std::string("\x0d\0\0\0\x0a\0\0\0\x0c\0\0\0", 12) + "DocumentInfo";

class cPrjExportTaskTest : public kovprj::cProjectTest {
protected:
    /// Temporary files left in the folder: names holding ".part" or ".tmp-".
    int partFiles() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.root())) {
            const std::string name = e.path().filename().string();
            n += name.find(".part") != std::string::npos || name.find(".tmp-") != std::string::npos
                     ? 1
                     : 0;
        }
        return n;
    }
    /// A job whose second step fails in its second round.
    kstd::tAutoPtr<kdoc::cPrjMultiStep> failingJob(kdoc::cDocument& doc) {
        kstd::tAutoPtr<kdoc::cPrjMultiStep> job =
            kdoc::cExportDialog::createExportJob(doc, flags(doc));
        job->addStep(
            kstd::tAutoPtr<kdoc::cAbstractIEStep>(new kovprj::cScriptedStep("fail", steps, 3, 2)));
        return job;
    }
    std::vector<std::string> steps;
};

TEST_F(cPrjExportTaskTest, BinaryProjectsStartWithTheDocumentInfoLabel) {
    kdoc::cDocument& doc = makeDocument();
    // Binary unless the name ends in ".qnx" exactly.
    for (const char* name : {"p.qnb", "P.QNX", "plain"}) {
        SCOPED_TRACE(name);
        runExport(doc, dir.path(name), kdoc::cExportDialog::createExportJob(doc, flags(doc)));
        EXPECT_EQ(fileText(dir.path(name)).substr(0, 24), cBinaryHead);
    }
    int status = -1;
    const std::string dump = shell("xxd -l 24 '" + dir.path("P.QNX") + "'", &status);
    ASSERT_EQ(status, 0) << "xxd missing";
    EXPECT_EQ(dump.substr(0, 49), "00000000: 0d00 0000 0a00 0000 0c00 0000 446f 6375");
    EXPECT_NE(dump.find("00000010: 6d65 6e74 496e 666f"), std::string::npos) << dump;
    EXPECT_EQ(partFiles(), 0);
}

TEST_F(cPrjExportTaskTest, XmlProjectsAreWellFormedWithRootDocument) {
    kdoc::cDocument& doc = makeDocument();
    const std::string file = dir.path("p.qnx");
    runExport(doc, file, kdoc::cExportDialog::createExportJob(doc, flags(doc)));
    int status = -1;
    shell("xmllint --noout '" + file + "' 2>&1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shell("xmllint --xpath 'name(/*)' '" + file + "'"), "document\n");
    EXPECT_EQ(shell("xmllint --xpath 'name(/document/*[1])' '" + file + "'"), "DocumentInfo\n");
}

TEST_F(cPrjExportTaskTest, FailedOrDroppedExportLeavesThePreviousFile) {
    kdoc::cDocument& doc = makeDocument();
    for (const char* name : {"old.qnb", "old.qnx"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.path(name);
        std::ofstream(file, std::ios::binary) << "previous project";
        // A step fails in its work: the job is cancelled, the target untouched.
        doc.startExport(kucs::cString(file.c_str()), failingJob(doc));
        run(30);
        std::int64_t percent = 0;
        kucs::cLIMessage message;
        EXPECT_TRUE(doc.exportStatus(percent, message)); // cancelled, never finished
        EXPECT_EQ(fileText(file), "previous project");
        doc.dropExport();
        EXPECT_FALSE(doc.exportStatus(percent, message));
        EXPECT_EQ(partFiles(), 0);

        // Dropped half-way (the dialog closed): the same.
        doc.startExport(kucs::cString(file.c_str()), failingJob(doc));
        run(2);
        doc.dropExport();
        EXPECT_EQ(fileText(file), "previous project");
        EXPECT_EQ(partFiles(), 0);
    }
    // The cmp tool agrees that nothing changed.
    std::ofstream(dir.path("expected"), std::ios::binary) << "previous project";
    int status = -1;
    shell("cmp -s '" + dir.path("old.qnb") + "' '" + dir.path("expected") + "'", &status);
    EXPECT_EQ(status, 0);
}

TEST_F(cPrjExportTaskTest, FinishedExportReplacesTheFileAndTheTaskGoes) {
    kdoc::cDocument& doc = makeDocument();
    const std::string file = dir.path("p.qnb");
    std::ofstream(file, std::ios::binary) << std::string(100000, 'x'); // longer than the project
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    doc.startExport(kucs::cString(file.c_str()),
                    kdoc::cExportDialog::createExportJob(doc, flags(doc)));
    std::int64_t percent = -1;
    kucs::cLIMessage message;
    EXPECT_TRUE(doc.exportStatus(percent, message));
    EXPECT_EQ(kovtest::cManualMainQueue::count("delayed project export destroy"), 0u);
    runExportToEnd(doc);
    EXPECT_FALSE(doc.exportStatus(percent, message));
    const std::string written = fileText(file);
    EXPECT_EQ(written.substr(0, 24), cBinaryHead);
    EXPECT_LT(written.size(), 100000u); // nothing of the longer old file is left
    EXPECT_EQ(written.find(std::string(64, 'x')), std::string::npos);
    EXPECT_EQ(partFiles(), 0);
    // The replaced file keeps its mode.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(cPrjExportTaskTest, ExportAgainWritesTheProjectFileWithItsFlags) {
    kdoc::cDocument& doc = makeDocument();
    const std::string file = dir.path("again.qnx");
    doc.docData().setProjectInfo(kucs::cString(file.c_str()),
                                 flags(doc, {{"boExportBuffersInsteadReferences", false}}));
    doc.docData().exportProjectAgain().submit();
    runExportToEnd(doc);
    // The stored flags are used: both buffers as references.
    EXPECT_EQ(shell("xmllint --xpath 'count(/document/Buffer)' '" + file + "'"), "2\n");
    EXPECT_EQ(shell("xmllint --xpath 'string(/document/Buffer[2]/BufferMode)' '" + file + "'"),
              "reference\n");
}

TEST_F(cPrjExportTaskTest, StatusFollowsTheJob) {
    kdoc::cDocument& doc = makeDocument();
    kstd::tAutoPtr<kdoc::cPrjMultiStep> job(new kdoc::cPrjMultiStep);
    job->addStep(kstd::tAutoPtr<kdoc::cAbstractIEStep>(new kovprj::cScriptedStep("a", steps, 2)));
    kdoc::cPrjExportTask task(doc, dir.str("s.qnb"), job);
    std::int64_t percent = -1;
    kucs::cLIMessage message;
    EXPECT_FALSE(task.status(percent, message)); // not started: idle counts as finished
    EXPECT_EQ(percent, 100);
    task.job().restart();
    EXPECT_TRUE(task.status(percent, message));
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(kovtest::text(message), "a running");
    EXPECT_FALSE(task.isXml());
}

} // namespace

// A project file that is a device or a FIFO, or that links to one or to another user's file,
// is not replaced, in either encoding.
TEST_F(cPrjExportTaskTest, DevicesFifosAndLinksToOtherUsersFilesAreNotReplaced) {
    kdoc::cDocument& doc = makeDocument();
    for (const char* name : {"target.qnb", "target.qnx"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.path(name);
        kovtest::expectSavesRefused(file, [&](const kovtest::cSpecialCase&) {
            try {
                runExport(doc, file, kdoc::cExportDialog::createExportJob(doc, flags(doc)));
            } catch (const kstd::cAbstractException& e) {
                EXPECT_NE(kovtest::historyText(e).find("Unable to write to file \"" + file),
                          std::string::npos)
                    << kovtest::historyText(e);
            }
            EXPECT_EQ(partFiles(), 0);
        });
    }
}
