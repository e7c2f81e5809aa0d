// The executer's level stack: built-in and script-defined calls, argument limits, missing
// return values, script exceptions from throw statements and from native errors, nested
// polls and synchronous execution. Statements here are small stand-ins that evaluate one
// expression each, the way expression, return and throw statements use a level.
#include "compilertestsupport.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cvaluefactory.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using ksltest::tHandle;
using ksltest::tSequence;
using cCalcStack = ksl::cExpressionCompiler::cCalcStack;

/// Evaluates one expression per activation and then, by kind, keeps its value, returns it
/// from the function or throws it.
class cLeafStatement : public ksl::cStatementBase {
public:
    /// Guard returns its value from the function when it is 0 and goes on otherwise.
    enum Kind { Evaluate, Return, Throw, Guard };

    cLeafStatement(ksl::cTypeManager& typeMgr, Kind kind, tSequence sequence)
        : cStatementBase(typeMgr, 1), mKind(kind), mSequence(std::move(sequence)) {}

    void pushRuntimeData(ksl::cScope& scope, ksl::cAbstractType*) override {
        // Evaluation caches lookups in the sequence: each activation runs its own copy.
        mActivations.push_back({&scope, 0, mSequence});
    }
    void popRuntimeData() override { mActivations.pop_back(); }
    void execPrepareRestart() override { mActivations.back().phase = 0; }
    void execReturn(ksl::cExpressionExecuter&) override { mActivations.back().phase = 2; }
    ksl::cStatementBase* currentStatement() override { return nullptr; }

    bool exec(ksl::cExpressionExecuter& executer) override {
        cActivation& now = mActivations.back();
        ksl::cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
        if (now.phase == 2)
            return true;
        if (now.phase == 0) {
            level.startExpression(now.sequence, *now.scope, nullptr);
            now.phase = 1;
            return false;
        }
        if (!level.isExpressionFinished())
            return false;
        now.phase = 2;
        switch (mKind) {
        case Evaluate:
            last = level.expressionResult();
            level.clearExpression();
            break;
        case Return:
            executer.handleFunctionReturn();
            break;
        case Guard:
            if (level.expressionResult()->varData().miInteger == 0)
                executer.handleFunctionReturn();
            else
                level.clearExpression();
            break;
        case Throw: {
            tHandle thrown = level.expressionResult();
            level.clearExpression();
            executer.handleExceptionThrown(thrown);
            break;
        }
        }
        return true;
    }

    tHandle last;

private:
    struct cActivation {
        ksl::cScope* scope;
        int phase;
        tSequence sequence;
    };
    Kind mKind;
    tSequence mSequence;
    std::deque<cActivation> mActivations; // a running level points into its activation
};

/// A statement list whose children the test adds; with `catches` set it catches every
/// script exception like a try statement and goes on with its next child.
class cBlock : public ksl::cStatementBase {
public:
    explicit cBlock(ksl::cTypeManager& typeMgr) : cStatementBase(typeMgr, 0) {}
    cLeafStatement& add(cLeafStatement* child) {
        addChild(kstd::tAutoPtr<ksl::cStatementBase>(child));
        return *child;
    }
    bool catchImpl(ksl::cExpressionExecuter&, tHandle& exception) override {
        if (!catches)
            return false;
        caught = exception;
        return true;
    }

    bool catches = false;
    tHandle caught;
};

/// A statement list that counts its steps.
class cCountingList : public ksl::cStatementBase {
public:
    explicit cCountingList(ksl::cTypeManager& typeMgr) : cStatementBase(typeMgr, 0) {}
    template <class T> T& add(T* child) {
        addChild(kstd::tAutoPtr<ksl::cStatementBase>(child));
        return *child;
    }
    bool exec(ksl::cExpressionExecuter& executer) override {
        ++steps;
        return cStatementBase::exec(executer);
    }
    int steps = 0;
};

/// Stays unfinished for a given number of steps, then finishes (and stays finished).
class cWaitStatement : public ksl::cStatementBase {
public:
    cWaitStatement(ksl::cTypeManager& typeMgr, int waits)
        : cStatementBase(typeMgr, 1), mWaits(waits) {}
    bool exec(ksl::cExpressionExecuter&) override {
        ++steps;
        return steps > mWaits;
    }
    int steps = 0;

private:
    int mWaits;
};

