// The statement walk of whole scripts: loops, branches, blocks, jumps, switches, try
// statements and returns nested in each other finish their children and go on exactly as
// the script says, conditions keep the types' truth rules, and each expression still takes
// a poll of its own, so hosts see the same pause points.
#include "kslscripttest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class cStatementWalkTest : public ksltest::cScriptTest {
protected:
    /// The number of polls that running text takes to its end.
    unsigned int pollsOf(const std::string& text) {
        load(text);
        unsigned int polls = 1;
        while (!interpreter.poll() && polls < 100000)
            ++polls;
        return polls;
    }
};

TEST_F(cStatementWalkTest, NestedStatementsFinishAndGoOn) {
    const ksltest::cScriptCase cases[] = {
        // continue and break marks rise from branches of an inner loop
        {"int x = 0; for (int i = 0; i < 4; i++) { for (int j = 0; j < 3; j++) { "
         "if (j == i) continue; else if (j > i) break; x += 10 * i + j; } }",
         "x", "144"},
        // blocks inside blocks finish one after another before the branch behind them
        {"int x = 0; int n = 0; while (n < 5) { { { n++; } } if (n % 2) { x += n; } }", "x",
         "9"},
        // a branch without else, then a statement behind it in the same body
        {"int x = 0; for (int i = 0; i < 6; i++) { if (i % 3 == 0) { x += 1; } x += 100; }",
         "x", "602"},
        // empty bodies and branches finish at once
        {"int x = 0; for (int i = 0; i < 3; i++) ; if (x) ; else ; { } x = 7;", "x", "7"},
        // a switch runs on into the next clause until a break, in every iteration
        {"int x = 0; for (int i = 0; i < 5; i++) { switch (i) { case 1: x += 10; "
         "case 2: x += 100; break; default: x += 1; } }",
         "x", "213"},
        // a try block left by a throw, then the loop goes on
        {"int x = 0; for (int i = 0; i < 3; i++) { try { if (i == 1) throw \"e\"; x += 1; } "
         "catch (string e) { x += 10; } }",
         "x", "12"},
        // a return leaves nested loops of its own call only
        {"int f(int n) { for (int i = 0; ; i++) { while (1) { if (i * i >= n) return i; "
         "break; } } return -1; } int x = 0; for (int k = 0; k < 3; k++) x = x * 10 + f(k * 5);",
         "x", "34"},
        // a function called from a loop condition and from a branch
        {"int c = 0; bool more() { c++; return c < 4; } int x = 0; "
         "while (more()) { if (more()) x += 1; else x += 10; }",
         "x", "11"},
    };
    expectValues(cases);
}

TEST_F(cStatementWalkTest, ConditionsKeepTheTruthOfTheirType) {
    const ksltest::cScriptCase cases[] = {
        {"int x = 0; if (2) x = 1;", "x", "1"},
        {"int x = 0; if (0) x = 1; else x = 2;", "x", "2"},
        {"int x = 0; double d = 0.5; if (d) x = 1;", "x", "1"},
        {"int x = 0; double d = 0.0; while (d) { x = 1; d = 0; }", "x", "0"},
        {"int x = 0; bool b = false; for (; !b; b = true) x++;", "x", "1"},
        {"int x = 0; uint u = 3; while (u) { u--; x++; }", "x", "3"},
        {"int x = 0; string s = \"a\"; if (s) x = 1;", "x", "1"},
        {"int x = 0; string s = \"\"; if (s) x = 1; else x = 2;", "x", "2"},
        // a void result is false
        {"void f() { } int x = 0; if (f()) x = 1; else x = 2;", "x", "2"},
    };
    expectValues(cases);
}

TEST_F(cStatementWalkTest, EachExpressionOfALoopTakesAPollOfItsOwn) {
    // Condition, branch condition, branch and step: four polls per iteration of the
    // statements (without int code, which runs the loop in strides).
    interpreter.evaluator().setDirectRunner(nullptr);
    const char* loop = "int r = 0; for (int i = 0; i < %d; i++) { if (i %% 3 == 0) r += i; "
                       "else r += 1; }";
    char ten[160];
    char twenty[160];
    std::snprintf(ten, sizeof ten, loop, 10);
    std::snprintf(twenty, sizeof twenty, loop, 20);
    const unsigned int forTen = pollsOf(ten);
    const unsigned int forTwenty = pollsOf(twenty);
    EXPECT_EQ(global("r"), "76");
    EXPECT_EQ(forTwenty - forTen, 40u);
}

} // namespace
