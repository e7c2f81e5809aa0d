// kovbufconv end to end: conversions between the formats, windows and limits, and the
// error chain and exit status of a failure.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/specialfiles.h"
#include "../support/testpaths.h"
#include "vmmfiletest.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
         "Unable to load file!\n  because: Read problems on file " + dir.file("bad.hex") +
             "!\n  because: " + dir.file("bad.hex") +
             ", line 3: record cut short: its byte count 0x01 needs 12 hex digits after ':', "
             "found 5\n"},
        {"missing input", dir.file("none.hex") + " " + dir.file("o.bin"), 1,
         "Unable to load file!"},
        {"warnings and no data", dir.file("nodata.hex") + " " + dir.file("o.bin"), 1,
         "warning: " + dir.file("nodata.hex") + ", line 1: end of file expected!"},
        // the user's name of the output, not that of the file written before the rename
        {"output in a missing folder", dir.file("good.hex") + " " + dir.file("none/o.hex"), 1,
         "kovbufconv: Unable to write to file \"" + dir.file("none/o.hex") +
             "\"!\n  because: OS-Error while trying operation \"open\" on file \"" +
             dir.file("none/o.hex") + "\"!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(c.args, errors, dir), c.status);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(errors.find(".tmp-"), std::string::npos) << errors;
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
        {"bad number", "--limit 12x @in.hex @x",
         "bad value of --limit: 12x (a number from 0 to 0xFFFFFFFF)"},
        {"number past 32 bits", "--offset 0x100000000 @in.hex @x.bin",
         "bad value of --offset: 0x100000000 (a number from 0 to 0xFFFFFFFF)"},
        {"unknown option", "--fast 1 @in.hex @x.bin", "unknown option --fast"},
        {"option after the files", "@in.hex @x.bin --limit",
         "the option --limit comes after a file: options come before IN and OUT"},
        {"format that loads only", "--to ti @in.hex @o.ti",
         "the format ti is read only: name another for " + dir.file("o.ti")},
        {"output of no known kind", "@in.hex @out.xyz",
         "no output format known for " + dir.file("out.xyz") + ": name it with --to"},
        {"output named as a folder", "@in.hex @ro/",
         "the output " + dir.file("ro/") + " is a folder: name a file in it"},
        {"output that is a folder", "--to hex @in.hex " + dir.path().string(),
         "the output " + dir.path().string() + " is a folder: name a file in it"},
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
    writeFile(dir.file("empty.hex"), "");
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
        {"empty file", "@empty.dat @o.bin", "empty.dat: the file is empty\n"},
        {"empty file as binary", "--from bin @empty.dat @o.bin", "empty.dat: the file is empty\n"},
        {"empty hex file", "@empty.hex @o.bin", "empty.hex: the file is empty\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(at(c.args, dir), errors, dir), 1);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        if (c.error.ends_with("is empty\n")) { // that line alone, no warnings of a reader
            EXPECT_EQ(errors, "kovbufconv: " + at("@", dir) + c.error);
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.hex")));
    }
    // Named as binary, the same noise converts.
    std::string errors;
    EXPECT_EQ(convert(at("--from bin @noise.dat @o.hex", dir), errors, dir), 0) << errors;
}