/// A custom function of one int parameter, bound as "arg" in a scope of its own per call;
/// its body is the block given.
class cTestFunction : public ksl::cCustomFunction {
public:
    cTestFunction(ksl::cScope& scope, ksl::cTypeManager& typeMgr, const char* name,
                  bool returnsVoid)
        : cCustomFunction(scope, typeMgr, name), body(typeMgr), mbVoid(returnsVoid) {
        setMinNumParameters(1);
        setMaxNumParameters(1);
    }
    ksl::cStatementBase& statement(tHandle&) override { return body; }
    [[nodiscard]] bool returnsVoid() const override { return mbVoid; }
    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&, const tHandle&, unsigned int n,
                                              cCalcStack& stack) override {
        tHandle arg(stack.top().object().createCopy());
        arg->setName(std::string_view("arg"));
        stack.pop(n);
        body.argScope().addObject(arg);
        return {};
    }

    /// Pushes a fresh argument scope for each call.
    class cBody : public cBlock {
    public:
        using cBlock::cBlock;
        void pushRuntimeData(ksl::cScope& scope, ksl::cAbstractType* type) override {
            mScopes.push_back(std::make_unique<ksl::cScope>("args", &scope, ksl::cScope::None));
            cBlock::pushRuntimeData(*mScopes.back(), type);
        }
        void popRuntimeData() override {
            cBlock::popRuntimeData();
            mScopes.pop_back();
        }
        ksl::cScope& argScope() { return *mScopes.back(); }

    private:
        std::vector<std::unique_ptr<ksl::cScope>> mScopes;
    };
    cBody body;

private:
    bool mbVoid;
};

/// A built-in function of no arguments that throws, or polls the executer again.
class cNativeFunction : public ksl::cAbstractFunction {
public:
    cNativeFunction(ksl::cScope& scope, ksl::cTypeManager& typeMgr, const char* name)
        : cAbstractFunction(scope, typeMgr, name, "", 0, 0) {}
    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&, const tHandle&, unsigned int,
                                              cCalcStack&) override {
        ++calls;
        if (pollAgain) {
            const unsigned int levels = pollAgain->numLevels();
            pollAgain->poll();
            EXPECT_EQ(pollAgain->numLevels(), levels);
        } else {
            throw kstd::cRuntimeException(kucs::cLIMessage("native failure"), __FILE__, __LINE__);
        }
        return ksl::cValueFactory::newInt(typeMgr(), 7);
    }
    ksl::cExpressionExecuter* pollAgain = nullptr;
    int calls = 0;
};

class cExpressionExecuterTest : public ksltest::cCompilerTest {
protected:
    cExpressionExecuterTest() {
        env.global.addObject(makeInt(0, "x"));
        twice = addFunction("twice", false);
        twice->body.add(new cLeafStatement(typeMgr, cLeafStatement::Return, compile("arg * 2")));
    }

    cTestFunction* addFunction(const char* name, bool returnsVoid) {
        auto* function = new cTestFunction(env.global, typeMgr, name, returnsVoid);
        env.global.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(function));
        return function;
    }
    cNativeFunction* addNative(const char* name) {
        auto* function = new cNativeFunction(env.global, typeMgr, name);
        env.global.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(function));
        return function;
    }
    /// Runs a program of one statement of kind over text until the executer is finished.
    cLeafStatement& run(const std::string& text,
                        cLeafStatement::Kind kind = cLeafStatement::Evaluate) {
        program = std::make_unique<cBlock>(typeMgr);
        program->catches = catches;
        cLeafStatement& leaf = program->add(
            new cLeafStatement(typeMgr, kind, text.empty() ? tSequence() : compile(text)));
        for (const std::string& more : then)
            program->add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile(more)));
        program->pushRuntimeData(env.global, nullptr);
        executer.injectStatement(*program);
        for (int polls = 0; !executer.isFinished(); ++polls) {
            if (polls > 10000) {
                ADD_FAILURE() << "no end";
                break;
            }
            executer.poll();
        }
        return leaf;
    }
    int runtimeCode(const std::string& text, cLeafStatement::Kind kind = cLeafStatement::Evaluate) {
        try {
            run(text, kind);
        } catch (const ksl::cRuntimeErrorException& e) {
            return e.errorCode();
        }
        return 0;
    }
    /// Drops the levels an error left and ends the program's activation; the executer pops
    /// it itself when the program finishes.
    void abandon() {
        if (executer.isFinished())
            return;
        executer.clear();
        program->popRuntimeData();
    }
    std::string valueOf(const char* name) {
        const tHandle object =
            env.global.tryFindObject(ksltest::view(name), ksl::cScope::SearchAll);
        const kstd::cAsciiString value = object->toString();
        return std::string(value.c_str(), value.length());
    }

    std::unique_ptr<cBlock> program; // outlives the executer's levels
    ksl::cExpressionExecuter executer{typeMgr};
    cTestFunction* twice = nullptr;
    /// Set before run(): the program catches exceptions and has more statements.
    bool catches = false;
    std::vector<std::string> then;
};

