// The kslrun program end to end: the globals a script leaves, the error report of a failing
// script, a script that does not fit into memory, the exit codes of bad usage and where the
// debug output goes.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "../support/textorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using cRun = kovtest::cProgramRun;

cRun runKslRun(const std::string& args) {
    return kovtest::runProgram("'" + std::string(KOV_KSLRUN) + "' " + args);
}

/// A temporary folder for the script file.
class cKslRunTest : public testing::Test {
protected:
    /// The quoted path of a script file holding text.
    std::string script(const std::string& text) {
        const std::string path = mDir.path("script.ksl");
        kovtest::writeFile(path, text);
        return "'" + path + "'";
    }

    kovtest::cTempDir mDir;
};

TEST_F(cKslRunTest, PrintsTheGlobalsInDeclarationOrder) {
    const cRun run = runKslRun(script("int f(int a) { return a * 2; }\n"
                                      "int x = f(21);\n"
                                      "string s = \"two words\";\n"
                                      "int[] a; a.append(1); a.append(x);\n"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "x\tint\t42\n"
                          "s\tstring\ttwo words\n"
                          "a\tarray<int>\t{1, 42}\n");
}

TEST_F(cKslRunTest, ScriptErrorsGoToStandardErrorWithExitCode1) {
    struct {
        const char* text;
        const char* report;
    } const cases[] = {
        {"int x = 1;\n{\n", "error 115 at line 3, column 1"},
        {"int f(int a) { return a; }\nint x = f(1, 2);", "error 1003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const cRun run = runKslRun(script(c.text));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
    }
}

TEST_F(cKslRunTest, ScriptErrorsNameTheirPlaceInOneReadableReport) {
    kovtest::writeFile(mDir.path("self.ksl"), "int s = 1;\n#include \"self.ksl\"\n");
    std::string longScript = "int x = 0;\n";
    for (int i = 0; i < 200000; ++i)
        longScript += "x = x + 1;\n";
    const struct {
        const char* name;
        std::string options;
        std::string text;
        /// Texts the report holds, in this order.
        std::vector<std::string> report;
        /// A line the report holds exactly once.
        std::string once;
        /// A text the report must not hold.
        std::string never;
    } cases[] = {
        {"MissingInclude", "--include-path '" + mDir.path("") + "' ",
         "int a = 1;\n#include \"inc.ksl\"\n",
         {"kslrun: error 137 at line 2, column 11 in " + mDir.path("script.ksl") + ": ",
          "Unable to open include file \"inc.ksl\"!",
          "No such file in the include search paths."},
         "",
         ""},
        {"SelfInclude", "--include-path '" + mDir.path("") + "' ", "#include \"self.ksl\"\n",
         {"kslrun: error 128 at line 2, column 9 in " + mDir.path("self.ksl"),
          "In include file \"self.ksl\" included at " + mDir.path("script.ksl") + ":1:11.",
          "Too many #include recursion levels."},
         "In include file \"self.ksl\" included at " + mDir.path("self.ksl") + ":2:11.\n",
         "recusion"},
        {"TimeLimitWhileParsing", "--time-limit 0.001 ", longScript,
         {"kslrun: error 1601 at line ", " in " + mDir.path("script.ksl") + ": ",
          "Runtime Error 1601: Timeout while executing statement!"},
         "",
         ""},
        {"DivisionByZero", "", "int z = 0;\nint y = 5 / z;\n",
         {"kslrun: error 1600 at line 2, column 11 in " + mDir.path("script.ksl") + ": ",
          "Runtime Error 1600: Division by zero!"},
         "",
         "temporary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cRun run = runKslRun(c.options + script(c.text));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(kovtest::inOrder(run.output, c.report));
        if (!c.once.empty()) {
            EXPECT_NE(run.output.find(c.once), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find(c.once), run.output.rfind(c.once)) << run.output;
        }
        if (!c.never.empty()) {
            EXPECT_EQ(run.output.find(c.never), std::string::npos) << run.output;
        }
    }
}

TEST_F(cKslRunTest, TimeLimitEndsAScriptThatRunsLonger) {
    const std::string file = script("int x = 0;\nwhile (true) x++;\n");
    const cRun run = runKslRun("--time-limit 0.2 " + file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("kslrun: error 1601"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Runtime Error 1601: Timeout while executing statement!"),
              std::string::npos)
        << run.output;
    // a script that ends in time is not touched
    const cRun quick = runKslRun("--time-limit 60 " + script("int x = 6 * 7;\n"));
    EXPECT_EQ(quick.exitCode, 0) << quick.output;
    EXPECT_EQ(quick.output, "x\tint\t42\n");
}

TEST_F(cKslRunTest, AnEmptyScriptSucceedsWithoutOutput) {
    for (const char* text : {"", "\xef\xbb\xbf", "  \n// nothing\n"}) {
        SCOPED_TRACE(text);
        const cRun run = runKslRun(script(text));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(cKslRunTest, ErrorsNameFileLineAndColumnOfTheirPlace) {
    kovtest::writeFile(mDir.path("lib.ksl"), "int ok = 1;\nint bad = ok +;\n");
    const std::string lib = mDir.path("lib.ksl");
    const std::string main = mDir.path("script.ksl");
    struct {
        const char* text;
        std::string report;
    } const cases[] = {
        {"int x = 1;\nint y = x +;\n", "error 111 at line 2, column 12 in " + main + ": "},
        {"int x = 0;\n\nx = 1 / x;\n", "error 1600 at line 3, column 7 in " + main + ": "},
        {"int x = 0;\n#include \"lib.ksl\"\n", "error 111 at line 2, column 15 in " + lib + ": "},
        // an unterminated string: where its quote opens it
        {"string s = \"abc;\n", "error 108 at line 1, column 12 in " + main + ": "},
        {"int x = 0;\nstring s = \"ab\ncd;\nx = 1;\n",
         "error 108 at line 2, column 12 in " + main + ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const cRun run = runKslRun("--include-path '" + mDir.path("") + "' " + script(c.text));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("kslrun: " + c.report), std::string::npos) << run.output;
    }
}

// A script and its include in a folder whose name is not ASCII, named relative to it, in
// every locale a user may have: read, and named in the error's place and message.
TEST_F(cKslRunTest, AScriptInAFolderWithANonAsciiNameInEveryLocale) {
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(mDir.path(folder));
    kovtest::writeFile(mDir.path(folder + "/teil.ksl"), "int x = 0;\n");
    kovtest::writeFile(mDir.path(folder + "/s.ksl"), "#include \"teil.ksl\"\nx = 1 / x;\n");
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        const cRun run = kovtest::runProgram(
            "cd '" + mDir.root() + "' && " + locale + " '" + KOV_KSLRUN + "' --include-path " +
            folder + " --debug-terminal " + folder + "/s.ksl");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("kslrun: error 1600 at line 2, column 7 in " + folder +
                                  "/s.ksl: "),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("At " + folder + "/s.ksl: line 2"), std::string::npos)
            << run.output;
    }
}

TEST_F(cKslRunTest, AScriptThatDoesNotFitIntoMemoryIsAnErrorNotACrash) {
    const std::string path = mDir.path("big.ksl");
    kovtest::writeSparseFile(path, std::uintmax_t{200} << 20);
    const cRun run = kovtest::runProgram(kovtest::allocationCap(64) + "'" +
                                         std::string(KOV_KSLRUN) + "' '" + path + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("kslrun: out of memory\n"), std::string::npos) << run.output;
}

TEST_F(cKslRunTest, MemoryAndTextLimits) {
    // The compiled script counts against the memory limit while it is parsed.
    std::string longScript = "int x = 0;\n";
    for (int i = 0; i < 2000; ++i)
        longScript += "x = x + 1;\n";
    const struct {
        const char* options;
        const char* text;
        int exitCode;
        const char* report;
    } cases[] = {
        {"--memory-limit 100000", longScript.c_str(), 1, "kslrun: error 1604 at line "},
        {"--memory-limit 100000", longScript.c_str(), 1,
         "of the compiled script and all values together exceeds the limit 100000!"},
        {"--memory-limit 100000000", longScript.c_str(), 0, "x\tint\t2000\n"},
        // the compiled form of these 22 KB is counted as what it holds
        {"--memory-limit 1000000", longScript.c_str(), 0, "x\tint\t2000\n"},
        {"--memory-limit 100000",
         "string s = \"ab\"; s *= 1000; string[] a; while (true) a.append(s + \"\");", 1,
         "of all values together exceeds the limit 100000!"},
        {"--text-limit 10", "int x = 1;", 0, "x\tint\t1"},
        {"--text-limit 9", "int x = 1;", 2, "larger than 9 bytes"},
        // a device that never ends is refused at the open, before a byte is read
        {"--text-limit 1000", nullptr, 2,
         "cannot read /dev/zero (\"/dev/zero\" is not a regular file!)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const cRun run = runKslRun(std::string(c.options) + " " +
                                   (c.text != nullptr ? script(c.text) : "/dev/zero"));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
    }
}

TEST_F(cKslRunTest, AScriptThatCannotBeReadIsOneLineWithoutTheUsage) {
    const struct {
        std::string args;
        std::string line;
    } cases[] = {
        {"'" + mDir.path("missing.ksl") + "'",
         "kslrun: cannot read " + mDir.path("missing.ksl") + " ("},
        {"'" + mDir.path("") + "'", "kslrun: cannot read " + mDir.path("") + " ("},
        {"--text-limit 9 " + script("int x = 1;"), "kslrun: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const cRun run = runKslRun(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output.rfind(c.line, 0), 0u) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
}

TEST_F(cKslRunTest, BadUsageExitsWith2) {
    const std::string cases[] = {"",
                                 "--include-path",
                                 "--unknown x.ksl",
                                 "a.ksl b.ksl",
                                 "--time-limit",
                                 "--time-limit x a.ksl",
                                 "--time-limit 0 a.ksl",
                                 "--time-limit -1 a.ksl",
                                 "--time-limit 2s a.ksl",
                                 "--memory-limit",
                                 "--memory-limit -1 a.ksl",
                                 "--memory-limit 1k a.ksl",
                                 "--text-limit x a.ksl",
                                 "--text-limit 99999999999999999999 a.ksl"};
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const cRun run = runKslRun(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("usage: kslrun"), std::string::npos) << run.output;
    }
}

} // namespace

TEST_F(cKslRunTest, DebugOutputGoesToALogFileMadeWhenTheFirstLineComes) {
    // The stack trace of this syntax error is debug output; a clean run writes none.
    const std::string noisy = script("int x + 1;");
    const std::string tmp = "TMPDIR='" + mDir.path("tmp") + "' ";
    std::filesystem::create_directories(mDir.path("tmp"));
    cRun run = kovtest::runProgram(tmp + "'" + KOV_KSLRUN + "' " + noisy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::regex notice("^kslrun: debug output in (" + mDir.path("tmp") +
                            "/kslrun-debug-[0-9]{8}-[0-9]{6}-[A-Za-z0-9]{6}\\.log)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, notice)) << run.output;
    EXPECT_NE(kovtest::readFile(match[1].str()).find("throwSEOnlyAssignmentAllowedInDeclaration"),
              std::string::npos);
    EXPECT_NE(run.output.find("kslrun: error 125"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("throwSEOnlyAssignmentAllowedInDeclaration"), std::string::npos)
        << run.output;

    // On the terminal when asked; a file of the caller's; nothing for a clean run.
    run = runKslRun("--debug-terminal " + noisy);
    EXPECT_NE(run.output.find("throwSEOnlyAssignmentAllowedInDeclaration"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("debug output in"), std::string::npos) << run.output;
    run = runKslRun("--debug-log '" + mDir.path("my.log") + "' " + noisy);
    EXPECT_EQ(run.output.rfind("kslrun: debug output in " + mDir.path("my.log") + "\n", 0), 0u)
        << run.output;
    EXPECT_NE(kovtest::readFile(mDir.path("my.log")).find("throwSEOnly"), std::string::npos);
    const std::filesystem::path clean = mDir.path("tmp2");
    std::filesystem::create_directories(clean);
    run = kovtest::runProgram("TMPDIR='" + clean.string() + "' '" + KOV_KSLRUN + "' " +
                              script("int y = 2;"));
    EXPECT_EQ(run.output, "y\tint\t2\n");
    EXPECT_TRUE(std::filesystem::is_empty(clean));
    // Both at once is a usage error.
    run = runKslRun("--debug-terminal --debug-log x.log " + noisy);
    EXPECT_EQ(run.exitCode, 2) << run.output;
}