// A file cut at a line boundary, without its end record, converts with a warning that names
// the file and its last line; srec_cat reads the same bytes from it.
TEST(kovbufconvTest, AMissingEndRecordIsAWarningThatNamesTheFile) {
    cScratchDir dir("kovbufconv-cut");
    writeFile(dir.file("cut.hex"), ":0100000041BE\r\n:020000021000EC\r\n:0100010055A9\r\n");
    writeFile(dir.file("cut.s19"), "S00600004844521B\r\nS1050000414178\r\n");
    const struct {
        const char* in;
        const char* srecFormat;
        int lines;
    } cases[] = {{"cut.hex", "-intel", 3}, {"cut.s19", "-motorola", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string errors;
        EXPECT_EQ(convert(dir.file(c.in) + " " + dir.file("out.hex"), errors, dir), 0) << errors;
        EXPECT_EQ(errors, "kovbufconv: warning: " + dir.file(c.in) + ", line " +
                              std::to_string(c.lines) +
                              ": end of file expected! The end record is missing: the file may "
                              "be cut short.\n");
        if (haveTool("srec_cmp")) {
            EXPECT_TRUE(run("srec_cmp '" + dir.file(c.in) + "' " + c.srecFormat + " '" +
                            dir.file("out.hex") + "' -intel 2>/dev/null"));
        }
    }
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
    kovtest::expectSavesRefused(out, [&](const kovtest::cSpecialCase& c) {
        std::string errors;
        // What is no regular file is refused by the name given, before anything is read.
        const bool regular = c.kind == kovtest::cSpecialKind::OtherUsersFile;
        EXPECT_EQ(convert(at("@in.hex @out.bin", dir), errors, dir), regular ? 1 : 2);
        EXPECT_NE(errors.find(regular ? "Unable to write to file \"" + out + "\"!"
                                      : "the output " + out + " is no regular file ("),
                  std::string::npos)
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
        EXPECT_NE(errors.find(", line 1: checksum 0x"), std::string::npos) << errors;
        EXPECT_EQ(errors.find('%'), std::string::npos) << errors;
        std::size_t begin = 0;
        for (std::size_t end = errors.find('\n'); end != std::string::npos;
             begin = end + 1, end = errors.find('\n', begin)) {
            const std::string line = errors.substr(begin, end - begin);
            EXPECT_TRUE(line.starts_with("kovbufconv: ") || line.starts_with("  because: "))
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
    // The image reaches 0x10001, so S2 is the least kind that holds it; .s37 asks for S3.
    struct {
        const char* name;
        const char* start;
        const char* data;    // the start of the first data record
        const char* srecCat; // srec_cat's input option
    } const cases[] = {
        {"o.s19", "S0", "\nS2", "-motorola"}, {"o.s28", "S0", "\nS2", "-motorola"},
        {"o.s37", "S0", "\nS3", "-motorola"}, {"o.S37", "S0", "\nS3", "-motorola"},
        {"o.SREC", "S0", "\nS2", "-motorola"}, {"o.mot", "S0", "\nS2", "-motorola"},
        {"o.mhx", "S0", "\nS2", "-motorola"}, {"o.ihex", ":", "\n:0", "-intel"},
        {"o.hex", ":", "\n:0", "-intel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        ASSERT_EQ(convert(at(std::string("@in.hex @") + c.name, dir), errors, dir), 0) << errors;
        const std::string written = readFile(dir.file(c.name));
        EXPECT_TRUE(written.starts_with(c.start));
        EXPECT_EQ(written.substr(written.find('\n'), 3), c.data);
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

// What a conversion must never do: skip a record it does not know (a chip programmed with a
// gap), replace its own input, drop the bits of a byte that a fuse map cannot hold. Each is
// refused with the file and the reason, and nothing is written.
TEST(kovbufconvTest, RefusesWhatWouldLoseOrSpoilData) {
    cScratchDir dir("kovbufconv-refused");
    // The third record has type 09 and a right checksum.
    writeFile(dir.file("badtype.hex"),
              ":0100000041BE\r\n:0100010042BC\r\n:0100000941B5\r\n:00000001FF\r\n");
    writeFile(dir.file("s4.mhx"), "S1040010AA41\r\nS4040010AA41\r\nS9030000FC\r\n");
    writeFile(dir.file("tag.ti"), "90000B0001\r\nF0000\r\n:\r\n");
    writeFile(dir.file("field.jed"), "\x02h*\nL0 1*\nE1010*\n\x03");
    writeFile(dir.file("good.hex"), cHex);
    writeFile(dir.file("text.hex"), "hello\nworld\n");
    const std::string input(4096, 'k');
    writeFile(dir.file("s.bin"), input);
    std::filesystem::create_symlink(dir.file("s.bin"), dir.file("link.bin"));
    std::filesystem::create_hard_link(dir.file("s.bin"), dir.file("hard.bin"));
    writeFile(dir.file("top.hex"), ":02000004FFFFFC\r\n:10FF000000000000000000000000000000000000F1\r\n"
                                   ":00000001FF\r\n");
    struct {
        const char* name;
        std::string args;
        int status;
        std::string error;
        const char* output; // must not exist afterwards (null: none)
    } const cases[] = {
        {"unknown Intel hex record type", "@badtype.hex @o1.bin", 1,
         "@badtype.hex, line 3: record type 09 is not an Intel hex record type (00 to 05).\n",
         "o1.bin"},
        {"reserved S-record type", "@s4.mhx @o2.bin", 1,
         "@s4.mhx, line 2: record type \"S4\" is not an S-record type (S0 to S3, S5 to S9)\n",
         "o2.bin"},
        {"unknown TI tag", "@tag.ti @o3.bin", 1,
         "@tag.ti, line 2: tag \"F\" at column 1 is not a TI tagged tag (K, 9, B, 7, :)\n", "o3.bin"},
        {"unknown JEDEC field", "@field.jed @o4.bin", 1,
         "@field.jed, line 3: field \"E1010\" is not a JEDEC field", "o4.bin"},
        {"a text file is no record", "@text.hex @o5.bin", 1,
         "warning: @text.hex, line 1: this is no Intel hex record: \"hello\"\n", "o5.bin"},
        {"output onto the input", "--size 16 @s.bin @s.bin", 2,
         "kovbufconv: the output would replace the input file @s.bin (@s.bin is that file)\n",
         nullptr},
        {"output onto the input through a link", "@link.bin @s.bin", 2,
         "the output would replace the input file @link.bin", nullptr},
        {"output onto a hard link of the input", "--to hex @s.bin @hard.bin", 2,
         "the output would replace the input file @s.bin", nullptr},
        {"JEDEC of bytes other than 0 and 1", "@good.hex @good.jed", 1,
         "2 bytes from 0x00000000 hold values other than 0 and 1; a JEDEC fuse map keeps one "
         "fuse per byte\n",
         "good.jed"},
        {"binary past 256 MiB", "@top.hex @top.bin", 1,
         "@top.bin: the binary image would be 4294967056 bytes (4096 MiB, addresses 0 to the "
         "last byte read); more than 256 MiB is written only with --limit N",
         "top.bin"},
        // An output without data is refused as an input without data is.
        {"a limit below all the data", "--limit 16 @top.hex @top.bin", 1,
         "kovbufconv: @top.bin: no data below --limit 0x00000010 (the data of @top.hex start "
         "at 0xFFFFFF00); nothing written\n",
         "top.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(at(c.args, dir), errors, dir), c.status);
        EXPECT_NE(errors.find(at(c.error, dir)), std::string::npos) << errors;
        EXPECT_EQ(errors.find("usage:"), std::string::npos) << errors;
        if (c.output != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(dir.file(c.output)));
        }
    }
    EXPECT_EQ(readFile(dir.file("s.bin")), input);
    // Not refused: the same names where they are other files, and a limit above some data.
    std::string errors;
    EXPECT_EQ(convert(at("--limit 2 @good.hex @good.bin", dir), errors, dir), 0) << errors;
    EXPECT_EQ(readFile(dir.file("good.bin")), std::string("A\0", 2));
    EXPECT_EQ(convert(at("@s.bin @copy.bin", dir), errors, dir), 0) << errors;
    EXPECT_EQ(convert(at("--size 16 @copy.bin @s.bin", dir), errors, dir), 0) << errors;
    EXPECT_EQ(readFile(dir.file("s.bin")), std::string(16, 'k'));
}

namespace {

/// The size of the first file in folder whose name starts with prefix; -1 when there is none.
long long temporarySize(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with(prefix))
            continue;
        const auto size = std::filesystem::file_size(entry.path(), error);
        return error ? 0 : static_cast<long long>(size);
    }
    return -1;
}

} // namespace

// Ctrl+C, a kill or a closed terminal while a large output is written: kovbufconv ends by the
// signal, its temporary file goes with it, and the old output stays. Each signal comes at
// another point of the save: as the temporary file appears, and after 1, 8 and 20 MiB.
TEST(kovbufconvTest, SignalsDuringASaveLeaveNoTemporaryFile) {
    cScratchDir dir("kovbufconv-signal");
    std::string image(24u << 20, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + (i >> 12));
    writeFile(dir.file("big.bin"), image);
    image.clear();
    writeFile(dir.file("out.hex"), "old");
    const struct {
        int signal;
        long long grown;
    } points[] = {{SIGINT, 0}, {SIGTERM, 1 << 20}, {SIGHUP, 8 << 20}, {SIGINT, 20 << 20}};
    for (const auto& point : points) {
        SCOPED_TRACE(std::to_string(point.signal) + " after " + std::to_string(point.grown));
        const std::string program = KOV_KOVBUFCONV;
        const std::string in = dir.file("big.bin");
        const std::string out = dir.file("out.hex");
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(in.c_str()),
                              const_cast<char*>(out.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Waits for the save to reach the point (or for the program to end, which fails).
        bool reached = false;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!reached && std::chrono::steady_clock::now() < deadline) {
            reached = temporarySize(dir.path(), "out.hex.tmp-") >= point.grown;
            if (!reached && ::waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            if (!reached)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(reached) << "the save ended or did not start";
        ASSERT_EQ(::kill(pid, point.signal), 0);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == point.signal) << status;
        EXPECT_EQ(temporarySize(dir.path(), "out.hex.tmp-"), -1);
        EXPECT_EQ(readFile(out), "old");
    }
}
