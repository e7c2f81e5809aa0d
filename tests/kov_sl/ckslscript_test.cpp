// The script object on the main work queue, driven by hand: finishing, errors, pauses and
// resumes with their counting, injected calls and exceptions, bindings, and lifetimes.
#include "../kov_core/manualmainqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// Records the script's signals.
struct cSignalLog : krmi::cConnectable {
    std::vector<std::string> events;
    bool finishedFlagAtFinish = false;
    ksl::cKSLScript* script = nullptr;

    piVoid sltError(const kstd::cAbstractException* e) {
        kucs::cString text;
        if (e != nullptr)
            e->createMessage(text, kucs::cString(" / "), 1, nullptr);
        events.push_back(std::string("error: ") + text.ascii('?').c_str());
        return {};
    }
    piVoid sltFinished() {
        events.emplace_back("finished");
        finishedFlagAtFinish = script->isFinished();
        return {};
    }
    piVoid sltPaused() {
        events.emplace_back("paused");
        return {};
    }
    void listen(ksl::cKSLScript& s) {
        script = &s;
        s.sigError.connect(krmi::slotCall(*this, &cSignalLog::sltError), 1);
        s.sigFinished.connect(krmi::slotCall(*this, &cSignalLog::sltFinished), 1);
        s.sigPaused.connect(krmi::slotCall(*this, &cSignalLog::sltPaused), 1);
    }
};

/// A binding that logs its calls into a list the test keeps.
class cLogBinding : public ksl::cAbstractBinding {
public:
    cLogBinding(std::vector<std::string>& log, const char* tag) : mLog(log), mTag(tag) {}
    ~cLogBinding() override { mLog.push_back(mTag + " deleted"); }
    void bind(ksl::cInterpreter& interpreter) override {
        // The script's own built-ins are there before the bindings.
        const bool seesPause =
            interpreter.globalScope()
                .tryFindFunction(kstd::tConstArrayRef<char>(mPause, 0, mPause.length()), 0)
                .get() != nullptr;
        mLog.push_back(mTag + (seesPause ? " bind" : " bind without pause"));
    }
    void unbind() override { mLog.push_back(mTag + " unbind"); }

private:
    std::vector<std::string>& mLog;
    std::string mTag;
    kstd::cAsciiString mPause{"pause"};
};

/// A binding with the global function "planFailure", which plans a work whose action
/// throws: a child of the step work that runs it.
class cPlanFailureBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    void bind(ksl::cInterpreter& interpreter) override {
        interpreter.addFunction(kstd::cAsciiString("planFailure"), kstd::cAsciiString(""), 0, 0)
            .connect(krmi::slotCall(*this, &cPlanFailureBinding::sltPlan), 1);
    }
    void unbind() override {}

private:
    kstd::tAutoPtr<ksl::cAbstractObject> sltPlan(const tHandle&, unsigned int,
                                                 ksl::cExpressionCompiler::cCalcStack&) {
        mWork = kovtest::cManualMainQueue::queue().createJob();
        mFailure.action = [] {
            throw kstd::cRuntimeException(kucs::cLIMessage("planned failure"), __FILE__, __LINE__);
        };
        mWork->connectAction(mFailure.slot());
        mWork->start(0, kpi::cWork::SingleTask);
        return kstd::tAutoPtr<ksl::cAbstractObject>();
    }

    kstd::tSharedObject<kpi::cWork> mWork;
    kovtest::cCounter mFailure;
};

/// A binding with the global functions "stopMe" and "resetMe", which stop their own script
/// or reset it to "int y = 7; pause();" from inside its poll.
class cSelfStopBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    explicit cSelfStopBinding(ksl::cKSLScript& script) : mScript(script) {}
    void bind(ksl::cInterpreter& interpreter) override {
        add(interpreter, "stopMe", &cSelfStopBinding::sltStop);
        add(interpreter, "resetMe", &cSelfStopBinding::sltReset);
    }
    void unbind() override {}

