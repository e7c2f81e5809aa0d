// The reduced script host (remote control): print and KTR, the functions it lacks, errors.
#define KOV_QNSCRIPT_FULL 0
#include "qnscripttesthelpers.h"

#include <gtest/gtest.h>

namespace {

class cQNScriptReducedTest : public ::testing::Test {
protected:
    cQNScriptReducedTest() : host(app.componentMgr()) {}
    /// Runs text to its end; the events it reported.
    std::vector<std::string> run(const std::string& text) {
        const kstd::cAsciiString script(text.c_str());
        cQNScript qn(host, cQNScript::tText(script, 0, script.length()));
        qntest::cRecorder recorder(qn);
        recorder.run();
        messages = recorder.messages;
        return recorder.events;
    }

    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    qntest::cHost host;
    std::vector<kucs::cLIMessage> messages;
};

using tEvents = std::vector<std::string>;

TEST_F(cQNScriptReducedTest, PrintAndKTR) {
    EXPECT_EQ(run("print(\"A\"); print(1 + 2);"), (tEvents{"msg A", "msg 3", "finished"}));
    EXPECT_EQ(run("print(KTR(\"$KTR$Hello\"));"), (tEvents{"msg Hello", "finished"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_STREQ(messages[0].key().c_str(), "Hello");
    // A message value goes out with its key and values.
    EXPECT_EQ(run("message m = KTR(\"$KTR$n=%n%\"); m << 7; print(m);"),
              (tEvents{"msg n=7", "finished"}));
}

TEST_F(cQNScriptReducedTest, LacksTheFullHostsFunctions) {
    for (const char* call : {"typeName(1);", "ftpPut(1);", "ftpProgress(1);", "telnetCmd(1);",
                             "telnetFinished(1);"}) {
        SCOPED_TRACE(call);
        const tEvents events = run(call);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].rfind("error", 0), 0u);
    }
}

TEST_F(cQNScriptReducedTest, ErrorStopsTheScriptForGood) {
    const tEvents events = run("print(\"before\"); int x = ; print(\"after\");");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().rfind("error", 0), 0u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "msg after"), 0);
}

TEST_F(cQNScriptReducedTest, DeletingTheHostStopsTheScript) {
    const kstd::cAsciiString script("int i = 0; while (true) { i++; }");
    auto qn = std::make_unique<cQNScript>(host, cQNScript::tText(script, 0, script.length()));
    qntest::cRecorder recorder(*qn);
    for (int i = 0; i < 50; ++i)
        kovtest::cManualMainQueue::process();
    qn.reset();
    for (int i = 0; i < 50; ++i)
        kovtest::cManualMainQueue::process();
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
