// The file logger "lcFileJournal": the header and record lines it appends to the log file,
// its switch, its indentation, and what happens when the log file cannot be written.
#include "../../src/mod_logger/ccomponent.h"
#include "../kov_core/debugcapture.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../servicehost/servicetesthelpers.h"
#include "../support/filefaults.h"
#include "../support/specialfiles.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_logger/cloggermsgformat.h"
#include "mod_filelogger/ccomponent.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

using kovtest::readFile;

/// 01:02:03 UTC on the first day.
kstd::cTime earlyClock() { return kstd::cTime(1, 2, 3, 0); }
/// 23:59:59 UTC two days on.
kstd::cTime lateClock() { return kstd::cTime(2 * 24 + 23, 59, 59, 999999); }

kucs::cLIMessage msg(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// The text s padded with blanks to width, then the two blanks between columns.
std::string column(const std::string& s, std::size_t width) {
    return s + std::string(s.size() < width ? width - s.size() : 0, ' ') + "  ";
}

/// A record line as the file logger writes it at 01:02:03 UTC.
std::string line(unsigned int indent, const std::string& source, const std::string& level,
                 const std::string& message, const std::string& fileAndLine) {
    return std::string(indent, ' ') + column("01:02:03 UTC", 12) + column(source, 15) +
           column(level, 15) + column(message, 40) + fileAndLine + "\n";
}

/// The header that switching on appends.
std::string header() {
    const std::string titles = column("HostTime", 12) + column("LogSource", 15) +
                               column(" LogLevel", 15) + column("Message", 40) +
                               "Filename:LineNumber";
    return "\n" + titles + "\n" + std::string(111, '-') + "\n";
}

/// Another consumer of the logger: records what reaches it.
class cRecordingConsumer : public cAbstractLoggerMgr {
public:
    piVoid sltLogMessage(const kucs::cString& source, const kucs::cString& kind,
                         const kucs::cLIMessage& message, const kucs::cString& file,
                         unsigned int line, unsigned int) override {
        kstd::cAsciiString text;
        message.untranslated(text);
        records.push_back(std::string(source.ascii('?').c_str()) + "|" + kind.ascii('?').c_str() +
                          "|" + text.c_str() + "|" + file.ascii('?').c_str() + "|" +
                          std::to_string(line));
        return {};
    }
    std::vector<std::string> records;
};

/// The logger component and the file logger on a headless application; the file logger's
/// dependency has connected it to the logger; the log goes to "log.txt" of a fresh folder
/// and the clock stands at 01:02:03 UTC.
class cFileLoggerTest : public ::testing::Test {
protected:
    cFileLoggerTest() {
        defaultName = files.fileName().value().ascii('?').c_str();
        files.fileName() = dir.str("log.txt");
        files.fileLogger().setClock(&earlyClock);
        other.connect(journal.logger());
    }

    /// Logs through the logger component's provider, as the logger component does.
    void log(const char* kind, const kucs::cLIMessage& message, const char* source = "dev",
             const char* file = "UnknownFile", unsigned int lineNumber = 0) {
        journal.logger().sigLogMessage(kucs::cString(source), kucs::cString(kind), message,
                                       kucs::cString(file), lineNumber, 0xFF0000u);
    }
    void log(const char* kind, const char* key) { log(kind, msg(key)); }
    /// Switches logging on and forgets the header.
    void switchOn() {
        files.enable() = true;
        std::filesystem::remove(dir.path("log.txt"));
    }
    [[nodiscard]] std::string logText() const { return readFile(dir.path("log.txt")); }

    kovtest::cServiceTestApp app;
    kovtest::cTempDir dir;
    kjournal::cComponent& journal = app.add<kjournal::cComponent>();
    kfilejournal::cComponent& files = app.add<kfilejournal::cComponent>();
    cRecordingConsumer other;
    std::string defaultName;
};

} // namespace