TEST_F(cExpressionExecuterTest, PollOnEmptyExecuterDoesNothing) {
    EXPECT_TRUE(executer.isFinished());
    executer.poll();
    EXPECT_TRUE(executer.isFinished());
    EXPECT_EQ(executer.tryGetCurrentStatement(), nullptr);
}

TEST_F(cExpressionExecuterTest, ScriptFunctionResultsReachTheCaller) {
    struct {
        const char* text;
        const char* x;
    } const cases[] = {
        {"x = twice(21)", "42"},
        {"x = twice(twice(1)) + 1", "5"}, // a call as argument of a call
        {"x = 3 + twice(2) * twice(3)", "27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        run(c.text);
        EXPECT_EQ(valueOf("x"), c.x);
        EXPECT_TRUE(executer.isFinished());
    }
}

TEST_F(cExpressionExecuterTest, RecursiveCallsKeepTheirOwnArguments) {
    // down(n) = n + down(n - 1), 0 for n = 0: each level adds its own argument.
    cTestFunction* down = addFunction("down", false);
    down->body.add(new cLeafStatement(typeMgr, cLeafStatement::Guard, compile("arg")));
    down->body.add(
        new cLeafStatement(typeMgr, cLeafStatement::Return, compile("arg + down(arg - 1)")));
    run("x = down(20)");
    EXPECT_EQ(valueOf("x"), "210");
}

TEST_F(cExpressionExecuterTest, ArgumentCountErrors) {
    struct {
        const char* text;
        int code;
    } const cases[] = {{"twice()", 1002}, {"twice(1, 2)", 1003}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runtimeCode(c.text), c.code);
        abandon();
    }
}

TEST_F(cExpressionExecuterTest, MissingReturnValue) {
    cTestFunction* noValue = addFunction("noValue", false);
    noValue->body.add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile("arg")));
    EXPECT_EQ(runtimeCode("noValue(1)"), 1005);
}

TEST_F(cExpressionExecuterTest, VoidFunctionGivesAVoidValue) {
    cTestFunction* proc = addFunction("proc", true);
    proc->body.add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile("x = arg")));
    cLeafStatement& leaf = run("proc(9)");
    EXPECT_EQ(valueOf("x"), "9");
    ASSERT_TRUE(leaf.last);
    EXPECT_TRUE(typeMgr.isVoid(ksltest::view(leaf.last->type().name())));
}

TEST_F(cExpressionExecuterTest, UncaughtExceptionsEndTheScript) {
    struct {
        const char* text;
        cLeafStatement::Kind kind;
        int code;
    } const cases[] = {
        {"\"x\"", cLeafStatement::Throw, 1502},
        {"", cLeafStatement::Throw, 1503},                 // a throw without value outside a catch
        {"twice(fail())", cLeafStatement::Evaluate, 1502}, // native error becomes a script one
    };
    addNative("fail");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runtimeCode(c.text, c.kind), c.code);
        abandon();
    }
}

TEST_F(cExpressionExecuterTest, ThrowInsideAFunctionLeavesItsCallerWithoutValue) {
    cTestFunction* thrower = addFunction("thrower", false);
    thrower->body.add(new cLeafStatement(typeMgr, cLeafStatement::Throw, compile("arg")));
    thrower->body.add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile("x = 1")));
    EXPECT_EQ(runtimeCode("x = thrower(5) + 100"), 1502);
    EXPECT_EQ(valueOf("x"), "0");
}

