// The telnet script binding: argument counts, polling without a command and while one runs,
// and whole scripts against busybox's telnetd (exit status, output cross-checked with the
// local shell, a status without output, a refused login reported once).
#include "kov_sl/core/cruntimeerrorexception.h"
#include "telnettesthelpers.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace kovtelnet;

namespace {

/// Parses and runs text synchronously on a fresh interpreter with the binding bound.
class cBindingScriptTest : public ::testing::Test {
protected:
    cBindingScriptTest() { binding.bind(interpreter); }
    void run(const std::string& text) {
        mText = kstd::cAsciiString(text.c_str());
        interpreter.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        interpreter.execute(0);
    }
    int errorCodeOf(const std::string& text) {
        try {
            run(text);
        } catch (const ksl::cRuntimeErrorException& e) {
            return e.errorCode();
        }
        return 0;
    }
    std::string global(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        return object ? textOf(object->toString()) : "(none)";
    }

    ksl::cInterpreter interpreter;
    cTelnetKSLBinding binding;

private:
    kstd::cAsciiString mText;
};

/// The output of command run by the local shell, its line ends as LF.
std::string localOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

/// text with every CR LF as LF and a final CR removed.
std::string normalised(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')))
            out += text[i];
    return out;
}

/// busybox's telnetd for a test; skipped when busybox is missing.
class cTelnetdTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string busybox = findBusybox();
        if (busybox.empty())
            GTEST_SKIP() << "busybox is not installed; the real telnet peer is skipped";
        telnetd = std::make_unique<cTelnetd>(busybox);
        ASSERT_TRUE(telnetd->ready());
    }
    /// A script that runs command as tester with password and polls until it finished.
    std::string pollingScript(const std::string& command, const char* password = "secret",
                              const char* poll = "telnetFinished(st, out)") {
        return "int st = -1; string out = \"none\"; bool done = false;\n"
               "telnetCmd(\"" +
               telnetd->address() + "\", \"tester\", \"" + password + "\", \"" + command +
               "\");\n"
               "while (!" +
               poll + ") { pause(20); }\ndone = true; pause();";
    }

    std::unique_ptr<cTelnetd> telnetd;
};

} // namespace

TEST_F(cBindingScriptTest, ArgumentCountsAreCheckedByTheInterpreter) {
    EXPECT_EQ(errorCodeOf("telnetCmd(\"127.0.0.1\", \"u\", \"p\");"), 1002);
    EXPECT_EQ(errorCodeOf("telnetCmd(\"127.0.0.1\", \"u\", \"p\", \"ls\", \"x\");"), 1003);
    EXPECT_EQ(errorCodeOf("int a; string b; telnetFinished(a, b, a);"), 1003);
}

TEST_F(cBindingScriptTest, PollingWithoutACommandGivesTrueZeroAndEmptyText) {
    run("int st = 5; string out = \"x\"; bool r = telnetFinished(st, out);"
        "bool r0 = telnetFinished(); int st1 = 7; bool r1 = telnetFinished(st1);");
    EXPECT_EQ(global("r"), "true");
    EXPECT_EQ(global("st"), "0");
    EXPECT_EQ(global("out"), "");
    EXPECT_EQ(global("r0"), "true");
    EXPECT_EQ(global("r1"), "true");
    EXPECT_EQ(global("st1"), "0");
}

TEST_F(cBindingScriptTest, WhileTheCommandRunsPollingLeavesTheVariables) {
    cServer server; // connects, never answers
    run("int c = telnetCmd(\"" + server.text() +
        "\", \"u\", \"p\", \"ls\"); int st = 5; string out = \"x\";"
        "bool r = telnetFinished(st, out);");
    EXPECT_EQ(global("c"), "0");
    EXPECT_EQ(global("r"), "false");
    EXPECT_EQ(global("st"), "5");
    EXPECT_EQ(global("out"), "x");
    ASSERT_TRUE(drive([&] { return !server.peers.empty(); }));
}

TEST_F(cBindingScriptTest, AMalformedAddressIsAScriptError) {
    EXPECT_THROW(run("telnetCmd(\"127.0.0.1:99999\", \"\", \"\", \"ls\");"),
                 kstd::cAbstractException);
}

TEST_F(cTelnetdTest, FalseGivesStatusOneAndNoOutput) {
    cTelnetScript script(pollingScript("false"));
    ASSERT_TRUE(script.runUntilDone());
    EXPECT_EQ(script.global("st"), "1");
    EXPECT_EQ(script.global("out"), "");
}

TEST_F(cTelnetdTest, ListingMatchesTheLocalShell) {
    const std::string folder = telnetd->folder() + "/files";
    const std::string command = "ls -1 " + folder;
    ASSERT_EQ(std::system(("mkdir " + folder + " && touch " + folder + "/alpha.txt " + folder +
                           "/beta.bin " + folder + "/gamma")
                              .c_str()),
              0);
    cTelnetScript script(pollingScript(command));
    ASSERT_TRUE(script.runUntilDone());
    EXPECT_EQ(script.global("st"), "0");
    const std::string expected = localOutput("sh -c '" + command + "'");
    EXPECT_EQ(expected, "alpha.txt\nbeta.bin\ngamma");
    EXPECT_EQ(normalised(script.global("out")), expected);
}

TEST_F(cTelnetdTest, OneArgumentDeliversTheStatusOnly) {
    cTelnetScript script(
        pollingScript("echo lost; sh -c 'exit 3'", "secret", "telnetFinished(st)"));
    ASSERT_TRUE(script.runUntilDone());
    EXPECT_EQ(script.global("st"), "3");
    EXPECT_EQ(script.global("out"), "none");
}

TEST_F(cTelnetdTest, AWrongPasswordIsAScriptErrorOnce) {
    cTelnetScript script("bool done = false; string e = \"\"; int st = -1;\n"
                         "telnetCmd(\"" +
                         telnetd->address() +
                         "\", \"tester\", \"wrong\", \"ls\");\n"
                         "try { while (!telnetFinished()) { pause(20); } }"
                         " catch (string m) { e = m; }\n"
                         "bool again = telnetFinished(st); done = true; pause();");
    ASSERT_TRUE(script.runUntilDone());
    const std::string error = script.global("e");
    EXPECT_NE(error.find("Login incorrect"), std::string::npos) << error;
    EXPECT_EQ(error.find("wrong"), std::string::npos) << error;
    EXPECT_EQ(script.global("again"), "true");
    EXPECT_EQ(script.global("st"), "0");
}
