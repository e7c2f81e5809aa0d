// kovbufconv end to end: conversions between the formats, windows and limits, and the
// error chain and exit status of a failure.
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <string>

using namespace vmmfiletest;

namespace {

/// Runs kovbufconv with args; the exit status, stderr in errors.
int convert(const std::string& args, std::string& errors, const cScratchDir& dir) {
    const std::string log = dir.file("stderr.txt");
    const int status =
        std::system((std::string(KOV_KOVBUFCONV) + " " + args + " 2>" + log).c_str());
    errors = readFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        std::string args = c.args;
        for (std::size_t at = args.find('@'); at != std::string::npos; at = args.find('@', at))
            args.replace(at, 1, dir.path().string() + "/");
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
        {"unknown format", "--to foo " + dir.file("bad.hex") + " x", 1, "bad value of --to: foo"},
        {"missing output", dir.file("bad.hex"), 1, "expected IN and OUT"},
        {"bad number", "--limit 12x " + dir.file("bad.hex") + " x", 1, "bad value of --limit"},
        {"format that cannot save", "--to ti " + dir.file("nodata.hex") + " " + dir.file("o.ti"), 1,
         "the format *.ti cannot save!"},
        {"warnings only", dir.file("nodata.hex") + " " + dir.file("o.bin"), 0,
         "warning: end of file expected! (line 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(convert(c.args, errors, dir), c.status);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.ti")));
}
