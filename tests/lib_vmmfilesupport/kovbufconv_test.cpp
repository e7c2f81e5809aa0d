// kovbufconv end to end: conversions between the formats, windows and limits, and the
// error chain and exit status of a failure.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/specialfiles.h"
#include "../support/testpaths.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

using namespace vmmfiletest;

namespace {

/// Runs kovbufconv with args; the exit status, stderr in errors (stdout in output).
int convert(const std::string& args, std::string& errors, const cScratchDir& dir,
            std::string* output = nullptr) {
    const std::string log = dir.file("stderr.txt");
    const std::string out = dir.file("stdout.txt");
    const int status = std::system(
        (std::string(KOV_KOVBUFCONV) + " " + args + " 2>" + log + " >" + out).c_str());
    errors = readFile(log);
    if (output != nullptr)
        *output = readFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// args with every '@' replaced by the scratch folder and a slash.
std::string at(std::string args, const cScratchDir& dir) {
    for (std::size_t p = args.find('@'); p != std::string::npos; p = args.find('@', p))
        args.replace(p, 1, dir.path().string() + "/");
    return args;
}

const std::string cHex = ":0100000041BE\r\n:020000021000EC\r\n:0100010055A9\r\n:00000001FF\r\n";

} // namespace

TEST(kovbufconvTest, ConvertsBetweenFormats) {
    cScratchDir dir("kovbufconv-ok");
    writeFile(dir.file("in.hex"), cHex);
    // '@' stands for the scratch folder.
    struct {
        const char* name;
        std::string args;
        std::string output;
        std::string expected;
    } const cases[] = {
        {"hex to bin by extension", "@in.hex @out.bin", "out.bin",
         "A" + std::string(0x10000, '\0') + "U"},
        {"limit", "--limit 3 @in.hex @short.bin", "short.bin", std::string("A\0\0", 3)},
        {"read window", "--offset 0x10001 --size 1 @in.hex @win.hex", "win.hex",
         ":020000021000EC\r\n:0100010055A9\r\n:00000001FF\r\n"},
        {"formats by option", "--from hex --to hex @in.hex @copy.dat", "copy.dat", cHex},
        {"hex to S-records", "@in.hex @mid.mhx", "mid.mhx", "S0"},
        {"S-records back to the same hex", "@mid.mhx @again.hex", "again.hex", cHex},
        {"bin back to hex", "@out.bin @back.hex", "back.hex",
         ":100000004100000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string args = at(c.args, dir);
        std::string errors;
        EXPECT_EQ(convert(args, errors, dir), 0) << errors;
        EXPECT_TRUE(readFile(dir.file(c.output)).starts_with(c.expected));
    }
    // The binary image maps every address up to the last byte, so its hex has all of them.
    const std::string back = readFile(dir.file("back.hex"));
    EXPECT_TRUE(back.ends_with(":020000021000EC\r\n:020000000055A9\r\n:00000001FF\r\n"));
    EXPECT_EQ(back.size(), 4096u * 45 + 17 + 17 + 13);
}

TEST(kovbufconvTest, FailuresExitWithOneAndTheChain) {
    cScratchDir dir("kovbufconv-fail");
    writeFile(dir.file("bad.hex"), ":0100000041BE\r\n\r\n:01000\r\n");
    writeFile(dir.file("nodata.hex"), "\r\n");
    writeFile(dir.file("good.hex"), cHex);
    struct {
        const char* name;
        std::string args;
        int status;
        std::string error;
    } const cases[] = {
        {"syntax error", dir.file("bad.hex") + " " + dir.file("o.bin"), 1,
         "Unable to load file!\n  caused by: Read problems on file " + dir.file("bad.hex") +
             "!\n  caused by: Syntax error (line 3)"},
        {"missing input", dir.file("none.hex") + " " + dir.file("o.bin"), 1,
         "Unable to load file!"},
        {"format that cannot save", "--to ti " + dir.file("good.hex") + " " + dir.file("o.ti"),
         1, "the format *.ti cannot save!"},
        {"warnings and no data", dir.file("nodata.hex") + " " + dir.file("o.bin"), 1,
         "warning: end of file expected! (line 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(c.args, errors, dir), c.status);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.ti")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
}

// Usage errors exit with 2 (as kslrun's), before anything is read or written.
TEST(kovbufconvTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    cScratchDir dir("kovbufconv-usage");
    writeFile(dir.file("in.hex"), cHex);
    struct {
        const char* name;
        std::string args;
        std::string error;
    } const cases[] = {
        {"unknown format", "--to foo @in.hex @x", "bad value of --to: foo"},
        {"missing output", "@in.hex", "expected IN and OUT"},
        {"bad number", "--limit 12x @in.hex @x", "bad value of --limit: 12x"},
        {"unknown option", "--fast 1 @in.hex @x.bin", "unknown option --fast"},
        {"missing value", "@in.hex @x.bin --limit", "expected IN and OUT"},
        {"output of no known kind", "@in.hex @out.xyz",
         "no output format known for " + dir.file("out.xyz") + ": name it with --to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(at(c.args, dir), errors, dir), 2);
        EXPECT_NE(errors.find("kovbufconv: " + c.error + "\n"), std::string::npos) << errors;
        EXPECT_NE(errors.find("usage: kovbufconv"), std::string::npos) << errors;
    }
    for (const char* help : {"--help", "-h", "--to bin --help"}) {
        SCOPED_TRACE(help);
        std::string errors;
        std::string output;
        EXPECT_EQ(convert(help, errors, dir, &output), 0);
        EXPECT_TRUE(output.starts_with("usage: kovbufconv")) << output;
        EXPECT_NE(output.find(".s19"), std::string::npos);
        EXPECT_EQ(errors, "");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// The input's format comes from --from, its extension or its content; a file that gives no
// data in it is refused and nothing is written.
TEST(kovbufconvTest, InputsThatGiveNoDataAreRefused) {
    cScratchDir dir("kovbufconv-nodata");
    writeFile(dir.file("in.hex"), cHex);
    const std::string srec = "S00600004844521B\r\nS1050000414178\r\nS9030000FC\r\n";
    writeFile(dir.file("in.s19"), srec);
    writeFile(dir.file("srec.hex"), srec);
    writeFile(dir.file("noise.dat"), std::string("\x7f\x01\x02\xff\x00garbage", 12));
    writeFile(dir.file("empty.dat"), "");
    struct {
        const char* name;
        std::string args;
        std::string error;
    } const cases[] = {
        {"S-records read as Intel hex", "--from hex @in.s19 @o.bin",
         "in.s19: no data read as *.hex"},
        {"Intel hex read as S-records", "--from mhx @in.hex @o.bin",
         "in.hex: no data read as *.mhx"},
        {"S-records named as Intel hex", "@srec.hex @o.bin", "srec.hex: no data read as *.hex"},
        {"no buffer file of a known kind", "@noise.dat @o.bin",
         "noise.dat: no buffer file of a known kind (name its format with --from)"},
        {"empty file", "@empty.dat @o.bin", "empty.dat: no buffer file of a known kind"},
        {"empty file as binary", "--from bin @empty.dat @o.bin", "input data size is 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(at(c.args, dir), errors, dir), 1);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.hex")));
    }
    // Named as binary, the same noise converts.
    std::string errors;
    EXPECT_EQ(convert(at("--from bin @noise.dat @o.hex", dir), errors, dir), 0) << errors;
}

// A folder given as input is named a folder; an output that is a device, a FIFO or a link to
// another user's file is refused and stays as it was.
TEST(kovbufconvTest, FoldersDevicesAndFifosAreRefused) {
    cScratchDir dir("kovbufconv-special");
    writeFile(dir.file("in.hex"), cHex);
    std::filesystem::create_directory(dir.file("folder.hex"));
    const std::string folder = "\"" + dir.file("folder.hex") + "\" is a folder, not a file!";
    for (const char* args : {"@folder.hex @o.bin", "--from bin @folder.hex @o.bin",
                             "--offset 1 --size 1 @folder.hex @o.bin"}) {
        SCOPED_TRACE(args);
        std::string errors;
        EXPECT_EQ(convert(at(args, dir), errors, dir), 1);
        EXPECT_NE(errors.find(folder), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
    }
    const std::string out = dir.file("out.bin");
    kovtest::expectSavesRefused(out, [&](const kovtest::cSpecialCase&) {
        std::string errors;
        EXPECT_EQ(convert(at("@in.hex @out.bin", dir), errors, dir), 1);
        EXPECT_NE(errors.find("Unable to write to file \"" + out + "\"!"), std::string::npos)
            << errors;
    });
}

// Files in a folder whose name is not ASCII, named relative to it as a user types them, in
// every locale a user may have: read, written and named as they are.
TEST(kovbufconvTest, FilesInAFolderWithANonAsciiNameInEveryLocale) {
    cScratchDir dir("kovbufconv-utf8");
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(dir.file(folder));
    writeFile(dir.file(folder + "/bild.hex"), cHex);
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::remove(dir.file(folder + "/aus.bin"));
        const std::string command = "cd '" + dir.path().string() + "' && " + locale + " '" +
                                    KOV_KOVBUFCONV + "' " + folder + "/";
        kovtest::cProgramRun run = kovtest::runProgram(command + "bild.hex " + folder + "/aus.bin");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(readFile(dir.file(folder + "/aus.bin")).starts_with("A"));
        run = kovtest::runProgram(command + "fehlt.hex " + folder + "/aus2.bin");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("on file \"" + folder + "/fehlt.hex\"!"), std::string::npos)
            << run.output;
    }
}

// Standard error holds the tool's lines only: no framework debug lines, no unfilled
// placeholders.
TEST(kovbufconvTest, ErrorsAreTheToolsOwnLines) {
    cScratchDir dir("kovbufconv-stderr");
    writeFile(dir.file("sum.hex"), ":0100000041BF\r\n:00000001FF\r\n");
    writeFile(dir.file("sum.s19"), "S1050000414179\r\nS9030000FC\r\n");
    writeFile(dir.file("noext"), cHex);
    const char* const inputs[] = {"sum.hex", "sum.s19"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        std::string errors;
        EXPECT_EQ(convert(at(std::string("@") + input + " @o.bin", dir), errors, dir), 1);
        EXPECT_NE(errors.find("Checksum wrong: "), std::string::npos) << errors;
        EXPECT_EQ(errors.find('%'), std::string::npos) << errors;
        std::size_t begin = 0;
        for (std::size_t end = errors.find('\n'); end != std::string::npos;
             begin = end + 1, end = errors.find('\n', begin)) {
            const std::string line = errors.substr(begin, end - begin);
            EXPECT_TRUE(line.starts_with("kovbufconv: ") || line.starts_with("  caused by: "))
                << line;
        }
    }
    // A format chosen by content: no probe report either.
    std::string errors;
    EXPECT_EQ(convert(at("@noext @o.bin", dir), errors, dir), 0);
    EXPECT_EQ(errors, "");
}

// Output names of the S-record and Intel families; the files are what srec_cat reads back.
TEST(kovbufconvTest, OutputFormatsByEveryExtensionOfTheFamilies) {
    cScratchDir dir("kovbufconv-ext");
    writeFile(dir.file("in.hex"), cHex);
    const bool tool = haveTool("srec_cat");
    struct {
        const char* name;
        const char* start;
        const char* srecCat; // srec_cat's input option
    } const cases[] = {
        {"o.s19", "S0", "-motorola"}, {"o.s28", "S0", "-motorola"}, {"o.s37", "S0", "-motorola"},
        {"o.SREC", "S0", "-motorola"}, {"o.mot", "S0", "-motorola"}, {"o.mhx", "S0", "-motorola"},
        {"o.ihex", ":", "-intel"},     {"o.hex", ":", "-intel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        ASSERT_EQ(convert(at(std::string("@in.hex @") + c.name, dir), errors, dir), 0) << errors;
        EXPECT_TRUE(readFile(dir.file(c.name)).starts_with(c.start));
        if (!tool)
            continue;
        // srec_cat writes the data as binary: address 0 and 0x10001 with a zero gap.
        ASSERT_TRUE(run("srec_cat " + dir.file(c.name) + " " + c.srecCat + " -o " +
                        dir.file("check.bin") + " -binary"));
        EXPECT_EQ(readFile(dir.file("check.bin")), "A" + std::string(0x10000, '\0') + "U");
    }
    if (!tool)
        GTEST_SKIP() << "srec_cat not installed (Debian package srecord)";
}
