// The export task through a real document: encodings by file name, the binary header, the
// XML document, and the target file replaced only by a finished export.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/filefaults.h"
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
        // The failure is raised once; then no export runs.
        EXPECT_EQ(kovprj::errorText([&] { (void)doc.exportStatus(percent, message); }),
                  "Export to \"" + file + "\" failed: step failed");
        EXPECT_FALSE(doc.exportStatus(percent, message));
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

namespace {

/// What an export through the document reported: "" when it ended with the new file, else
/// the failure's text; a failure is raised once, and the export has then ended.
std::string exportReport(kdoc::cDocument& doc, const std::string& file,
                         kstd::tAutoPtr<kdoc::cPrjMultiStep> job) {
    std::string failure;
    try {
        doc.startExport(kucs::cString(file.c_str()), job);
        std::int64_t percent = 0;
        kucs::cLIMessage message;
        int rounds = 0;
        while (doc.exportStatus(percent, message) && ++rounds < 500)
            kovtest::cManualMainQueue::process();
        EXPECT_LT(rounds, 500) << "the export never ended";
    } catch (const kstd::cAbstractException& e) {
        failure = kovtest::exceptionText(e);
        // The causes name the target too, never the temporary file.
        EXPECT_EQ(kovtest::historyText(e).find(".tmp-"), std::string::npos)
            << kovtest::historyText(e);
    }
    std::int64_t percent = 0;
    kucs::cLIMessage message;
    EXPECT_FALSE(doc.exportStatus(percent, message)) << "a failure is raised once";
    kovtest::cManualMainQueue::process();
    return failure;
}

} // namespace

// Every step of the file layer failing with each error: the export ends, a failure names the
// target and the system's reason (never the temporary file), is logged and keeps the old
// file; "exported" is logged only for a file that is in place.
TEST_F(cPrjExportTaskTest, EveryFileFaultEndsTheExportWithTheTargetAndTheReason) {
    kdoc::cDocument& doc = makeDocument();
    for (const char* name : {"faults.qnb", "faults.qnx"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.path(name);
        kovtest::runFaultTable(
            file, "previous project",
            [&] {
                consumer.entries.clear();
                const std::string failure =
                    exportReport(doc, file, kdoc::cExportDialog::createExportJob(doc, flags(doc)));
                const std::string exported = "message|" + kovtest::text(doc.title()) +
                                             ": exported as the project \"" + file + "\".";
                EXPECT_EQ(consumer.count(exported), failure.empty() ? 1u : 0u);
                EXPECT_EQ(consumer.count("error|" + failure), failure.empty() ? 0u : 1u)
                    << failure;
                return failure;
            },
            [](const std::string& text) { return text.find("DocumentInfo") != std::string::npos; });
    }
}

// The document manager's slots: a failed export is raised by exportState once, with the
// target and the reason, instead of running at 100 % for good.
TEST_F(cPrjExportTaskTest, ExportStateRaisesAFailedExportOnce) {
    kdoc::cDocument& doc = makeDocument();
    const kucs::cString key(doc.key(), '?');
    const std::string file = dir.path("full.qnb");
    kovtest::writeFile(file, "previous project");
    // The disk fills while the buffers are stored, in a later round than the start: the
    // first write after those of the start fails.
    unsigned int started = 0;
    {
        const kovtest::cArmedFault count({kio::faults::cStep::Write, "write", ENOSPC}, file,
                                         1000000);
        comp.exportProject(key, kucs::cString(file.c_str()), flags(doc));
        started = kio::faults::counted();
        runExportToEnd(doc);
        ASSERT_GT(kio::faults::counted(), started) << "nothing written after the start";
    }
    kovtest::writeFile(file, "previous project");
    const kovtest::cArmedFault fault({kio::faults::cStep::Write, "write", ENOSPC}, file,
                                     started + 1);
    comp.exportProject(key, kucs::cString(file.c_str()), flags(doc));
    std::int64_t progress = 0;
    kucs::cString message;
    std::string failure;
    try {
        for (int i = 0; i < 500 && comp.exportState(key, progress, message); ++i)
            kovtest::cManualMainQueue::process();
    } catch (const kstd::cAbstractException& e) {
        failure = kovtest::exceptionText(e);
    }
    EXPECT_EQ(failure, "Export to \"" + file + "\" failed: No space left on device");
    EXPECT_FALSE(comp.exportState(key, progress, message));
    EXPECT_EQ(kovtest::readFile(file), "previous project");
    EXPECT_EQ(partFiles(), 0);
}
