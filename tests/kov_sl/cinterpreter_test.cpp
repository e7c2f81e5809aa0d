// Whole scripts through the interpreter: script functions (calls before the definition,
// nesting, recursion, parameters by value and by reference), the errors a script run
// reports, and what clear keeps.
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kslscripttest.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

class cInterpreterTest : public ksltest::cScriptTest {
protected:
    kstd::tConstArrayRef<char> view(const char* name) {
        mNames = kstd::cAsciiString(name);
        return kstd::tConstArrayRef<char>(mNames, 0, mNames.length());
    }

private:
    kstd::cAsciiString mNames;
};

TEST_F(cInterpreterTest, ScriptFunctionsReturnTheirValues) {
    struct {
        const char* script;
        const char* x;
    } const cases[] = {
        {"int f(int a) { return a * 2; } int x = f(21);", "42"},
        {"int x = f(21); int f(int a) { return a * 2; }", "42"}, // used before its definition
        {"int g(int a){ return a + 1; } int x = g(g(1));", "3"},
        {"int add(int a, int b) { int s = a + b; return s; } int x = add(add(1, 2), 3);", "6"},
        {"int id(int a) { return a; } int twice(int a) { return id(a) + id(a); } "
         "int x = twice(4);",
         "8"},                                               // a function calling another one
        {"void f(int& r) { r = 1; } int x = 0; f(x);", "1"}, // by reference, declared name
        {"void f(int a) { a = 5; } int x = 2; f(x);", "2"},  // by value: the caller's stays
        {"int f(int a) { return a; } int x = f(2.7);", "3"}, // argument converted to int
        {"double g(int a) { return a; } double x = g(3) / 2;", "1.5"}, // result to double
        {"int f(int a) { a = a + 1; return a; } int x = 1; int y = f(x) + f(x) + x;", "1"},
        {"int f(int a) { return (a; } int x = 7;", "7"}, // a body never called is never parsed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("x"), c.x);
    }
}

TEST_F(cInterpreterTest, PostfixOperatorsApplyToTheOperandBeforeThem) {
    struct {
        const char* script;
        const char* x;
        const char* k;
    } const cases[] = {
        {"int k = 1; int x = 2 + k++;", "3", "2"},
        {"int k = 5; int x = k++ + k++;", "11", "7"},
        {"int k = 1; int x = k++ * 10 + k++;", "12", "3"},
        {"int k = 7; int x = -k++;", "-7", "8"},
        {"int k = 3; int x = 0; x = x * 10 + k--;", "3", "2"},
        {"struct S { int v; }; S o; o.v = 3; int x = o.v++ * 2; int k = o.v;", "6", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("x"), c.x);
        EXPECT_EQ(global("k"), c.k);
    }
}

TEST_F(cInterpreterTest, ScriptErrors) {
    struct {
        const char* script;
        int code;
    } const cases[] = {
        {"int f(int a) { return a; } { int x = f(1);", 115}, // unclosed block, at reset
        {"int f(int a) { return a; } int x = f(1, 2);", 1003},
        {"int f(int a, int b) { return a; } int x = f(1);", 1002},
        {"int f(int a) { a; } int x = f(1);", 1005},
        {"throw \"x\";", 1502},
        {"int f(int a) { throw a; } int x = f(1);", 1502}, // leaves the function and the script
        {"int x; int x;", 1301},
        {"void f(int& r) { r = 1; } double d = 0.5; f(d);", 1419},
        {"int f(int a) { return (a; } int x = f(1);", 119}, // "In function", at the call
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(errorOf(c.script), c.code);
    }
}

TEST_F(cInterpreterTest, ClearKeepsBuiltInsAndDropsTheScriptsDefinitions) {
    run("int f(int a) { return a; } int x = f(3);");
    EXPECT_EQ(global("x"), "3");
    interpreter.clear();
    EXPECT_EQ(global("x"), "(none)");
    EXPECT_EQ(errorOf("int y = f(1);"), 1000);
    EXPECT_EQ(interpreter.typeMgr().intType().name(), kstd::cAsciiString("piInt64"));
    EXPECT_EQ(errorOf("int y = int(5); uint z = uint(6);"), 0);
}

TEST_F(cInterpreterTest, ExitRequestEndsThePollAfterOneStep) {
    load("int x = 1; int y = 2;");
    EXPECT_FALSE(interpreter.poll());
    interpreter.exitRequest();
    EXPECT_TRUE(interpreter.poll());
    EXPECT_FALSE(interpreter.evaluator().isFinished());
}

/// A built-in function whose every call takes 50 ms, as a heavy step does.
class cSlowFunction : public ksl::cAbstractFunction {
public:
    explicit cSlowFunction(ksl::cTypeManager& typeMgr)
        : ksl::cAbstractFunction(typeMgr, "slow", "", 0, 0) {}

    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&,
                                              const kstd::tSharedObject<ksl::cAbstractObject>&,
                                              unsigned int,
                                              ksl::cExpressionCompiler::cCalcStack&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return kstd::tAutoPtr<ksl::cAbstractObject>();
    }
};

TEST_F(cInterpreterTest, TimeLimitStopsAScriptWhoseStepsTakeLong) {
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cSlowFunction(interpreter.typeMgr())));
    load("int n = 0; for (;;) { slow(); n++; }");
    const auto start = std::chrono::steady_clock::now();
    try {
        interpreter.execute(200);
        FAIL() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1601u);
    }
    // Counting polls, the clock was read after a thousand of them: more than 16 s here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    EXPECT_NE(global("n"), "0");
}

} // namespace
