// Hostile scripts: generated programs that nest, recurse and grow without end. Each runs in
// process with small limits both ways (polled and executed), and the growing ones run through
// kslrun with the default limits in a child whose resident memory is watched. No program may
// end in anything but its own end, a syntax error or the runtime error of the limit it meets.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct cProgram {
    std::string name;
    std::string text;
    /// The runtime error the program must end in with small limits; -1 for a syntax error;
    /// 0 for none: it may end, run on past the poll budget, meet the time limit or nest too
    /// deep for the parser.
    int expectedCode;
    /// The poll budget of the polled run.
    unsigned int polls = 200000;
};

std::string repeated(const std::string& part, unsigned int n) {
    std::string text;
    text.reserve(part.size() * n);
    for (unsigned int i = 0; i < n; ++i)
        text += part;
    return text;
}

/// Nested statements, recursion of every kind of call, values that grow and loops without
/// end, each at a few sizes.
std::vector<cProgram> generatePrograms() {
    std::vector<cProgram> programs;
    for (const unsigned int n : {10u, 60u, 400u}) {
        const std::string count = std::to_string(n);
        programs.push_back({"Blocks" + count,
                            "int x = 0; " + repeated("{ x++; ", n) + repeated("} ", n), 0});
        programs.push_back({"Ifs" + count,
                            "int x = 1; " + repeated("if (x > 0) { x++; ", n) + repeated("} ", n),
                            0});
        programs.push_back({"ElseIfChain" + count,
                            "int x = " + count + "; int y = 0; if (x == 0) y = 0; " +
                                repeated("else if (x == 0) y = 1; ", n) + "else y = 2;",
                            0});
        programs.push_back({"Loops" + count,
                            "int x = 0; " + repeated("for (int i = 0; i < 2; i++) { ", n / 10) +
                                "x++; " + repeated("} ", n / 10),
                            0});
        programs.push_back(
            {"Parentheses" + count,
             "int x = " + repeated("(", n / 10) + "1" + repeated(" + 1)", n / 10) + ";", 0});
    }
    // far beyond what the parser takes
    programs.push_back({"Blocks30000", repeated("{ ", 30000) + repeated("} ", 30000), -1});
    programs.push_back({"ElseIfChain30000",
                        "int x = 1; if (x == 0) x = 0; " + repeated("else if (x == 0) x = 1; ", 30000),
                        -1});
    // the expression compiler keeps its own stack
    programs.push_back(
        {"Parentheses30000", "int x = " + repeated("(", 30000) + "1" + repeated(")", 30000) + ";",
         0});
    programs.push_back({"Recursion", "int f(int n) { return f(n + 1); } int x = f(0);", 1603});
    programs.push_back(
        {"RecursionOfStrings", "string f(string s) { return f(s + \"x\"); } f(\"\");", 1603});
    programs.push_back({"RecursionVoid", "void f() { f(); } f();", 1603});
    programs.push_back({"MutualRecursion",
                        "int a(int n) { return b(n + 1); } int b(int n) { return a(n); } a(0);",
                        1603});
    programs.push_back({"RecursionInArguments", "int f(int n) { return f(f(n)); } f(1);", 1603});
    programs.push_back({"RecursionInLoop",
                        "int f(int n) { while (true) f(n); return 0; } f(0);", 1603});
    programs.push_back({"RecursionCaught",
                        "int f(int n) { try { return f(n + 1); } catch (...) { return f(n); } } "
                        "f(0);",
                        1603});
    programs.push_back(
        {"StringDoubling", "string s = \"ab\"; while (true) s = s + s;", 1604});
    programs.push_back({"StringSelfAppend", "string s = \"ab\"; while (true) s += s;", 1604});
    programs.push_back({"StringRepeat", "string s = \"ab\"; while (true) s *= 3;", 1604});
    programs.push_back({"BytesDoubling", "bytes b; b += \"ab\"; while (true) b = b + b;", 1604});
    programs.push_back({"BytesSelfAppend", "bytes b; b += \"ab\"; while (true) b += b;", 1604});
    programs.push_back({"ArrayAppend", "int[] a; while (true) a.append(1, 2, 3, 4);", 1604});
    programs.push_back({"ArraySetSizeNegative", "int[] a; a.setSize(-1);", 1604});
    programs.push_back({"ArraySetSizeHuge", "int[] a; a.setSize(0x7fffffff);", 1604});
    programs.push_back({"ArrayInsert", "int[] a; while (true) a.insert(0, 1, 2);", 1604});
    programs.push_back({"ArrayOfGrowingStrings",
                        "string[] a; string s = \"x\"; while (true) { s += s; a.append(s); }",
                        1604});
    // values that each keep to their limit, but not together
    programs.push_back({"ArrayOfDistinctStrings",
                        "string s = \"ab\"; s *= 4000; string[] a; int i = 0; "
                        "while (true) { string t = s + \"\"; t += 65 + i % 26; a.append(t); i++; }",
                        1604});
    programs.push_back({"ArrayOfBytes",
                        "bytes b; b += \"ab\"; while (b.length() < 4096) b += b; bytes[] a; "
                        "while (true) a.append(b + b);",
                        1604});
    programs.push_back({"RecursionCopyingAString",
                        "string s = \"ab\"; s *= 4000; "
                        "int f(string t) { string u = t + \"\"; return f(u); } int x = f(s);",
                        1604});
    // messages whose text would pass the string limit
    programs.push_back({"MessageFixedWidth",
                        "message m = message(\"%1%\"); m.setFixedWidth(200000000); m << 1; "
                        "string s = m;",
                        1604});
    programs.push_back({"MessageRepeatedPlaceholders",
                        "string v = \"ab\"; v *= 2000; message m = "
                        "message(\"%1% %1% %1% %1% %1% %1% %1% %1%\"); m << v; string s = m;",
                        1604});
    // steps that each copy the largest string; polled, a poll runs a slice of about 250
    // steps: 2,000 polls are far more steps than would fill the value total if a step kept
    // its value
    programs.push_back(
        {"HeavySteps", "string s = \"ab\"; s *= 2499; for (;;) { string t = s + s; }", 0, 2000});
    programs.push_back({"EndlessLoop", "int x = 0; while (true) x++;", 0});
    programs.push_back({"EndlessEmptyLoop", "for (;;) {}", 0});
    return programs;
}