private:
    using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
    using tSlot = tResult (cSelfStopBinding::*)(const tHandle&, unsigned int,
                                                ksl::cExpressionCompiler::cCalcStack&);

    void add(ksl::cInterpreter& interpreter, const char* name, tSlot slot) {
        interpreter.addFunction(kstd::cAsciiString(name), kstd::cAsciiString(""), 0, 0)
            .connect(
                krmi::cDirectLocalSlotCall3<cSelfStopBinding, tResult, const tHandle&, unsigned int,
                                            ksl::cExpressionCompiler::cCalcStack&>(*this, slot),
                1);
    }
    tResult sltStop(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&) {
        mScript.stop();
        return {};
    }
    tResult sltReset(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&) {
        mScript.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        return {};
    }

    ksl::cKSLScript& mScript;
    kstd::cAsciiString mText{"int y = 7; pause();"};
};

/// A binding with the global function "nestedLoop", which runs the main queue a few rounds
/// before it returns, as a modal question's nested loop does.
class cNestedLoopBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    void bind(ksl::cInterpreter& interpreter) override {
        interpreter.addFunction(kstd::cAsciiString("nestedLoop"), kstd::cAsciiString(""), 0, 0)
            .connect(krmi::slotCall(*this, &cNestedLoopBinding::sltLoop), 1);
    }
    void unbind() override {}

private:
    kstd::tAutoPtr<ksl::cAbstractObject> sltLoop(const tHandle&, unsigned int,
                                                 ksl::cExpressionCompiler::cCalcStack&) {
        for (int i = 0; i < 5; ++i)
            kovtest::cManualMainQueue::process();
        return kstd::tAutoPtr<ksl::cAbstractObject>();
    }
};

class cKSLScriptTest : public testing::Test, public krmi::cConnectable {
protected:
    void load(ksl::cKSLScript& s, const std::string& text) {
        mText = kstd::cAsciiString();
        mText.append(text.data(), static_cast<unsigned int>(text.size()));
        s.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        s.schedule(kovtest::cManualMainQueue::queue());
    }
    void start(const std::string& text) { load(script, text); }
    /// Starts text, runs it until it has failed and returns the one event, the error.
    std::string errorEventOf(const std::string& text) {
        log.events.clear();
        start(text);
        cycles(20);
        EXPECT_EQ(log.events.size(), 1u);
        return log.events.empty() ? std::string() : log.events[0];
    }
    /// Runs n cycles of the main queue.
    static void cycles(unsigned int n) {
        for (unsigned int i = 0; i < n; ++i)
            kovtest::cManualMainQueue::process();
    }
    /// The text of a global object of the running script, "(none)" when there is none.
    std::string global(const char* name) {
        mName = kstd::cAsciiString(name);
        const tHandle object = script.interpreter().globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(mName, 0, mName.length()), ksl::cScope::SearchAll);
        return object ? std::string(object->toString().c_str()) : "(none)";
    }
    void injectCall(const char* function) {
        (void)script.interpreter().injectFunctionCall(kstd::cAsciiString(function),
                                                      kstd::tVector<tHandle>(), tHandle());
    }

    cKSLScriptTest() { log.listen(script); }

public:
    /// Passes an error on to the counter of the test that set it.
    piVoid sltForward(const kstd::cAbstractException*) { return mpErrorCounter->slt(); }

protected:
    kovtest::cCounter* mpErrorCounter = nullptr;

    kovtest::cManualMainQueue mainQueue;
    ksl::cKSLScript script{"test"};
    cSignalLog log;
    kstd::cAsciiString mText;
    kstd::cAsciiString mName;
};

TEST_F(cKSLScriptTest, FinishedScriptEmitsFinishedAfterStop) {
    start("int a = 0; while (a < 100) { a = a + 1; } setScriptName(\"d\xc3\xa9j\xc3\xa0\");");
    EXPECT_FALSE(script.stepWork().isStarted() && script.isFinished());
    cycles(200);
    EXPECT_EQ(log.events, std::vector<std::string>{"finished"});
    EXPECT_TRUE(log.finishedFlagAtFinish);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.isError());
    EXPECT_FALSE(script.stepWork().isStarted());
    EXPECT_EQ(std::string(script.name().c_str()), "d?j?");
    // The step work keeps the name it was given.
    EXPECT_EQ(std::string(script.stepWork().name().c_str()), "ksl script (test)");
}

