// Statements run by the executer: lists, blocks with their own scope, expression,
// declaration, return and throw statements, and the runtime errors they lead to.
#include "compilertestsupport.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cbitint.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class cStatementRunTest : public ksltest::cCompilerTest {
protected:
    cStatementRunTest() {
        // Declarations find their type by name and construct it with its function.
        env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITInt64(typeMgr)));
        env.global.addFunction(intType.userConstructor(typeMgr, env.global));
    }

    /// Parses text into a new program, balanced.
    ksl::cStatementBase& parse(const std::string& text) {
        kstd::cAsciiString& kept = mTexts.emplace_back();
        kept.append(text.data(), static_cast<unsigned int>(text.size()));
        lexer.set(ksl::cLexer::tText(kept, 0, kept.length()));
        unsigned int depth = 0;
        program = std::make_unique<ksl::cStatementBase>(typeMgr, 0);
        program->parse(lexer, depth);
        EXPECT_EQ(depth, 0u);
        return *program;
    }
    /// Parses text and runs it in the global scope to its end; the number of polls it took.
    unsigned int run(const std::string& text) {
        ksl::cStatementBase& statement = parse(text);
        statement.pushRuntimeData(env.global, nullptr);
        executer.injectStatement(statement);
        unsigned int polls = 0;
        while (!executer.isFinished() && polls < 100000) {
            executer.poll();
            ++polls;
        }
        EXPECT_TRUE(executer.isFinished());
        return polls;
    }
    std::string valueOf(const char* name) {
        const ksltest::tHandle object = env.global.tryFindObject(ksltest::view(name), 0);
        if (!object)
            return "(none)";
        const kstd::cAsciiString value = object->toString();
        return std::string(value.c_str(), value.length());
    }

    ksl::cExpressionExecuter executer{typeMgr};
    std::unique_ptr<ksl::cStatementBase> program;
};

TEST_F(cStatementRunTest, RunsDeclarationsAndExpressionsInOrder) {
    run("int x = 2; ; x = x * 21; int y = x + 1;");
    EXPECT_EQ(valueOf("x"), "42");
    EXPECT_EQ(valueOf("y"), "43");
}

TEST_F(cStatementRunTest, EmptyProgramFinishesOnItsFirstStep) { EXPECT_EQ(run(""), 1u); }

TEST_F(cStatementRunTest, BlockObjectsLiveUntilTheBlockIsLeft) {
    run("int y; { int z = 5; y = z + 1; }");
    EXPECT_EQ(valueOf("y"), "6");
}

TEST_F(cStatementRunTest, BlockNamesHideOuterOnes) {
    run("int a = 1; int b; { int a = 2; b = a; } b = b * 10 + a;");
    EXPECT_EQ(valueOf("b"), "21");
}

TEST_F(cStatementRunTest, ReturnEndsTheProgramLevel) {
    run("int x = 1; { x = 2; return; x = 3; } x = 4;");
    EXPECT_EQ(valueOf("x"), "2");
}

TEST_F(cStatementRunTest, RunsRaiseRuntimeErrors) {
    struct tCase {
        const char* text;
        int code;
    };
    const tCase cases[] = {
        {"int x; int x;", 1301},
        {"{ int a; int a; }", 1301},
        // an uncaught exception leaves the program
        {"throw \"x\";", 1502},
        {"{ int z = 1; throw z; }", 1502},
        // nothing to throw again outside a catch clause
        {"throw;", 1503},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        env.global.clearObjects();
        EXPECT_EQ(ksltest::errorCodeOf([&] { run(c.text); }), c.code);
        executer.clear();
    }
}

