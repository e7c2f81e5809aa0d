// The installation: `cmake --install` of this build into a temporary prefix lays out the
// programs, libraries and data as a Linux system expects them (bin/, lib/kov/, share/kov/,
// the desktop entry and its icon), names the build folder nowhere, and works from there: each
// program answers --version through its link in bin/ from any folder, the headless job
// programs a demo device process with the installed job files, and the Qt host runs offscreen
// on the installed GUI configuration and opens a chip's document.
#include "../kov_core/io/iotesthelpers.h"
#include "../lib_progunit/demodevice/demotesthelpers.h"
#include "../support/testpaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cRun = kovtest::cProgramRun;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

class cInstallTest : public ::testing::Test {
protected:
    /// One installation for all cases; what `cmake --install` said when it failed.
    static void SetUpTestSuite() {
        sPrefix = std::make_unique<kovtest::cTempDir>();
        const cRun run = kovtest::runProgram(quoted(KOV_TEST_PATH("KOV_CMAKE")) + " --install " +
                                             quoted(KOV_TEST_PATH("KOV_BUILD_DIR")) + " --prefix " +
                                             quoted(sPrefix->path("usr")) + " 2>&1");
        if (run.exitCode != 0)
            sInstallError = run.output;
    }

    /// A staged installation for /usr, as a package build makes it: DESTDIR set.
    static cRun installStaged(const std::string& destdir) {
        return kovtest::runProgram("DESTDIR=" + quoted(destdir) + " " +
                                   quoted(KOV_TEST_PATH("KOV_CMAKE")) + " --install " +
                                   quoted(KOV_TEST_PATH("KOV_BUILD_DIR")) + " --prefix /usr 2>&1");
    }
    static void TearDownTestSuite() { sPrefix.reset(); }

    void SetUp() override { ASSERT_EQ(sInstallError, "") << "cmake --install failed"; }

    static std::string installed(const std::string& path) { return sPrefix->path("usr/" + path); }

    static inline std::unique_ptr<kovtest::cTempDir> sPrefix;
    static inline std::string sInstallError;
    kovtest::cTempDir dir;
};

TEST_F(cInstallTest, TheUsualLayoutWithLinksToTheProgramsAndTheData) {
    for (const char* program : {"kovhost", "kovqthost", "kslrun", "kovbufconv", "kovformconv",
                                "kovhelpview", "demodevice", "lptsim"}) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(fs::is_symlink(installed(std::string("bin/") + program)));
        EXPECT_TRUE(fs::equivalent(installed(std::string("bin/") + program),
                                   installed(std::string("lib/kov/bin/") + program)));
    }
    EXPECT_FALSE(fs::exists(installed("bin/kovvsh"))) << "a build-time tool";
    EXPECT_TRUE(fs::is_regular_file(installed("lib/kov/lib/libKovCore.so")));
    EXPECT_TRUE(fs::is_regular_file(installed("lib/kov/bin/lib/edPlugins/liblcUnitDemo.so")));
    EXPECT_TRUE(fs::exists(installed("lib/kov/lib/CoreExtensions/libKCESAXmlSettings.so")));
    for (const char* data : {"db", "progUnits", "gui", "help", "res", "scripts"}) {
        SCOPED_TRACE(data);
        EXPECT_TRUE(fs::is_directory(installed(std::string("share/kov/") + data)));
        EXPECT_TRUE(fs::is_symlink(installed(std::string("lib/kov/bin/") + data)));
        EXPECT_TRUE(fs::equivalent(installed(std::string("lib/kov/bin/") + data),
                                   installed(std::string("share/kov/") + data)));
    }
    EXPECT_TRUE(fs::is_regular_file(installed("share/kov/job/job.ksl")));
    EXPECT_TRUE(fs::is_regular_file(installed("share/icons/hicolor/64x64/apps/kovqthost.png")));
    const std::string desktop = kovtest::readFile(installed("share/applications/kovqthost.desktop"));
    EXPECT_NE(desktop.find("\nExec=" + installed("bin/kovqthost") + " " +
                           installed("share/kov/gui/app.xml") + "\n"),
              std::string::npos)
        << desktop;
    EXPECT_NE(desktop.find("\nIcon=kovqthost\n"), std::string::npos) << desktop;
}

