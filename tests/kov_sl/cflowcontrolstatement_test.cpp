// Conditional statements, loops, break and continue in whole scripts: which statements run
// (traced into the string t), where declared objects live, and the errors of their texts.
#include "kov_core/std/cbugexception.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kslscripttest.h"
#include "ksltestsupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using cFlowControlTest = ksltest::cScriptTest;

TEST_F(cFlowControlTest, IfRunsTheBranchItsConditionSelects) {
    const ksltest::cScriptCase cases[] = {
        {"string t = \"\"; if (0) t += \"a\"; t += \"b\";", "t", "b"},
        {"string t = \"\"; if (1) t += \"a\"; else t += \"b\";", "t", "a"},
        {"string t = \"\"; if (0) t += \"a\"; else t += \"b\";", "t", "b"},
        // a comment between the then-statement and the else
        {"string t = \"\"; if (0) t += \"a\"; // note\nelse t += \"b\";", "t", "b"},
        {"string t = \"\"; if (1) t += \"a\"; // note\nelse t += \"b\"; t += \"c\";", "t", "ac"},
        // else binds to the nearest if
        {"string t = \"\"; if (1) if (0) t += \"a\"; else t += \"b\";", "t", "b"},
        {"string t = \"\"; if (0) if (1) t += \"a\"; else t += \"b\";", "t", ""},
        {"string t = \"\"; if (0) { t += \"a\"; } else if (1) { t += \"b\"; } else { t += \"c\"; }",
         "t", "b"},
        // an object declared in the condition is seen by both branches
        {"int k = 0; if (int n = 5) { k = n; } else { k = 1; }", "k", "5"},
        {"int k = 0; if (int n = 0) { k = 1; } else { k = n + 7; }", "k", "7"},
        // ... and is gone when the statement ends
        {"int k = 0; if (int n = 5) k = n; int n = 2; k = k * 10 + n;", "k", "52"},
        {"int k = 0; int f(int a) { if (a > 2) return 1; return 2; } k = f(3) * 10 + f(1);", "k",
         "12"},
        {"int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } int x = fib(15);",
         "x", "610"},
    };
    expectValues(cases);
}

TEST_F(cFlowControlTest, SwitchStartsAtTheMatchingLabelAndFallsThrough) {
    const ksltest::cScriptCase cases[] = {
        // consecutive labels share a statement
        {"int v = 1; string t = \"\"; switch (v) { case 1: case 2: t += \"f\"; break; default: "
         "t += \"g\"; }",
         "t", "f"},
        {"int v = 2; string t = \"\"; switch (v) { case 1: case 2: t += \"f\"; break; default: "
         "t += \"g\"; }",
         "t", "f"},
        {"int v = 3; string t = \"\"; switch (v) { case 1: case 2: t += \"f\"; break; default: "
         "t += \"g\"; }",
         "t", "g"},
        // without break control falls into the next clause
        {"int v = 1; string t = \"\"; switch (v) { case 1: case 2: t += \"f\"; default: "
         "t += \"g\"; }",
         "t", "fg"},
        {"string t = \"\"; switch (5) { case 1: t += \"a\"; }", "t", ""},
        // run again in the same activation: no label matches the second time either
        {"string t = \"\"; for (int i = 0; i < 3; i++) switch (i) { case 1: t += \"a\"; }", "t",
         "a"},
        {"string t = \"\"; switch (1) { case 1: ; ; t += \"f\"; }", "t", "f"},
        // a break inside a block of a clause ends the switch when the block has finished
        {"string t = \"\"; switch (1) { case 1: { break; t += \"g\"; } t += \"h\"; }", "t", "g"},
        {"string t = \"\"; switch (1) { case 1: if (1) break; t += \"h\"; }", "t", ""},
        // labels compared in the common type of value and label
        {"string t = \"\"; switch (2.0) { case 1: t += \"a\"; case 2: t += \"b\"; }", "t", "b"},
        {"string t = \"\"; int one = 1; switch (2) { case one: t += \"a\"; case one + 1: "
         "t += \"b\"; }",
         "t", "b"},
        {"int k = 0; switch (1) { case 1: int x = 4; k = x; }", "k", "4"},
        {"int k = 0; switch (1) { // first\n case 1: // one\n k = 3; // done\n }", "k", "3"},
        // a label reading a variable sees the variable of its own activation
        {"int f(int a, int b) { switch (a) { case b: return 1; } if (a > 0) return f(a - 1, b) "
         "* 10; return 0; } int x = f(2, 1);",
         "x", "10"},
    };
    expectValues(cases);
}

