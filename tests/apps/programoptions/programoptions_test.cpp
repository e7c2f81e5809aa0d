// Every program answers "--help" with its usage and "--version" with its name and the
// installation's version, on standard output with exit code 0, and starts nothing else.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsmodule.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/// The version as the about box shows it, from the version history beside the programs.
std::string aboutVersion() {
    cVSModule module;
    const std::string file = std::string(KOV_PROGRAM_DIR) + "/res/quillon-vsh";
    module.loadRecordFile(kucs::cString(file.c_str()));
    const kstd::cAsciiString main = module.history().calcVersion().toString();
    const kstd::cAsciiString prerequisites =
        module.calcPrerequisiteVersion().toPrerequisiteVersionString();
    return std::string(main.c_str()) + "-" + prerequisites.c_str();
}

} // namespace

TEST(cProgramOptionsTest, EveryProgramAnswersHelpAndVersionAndStartsNothing) {
    const struct {
        const char* program;
        const char* usage; ///< how its help starts
    } programs[] = {
        {"kovhost", "Usage: kovhost [options]"},
        {"kovqthost", "Usage: kovqthost [options]"},
        {"kslrun", "usage: kslrun "},
        {"kovbufconv", "usage: kovbufconv "},
        {"kovformconv", "usage: kovformconv "},
        {"kovvsh", "usage: kovvsh "},
        {"kovhelpview", "usage: kovhelpview "},
        {"demodevice", "usage: demodevice "},
        {"lptsim", "usage: lptsim "},
    };
    const std::string version = aboutVersion();
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program);
        kovtest::cTempDir dir;
        // Without a display and with the port's options: a program that started its window or
        // its service would fail or print more.
        const std::string errors = " 2>'" + dir.path("errors.txt") + "'";
        const std::string run = "cd '" + dir.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY "
                                "QT_QPA_PLATFORM=xcb '" + KOV_PROGRAM_DIR + "/" + p.program + "' ";
        const kovtest::cProgramRun help =
            kovtest::runProgram(run + "--help --port 0" + errors);
        EXPECT_EQ(help.exitCode, 0) << help.output;
        EXPECT_EQ(help.output.rfind(p.usage, 0), 0u) << help.output;
        EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
        EXPECT_EQ(kovtest::readFile(dir.path("errors.txt")), "");
        const kovtest::cProgramRun shown =
            kovtest::runProgram(run + "--version" + errors);
        EXPECT_EQ(shown.exitCode, 0) << shown.output;
        EXPECT_EQ(shown.output, std::string(p.program) + " (Quillon) " + version + "\n");
        EXPECT_EQ(kovtest::readFile(dir.path("errors.txt")), "");
    }
}

// A usage error exits with 2 in every program and names the option that is wrong, before
// anything starts.
TEST(cProgramOptionsTest, UsageErrorsExitWithTwoAndNameTheOption) {
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"kovhost --bogus a.xml", "Unknown option \"--bogus\""},
        {"kovqthost --bogus a.xml", "Unknown option \"--bogus\""},
        {"kslrun --bogus a.ksl", "kslrun: unknown option --bogus"},
        {"kovbufconv --bogus 1 a.hex b.bin", "kovbufconv: unknown option --bogus"},
        {"kovformconv --bogus a.xui b.bin", "kovformconv: unknown option --bogus"},
        {"kovvsh --bogus a.vsh b", "kovvsh: unknown option --bogus"},
        {"kovhelpview --bogus", "kovhelpview: unknown option --bogus"},
        {"demodevice --port 0 --bcp-port 99999",
         "demodevice: bad value of --bcp-port: 99999 (a number from 0 to 65535)"},
        {"demodevice --port 70000", "demodevice: bad value of --port: 70000"},
        {"demodevice --port 0 --bogus 1", "demodevice: unknown option --bogus"},
        {"demodevice --serial N1", "demodevice: --port is required"},
        {"lptsim --bogus", "lptsim: unknown option --bogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        kovtest::cTempDir dir;
        const std::string command = c.command;
        const std::size_t blank = command.find(' ');
        const kovtest::cProgramRun run = kovtest::runProgram(
            "cd '" + dir.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + KOV_PROGRAM_DIR +
            "/" + command.substr(0, blank) + "'" + command.substr(blank) + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Without a display the Qt programs say so and how to run without one, instead of Qt's
// plug-in text and "Aborted".
TEST(cProgramOptionsTest, QtProgramsWithoutADisplaySayHowToRunHeadless) {
    for (const char* command : {"kovqthost' a.xml", "kovhelpview'"}) {
        SCOPED_TRACE(command);
        kovtest::cTempDir dir;
        const kovtest::cProgramRun run = kovtest::runProgram(
            "cd '" + dir.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
            KOV_PROGRAM_DIR + "/" + command + " 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("no display found (DISPLAY is not set)"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("-platform offscreen"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Aborted"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("xcb"), std::string::npos) << run.output;
    }
}

TEST(cProgramOptionsTest, TheQtHostRunsWithoutADisplayAsItsMessageSays) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("run.ksl"), "print(\"[headless] ran\");\n");
    const std::string host = std::string(KOV_PROGRAM_DIR) + "/kovqthost";
    const kovtest::cProgramRun run = kovtest::runProgram(
        "cd '" + dir.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
        "XDG_CONFIG_HOME='" + dir.path("config") + "' timeout 120 '" + host +
        "' -platform offscreen --script run.ksl '" + KOV_HOST_EXAMPLE + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[headless] ran"), std::string::npos) << run.output;
    const kovtest::cProgramRun missing = kovtest::runProgram(
        "env -u DISPLAY '" + host + "' a.xml -platform 2>&1");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("-platform needs the name of a Qt platform"), std::string::npos)
        << missing.output;
}
