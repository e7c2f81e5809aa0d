// The scripts a new user runs first, scripts/run.sh and scripts/gui.sh, in a copy of the source
// tree whose package and build steps do nothing (a setup.sh and a cmake that succeed): their
// build folders' bin/ is this build's program folder. They are called from another folder, as
// a user calls them.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using cRun = kovtest::cProgramRun;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

class cScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = KOV_TEST_PATH("KOV_SOURCE_DIR");
        const fs::path root = tree();
        fs::create_directories(root / "scripts");
        for (const char* script : {"run.sh", "gui.sh"})
            fs::copy_file(source / "scripts" / script, root / "scripts" / script);
        kovtest::writeFile((root / "scripts/setup.sh").string(), "true\n");
        fs::create_directories(root / "apps/kovhost");
        fs::create_directory_symlink(source / "apps/kovhost/job", root / "apps/kovhost/job");
        fs::create_directories(root / "tests/gui");
        fs::create_symlink(source / "tests/gui/in-xvfb.sh", root / "tests/gui/in-xvfb.sh");
        for (const char* build : {"build/release", "build/gui"}) {
            fs::create_directories(root / build);
            fs::create_directory_symlink(KOV_PROGRAM_DIR, root / build / "bin");
        }
        fs::create_directories(dir.path("stubs"));
        kovtest::writeFile(dir.path("stubs/cmake"), "#!/bin/sh\nexit 0\n");
        fs::permissions(dir.path("stubs/cmake"), fs::perms::owner_exec, fs::perm_options::add);
        fs::create_directories(caller());
    }

    [[nodiscard]] std::string tree() const { return dir.path("tree"); }
    [[nodiscard]] std::string caller() const { return dir.path("caller"); }

    /// Runs the script with args (a shell word list) from the caller's folder.
    [[nodiscard]] cRun run(const std::string& script, const std::string& args,
                           const std::string& environment = "env") const {
        return kovtest::runProgram("cd " + quoted(caller()) + " && " + environment + " PATH=" +
                                   quoted(dir.path("stubs")) + ":\"$PATH\" bash " +
                                   quoted(tree() + "/scripts/" + script) + " " + args);
    }

    kovtest::cTempDir dir;
};

// The job: the paths of --image and --out are the caller's, a binary read-back (which holds
// the zero fill between the image's ranges) compares equal with the serial number laid over
// the image, whose bytes the chip shows at the serial address, and a read-back the script
// named is still there after it ended.
TEST_F(cScriptsTest, RunShJobTakesTheCallersPathsAndKeepsWhatItNames) {
    const cRun image = kovtest::runProgram(
        "srec_cat -generate 0x100 0x300 -repeat-string 'first ' -generate 0x2000 0x2100 "
        "-constant 0x5A -o " + quoted(dir.path("caller/image.hex")) + " -intel");
    ASSERT_EQ(image.exitCode, 0) << image.output;
    const struct {
        const char* args;
        const char* output; // in the caller's folder; null: the script names it
    } cases[] = {
        {"--image image.hex --out back.bin", "back.bin"},
        {"--image image.hex --out back.s19", "back.s19"},
        {"", nullptr},
    };
    const std::regex named("run.sh: the chip read back into (\\S+) equals ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const cRun job = run("run.sh", c.args);
        EXPECT_EQ(job.exitCode, 0) << job.output;
        std::smatch match;
        ASSERT_TRUE(std::regex_search(job.output, match, named)) << job.output;
        const std::string output = match[1].str();
        if (c.output != nullptr) {
            EXPECT_EQ(output, dir.path(std::string("caller/") + c.output));
        }
        EXPECT_TRUE(fs::is_regular_file(output)) << output;
        // The chip holds the job's serial number where the image has no bytes, and says so.
        EXPECT_NE(job.output.find(" with the serial number laid over it"), std::string::npos)
            << job.output;
        EXPECT_NE(job.output.find("run.sh: the chip holds at 0x00001000: 01 23 AB CD\n"),
                  std::string::npos)
            << job.output;
    }
}

// An --out that is the --image file, by its name, a symbolic or a hard link, is refused
// before anything runs: the read-back would replace the image with the chip's serial number
// in it.
TEST_F(cScriptsTest, RunShRefusesAnOutputThatIsTheImage) {
    const std::string image = ":0100000041BE\r\n:00000001FF\r\n";
    kovtest::writeFile(dir.path("caller/img.hex"), image);
    fs::create_symlink("img.hex", dir.path("caller/link.hex"));
    fs::create_hard_link(dir.path("caller/img.hex"), dir.path("caller/hard.hex"));
    for (const char* out : {"img.hex", "./img.hex", "link.hex", "hard.hex"}) {
        SCOPED_TRACE(out);
        const cRun job = run("run.sh", std::string("--image img.hex --out ") + out);
        EXPECT_EQ(job.exitCode, 2) << job.output;
        EXPECT_EQ(job.output, std::string("run.sh: the output would replace the input file "
                                          "img.hex (") + out + " is that file)\n");
        EXPECT_EQ(kovtest::readFile(dir.path("caller/img.hex")), image);
    }
}

// Other arguments go to the host, their paths taken from the caller's folder too.
TEST_F(cScriptsTest, RunShPassesTheHostsArgumentsFromTheCallersFolder) {
    fs::copy_file(KOV_TEST_PATH("KOV_HOST_EXAMPLE"), dir.path("caller/mine.xml"));
    const cRun host = run("run.sh", "mine.xml");
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_NE(host.output.find("kovhost: the application quit"), std::string::npos) << host.output;
}

// A host that refuses its options ends gui.sh at once with the host's own message and exit
// code, instead of the wait for a main window that never shows.
TEST_F(cScriptsTest, GuiShEndsWithTheHostsOwnRefusal) {
    const cRun gui = run("gui.sh", "--seconds 5 --bogus", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_EQ(gui.exitCode, 2) << gui.output;
    EXPECT_NE(gui.output.find("--bogus"), std::string::npos) << gui.output;
    EXPECT_EQ(gui.output.find("did not show"), std::string::npos) << gui.output;
}

} // namespace