TEST_F(cFlowControlTest, LoopsRepeatTheirBody) {
    const ksltest::cScriptCase cases[] = {
        {"int n = 0; while (n < 5) n++;", "n", "5"},
        {"int s = 0; for (int i = 0; i < 3; i++) s = s * 10 + i + 1;", "s", "123"},
        {"int s = 0; int i = 9; for (i = 0; i < 4; i++) s++; s = s * 10 + i;", "s", "44"},
        // the loop's object is gone afterwards, and a loop run again starts it anew
        {"for (int i = 0; i < 3; i++) ; int i = 7;", "i", "7"},
        {"int s = 0; for (int r = 0; r < 2; r++) for (int i = 0; i < 3; i++) s++;", "s", "6"},
        {"int s = 0; int k = 3; while (int m = k) { s += m; k--; }", "s", "6"},
        {"int s = 0; for (int i = 0; i < 3; i++) { int z = i * 2; s += z; }", "s", "6"},
        {"int n = 0; while (0) n = 1;", "n", "0"},
        // a return leaves the loop and the function
        {"int f() { for (int i = 0; ; i++) if (i == 4) return i; } int x = f();", "x", "4"},
        {"int f() { int i = 0; while (1) { i++; if (i == 3) return i; } } int x = f();", "x", "3"},
        // each call runs its own loop
        {"int f(int n) { int s = 0; for (int i = 0; i < n; i++) s += f(i) + 1; return s; } "
         "int x = f(4);",
         "x", "15"},
    };
    expectValues(cases);
}

TEST_F(cFlowControlTest, BreakAndContinueRiseToTheLoop) {
    const ksltest::cScriptCase cases[] = {
        {"string t = \"\"; while (1) { t += \"a\"; break; t += \"b\"; }", "t", "a"},
        {"int n = 0; for (n = 0; n < 10; n++) break;", "n", "0"},
        {"string t = \"\"; int n = 0; for (;;) { if (n == 3) break; n++; t += \"w\"; }", "t",
         "www"},
        // the continue of one iteration does not skip the body of the next
        {"int n = 0; for (;;) { n++; if (n < 3) continue; break; }", "n", "3"},
        {"string t = \"\"; int c = 3; while (c) { c--; t += \"a\"; continue; t += \"b\"; }", "t",
         "aaa"},
        // through nested blocks and ifs, whose objects are left each time
        {"int s = 0; for (int i = 0; i < 4; i++) { int z = i; if (z % 2 == 1) continue; s += z; }",
         "s", "2"},
        {"int s = 0; for (int i = 0; i < 4; i++) { { int y = i; if (y < 2) { continue; } } s++; }",
         "s", "2"},
        {"int s = 0; while (1) { { int z = 5; if (z) { s = z; break; } } s = 99; }", "s", "5"},
        {"int s = 0; for (int i = 0; i < 3; i++) for (int j = 0; j < 3; j++) { if (j == 1) "
         "break; s++; }",
         "s", "3"},
        // a continue in a switch ends the loop's run; a break there only the switch
        {"string t = \"\"; for (int i = 0; i < 3; i++) { switch (i) { case 1: continue; } t += "
         "\"x\"; }",
         "t", "xx"},
        {"string t = \"\"; for (int i = 0; i < 3; i++) { switch (i) { case 1: break; } t += "
         "\"x\"; }",
         "t", "xxx"},
        {"string t = \"\"; for (int i = 0; i < 3; i++) { switch (i) { case 1: continue; t += "
         "\"c\"; } t += \"x\"; }",
         "t", "xx"},
    };
    expectValues(cases);
}

