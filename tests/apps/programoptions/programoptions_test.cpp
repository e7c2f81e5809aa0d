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
        // A negative value is the option's bad value, not an option of its own.
        {"kovhost --retries -1 a.xml", "Invalid value \"-1\" for option \"--retries\""},
        {"kovqthost --script-memory -5 a.xml",
         "Invalid value \"-5\" for option \"--script-memory\""},
        {"kovbufconv a.hex b.bin --to hex",
         "kovbufconv: the option --to comes after a file: options come before IN and OUT"},
        {"kovformconv a.xui b.bin --bogus",
         "kovformconv: the option --bogus comes after a file: options come before IN and OUT"},
        {"kovbufconv --to bin --to hex a.hex b.x", "kovbufconv: --to is given twice"},
        // Refused before the missing input is looked at.
        {"kovbufconv a.hex b.ti", "kovbufconv: the format ti is read only: name another for b.ti"},
        {"kovbufconv --to hex a.bin -", "kovbufconv: \"-\" names no file: the output is written"},
        {"kovbufconv - b.bin", "kovbufconv: \"-\" names no file: the input is read from a file"},
        {"kovformconv - b.bin", "kovformconv: \"-\" names no file: the input is read"},
        {"kslrun -", "kslrun: \"-\" names no file: the input is read"},
        // Before the display is looked for (there is none here).
        {"kovhelpview a b", "kovhelpview: more than one page given"},
        {"demodevice -- --port 0", "demodevice: unexpected argument --port"},
        {"lptsim -- --loopback", "lptsim: unexpected argument --loopback"},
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

// "--" ends the options: a later word that starts with a dash is a file.
TEST(cProgramOptionsTest, DoubleDashEndsTheOptions) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("-in.hex"), ":0400000001020304F2\n:00000001FF\n");
    kovtest::writeFile(dir.path("-s.ksl"), "int x = 4;\n");
    const struct {
        const char* command;
        int exitCode;
        const char* message; ///< in the output
    } cases[] = {
        {"kovhost -- -a.xml", 1, "Unable to open file \"-a.xml\""},
        {"kovqthost -platform offscreen -- -a.xml", 1, "Unable to open file \"-a.xml\""},
        {"kovbufconv -- -in.hex -out.bin", 0, ""},
        {"kovformconv -- -none.xui out.bin", 1, "kovformconv: -none.xui: "},
        {"kovvsh -- -none.vsh out", 1, "kovvsh: -none.vsh: "},
        {"kslrun -- -s.ksl", 0, "x\tint\t4"},
        // A page, not an option: the viewer looks for its display.
        {"kovhelpview -- --bogus", 1, "no display found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string command = c.command;
        const std::size_t blank = command.find(' ');
        const kovtest::cProgramRun run = kovtest::runProgram(
            "cd '" + dir.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
            "XDG_CONFIG_HOME='" + dir.path("config") + "' '" + KOV_PROGRAM_DIR + "/" +
            command.substr(0, blank) + "'" + command.substr(blank) + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(kovtest::readFile(dir.path("-out.bin")), std::string("\x01\x02\x03\x04"));
}

// An output that is no regular file is refused by the name the user typed, not by the link's
// target.
TEST(cProgramOptionsTest, AnOutputThatIsNoFileIsRefusedByItsName) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    const kovtest::cProgramRun run = kovtest::runProgram(
        "cd '" + dir.path("") + "' && '" + KOV_PROGRAM_DIR +
        "/kovbufconv' --to hex in.hex /dev/stdout 2>&1 | cat");
    EXPECT_NE(run.output.find("kovbufconv: the output /dev/stdout is no regular file (a pipe)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("/proc/"), std::string::npos) << run.output;
}

// A host's script ends the run with the code and text it gives exit; a script file that is not
// there is named before the components load.
TEST(cProgramOptionsTest, AHostEndsWithTheScriptsExitCode) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("five.ksl"), "exit(5, \"five\");\n");
    const struct {
        const char* host;
        const char* options;
    } hosts[] = {{"kovhost", ""}, {"kovqthost", " -platform offscreen"}};
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.host);
        const std::string run = "cd '" + dir.path("") + "' && XDG_CONFIG_HOME='" +
                                dir.path("config") + "' timeout 120 '" + KOV_PROGRAM_DIR + "/" +
                                h.host + "'" + h.options;
        const kovtest::cProgramRun five =
            kovtest::runProgram(run + " --script five.ksl '" + KOV_HOST_EXAMPLE + "' 2>&1");
        EXPECT_EQ(five.exitCode, 5) << five.output;
        EXPECT_NE(five.output.find("five\n"), std::string::npos) << five.output;
        EXPECT_NE(five.output.find(std::string(h.host) + ": the script ended with exit code 5"),
                  std::string::npos)
            << five.output;
        EXPECT_EQ(five.output.find("giving up"), std::string::npos) << five.output;
        const kovtest::cProgramRun missing =
            kovtest::runProgram(run + " --script none.ksl '" + KOV_HOST_EXAMPLE + "' 2>&1");
        EXPECT_EQ(missing.exitCode, 1) << missing.output;
        EXPECT_NE(missing.output.find("Unable to run the script \"none.ksl\""), std::string::npos)
            << missing.output;
        // Said before the configuration is loaded.
        EXPECT_EQ(missing.output.find(": configuration "), std::string::npos) << missing.output;
    }
}
