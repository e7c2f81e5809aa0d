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