TEST_F(cFlowControlTest, StepsResumeDeepStatementsAndSeeWhatChangedAroundThem) {
    const ksltest::cScriptCase cases[] = {
        // an exception from a called function leaves nested blocks and the loop
        {"int f(int i) { if (i == 3) throw \"x\"; return i; } int s = 0; try { for (int i = 0; "
         "i < 10; i++) { { s += f(i); s += 10; } } } catch (string e) { s += 100; }",
         "s", "133"},
        // ... or is caught inside the loop, which goes on
        {"int f(int i) { if (i % 2) throw \"odd\"; return i; } int s = 0; for (int i = 0; i < 4; "
         "i++) { try { { s += f(i); } } catch (string e) { s += 100; } s += 1000; }",
         "s", "4202"},
        // a return from blocks inside two loops ends only its own call
        {"int f(int n) { for (int i = 0; ; i++) { { while (1) { if (i == n) { { return i * 10; "
         "} } break; } } } } int s = 0; for (int k = 0; k < 3; k++) { s += f(k); }",
         "s", "30"},
        {"int s = 0; try { try { { throw \"a\"; } } catch (string e) { { s = 1; throw; } } } "
         "catch (string e) { s += 10; }",
         "s", "11"},
        // a break in a block that has finished still stops the loop before its next statement
        {"string t = \"\"; for (int i = 0; i < 3; i++) { { t += \"a\"; } if (i == 1) { { break; "
         "} } t += \"b\"; }",
         "t", "aba"},
        {"string t = \"\"; int i = 0; while (i < 3) { i++; { { if (i == 2) continue; } } t += "
         "\"c\"; }",
         "t", "cc"},
    };
    expectValues(cases);
}

TEST_F(cFlowControlTest, ScriptErrors) {
    const ksltest::cErrorCase cases[] = {
        {"else n = 1;", 105},
        {"if (1)", 114},
        {"if (1) {", 115},
        {"if ()", 113},
        {"if 1;", 100},
        {"switch (1) { case 1: default: default: }", 134},
        {"switch (1) { default: case 1: }", 133},
        {"switch (1) { default }", 132},
        {"switch (1) { n = 1; }", 132},
        {"switch (int x = 1) { }", 130},
        {"switch (1) { case 1: ", 131},
        {"switch (1) case 1:", 116},
        {"switch (1) { case : }", 111},
        {"while ()", 113},
        {"while (1)", 114},
        {"for (;;) {", 115},
        {"for ;;", 100},
        {"int i; for (i = 0, i < 3)", 104},
        {"int i; for (i = 0; i < 3; i++;", 102},
        {"while (1) break", 104},
        {"while (1) continue", 104},
        // marks nothing admits fail when they run, not when parsed
        {"break;", 1500},
        {"continue;", 1501},
        {"int n = 0; if (n) break;", 0},
        {"switch (1) { case 1: continue; }", 1501},
        {"void f() { break; } while (1) f();", 1500},
    };
    expectErrors(cases);
}

TEST_F(cFlowControlTest, LabelsThatDoNotFinishAtOnceAreInternalErrors) {
    const struct {
        const char* script;
        const char* label;
    } cases[] = {
        {"int f() { return 1; } switch (1) { case 2: ; case f(): ; }", "1"},
        // more than 100 evaluation steps
        {"switch (1) { case LONG: ; }", "0"},
    };
    std::string sum = "1";
    for (int i = 0; i < 60; ++i)
        sum += " + 1";
    for (const auto& c : cases) {
        std::string script = c.script;
        if (const std::size_t at = script.find("LONG"); at != std::string::npos)
            script.replace(at, 4, sum);
        SCOPED_TRACE(script);
        try {
            run(script);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(ksltest::keyOf(e), "Case Label %d% expression too complex!");
            ASSERT_NE(e.liMessage(), nullptr);
            EXPECT_EQ(ksltest::bound(*e.liMessage(), "%d%"), c.label);
        }
    }
}

TEST_F(cFlowControlTest, StateStringShowsTheRunningBranch) {
    load("if (1) { while (1) ; }");
    for (int i = 0; i < 8; ++i)
        interpreter.poll();
    ksl::cStatementBase* statement =
        interpreter.evaluator().currentStatement().statement().currentStatement();
    ASSERT_NE(statement, nullptr);
    const kstd::cAsciiString text = statement->stateString();
    const std::string line(text.c_str(), text.length());
    EXPECT_EQ(line.rfind("Wait4Statement: if { } [ else { } ]statement (level 1) -> ", 0), 0u)
        << line;
}

} // namespace