TEST_F(cFileLoggerTest, PublishesItsModelAndStartsOff) {
    EXPECT_EQ(std::string(files.info().name().c_str()), "lcFileJournal");
    EXPECT_EQ(std::string(files.info().description().c_str()),
              "Component to write logger  messages into a file.");
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : files.model().lstNodes())
        names.push_back(node->name().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"enable", "setFilename"}));
    EXPECT_EQ(app.views.root().tryFindModel("lcFileJournal", kcs::cComponentAddr(0, 0)),
              &files.model());
    EXPECT_FALSE(files.enable().value());
    EXPECT_FALSE(files.fileName().properties().isEnabled());
    EXPECT_EQ(defaultName, "quillon.log");
}

TEST_F(cFileLoggerTest, OffItDropsRecordsButStillRefusesUnknownKinds) {
    log("messageIndent", "$KNTR$dropped");
    EXPECT_EQ(files.fileLogger().indentation(), 0u);
    EXPECT_EQ(logText(), "<missing>");
    try {
        log("Message", "$KNTR$x");
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Logger \"Message\" model node not found.");
    }
    EXPECT_EQ(logText(), "<missing>");
}

TEST_F(cFileLoggerTest, SwitchingOnAppendsTheHeaderEveryTime) {
    kovtest::writeFile(dir.path("log.txt"), "earlier run\n");
    files.enable() = true;
    EXPECT_TRUE(files.fileName().properties().isEnabled());
    EXPECT_EQ(header().size(), 1u + 109u + 1u + 111u + 1u);
    EXPECT_EQ(logText(), "earlier run\n" + header());
    files.enable() = true;
    EXPECT_EQ(logText(), "earlier run\n" + header() + header());
    files.enable() = false;
    EXPECT_FALSE(files.fileName().properties().isEnabled());
    EXPECT_EQ(logText(), "earlier run\n" + header() + header());
}

TEST_F(cFileLoggerTest, GroupsIndentTheirRecords) {
    switchOn();
    const char* const kinds[] = {"messageIndent", "message",  "messageUnindent",
                                 "message",       "Unindent", "warning"};
    for (const char* kind : kinds)
        log(kind, "$KNTR$m");
    EXPECT_EQ(logText(), line(1, "dev", "Message", "m", "UnknownFile:0") +
                             line(1, "dev", "Message", "m", "UnknownFile:0") +
                             line(0, "dev", "Message", "m", "UnknownFile:0") +
                             line(0, "dev", "Message", "m", "UnknownFile:0") +
                             line(0, "dev", "", "m", "UnknownFile:0") +
                             line(0, "dev", "Warning", "m", "UnknownFile:0"));
    EXPECT_EQ(files.fileLogger().indentation(), 0u);
}

TEST_F(cFileLoggerTest, TheIndentationSurvivesSwitchingOffAndOn) {
    switchOn();
    log("errorIndent", "$KNTR$a");
    files.enable() = false;
    log("debugIndent", "$KNTR$dropped");
    switchOn();
    log("develError", "$KNTR$b");
    EXPECT_EQ(logText(), line(1, "dev", "DevelError", "b", "UnknownFile:0"));
}

