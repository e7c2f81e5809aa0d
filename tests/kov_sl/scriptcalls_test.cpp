// Script-defined calls made again and again: each call's by-value parameters start as fresh
// copies of the declared parameters however the calls before ended, recursion levels keep
// their own, by-reference arguments stay the caller's, and calls injected into a paused call
// leave its parameters alone; lookups cached by a call that an exception ended are gone in
// the next call.
#include "kov_core/std/tvector.h"
#include "kov_sl/types/cbitint.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

class cScriptCallsTest : public ksltest::cScriptTest {
protected:
    /// The arguments of an injected call: one int.
    kstd::tVector<tHandle> intArgument(std::int64_t value) {
        const auto& type = static_cast<const ksl::cBITInt64&>(interpreter.typeMgr().intType());
        kstd::tVector<tHandle> out;
        out.push_back(tHandle(type.createInt(interpreter.typeMgr(), value)));
        return out;
    }
    /// Polls until the global log reads text (a bounded number of polls).
    void pollUntilLog(const char* text) {
        for (int i = 0; i < 10000 && global("log") != text; ++i)
            ASSERT_FALSE(interpreter.poll());
        ASSERT_EQ(global("log"), text);
    }
};

TEST_F(cScriptCallsTest, ParametersStartFreshOnEveryCall) {
    const ksltest::cScriptCase cases[] = {
        // a parameter changed by the body is a new copy in the next call
        {"int f(int a) { a = a * 100; return a; } int x = f(1) + f(2);", "x", "300"},
        {"string f(string s) { s += \"!\"; return s; } string x = f(\"a\") + f(\"bc\");", "x",
         "a!bc!"},
        {"int f(double d) { d = d * 4; return d; } int x = f(0.5) * 10 + f(0.25);", "x", "21"},
        {"int f(bool b) { if (b) return 1; return 0; } int x = f(true) * 10 + f(false);", "x",
         "10"},
        {"int f(int a) { return a; } int x = f(2.7) * 10 + f(1);", "x", "31"},
        // each recursion level keeps its own parameter while deeper levels bind theirs
        {"int f(int n) { if (n <= 0) return 0; int r = f(n - 1); return r + n; } "
         "int x = f(10) * 1000 + f(10);",
         "x", "55055"},
        {"int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } "
         "int x = fib(12) + fib(11);",
         "x", "233"},
        // a by-reference argument of the parameter's name is the caller's object in the
        // call's scope: it is never bound again as a by-value parameter
        {"void g(int b, int& a) { a = a + b; } int a = 1; g(2, a); g(3, a); int x = a;", "x",
         "6"},
        {"void f(int n, int& acc) { if (n > 0) { acc = acc + n; f(n - 1, acc); } } int s = 0; "
         "f(4, s); f(3, s); int x = s;",
         "x", "16"},
        // a returned local is handed over as a copy of its own however many are held
        {"int f(int a) { int b = a * 2; return b; } int x = f(1); int y = f(2); int z = f(3); "
         "int w = x * 100 + y * 10 + z;",
         "w", "246"},
        {"string s(int n) { string t = \"a\"; if (n > 0) t += s(n - 1); return t; } "
         "string x = s(3) + \"-\" + s(1);",
         "x", "aaaa-aa"},
        {"int f(int n) { if (n < 2) return n; int a = f(n - 1); int b = f(n - 2); "
         "return a * 0 + b + a; } int x = f(15);",
         "x", "610"},
        // a call left by an exception gives its parameters back as well
        {"int f(int a) { if (a == 2) throw \"x\"; return a; } int x = 0; "
         "try { x = f(2); } catch (string e) { x = 10; } x = x + f(3) * 10 + f(4);",
         "x", "44"},
    };
    expectValues(cases);
}

TEST_F(cScriptCallsTest, AnActivationLeftMidExpressionLeavesNoCachedLookups) {
    // The return expression caches p (the first call's local) and g's frame in the call's
    // copy of the sequence, then g throws; the next call must find its own p.
    const ksltest::cScriptCase cases[] = {
        {"struct P { int v = 0; }; int g(int a) { if (a == 1) throw \"x\"; return 0; } "
         "int f(int a) { P p; p.v = a; return p.v + g(a) + p.v * 10; } int x = 0; "
         "try { x = f(1); } catch (string e) { x = 5; } x = x * 1000 + f(2) * 10 + f(3);",
         "x", "5253"},
    };
    expectValues(cases);
}

TEST_F(cScriptCallsTest, CallerObjectPassedByReferenceKeepsItsName) {
    run("void g(int b, int& a) { a = a + b; } int a = 1; g(2, a); g(3, a);");
    EXPECT_EQ(global("a"), "6");
    EXPECT_EQ(global("b"), "(none)");
}

TEST_F(cScriptCallsTest, CallInjectedIntoAPausedCallBindsItsOwnParameters) {
    load("int log = 0; int f(int a) { for (int i = 0; i < 2; i++) { log = log * 10 + a; } "
         "return a; } int y = f(3); int x = f(1);");
    pollUntilLog("331");
    // f(1) stands inside its loop; the injected call of f takes another argument scope.
    (void)interpreter.injectFunctionCall("f", intArgument(7), tHandle());
    pollUntilLog("33177");
    (void)interpreter.injectFunctionCall("f", intArgument(5), tHandle());
    interpreter.execute(0);
    EXPECT_EQ(global("log"), "33177551");
    EXPECT_EQ(global("x"), "1");
    EXPECT_EQ(global("y"), "3");
}

} // namespace