TEST_F(cKSLScriptTest, StepRunsAtMostAtomicityPolls) {
    script.setAtomicity(1);
    start("int a = 0; a = 1; a = 2; a = 3;");
    for (unsigned int i = 0; i < 100 && global("a") != "1"; ++i)
        cycles(1);
    ASSERT_EQ(global("a"), "1");
    cycles(1);
    // One poll moves at most one statement on.
    const std::string next = global("a");
    EXPECT_TRUE(next == "1" || next == "2") << next;
    EXPECT_FALSE(script.isFinished());
}

// A loop running as int code hands the queue back at the end of each step's slice and goes
// on at the next step; a function computing meanwhile gives its value as the statements do.
TEST_F(cKSLScriptTest, IntCodeLoopsRunInSlicesOfTheQueue) {
    script.setSlice(500);
    start("int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } "
          "int f = fib(20); int x = 0; while (true) x++;");
    for (unsigned int i = 0; i < 10000 && (global("x") == "(none)" || global("x") == "0"); ++i)
        cycles(1);
    EXPECT_EQ(global("f"), "6765");
    EXPECT_TRUE(script.interpreter().evaluator().isDirectRunWaiting());
    const std::string before = global("x");
    cycles(3);
    EXPECT_NE(global("x"), before);
    EXPECT_FALSE(script.isFinished());
    EXPECT_TRUE(script.stepWork().isStarted());
    // Stopping puts the waiting run back and ends the script.
    script.stop();
    EXPECT_TRUE(script.isFinished());
}

TEST_F(cKSLScriptTest, ErrorEmitsErrorAndNoFinished) {
    const struct {
        const char* text;
        const char* messagePart;
    } cases[] = {
        {"int a = 1; int b = a / 0; a = 2;", "Runtime Error"}, // runtime error mid-script
        {"int a = 1; a = (;", ""},                             // syntax error at the first step
        {"int a = 1; undefinedCall();", "Runtime Error"},      // unknown function
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string event = errorEventOf(c.text);
        EXPECT_EQ(event.rfind("error: ", 0), 0u);
        EXPECT_NE(event.find(c.messagePart), std::string::npos);
        EXPECT_TRUE(script.isError());
        EXPECT_FALSE(script.isFinished());
        EXPECT_FALSE(script.stepWork().isStarted());
        EXPECT_FALSE(script.suspendTimerWork().isStarted());
        (void)script.interpreter(); // the interpreter stays until reset or stop
        cycles(5);
        EXPECT_EQ(log.events.size(), 1u);
        script.stop();
        EXPECT_TRUE(script.isFinished());
        EXPECT_EQ(log.events.size(), 1u); // stop emits nothing
    }
}