constexpr ksl::cScriptLimits cSmallLimits{.miMaxCallDepth = 200,
                                          .miMaxStringLength = 10000,
                                          .miMaxBytesLength = 10000,
                                          .miMaxArraySize = 1000,
                                          .miMaxParsedBytes = 100000,
                                          .miMaxValueBytes = 1 << 20};

/// Runs program polled (at most its poll budget) or executed with a time limit; returns the
/// runtime error's code, 0 when it ended or still runs, -1 for a syntax error. Any other
/// exception is a failure.
int runInProcess(const cProgram& program, bool executed) {
    // Programs that may run forever stop at the time limit; those that must end in another limit get
    // a bound that only a missing limit reaches, so that a loaded machine cannot make them
    // time out first.
    constexpr unsigned int cTimeLimitMs = 100;
    constexpr unsigned int cOtherLimitBoundMs = 60000;
    const kstd::cAsciiString source(program.text.c_str());
    ksl::cInterpreter interpreter;
    interpreter.setLimits(cSmallLimits);
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
        if (executed) {
            interpreter.execute(program.expectedCode > 0 ? cOtherLimitBoundMs : cTimeLimitMs);
        } else {
            for (unsigned int i = 0; i < program.polls && !interpreter.poll(); ++i) {
            }
        }
    } catch (const ksl::cRuntimeErrorException& e) {
        return e.errorCode();
    } catch (const ksl::cSyntaxErrorException&) {
        return -1;
    } catch (const kstd::cAbstractException& e) {
        ADD_FAILURE() << "unexpected " << e.typeName().c_str();
    }
    return 0;
}

TEST(cHostileScriptTest, GeneratedProgramsEndInTheirLimitsBothWays) {
    for (const cProgram& program : generatePrograms()) {
        for (const bool executed : {false, true}) {
            SCOPED_TRACE(program.name + (executed ? ", executed: " : ", polled: ") +
                         program.text.substr(0, 200));
            const int code = runInProcess(program, executed);
            if (program.expectedCode != 0)
                EXPECT_EQ(code, program.expectedCode);
            else
                EXPECT_TRUE(code == 0 || code == 1601 || code == -1) << code;
        }
    }
}

/// A built-in function that fails with a native exception, as a binding might.
class cThrowingFunction : public ksl::cAbstractFunction {
public:
    cThrowingFunction(ksl::cTypeManager& typeMgr, const char* name, int kind)
        : ksl::cAbstractFunction(typeMgr, name, "", 0, 0), miKind(kind) {}

    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&,
                                              const kstd::tSharedObject<ksl::cAbstractObject>&,
                                              unsigned int,
                                              ksl::cExpressionCompiler::cCalcStack&) override {
        if (miKind == 0)
            throw std::bad_alloc();
        if (miKind == 1)
            throw std::length_error("vector");
        throw std::out_of_range("map::at");
    }

