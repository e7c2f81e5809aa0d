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

TEST_F(cScriptCallsTest, LookupsInCallsFindWhatTheScopesHoldThen) {
    // Names of expression and return statements are keyed once and function lookups are
    // remembered across calls; every call must still find what its scopes hold.
    const ksltest::cScriptCase cases[] = {
        // a function declared after the one calling it
        {"int g(int a) { return h(a) * 2; } int h(int a) { return a + 1; } "
         "int x = g(1) * 100 + g(2);",
         "x", "406"},
        // a function of a block hides the global one in that block only, in every call
        {"int f() { return 1; } int g() { int r = 0; r = f(); { int f() { return 2; } "
         "r = r * 10 + f(); } return r * 10 + f(); } int x = g() * 1000 + g();",
         "x", "121121"},
        {"int f() { return 1; } int k(int n) { int r = 0; for (int i = 0; i < n; i++) "
         "{ r = r * 10 + f(); } return r; } int g() { int r = k(2); { int f() { return 2; } "
         "r = r * 1000 + k(2); } return r; } int x = g();",
         "x", "11011"},
        {"int f() { return 1; } int g(int n) { int r = 0; r = f(); if (n > 0) { "
         "int f() { return 2; } r = r * 10 + f(); r = r * 10 + g(n - 1); } return r; } "
         "int x = g(2);",
         "x", "241"},
        // a variable declared later in a nearer scope hides the global one from then on
        {"int v = 1; int f(int n) { int r = 0; r = v; if (n > 0) { int v = 10; r = r + v; } "
         "return r + v; } int x = f(1) * 100 + f(0);",
         "x", "1202"},
        // several names in one statement, each its own
        {"int f(int a, int b, int c) { return a * 100 + b * 10 + c; } int x = f(1, 2, 3) + "
         "f(4, 5, 6);",
         "x", "579"},
        // a by-reference parameter found under its declared name
        {"int add(int& a, int b) { a = a + b; return a; } int s = 1; "
         "int x = add(s, 2) * 100 + add(s, 3);",
         "x", "306"},
        // members, methods called by name and through this
        {"struct S { int v = 1; int get() { return v; } int twice() { return get() * 2; } }; "
         "S s; s.v = 5; S t; int x = s.twice() * 10 + t.twice();",
         "x", "102"},
        {"struct C { int n = 2; int m(int k) { return this.n * k + n; } }; C c; C d; d.n = 3; "
         "int x = c.m(3) * 100 + d.m(3);",
         "x", "812"},
        // recursion
        {"int k(int n) { if (n == 0) return 0; return k(n - 1) * 10 + n; } int x = k(4);", "x",
         "1234"},
    };
    expectValues(cases);
}

TEST_F(cScriptCallsTest, LookupsInConditionsFindWhatTheScopesHoldThen) {
    // Conditions of if, while, for and switch are keyed once like expression statements.
    const ksltest::cScriptCase cases[] = {
        // a function of a block hides the global one in conditions of that block only
        {"int f() { return 1; } int g() { int r = 0; if (f() == 1) r = 1; { int f() "
         "{ return 2; } if (f() == 2) r = r * 10 + 2; } if (f() == 1) r = r * 10 + 3; "
         "return r; } int x = g() * 1000 + g();",
         "x", "123123"},
        {"int lim() { return 3; } int g(int n) { int r = 0; int i = 0; while (i < lim()) "
         "{ i++; r++; } if (n > 0) { int lim() { return 1; } for (int j = 0; j < lim(); "
         "j++) r = r * 10 + g(n - 1); } return r; } int x = g(2);",
         "x", "63"},
        // a variable declared later in a nearer scope hides the global one from then on
        {"int v = 1; int f(int n) { int r = 0; if (v == 1) r = 1; if (n > 0) { int v = 2; "
         "if (v == 2) r = r * 10 + 2; } switch (v) { case 1: r = r * 10 + 3; } return r; } "
         "int x = f(1) * 1000 + f(0);",
         "x", "123013"},
        // names declared in the condition, several names in one condition
        {"int a = 2; int b = 3; int f(int n) { int r = 0; if (int c = a * b + n) r = c; "
         "while (int d = n - r) { r++; if (r > 9) break; } return r; } int x = f(1) * 100 + "
         "f(4);",
         "x", "1011"},
    };
    expectValues(cases);
}

TEST_F(cScriptCallsTest, StructDeclaredInABodyRunsItsMemberInitialisersInEveryCall) {
    // Every call runs the member initialiser once when the body starts and once for s.
    const char* const bodies[] = {
        "{ struct S { int v = g(); }; S s; return s.v; }",
        "{ { struct S { int v = g(); }; S s; return s.v; } }",
        "{ if (calls >= 0) { struct S { int v = g(); }; S s; return s.v; } return 0; }",
        "{ if (calls < 0) return 0; else { struct S { int v = g(); }; S s; return s.v; } }",
        "{ try { struct S { int v = g(); }; S s; return s.v; } catch (string e) { } return 0; }",
        "{ try { throw \"e\"; } catch (string e) { struct S { int v = g(); }; S s; "
        "return s.v; } return 0; }",
        "{ for (int i = 0; i < 1; i++) { struct S { int v = g(); }; S s; return s.v; } "
        "return 0; }",
        "{ switch (calls) { default: struct S { int v = g(); }; S s; return s.v; } return 0; }",
    };
    for (const char* body : bodies) {
        const std::string script = std::string("int calls = 0; int g() { calls++; return calls; } "
                                               "int f() ") +
                                   body + " int x = f() * 100 + f();";
        SCOPED_TRACE(script);
        EXPECT_NO_THROW(run(script));
        EXPECT_EQ(global("x"), "204");
    }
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
    // Stopped inside the loop of a call: the statements' own steps.
    interpreter.evaluator().setDirectRunner(nullptr);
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