TEST_F(cStatementRunTest, FunctionsDefinedByDeclarationsReturnTheirValues) {
    struct tCase {
        const char* text;
        const char* name;
        const char* value;
    };
    const tCase cases[] = {
        {"int f(int a) { return a * 2; } int x = f(21);", "x", "42"},
        // used before its definition: the program registers its functions when set up
        {"int x = g(2); int g(int a) { return a + 1; }", "x", "3"},
        {"int g(int a){ return a + 1; } int y = g(g(1));", "y", "3"},
        {"int f(int a, int b) { int c = a - b; { int d = c * 10; return d; } } int r = f(5, 3);",
         "r", "20"},
        // each call declares its locals anew
        {"int f(int a) { int b = a * 2; return b; } int x = f(1); int y = f(5) + x;", "y", "12"},
        // a function defined inside a function body exists during the call
        {"int outer(int a) { int inner(int b) { return b + 1; } return inner(a) * 2; }"
         " int r = outer(3);",
         "r", "8"},
        {"int n = 0; void f() { n = 1; return; n = 2; } f();", "n", "1"},
        // the caller gets a copy of a returned local
        {"int f() { int local = 7; return local; } int r = f(); r = r + 1;", "r", "8"},
        {"int g = 1; int f() { return g; } int r = f(); r = 5; int s = g;", "s", "1"},
        // a returned temporary is handed over; every call still gets its own value
        {"int f(int a, int b) { return a + b; } int x = f(1, 2); int y = f(x, 4); x = 0;"
         " int r = y * 10 + x;",
         "r", "70"},
        {"void f(int& r) { r = 5; } int x = 0; f(x);", "x", "5"},
        // scopes of ended calls are reused: nothing of an earlier call stays visible
        {"void inc(int& q) { q += 1; } int a = 0; int b = 10; inc(a); inc(b); inc(b);"
         " int r = a * 100 + b;",
         "r", "112"},
        {"int g(int n) { int k = n; if (n > 0) k += g(n - 1); return k; } int y = g(4) + g(3);",
         "y", "16"},
        // Operators keep the temporary of their last result and fill it again only once
        // nothing else holds it: a result still in use never changes.
        // the caller holds the first call's result while the second call runs the same "+"
        {"int f(int a) { return a + 1; } int x = f(1) + f(2) * 100;", "x", "302"},
        {"int add(int a, int b) { return a + b; } int p = add(1, 2); int q = add(3, 4);"
         " int r = p * 10 + q;",
         "r", "37"},
        // every active call of a recursion holds its own "n * 10"
        {"int g(int n) { if (n == 0) return 0; return n * 10 + g(n - 1); } int r = g(3);", "r",
         "60"},
        // the same operators in every iteration, their results consumed at once
        {"int s = 0; for (int i = 0; i < 4; i++) { if (i % 2 == 0) s = s * 10 + i * 3; }", "s",
         "6"},
        // old values of postfix operators
        {"int i = 5; int a = (i++) * 10 + (i++); int r = a * 10 + i;", "r", "567"},
        {"int s = 0; int i = 0; for (int k = 0; k < 3; k++) s = s * 10 + (i++);", "s", "12"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        env.global.clearObjects();
        env.global.clearUserFunctions();
        EXPECT_EQ(ksltest::errorCodeOf([&] { run(c.text); }), 0);
        EXPECT_EQ(valueOf(c.name), c.value);
        executer.clear();
    }
}

TEST_F(cStatementRunTest, CallsRaiseRuntimeErrors) {
    struct tCase {
        const char* text;
        int code;
    };
    const tCase cases[] = {
        {"int f(int a) { return a; } int x = f(1, 2);", 1003},
        {"int f(int a) { return a; } int x = f();", 1002},
        {"int f(int a) { a = 1; } int x = f(1);", 1005},
        {"void f() { throw 1; } f();", 1502},
        {"void f() { int q; int q; } f();", 1301},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        env.global.clearObjects();
        env.global.clearUserFunctions();
        EXPECT_EQ(ksltest::errorCodeOf([&] { run(c.text); }), c.code);
        executer.clear();
    }
}

TEST_F(cStatementRunTest, StaticOnlyRunCreatesOnlyStaticObjects) {
    ksl::cStatementBase& statement = parse("static int s = 1; int n = 2; static int t;");
    statement.pushRuntimeData(env.global, nullptr);
    statement.initializeStaticOnly();
    executer.injectStatement(statement);
    while (!executer.isFinished())
        executer.poll();
    EXPECT_EQ(valueOf("s"), "1");
    EXPECT_EQ(valueOf("n"), "(none)");
    EXPECT_EQ(valueOf("t"), "0");
}

TEST_F(cStatementRunTest, UnknownTypeFailsWhenTheListIsSetUp) {
    ksl::cStatementBase& statement = parse("int a = 1; Unknown z;");
    EXPECT_EQ(ksltest::errorCodeOf([&] { statement.pushRuntimeData(env.global, nullptr); }), 1404);
    EXPECT_EQ(valueOf("a"), "(none)");
}

TEST_F(cStatementRunTest, StateStringFollowsTheRunningChild) {
    ksl::cStatementBase& statement = parse("x; { y; }");
    statement.pushRuntimeData(env.global, nullptr);
    const kstd::cAsciiString text = statement.stateString();
    EXPECT_EQ(std::string(text.c_str(), text.length()),
              "R (children): statement-base (level 1) child 0 -> (no context): expression "
              "statement (level 0)");
    statement.popRuntimeData();
}

TEST_F(cStatementRunTest, StepsWithoutActivationFailTheAssertion) {
    ksl::cStatementBase& statement = parse("x; { y; }");
    EXPECT_THROW(statement.exec(executer), kstd::cBugException);
    EXPECT_THROW(statement.execPrepareRestart(), kstd::cBugException);
    EXPECT_THROW(statement.execReturn(executer), kstd::cBugException);
    ksl::cScopedStatement block(typeMgr, 1);
    EXPECT_THROW(block.exec(executer), kstd::cBugException);
}

/// A list that records its execReturn and rethrow calls and may catch.
class cRecorder : public ksl::cStatementBase {
public:
    cRecorder(ksl::cTypeManager& typeMgr, char name, std::string& log, bool catches = false)
        : cStatementBase(typeMgr, 0), mName(name), mLog(log), mbCatches(catches) {}
    cRecorder& add(char name, bool catches = false) {
        auto* child = new cRecorder(typeMgr(), name, mLog, catches);
        addChild(kstd::tAutoPtr<cStatementBase>(child));
        return *child;
    }
    void execReturn(ksl::cExpressionExecuter& executer) override {
        mLog += mName;
        cStatementBase::execReturn(executer);
    }
    bool catchImpl(ksl::cExpressionExecuter&, ksltest::tHandle&) override {
        mLog += '!';
        return mbCatches;
    }
    bool rethrowImpl(ksl::cExpressionExecuter&) override {
        mLog += '?';
        return mbCatches;
    }

private:
    char mName;
    std::string& mLog;
    bool mbCatches;
};

TEST_F(cStatementRunTest, ExceptionWalksTheRunningChainInnermostFirst) {
    struct tCase {
        const char* catcher; // which statement catches, "" for none
        const char* log;     // catch attempts ("!") and execReturn calls (the names)
        bool caught;
    };
    const tCase cases[] = {
        // every statement declines and is finished; execReturn also finishes the children
        {"", "!c!bc!abc", false},
        {"b", "!c!", true},
        {"c", "!", true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.catcher);
        std::string log;
        const std::string catcher = c.catcher;
        cRecorder root(typeMgr, 'a', log, catcher == "a");
        root.add('b', catcher == "b").add('c', catcher == "c");
        root.pushRuntimeData(env.global, nullptr);
        ksltest::tHandle thrown = makeInt(1);
        EXPECT_EQ(root.catchException(executer, thrown), c.caught);
        EXPECT_EQ(log, c.log);
        root.popRuntimeData();
    }
}

TEST_F(cStatementRunTest, RethrowAsksTheChainWithoutFinishingIt) {
    std::string log;
    cRecorder root(typeMgr, 'a', log);
    root.add('b').add('c');
    EXPECT_FALSE(root.rethrowException(executer)); // no activation
    root.pushRuntimeData(env.global, nullptr);
    EXPECT_FALSE(root.rethrowException(executer));
    EXPECT_EQ(log, "???");
    root.popRuntimeData();
}

TEST_F(cStatementRunTest, PopNotifiesTheConnectedSlot) {
    ksl::cStatementBase& statement = parse("x; { y; }");
    statement.pushRuntimeData(env.global, nullptr);
    statement.popRuntimeData(); // no signal yet: nothing to emit
    statement.pushRuntimeData(env.global, nullptr);
    (void)statement.sigNotifyPop();
    statement.popRuntimeData(); // unconnected: no error

    struct cListener : krmi::cConnectable {
        std::vector<const ksl::cStatementBase*> popped;
        piVoid slt(const ksl::cStatementBase& s) {
            popped.push_back(&s);
            return {};
        }
    } listener;
    statement.sigNotifyPop().connect(krmi::slotCall(listener, &cListener::slt), 1);
    statement.pushRuntimeData(env.global, nullptr);
    statement.pushRuntimeData(env.global, nullptr);
    statement.popRuntimeData();
    EXPECT_EQ(listener.popped, std::vector<const ksl::cStatementBase*>{&statement});
    EXPECT_EQ(statement.numContexts(), 1u);
    statement.popRuntimeData();
    EXPECT_EQ(listener.popped.size(), 2u);
}

TEST_F(cStatementRunTest, LinearSequenceOnlyFromDeclarations) {
    ksltest::tSequence sequence;
    EXPECT_THROW(parse("x;").storeLinearSequence(sequence), kstd::cAbstractException);
}

TEST(cStatementDepthTest, UnbalancedScriptsFailAtReset) {
    // the parser stops at a stray "}"; the depth counter is off either way
    for (const char* text : {"int x; }", "}", "{ } } int y;", "{ int x;", "{ { }"}) {
        SCOPED_TRACE(text);
        ksl::cInterpreter interpreter;
        EXPECT_EQ(ksltest::syntaxCodeOf([&] { interpreter.reset(ksltest::view(text)); }), 115);
    }
}

} // namespace