TEST_F(cKSLScriptTest, ErrorsNameTheScriptLineAndColumn) {
    script.setName("job.ksl");
    const struct {
        const char* text;
        const char* report;
    } cases[] = {
        {"int a = 1;\nint b = a / 0;",
         "error: Runtime Error 1600: Division by zero! / At job.ksl: line 2 : column 11."},
        {"int a = 1;\na = (;", "error: Syntax Error #102: job.ksl: line 2 : column 6! / "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string event = errorEventOf(c.text);
        EXPECT_EQ(event.rfind(c.report, 0), 0u) << event;
        script.stop();
    }
}

TEST_F(cKSLScriptTest, PauseAndResumeCounting) {
    const struct {
        const char* text;
        unsigned int hostResumes; // resumes from outside, each followed by cycles
        bool finished;
        bool paused;
    } cases[] = {
        // a pause holds until resumed from outside
        {"pause();", 0, false, true},
        {"pause();", 1, true, true},
        // a resume while running cancels the next pause without argument
        {"resume(); pause();", 0, true, false},
        // only one: the second pause holds
        {"resume(); pause(); pause();", 0, false, true},
        // two pauses need two resumes; sigPaused comes once
        {"pause(); pause();", 1, false, true},
        {"pause(); pause();", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.hostResumes);
        log.events.clear();
        start(c.text);
        cycles(5);
        for (unsigned int i = 0; i < c.hostResumes; ++i) {
            script.resumeAllInfiniteSuspends();
            cycles(5);
        }
        EXPECT_EQ(script.isFinished(), c.finished);
        EXPECT_EQ(script.hasPaused(), c.paused);
        std::vector<std::string> expected;
        if (c.paused)
            expected.emplace_back("paused");
        if (c.finished)
            expected.emplace_back("finished");
        EXPECT_EQ(log.events, expected);
        EXPECT_EQ(script.stepWork().isStarted(), !c.finished && !c.paused);
    }
}

TEST_F(cKSLScriptTest, InjectedCallRunsWhilePausedAndCancelsTheNextPause) {
    start("int n = 0; void f() { n = n + 1; } pause(); pause(); n = n + 10; pause(); n = n + 100;");
    cycles(5);
    ASSERT_TRUE(script.hasPaused());
    EXPECT_EQ(global("n"), "0");
    injectCall("f");
    cycles(5);
    // The call ran; its end resumed the first pause and cancelled the second one.
    EXPECT_EQ(global("n"), "11");
    EXPECT_FALSE(script.isFinished());
    script.resumeAllInfiniteSuspends();
    cycles(5);
    EXPECT_TRUE(script.isFinished());
}

TEST_F(cKSLScriptTest, InjectedExceptionDropsPausesAndReachesTheScript) {
    start("int r = 0; try { pause(); pause(); r = 1; } catch (string e) { r = 2; } pause();");
    cycles(5);
    ASSERT_TRUE(script.hasPaused());
    script.interpreter().injectException(
        kstd::cRuntimeException(kucs::cLIMessage("boom"), __FILE__, __LINE__));
    cycles(5);
    EXPECT_EQ(global("r"), "2");
    EXPECT_FALSE(script.isFinished());
    EXPECT_FALSE(script.isError());
}

TEST_F(cKSLScriptTest, ErrorOfAPlannedWorkIsThrownInTheScript) {
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cPlanFailureBinding));
    start("string r = \"\"; try { planFailure(); pause(); } catch (string e) { r = e; } pause();");
    cycles(10);
    EXPECT_NE(global("r").find("planned failure"), std::string::npos) << global("r");
    EXPECT_FALSE(script.isError());
    EXPECT_EQ(log.events, std::vector<std::string>{"paused"});
}

TEST_F(cKSLScriptTest, SynchronousRunsLeaveStatesAndSignalsAlone) {
    load(script, "int a = 0; while (a < 50) { a = a + 1; } pause(); a = 99;");
    EXPECT_TRUE(script.tryRunUntilPausedFirst(60000));
    EXPECT_EQ(global("a"), "50");
    EXPECT_EQ(log.events, std::vector<std::string>{"paused"});

    load(script, "int a = 0; while (a < 50) { a = a + 1; }");
    script.runFor(0);
    EXPECT_EQ(global("a"), "50");
    EXPECT_FALSE(script.isFinished()); // runFor does not stop the script
    EXPECT_EQ(log.events, std::vector<std::string>{"paused"});
}

TEST_F(cKSLScriptTest, PauseDurationsOutOfRangeAreClamped) {
    const struct {
        const char* text;
        bool finishes;
    } cases[] = {
        {"pause(0);", true},
        {"pause(-1);", true},                   // negative: no wait
        {"pause(-9223372036854775807);", true}, // most negative
        {"pause(9223372036854775807);", false}, // wake-up time saturates, never wraps
        {"pause(18446744073709551);", false},   // microseconds just past 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.events.clear();
        start(c.text);
        // The clock must pass the moment of the call; the bound only keeps a fault finite.
        for (unsigned int i = 0; i < 100000 && !script.isFinished(); ++i)
            cycles(1);
        EXPECT_EQ(script.isFinished(), c.finishes);
        EXPECT_TRUE(script.hasPaused());
        if (!c.finishes) {
            EXPECT_FALSE(script.stepWork().isStarted());
            ASSERT_TRUE(script.suspendTimerWork().isStarted());
            // The longest timer the queue takes (2^32 - 1 ms, about 49 days); re-armed when due.
            const std::uint64_t days40 = 40ull * 24 * 3600 * 1000000;
            EXPECT_GT(script.suspendTimerWork().plannedTime().get(), kstd::cTime().get() + days40);
        }
    }
}