TEST_F(cInstallTest, AStagedInstallationLiesBelowItsDestdirOnceAndNamesItsPrefix) {
    const cRun run = installStaged(dir.path("stage"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dir.path("stage/usr/share/kov/res/quillon-vsh")));
    EXPECT_TRUE(fs::is_regular_file(dir.path("stage/usr/lib/kov/bin/res/quillon-vsh")));
    EXPECT_TRUE(fs::is_regular_file(dir.path("stage/usr/lib/kov/bin/kovhost")));
    const std::string desktop =
        kovtest::readFile(dir.path("stage/usr/share/applications/kovqthost.desktop"));
    EXPECT_NE(desktop.find("\nExec=/usr/bin/kovqthost /usr/share/kov/gui/app.xml\n"),
              std::string::npos)
        << desktop;
    // Nothing below a second copy of the staging folder's path.
    for (const auto& entry : fs::directory_iterator(dir.path("stage")))
        EXPECT_EQ(entry.path().filename(), "usr") << entry.path();
}

TEST_F(cInstallTest, NothingInstalledNamesTheBuildFolder) {
    const std::string build = fs::canonical(KOV_TEST_PATH("KOV_BUILD_DIR")).string();
    std::string elfFiles;
    int elfCount = 0;
    for (const auto& entry : fs::recursive_directory_iterator(installed(""))) {
        if (!entry.is_regular_file() || entry.is_symlink())
            continue;
        const std::string path = entry.path().string();
        const std::string content = kovtest::readFile(path);
        if (content.compare(0, 4, "\x7f" "ELF") == 0) {
            // The debug information of an unstripped build names its folder; the run paths
            // must not.
            elfFiles += " " + quoted(path);
            ++elfCount;
        } else {
            EXPECT_EQ(content.find(build), std::string::npos) << path << " names " << build;
        }
    }
    EXPECT_GT(elfCount, 50);
    const cRun paths = kovtest::runProgram("readelf -d" + elfFiles + " | grep -E 'File:|RPATH|RUNPATH'");
    EXPECT_EQ(paths.output.find(build), std::string::npos) << paths.output;
    EXPECT_NE(paths.output.find("[$ORIGIN/../lib]"), std::string::npos) << paths.output;
}

TEST_F(cInstallTest, EachProgramAnswersItsVersionThroughItsLinkFromAnyFolder) {
    for (const char* program : {"kovhost", "kovqthost", "kslrun", "kovbufconv", "kovformconv",
                                "kovhelpview", "demodevice", "lptsim"}) {
        SCOPED_TRACE(program);
        const cRun run = kovtest::runProgram("cd / && " + quoted(installed(std::string("bin/") +
                                                                           program)) +
                                             " --version");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.rfind(std::string(program) + " (Quillon) 1.", 0), 0u) << run.output;
    }
}