TEST_F(cFileLoggerTest, RecordLinesFollowTheColumnsWhateverTheTexts) {
    struct cCase {
        const char* name;
        const char* source;
        const char* kind;
        std::string message;
        const char* file;
        unsigned int lineNumber;
        std::string expected;
    };
    const std::string longSource = "a.source.longer.than.fifteen";
    const std::string longMessage(45, 'x');
    const cCase cases[] = {
        {"plain", "UI", "error", "$KNTR$Disk full", "job.ksl", 12,
         line(0, "UI", "Error", "Disk full", "job.ksl:12")},
        {"values bound", "UI", "debug", "", "UnknownFile", 0,
         line(0, "UI", "Debug", "n=7 of \"buf\"", "UnknownFile:0")},
        {"long source pushes the columns", "a.source.longer.than.fifteen", "message", "$KNTR$m",
         "f", 1, line(0, longSource, "Message", "m", "f:1")},
        {"long message is not cut", "UI", "message", "$KNTR$" + longMessage, "f", 2,
         "01:02:03 UTC  UI               Message          " + longMessage + "  f:2\n"},
        // UTF-8, each character one column wide.
        {"non-ASCII in UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "message", "$KNTR$", "pr\xC3\xBC" "fung/f", 3,
         "01:02:03 UTC  Gr\xC3\xBC\xC3\x9F" "e" + std::string(12, ' ') + column("Message", 15) +
             column("", 40) + "pr\xC3\xBC" "fung/f:3\n"},
        {"control characters escaped", "a\tb", "message", "$KNTR$line 1\nline 2\r\x01", "c\nd", 4,
         line(0, "a\\tb", "Message", "line 1\\nline 2\\r\\x01", "c\\nd:4")},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        switchOn();
        kucs::cLIMessage message;
        if (c.message.empty())
            message << "$KTR$n=%n% of \"%b%\"" << 7 << "buf";
        else
            message << c.message.c_str();
        kucs::cString source;
        source.fromUTF8(kstd::tConstArrayRef<char>(kstd::cConstCStringRef(c.source), 0));
        journal.logger().sigLogMessage(source, kucs::cString(c.kind), message,
                                       kucs::fromSystemBytes(c.file), c.lineNumber, 0u);
        EXPECT_EQ(logText(), c.expected);
    }
}

TEST_F(cFileLoggerTest, TimesAreUTCWithTwoDigitsEach) {
    switchOn();
    log("message", "$KNTR$early");
    files.fileLogger().setClock(&lateClock);
    log("message", "$KNTR$late");
    const std::string text = logText();
    EXPECT_EQ(text.substr(0, 14), "01:02:03 UTC  ");
    EXPECT_EQ(text.substr(text.find('\n') + 1, 14), "23:59:59 UTC  ");
}

TEST_F(cFileLoggerTest, ANewFileNameTakesTheNextRecordWithoutHeader) {
    switchOn();
    log("message", "$KNTR$first");
    files.fileName() = dir.str("other.txt");
    log("message", "$KNTR$second");
    EXPECT_EQ(logText(), line(0, "dev", "Message", "first", "UnknownFile:0"));
    EXPECT_EQ(readFile(dir.path("other.txt")),
              line(0, "dev", "Message", "second", "UnknownFile:0"));
}

TEST_F(cFileLoggerTest, TheLoggerComponentsNodesReachTheFile) {
    switchOn();
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> warning(
        journal.model().findNode("warningIndent", kcs::cComponentAddr(0, 0)));
    warning = msg("$KNTR$careful\nnot a record");
    EXPECT_EQ(logText(), line(1, "UI", "Warning", "careful\\nnot a record", "UnknownFile:0"));
}

TEST_F(cFileLoggerTest, AnUnwritableLogSwitchesLoggingOffAndIsReportedOnce) {
    switchOn();
    log("message", "$KNTR$kept");
    other.records.clear();
    // A folder in place of the file: opening it for appending fails.
    const std::string blocked = dir.path("blocked");
    std::filesystem::create_directory(blocked);
    files.fileName() = kucs::cString(blocked.c_str());
    kovtest::cDebugCapture debug;
    EXPECT_NO_THROW(log("messageIndent", "$KNTR$lost"));
    EXPECT_FALSE(files.enable().value());
    EXPECT_FALSE(files.fileName().properties().isEnabled());
    // The other consumers get the record itself at once, the report in the next round.
    EXPECT_EQ(other.records, std::vector<std::string>{"dev|messageIndent|lost|UnknownFile|0"});
    app.settle();
    ASSERT_EQ(other.records.size(), 2u);
    const std::string report = other.records[1];
    EXPECT_EQ(
        report.rfind("lcFileJournal|error|Unable to write the log file \"" + blocked + "\" (", 0),
        0u)
        << report;
    EXPECT_NE(report.find("); logging to file is switched off.|" + blocked + "|0"),
              std::string::npos)
        << report;
    EXPECT_TRUE(debug.contains("lcFileJournal: unable to write the log file \"" + blocked));
    // Off now: further records are dropped without further reports.
    EXPECT_NO_THROW(log("message", "$KNTR$later"));
    app.settle();
    EXPECT_EQ(other.records.size(), 3u);
    EXPECT_NE(report.find("Is a directory"), std::string::npos) << report;
    EXPECT_EQ(logText(), line(0, "dev", "Message", "kept", "UnknownFile:0"));
}