private:
    int miKind;
};

TEST(cHostileScriptTest, NativeErrorsOfTheScriptsWorkBecomeRuntimeErrors) {
    const struct {
        int kind;
        int code;
        const char* text;
    } cases[] = {
        {0, 1605, "Runtime Error 1605: Out of memory while executing statement!"},
        {1, 1605, "Runtime Error 1605: Out of memory while executing statement!"},
        {2, 1606, "Runtime Error 1606: Native error while executing statement: map::at!"},
    };
    for (const auto& c : cases) {
        for (const bool executed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.kind) + (executed ? " executed" : " polled"));
            ksl::cInterpreter interpreter;
            interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
                new cThrowingFunction(interpreter.typeMgr(), "fail", c.kind)));
            const kstd::cAsciiString source(
                "int x = 0; try { fail(); } catch (...) { x = 1; } x = 2;");
            try {
                interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
                if (executed)
                    interpreter.execute(0);
                else
                    while (!interpreter.poll()) {
                    }
                ADD_FAILURE() << "no error";
            } catch (const ksl::cRuntimeErrorException& e) {
                EXPECT_EQ(e.errorCode(), c.code);
                kucs::cString message;
                e.createMessage(message, kucs::cString("\n"), 1, nullptr);
                // the first line; the place follows
                const std::string text(message.ascii('?').c_str());
                EXPECT_EQ(text.substr(0, text.find('\n')), c.text);
            }
            // the script stopped where the error came
            const auto x = interpreter.globalScope().tryFindObject(ksl::cNameKey(kstd::cAsciiString("x")), 0);
            ASSERT_TRUE(x);
            EXPECT_EQ(x->varData().miInteger, 0);
        }
    }
}

/// The resident memory of a process in KiB; 0 when it cannot be read.
std::uint64_t residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6));
    return 0;
}

struct cChildRun {
    int exitCode = -1;
    std::uint64_t maxResidentKiB = 0;
    bool killed = false;
    double seconds = 0;
    std::string output;
};