TEST_F(cInstallTest, TheHeadlessJobProgramsADemoDeviceWithTheInstalledJobFiles) {
    kovtest::cDemoProcess device{"N1",
                                 "Lab",
                                 {"--bcp-port", "0", "--net-type", "vorta5p", "--mac",
                                  "02:4B:7E:F0:00:01", "--firmware", "4.10"}};
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    for (const char* file : {"job.ksl", "connect.ksl"})
        fs::copy_file(installed(std::string("share/kov/job/") + file), dir.path(file));
    std::string config = kovtest::readFile(installed("share/kov/job/app.xml"));
    const std::string port = "<sPort Type=\"UCString\"></sPort>";
    ASSERT_NE(config.find(port), std::string::npos);
    config.replace(config.find(port), port.size(),
                   "<sPort Type=\"UCString\">" +
                       device.address.substr(device.address.find(':') + 1) + "</sPort>");
    kovtest::writeFile(dir.path("app.xml"), config);
    const cRun made = kovtest::runProgram("srec_cat -generate 0x100 0x2100 -repeat-string "
                                          "'installed ' -o " + quoted(dir.path("in.hex")) +
                                          " -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    kovtest::writeFile(dir.path("jobsettings.ksl"),
                       "string deviceRow = \"Lab (Vorta5-P)\";\n"
                       "string deviceSerial = \"N1\";\n"
                       "string chipDescription = \"" +
                           installed("share/kov/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/"
                                     "ev2,V5X.cfg") +
                           "\";\n"
                           "string hexIn = \"" + dir.path("in.hex") + "\";\n"
                           "string hexOut = \"" + dir.path("out.hex") + "\";\n"
                           "bool doProgram = true; bool doVerify = true; bool doRead = true;\n"
                           "string serialFile = \"\";\n");
    const cRun run = kovtest::runProgram(
        "cd " + quoted(dir.root()) + " && KOV_UDPB_DESTINATION=" + device.discovery +
        " KOV_UDPB_PORTS=9000=0,9001=0 " + quoted(installed("bin/kovhost")) + " --script " +
        quoted(dir.path("job.ksl")) + " " + quoted(dir.path("app.xml")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[job] finished: device Demo \"Lab\", serial N1"), std::string::npos)
        << run.output;
    const cRun compared = kovtest::runProgram("srec_cmp " + quoted(dir.path("in.hex")) +
                                              " -intel " + quoted(dir.path("out.hex")) +
                                              " -intel");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
}

TEST_F(cInstallTest, TheQtHostOpensAChipsDocumentOffscreenOnTheInstalledConfiguration) {
    kovtest::writeFile(
        dir.path("open.ksl"),
        "KovInterface docs(\"DocumentManager\");\n"
        "string key = docs.newDocumentByDevice(\"" +
            installed("share/kov/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg") +
            "\");\n"
            "bool ready() { Model job(\"DocMgr.\" + key + \".Job\");\n"
            "    if (!job.isModel()) return false;\n"
            "    return job.isModel(\"iChipSize\"); }\n"
            "int waited = 0;\n"
            "while (!ready() && waited < 1200) { pause(50); waited = waited + 1; }\n"
            "if (!ready()) exit(1, \"[installed] no document\");\n"
            "Model job(\"DocMgr.\" + key + \".Job\");\n"
            "int size = job.iChipSize;\n"
            "print(\"[installed] document \", key, \" of \", size, \" bytes\");\n");
    const cRun run = kovtest::runProgram(
        "cd / && env -u DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" +
        quoted(dir.path("config")) + " timeout 300 " + quoted(installed("bin/kovqthost")) +
        " -platform offscreen --script " +
        quoted(dir.path("open.ksl")) + " " + quoted(installed("share/kov/gui/app.xml")));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[installed] document document0 of 67108864 bytes"),
              std::string::npos)
        << run.output;
}

// The Debian package's description: a summary line, then the extended description in lines
// that Debian's tools show as they stand (at most 79 characters after cpack's leading space),
// not one long line.
TEST_F(cInstallTest, TheDebianPackagesDescriptionIsWrappedAsDebianWants) {
    kovtest::writeFile(dir.path("show.cmake"),
                       "include(\"" + std::string(KOV_TEST_PATH("KOV_BUILD_DIR")) +
                           "/CPackConfig.cmake\")\n"
                           "message(\"${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\\n"
                           "${CPACK_PACKAGE_DESCRIPTION}\")\n");
    const cRun run = kovtest::runProgram(quoted(KOV_TEST_PATH("KOV_CMAKE")) + " -P " +
                                         quoted(dir.path("show.cmake")) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 3U) << run.output;
    EXPECT_LE(lines[0].size(), 80U) << "the summary: " << lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(lines[i].size() + 1, 80U);
        EXPECT_TRUE(lines[i].empty() || lines[i][0] != ' ') << "a verbatim line";
    }
}

} // namespace