TEST_F(cExpressionExecuterTest, CaughtExceptionsContinueAfterTheCatchingStatement) {
    struct {
        const char* text;
        const char* caught;
    } const cases[] = {
        {"x = thrower(5) + 100", "5"},          // thrown in a function, caught by its caller
        {"x = fail() + 100", "native failure"}, // a native error as a script value
    };
    cTestFunction* thrower = addFunction("thrower", false);
    thrower->body.add(new cLeafStatement(typeMgr, cLeafStatement::Throw, compile("arg")));
    addNative("fail");
    catches = true;
    then = {"x = x + 1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        env.global.tryFindObject(ksltest::view("x"), ksl::cScope::SearchAll)->varData().miInteger =
            0;
        run(c.text);
        EXPECT_TRUE(executer.isFinished());
        ASSERT_TRUE(program->caught);
        const kstd::cAsciiString caught = program->caught->toString();
        EXPECT_EQ(std::string(caught.c_str(), caught.length()), c.caught);
        EXPECT_EQ(valueOf("x"), "1");
    }
}

TEST_F(cExpressionExecuterTest, InjectedExceptionsReachTheRunningStatements) {
    program = std::make_unique<cBlock>(typeMgr);
    program->catches = true;
    program->add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile("x = 5")));
    program->add(new cLeafStatement(typeMgr, cLeafStatement::Evaluate, compile("x = x + 1")));
    program->pushRuntimeData(env.global, nullptr);
    executer.injectStatement(*program);
    executer.poll(); // the first statement has started its expression
    executer.injectException(
        kstd::cRuntimeException(kucs::cLIMessage("host gave up"), __FILE__, __LINE__));
    while (!executer.isFinished())
        executer.poll();
    ASSERT_TRUE(program->caught);
    const kstd::cAsciiString caught = program->caught->toString();
    EXPECT_EQ(std::string(caught.c_str(), caught.length()), "host gave up");
    EXPECT_EQ(valueOf("x"), "1"); // the interrupted statement never assigned
}

TEST_F(cExpressionExecuterTest, ByPassedNativeErrorsLeavePoll) {
    addNative("fail")->setByPassExceptions(true);
    EXPECT_THROW(run("fail()"), kstd::cRuntimeException);
}

TEST_F(cExpressionExecuterTest, PollInsideABuiltInCallChangesNothing) {
    cNativeFunction* again = addNative("again");
    again->pollAgain = &executer;
    run("x = again()");
    EXPECT_EQ(again->calls, 1);
    EXPECT_EQ(valueOf("x"), "7");
}

TEST_F(cExpressionExecuterTest, ExecuteStatementRunsCalledFunctionsToTheEnd) {
    cLeafStatement statement(typeMgr, cLeafStatement::Evaluate, compile("x = twice(twice(5))"));
    statement.pushRuntimeData(env.global, nullptr);
    executer.executeStatement(statement);
    EXPECT_TRUE(executer.isFinished());
    EXPECT_FALSE(statement.isInjected());
    EXPECT_EQ(valueOf("x"), "20");
}

TEST_F(cExpressionExecuterTest, StepsResumeTheInnermostRunningStatement) {
    // A list is stepped to start each child, once when that child has finished and once
    // when the next child resumes, however many steps the children take in between; the
    // step that finishes a child tells its parent so without stepping the child again.
    cCountingList outer(typeMgr);
    cCountingList& middle = outer.add(new cCountingList(typeMgr));
    cCountingList& inner = middle.add(new cCountingList(typeMgr));
    cWaitStatement& first = inner.add(new cWaitStatement(typeMgr, 20));
    cWaitStatement& second = inner.add(new cWaitStatement(typeMgr, 5));
    outer.pushRuntimeData(env.global, nullptr);
    executer.executeStatement(outer);
    EXPECT_EQ(first.steps, 21);
    EXPECT_EQ(second.steps, 6);
    EXPECT_EQ(inner.steps, 4);
    EXPECT_EQ(middle.steps, 2);
    EXPECT_EQ(outer.steps, 2);
    outer.popRuntimeData();
}

TEST_F(cExpressionExecuterTest, ExecuteStatementDropsItsLevelsOnError) {
    cLeafStatement statement(typeMgr, cLeafStatement::Evaluate, compile("twice(1, 2)"));
    statement.pushRuntimeData(env.global, nullptr);
    EXPECT_THROW(executer.executeStatement(statement), ksl::cRuntimeErrorException);
    EXPECT_TRUE(executer.isFinished());
}

} // namespace