TEST_F(cKSLScriptTest, BindingsAreBoundAtEveryResetAndUnboundAtStop) {
    std::vector<std::string> events;
    {
        ksl::cKSLScript s;
        EXPECT_EQ(std::string(s.stepWork().name().c_str()), "ksl script");
        s.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cLogBinding(events, "a")));
        s.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cLogBinding(events, "b")));
        load(s, "pause();");
        load(s, "int x = 1;");
        cycles(5);
        EXPECT_TRUE(s.isFinished());
        s.stop(); // nothing left to unbind
    }
    const std::vector<std::string> expected = {"a bind",    "b bind",   "a unbind", "b unbind",
                                               "a bind",    "b bind",   "a unbind", "b unbind",
                                               "a deleted", "b deleted"};
    EXPECT_EQ(events, expected);
}

TEST_F(cKSLScriptTest, StopBeforeResetLeavesFinishedClear) {
    ksl::cKSLScript s;
    s.stop();
    EXPECT_FALSE(s.isFinished());
    EXPECT_FALSE(s.stepWork().isStarted());
}

TEST_F(cKSLScriptTest, HostMayDeleteTheScriptFromItsEndSignals) {
    const char* const texts[] = {
        "int a = 1;",     // deleted from sigFinished
        "int a = 1 / 0;", // deleted from sigError
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto s = std::make_unique<ksl::cKSLScript>("gone");
        kovtest::cCounter ends;
        ends.action = [&s] { s.reset(); };
        s->sigFinished.connect(ends.slot(), 1);
        s->sigError.connect(krmi::slotCall(*this, &cKSLScriptTest::sltForward), 1);
        mpErrorCounter = &ends;
        load(*s, text);
        cycles(10);
        EXPECT_EQ(ends.calls, 1u);
        EXPECT_EQ(s, nullptr);
    }
}

TEST_F(cKSLScriptTest, DestroyedScriptIsNeverCalledByItsPendingWork) {
    const struct {
        const char* text;
        bool inject; // an injected call is pending too
    } cases[] = {
        {"int a = 0; while (true) { a = a + 1; }", false}, // step work started
        {"void f() { } pause();", true},                   // injected call pending
        {"pause(100000);", false},                         // suspend timer started
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cSignalLog other;
        auto s = std::make_unique<ksl::cKSLScript>("gone");
        other.listen(*s);
        load(*s, c.text);
        cycles(3);
        if (c.inject)
            (void)s->interpreter().injectFunctionCall(kstd::cAsciiString("f"),
                                                      kstd::tVector<tHandle>(), tHandle());
        s.reset();
        cycles(5); // runs under the sanitizers: a dangling work or slot would show here
        EXPECT_EQ(kovtest::cManualMainQueue::count("ksl script (gone)"), 0u);
        for (const std::string& e : other.events)
            EXPECT_EQ(e, "paused");
    }
}

// A built-in that runs a nested loop (a modal question) holds the script while it runs; once
// it has returned the script goes on, at its top level and in an injected call alike.
TEST_F(cKSLScriptTest, AScriptGoesOnAfterABuiltInsNestedLoop) {
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cNestedLoopBinding));
    start("int x = 1; int y = 0; void f() { nestedLoop(); y = 3; } nestedLoop(); x = 2; "
          "while (y == 0) pause();");
    cycles(10);
    EXPECT_EQ(global("x"), "2");
    EXPECT_TRUE(script.hasPaused());
    // The call ends only after its nested loop; then the script's loop sees y and ends.
    injectCall("f");
    cycles(10);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.isError());
}

TEST_F(cKSLScriptTest, StopOrResetFromInsideAPollWaitsForItsEnd) {
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cSelfStopBinding(script)));
    // Under the sanitizers, releasing the interpreter below the running poll would show.
    start("int x = 1; stopMe(); x = 2;");
    cycles(5);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.isError());
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(kovtest::cManualMainQueue::count("ksl script"), 0u);

    start("resetMe(); int z = 1;");
    cycles(5);
    EXPECT_EQ(global("y"), "7");
    EXPECT_EQ(global("z"), "(none)");
    EXPECT_TRUE(script.hasPaused());
    EXPECT_FALSE(script.isError());
}

} // namespace
