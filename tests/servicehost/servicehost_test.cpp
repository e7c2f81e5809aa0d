// The service components in the headless host: kovhost loads the five (with the logger) from
// a configuration of the tests and runs services.ksl, which logs a group, lists a folder,
// asks the about box and switches the model test group on. The log file holds the records,
// the listing FileOps saved holds the folder's entries, and the settings file written at
// the end is read back at the next start.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::cProgramRun;
using kovtest::readFile;

/// A working folder with the configuration, the script, the configuration folder with the
/// settings, and a folder to list (a file, a folder and a hidden file).
class cServiceHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"app.xml", "services.ksl"})
            kovtest::writeFile(dir.path(name),
                               readFile(std::string(KOV_SERVICE_HOST_DIR) + "/" + name));
        std::filesystem::create_directories(dir.path("list/sub"));
        kovtest::writeFile(dir.path("list/a.txt"), "a");
        kovtest::writeFile(dir.path("list/.hidden"), "h");
    }

    /// Runs the host in the working folder with the log going to logFile.
    cProgramRun run(const std::string& logFile) {
        kovtest::writeFile(dir.path("servicesettings.ksl"), "string logFile = \"" + logFile +
                                                                "\";\n"
                                                                "string listFolder = \"" +
                                                                dir.path("list") +
                                                                "\";\n"
                                                                "string listOut = \"" +
                                                                dir.path("listing.bin") + "\";\n");
        // The settings file (a relative name) lies in the configuration folder of the run.
        return kovtest::runProgram("cd '" + dir.root() + "' && XDG_CONFIG_HOME='" +
                                   dir.path("config") + "' '" + std::string(KOV_HOST) +
                                   "' --script services.ksl app.xml");
    }

    /// The listing FileOps saved, as "name flags", sorted.
    std::vector<std::string> listing() {
        const std::string bytes = readFile(dir.path("listing.bin"));
        kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> data;
        data.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(data, 0));
        ksa::cContext list(d.getContext("unknown"));
        std::vector<std::string> out;
        while (!d.eoc()) {
            kucs::cString path;
            std::int64_t flags = 0;
            d.load(path);
            d.load(flags);
            const std::string name = path.ascii('?').c_str();
            out.push_back(name.substr(name.rfind('/') + 1) + " " + std::to_string(flags));
        }
        list.release();
        std::sort(out.begin(), out.end());
        return out;
    }

    kovtest::cTempDir dir;
};

/// The lines of text that begin with prefix.
std::vector<std::string> linesWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        if (line.find(prefix) != std::string::npos)
            out.push_back(line);
        from = end + 1;
    }
    return out;
}

} // namespace

TEST_F(cServiceHostTest, TheHostRunsTheServicesAndReadsItsSettingsBack) {
    const cProgramRun first = run(dir.path("log.txt"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(linesWith(first.output, "showDialog: "),
              std::vector<std::string>{"showDialog: true"});
    EXPECT_EQ(linesWith(first.output, "logging: "), std::vector<std::string>{"logging: true"});
    EXPECT_EQ(linesWith(first.output, "isDir: "), std::vector<std::string>{"isDir: true"});
    EXPECT_EQ(linesWith(first.output, "lcInfo: Quillon ").size(), 1u) << first.output;
    EXPECT_EQ(linesWith(first.output, "probe: "), std::vector<std::string>{"probe: true"});

    // The header, then the group: indented, indented, back at the margin.
    const std::string log = readFile(dir.path("log.txt"));
    const std::vector<std::string> records = linesWith(log, "  UI  ");
    ASSERT_EQ(records.size(), 3u) << log;
    EXPECT_EQ(log.substr(0, 10), "\nHostTime ");
    EXPECT_EQ(records[0].substr(0, 1), " ");
    EXPECT_NE(records[0].find("services: start"), std::string::npos);
    EXPECT_EQ(records[1].substr(0, 1), " ");
    EXPECT_NE(records[1].find("inside the group"), std::string::npos);
    EXPECT_NE(records[2].substr(0, 1), " ");
    EXPECT_NE(records[2].find("services: done"), std::string::npos);
    EXPECT_EQ(records[2].substr(records[2].size() - 13), "UnknownFile:0");

    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt 2", "sub 4"}));

    // Saved when the host quit: the next start reads it, and the question is off.
    const std::string settings = dir.path("config/kovhost/settings.xml");
    EXPECT_FALSE(std::filesystem::exists(dir.path("settings.xml")));
    const cProgramRun lint = kovtest::runProgram(
        "xmllint --xpath 'string(/Settings/DMSettings/ShowDialogOnExit)' '" + settings + "'");
    EXPECT_EQ(lint.output, "false\n");
    const cProgramRun second = run(dir.path("log.txt"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(linesWith(second.output, "showDialog: "),
              std::vector<std::string>{"showDialog: false"});
    // The log of the earlier run is continued.
    EXPECT_EQ(readFile(dir.path("log.txt")).rfind(log, 0), 0u);
    EXPECT_EQ(linesWith(readFile(dir.path("log.txt")), "  UI  ").size(), 6u);
}

TEST_F(cServiceHostTest, AnUnwritableLogLetsTheScriptGoOn) {
    const cProgramRun result = run(dir.path("no/such/folder/log.txt"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(linesWith(result.output, "lcFileJournal: unable to write the log file").size(), 1u)
        << result.output;
    EXPECT_EQ(linesWith(result.output, "logging: "), std::vector<std::string>{"logging: false"});
    EXPECT_EQ(linesWith(result.output, "probe: "), std::vector<std::string>{"probe: true"});
    EXPECT_FALSE(std::filesystem::exists(dir.path("no")));
}