TEST_F(cFileLoggerTest, AHeaderThatCannotBeWrittenLeavesLoggingOff) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"missing folder", dir.path("no/such/folder/log.txt")},
        {"empty name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        other.records.clear();
        files.fileName() = kucs::cString(c.file.c_str());
        kovtest::cDebugCapture debug;
        EXPECT_NO_THROW(files.enable() = true);
        EXPECT_FALSE(files.enable().value());
        app.settle();
        ASSERT_EQ(other.records.size(), 1u);
        EXPECT_EQ(other.records[0].rfind("lcFileJournal|error|Unable to write the log file", 0), 0u)
            << other.records[0];
        EXPECT_TRUE(debug.contains("logging to file is switched off"));
    }
}

// A log file that is a device or a FIFO, or that links to one or to another user's file, is
// not written to: logging goes off with a report, and the entry stays as it was.
TEST_F(cFileLoggerTest, DevicesFifosAndLinksToOtherUsersFilesAreNotWrittenTo) {
    const std::string file = dir.path("special.log");
    kovtest::expectSavesRefused(file, [&](const kovtest::cSpecialCase&) {
        other.records.clear();
        files.fileName() = kucs::cString(file.c_str());
        kovtest::cDebugCapture debug;
        EXPECT_NO_THROW(files.enable() = true);
        EXPECT_FALSE(files.enable().value());
        app.settle();
        ASSERT_EQ(other.records.size(), 1u);
        EXPECT_EQ(other.records[0].rfind("lcFileJournal|error|Unable to write the log file \"" +
                                             file + "\" (",
                                         0),
                  0u)
            << other.records[0];
    });
}

TEST(cFileLoggerDependencyTest, ConnectsToTheLoggerThatComesLater) {
    kovtest::cTempDir dir;
    kovtest::cServiceTestApp second;
    auto& lateFiles = second.add<kfilejournal::cComponent>();
    lateFiles.fileName() = dir.str("late.txt");
    lateFiles.fileLogger().setClock(&earlyClock);
    lateFiles.enable() = true;
    auto& lateJournal = second.add<kjournal::cComponent>();
    lateJournal.logger().log(kucs::cString("message"), msg("$KNTR$hello"), kucs::cString("f"), 5,
                             0);
    EXPECT_EQ(readFile(dir.path("late.txt")), header() + line(0, "UI", "Message", "hello", "f:5"));
}

// Every fault of the file layer's table when logging to file is switched on (its header is
// appended): the log keeps what it held and the report names the file and the system's
// reason, or the header is appended to it.
TEST_F(cFileLoggerTest, EveryFileFaultKeepsTheLogAndNamesItAndTheReason) {
    const std::string file = dir.path("log.txt");
    const std::string old = "earlier lines\n";
    kovtest::runFaultTable(
        file, old,
        [&] {
            files.enable() = false;
            other.records.clear();
            const kovtest::cDebugCapture debug;
            files.enable() = true;
            app.settle();
            for (const std::string& record : other.records)
                if (record.rfind("lcFileJournal|error|", 0) == 0)
                    return record;
            return std::string();
        },
        [&](const std::string& text) { return text == old + header(); });
}