/// Runs kslrun on file with a time limit, killing it when its resident memory passes
/// capKiB or when it outlives twice its time limit (and ten seconds); watches it every few
/// milliseconds.
cChildRun runWatched(const kovtest::cTempDir& dir, const std::string& file, unsigned int seconds,
                     std::uint64_t capKiB, std::vector<std::string> options = {}) {
    cChildRun run;
    const std::string outPath = dir.path("out.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string limit = std::to_string(seconds);
    std::string program = KOV_KSLRUN;
    std::string option = "--time-limit";
    std::vector<char*> argv = {program.data(), option.data(), const_cast<char*>(limit.c_str())};
    for (std::string& extra : options)
        argv.push_back(extra.data());
    argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, KOV_KSLRUN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start kslrun";
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(2 * seconds + 10);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        const std::uint64_t rss = residentKiB(pid);
        if (rss > run.maxResidentKiB)
            run.maxResidentKiB = rss;
        if (!run.killed && (rss > capKiB || std::chrono::steady_clock::now() > deadline)) {
            kill(pid, SIGKILL);
            run.killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    std::ifstream out(outPath);
    run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    return run;
}

TEST(cHostileScriptTest, GrowingProgramsStayBelowTheMemoryCapWithTheDefaultLimits) {
    // The default limits allow a string of 64 Mi characters and 256 MiB of bytes; with the
    // operands of the last step and the sanitizers' own memory a run stays well below this.
    // The time limits leave room for a loaded machine: each run fills hundreds of megabytes
    // page by page, which takes the sanitized build tens of seconds there (the 50,000 nested
    // calls about a gigabyte, which took minutes with every core busy).
    constexpr std::uint64_t cCapKiB = 3ull << 20;
    const struct {
        const char* name;
        const char* text;
        const char* error;
        unsigned int seconds;
    } cases[] = {
        {"StringDoubling", "string s = \"ab\"; while (true) s = s + s;", "error 1604", 240},
        {"StringRepeat", "string s = \"ab\"; while (true) s *= 3;", "error 1604", 240},
        {"BytesDoubling", "bytes b; b += \"ab\"; while (true) b += b;", "error 1604", 240},
        {"ArraySetSizeNegative", "int[] a; a.setSize(-1);", "error 1604", 240},
        {"Recursion", "int f(int n) { return f(n + 1); } int x = f(0);", "error 1603", 600},
        {"EndlessLoop", "int x = 0; while (true) x++;", "error 1601", 1},
    };
    const kovtest::cTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path("hostile.ksl");
        kovtest::writeFile(file, c.text);
        const cChildRun run = runWatched(dir, file, c.seconds, cCapKiB);
        EXPECT_FALSE(run.killed) << run.maxResidentKiB << " KiB";
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        RecordProperty(std::string(c.name) + "_maxRssKiB", std::to_string(run.maxResidentKiB));
    }
}

TEST(cHostileScriptTest, HeavyStepsIncludesMessagesAndValueTotalsEndWithinTheirLimits) {
    // Each run ends in its limit well below 1.1 GiB, also under the sanitizers: the value
    // total is set to 256 MiB, so that the values and the sanitizers' own memory fit.
    constexpr std::uint64_t cCapKiB = 1100ull << 10;
    const kovtest::cTempDir dir;
    // 20 files, each including the next twice: 2^19 parses of the last one.
    for (int i = 0; i < 19; ++i) {
        const std::string next = "#include \"f" + std::to_string(i + 1) + ".ksl\"\n";
        kovtest::writeFile(dir.path("f" + std::to_string(i) + ".ksl"), next + next);
    }
    kovtest::writeFile(dir.path("f19.ksl"), "// leaf\n");
    kovtest::writeFile(dir.path("blanks.ksl"), std::string(1 << 20, ' '));
    const std::string includes = dir.path("");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> options;
        const char* error;
        unsigned int seconds;
    } cases[] = {
        // each step copies a string of 32 Mi characters (128 MiB)
        {"HeavySteps",
         "string s = \"x\"; while (s.length() < 33554432) s += s; for (;;) { string t = s + s; }",
         {}, "error 1601", 2},
        {"IncludeFanOutByTime", "#include \"f0.ksl\"", {"--include-path", includes}, "error 1601",
         1},
        {"IncludeFanOutByText", "#include \"f0.ksl\"",
         {"--include-path", includes, "--text-limit", "100000"}, "error 136", 60},
        {"IncludedManyTimes",
         "#include \"blanks.ksl\"\n#include \"blanks.ksl\"\n#include \"blanks.ksl\"\n",
         {"--include-path", includes, "--text-limit", "3000000"}, "error 136", 60},
        {"MessageFixedWidth",
         "message m = message(\"%1%\"); m.setFixedWidth(200000000); m << 1; string s = m;", {},
         "error 1604", 60},
        {"MessageRepeatedPlaceholders",
         "string v = \"x\"; while (v.length() < 8388608) v += v; "
         "message m = message(\"%1% %1% %1% %1% %1% %1% %1% %1% %1% %1% %1% %1% %1% %1% %1% "
         "%1%\"); m << v; string s = m;",
         {}, "error 1604", 60},
        {"ArrayOfDistinctStrings",
         "string s = \"abc\"; while (s.length() < 6291456) s += s; string[] a; int i = 0; "
         "while (true) { string t = s + s; t += 65 + i % 26; a.append(t); i++; }",
         {"--memory-limit", "268435456"}, "all values together", 60},
        {"ArrayOfBytes",
         "bytes b; b += \"x\"; while (b.length() < 134217728) b += b; bytes[] a; "
         "while (true) a.append(b + b);",
         {"--memory-limit", "268435456"}, "all values together", 60},
        {"RecursionCopyingAString",
         "string s = \"x\"; while (s.length() < 4194304) s += s; "
         "int f(string t) { string u = t; return f(u); } f(s);",
         {"--memory-limit", "268435456"}, "all values together", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path("hostile.ksl");
        kovtest::writeFile(file, c.text);
        const cChildRun run = runWatched(dir, file, c.seconds, cCapKiB, c.options);
        EXPECT_FALSE(run.killed) << run.maxResidentKiB << " KiB after " << run.seconds << " s";
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        // A time limit of N seconds ends the script within about N + 1, more on a loaded
        // machine, which holds the process back for seconds at times; counted in polls it ran
        // for minutes.
        if (std::string(c.error) == "error 1601") {
            EXPECT_LT(run.seconds, 3.0 * c.seconds + 10.0) << run.output;
        }
        RecordProperty(std::string(c.name) + "_maxRssKiB", std::to_string(run.maxResidentKiB));
        RecordProperty(std::string(c.name) + "_seconds", std::to_string(run.seconds));
    }
}

} // namespace
