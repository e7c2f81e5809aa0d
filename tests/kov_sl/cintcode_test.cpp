// Int code: loops and script functions on plain ints run in one go during an execution
// without time limit, with the results, errors and objects the statements give when they
// are polled step by step; what int code cannot do exactly is left to the statements.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/types/cabstracttype.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

/// What a script leaves: every global the script made ("name type value const" lines) and
/// the error that ended it, if any.
struct cOutcome {
    std::string globals;
    std::string error;
    std::uint64_t intCodeRuns = 0;
};

/// Polled: by the statements alone (no int code), the reference; Sliced: polled with int
/// code that hands back after every loop round and call; Executed: execute(0).
enum class Mode { Polled, Sliced, Executed };

cOutcome runScript(const std::string& script, Mode mode) {
    cOutcome outcome;
    ksl::cInterpreter interpreter;
    kstd::cAsciiString text;
    text.append(script.data(), static_cast<unsigned int>(script.size()));
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        if (mode == Mode::Polled)
            interpreter.evaluator().setDirectRunner(nullptr);
        if (mode == Mode::Sliced)
            interpreter.evaluator().setPollSteps(1);
        if (mode != Mode::Executed) {
            while (!interpreter.poll()) {
            }
        } else {
            interpreter.execute(0);
        }
    } catch (const ksl::cRuntimeErrorException& e) {
        kucs::cString message;
        e.createMessage(message, kucs::cString(" / "), 1, nullptr);
        outcome.error = std::to_string(e.errorCode()) + ": " + message.ascii('?').c_str();
    } catch (const ksl::cSyntaxErrorException& e) {
        outcome.error = std::to_string(e.errorCode()) + " at " + std::to_string(e.line()) + ":" +
                        std::to_string(e.column());
    } catch (const kstd::cAbstractException& e) {
        kucs::cString message;
        e.createMessage(message, kucs::cString(" / "), 1, nullptr);
        outcome.error = std::string(e.typeName().c_str()) + ": " + message.ascii('?').c_str();
    }
    for (const auto& object : interpreter.globalScope().objects()) {
        if (!object || object->isBuiltIn())
            continue;
        outcome.globals += std::string(object->nameView()) + " " + object->type().name().c_str() +
                           " " + object->toString().c_str() + (object->isConst() ? " const" : "") +
                           "\n";
    }
    outcome.intCodeRuns = interpreter.evaluator().intCodeRuns();
    return outcome;
}

struct cCase {
    const char* script;
    const char* expected; ///< the globals' lines
    bool fast;            ///< whether int code runs at least once
};

TEST(cIntCodeTest, GivesWhatThePolledStatementsGive) {
    const cCase cases[] = {
        {"int r = 0; for (int i = 0; i < 1000; i++) { if (i % 3 == 0) r += i; else r += 1; }",
         "r int 167499\n", true},
        {"int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
         "int r = fib(15);",
         "r int 610\n", true},
        {"int add(int a, int b) { return a + b; }\n"
         "int r = 0; for (int i = 0; i < 100; i++) { r = add(r, i); }",
         "r int 4950\n", true},
        // Operators: wrap-around, the most negative value divided by -1, shifts, bits.
        {"int a = 9223372036854775807; int b = 0; int c = 0; int d = 0; int e = 0;\n"
         "for (int i = 0; i < 1; i++) { b = a + 1; c = (a + 1) / -1; d = -7 % 3;"
         " e = (1 << 70) | (~5 & 12) ^ (-16 >> 2); }",
         "a int 9223372036854775807\nb int -9223372036854775808\n"
         "c int -9223372036854775808\nd int -1\ne int -12\n",
         true},
        // Postfix and prefix steps, the value of assignments, comparisons as values.
        {"int x = 5; int y = 0; int z = 0; int w = 0;\n"
         "for (int i = 0; i < 2; i++) { y = x++ + x; z = --x; w = (x == 5) + (x != 5) * 10 +"
         " !x + (x <= 5) * 100 + (y > z && z >= 0) * 1000 + (0 || y < 0) * 10000; }",
         "x int 5\ny int 11\nz int 5\nw int 1101\n", true},
        {"int a = 1; int b = 2; for (int i = 0; i < 3; i++) { a = b = a + b; b *= 2; b -= 1;"
         " a /= 2; a %= 7; a <<= 1; a >>= 1; a &= 15; a |= 16; a ^= 1; }",
         "a int 16\nb int 117\n", true},
        // Declarations: a fresh value each time round, shadowing, a for without condition
        // and a while loop.
        {"int r = 0; int x = 100; for (int i = 0; i < 3; i++) { int y; r += y; y = 7;"
         " int x = i; r += x; { int x = 10; r += x; } r += x; }",
         "r int 36\nx int 100\n", true},
        {"int k = 0; int s = 0; while (k < 4) { k++; int z = k * 10; s += z; }",
         "k int 4\ns int 100\n", true},
        // break and continue act on the innermost loop at once.
        {"int r = 0; for (int i = 0; i < 10; i++) { if (i == 7) break; if (i % 2 == 0)"
         " { continue; r += 1000; } for (int j = 0; j < 5; j++) { if (j > i) break; r += 10; }"
         " r += i; } int k = 0; while (1) { k++; if (k < 5) continue; break; }",
         "r int 119\nk int 5\n", true},
        // Functions: used before their definition, early return from a loop, parameters
        // changed inside, globals read and written, nested calls as arguments.
        {"int g = 3; int r = twice(g) + first(10);\n"
         "int twice(int v) { v = v * 2; g = g + 1; return v; }\n"
         "int first(int n) { for (int i = 0; i < n; i++) { if (i * i > n) return i; }"
         " return -1; }",
         "g int 4\nr int 10\n", true},
        {"int inc(int v) { return v + 1; } int r = inc(inc(inc(1)));", "r int 4\n", true},
        {"int f(int a, int b, int c) { return a * 100 + b * 10 + c; }\n"
         "int r = 0; for (int i = 0; i < 2; i++) r = f(i, i + 1, f(0, 0, i + 2));",
         "r int 123\n", true},
        // Doubles and void functions run as int code too.
        {"double d = 0; for (int i = 0; i < 4; i++) { d += i; }", "d double 6\n", true},
        {"void noop() { } int r = 0; for (int i = 0; i < 3; i++) { noop(); r += i; }", "r int 3\n",
         true},
        {"bool b = false; int n = 0; for (int i = 0; i < 5; i++) { b = !b && i > 1; if (b) n++; }",
         "b bool true\nn int 2\n", true},
        {"int[] a; for (int i = 0; i < 4; i++) a.append(i * 3); int r = 0;"
         " for (int i = 0; i < a.size(); i++) r += a[i];",
         "a array<int> Array\nr int 18\n", true},
        {"struct Acc { int n = 0; void add(int k) { n = n + k; } }; Acc a;"
         " for (int i = 0; i < 10; i++) a.add(i); int r = a.n;",
         "a Acc struct\nr int 45\n", true},
        {"string s = \"\"; int r = 0; for (int i = 0; i < 4; i++) { s += \"ab\"; s += 67;"
         " if (s != \"abC\") r++; } r += s.length();",
         "s string abCabCabCabC\nr int 15\n", true},
        {"int f(string s) { return s.length(); } string t = \"hello\"; int r = 0;"
         " for (int i = 0; i < 3; i++) r += f(t);",
         "t string hello\nr int 15\n", true},
        {"int sum(int[] v) { int s = 0; for (int i = 0; i < v.size(); i++) s += v[i]; return s; }"
         " int[] a; a.append(4, 5); int r = 0; for (int k = 0; k < 3; k++) r += sum(a);",
         "a array<int> Array\nr int 27\n", true},
        {"struct S { int[] v; string t; void add(int k) { v.append(k); t += 65 + k; }"
         " int sum() { int s = 0; for (int i = 0; i < v.size(); i++) s += v[i]; return s; } };"
         " S s; int r = 0; for (int i = 0; i < 5; i++) { s.add(i); r += s.sum() + s.t.length(); }",
         "s S struct\nr int 35\n", true},
        {"string s; for (int i = 0; i < 3; i++) { message m; m << \"%a%,\" << i; s += m; }",
         "s string 0,1,2,\n", true},
        // Strings built with "+" in locals and returned, local arrays and arrays returned.
        {"string wrap(string s, int i) { string t = \"<\" + s + \">\"; if (i % 2 == 0) t += \"!\";"
         " return t; } int[] pair(int i) { int[] a; a.append(i, i + 1); return a; } int r = 0;"
         " for (int i = 0; i < 10; i++) { string w = wrap(\"ab\", i); int[] p = pair(i);"
         " r += w.length() + p[1] - p[0]; }",
         "r int 55\n", true},
        {"string h(string s) { s += \"!\"; s = s + s; s += 63; return s; } string g = \"x\";"
         " string r; for (int i = 0; i < 2; i++) { string l; l = \"y\"; r += h(g) + h(l) + l; }",
         "g string x\nr string x!x!?y!y!?yx!x!?y!y!?y\n", true},
        {"string v(int i) { string t = \"v\"; t += 48 + i; return t; } string s = v(3);",
         "s string v3\n", true},
        {"int[] mk(int n) { int[] a; for (int i = 0; i < n; i++) a.append(i * i); return a; }"
         " int r = 0; for (int k = 1; k < 4; k++) { int[] b = mk(k); int[] c = b;"
         " r += c.size() * 100 + b[k - 1]; }",
         "r int 605\n", true},
        // Left to the statements: a call of a built-in, a sized int, a string parameter of a
        // function that writes strings, a message assigned to a string.
        {"string g = \"a\"; int f(string s) { g += s; return g.length(); } int r = 0;"
         " for (int i = 0; i < 3; i++) r += f(g);",
         "g string aaaaaaaa\nr int 14\n", false},
        {"int r = 0; for (int i = 0; i < 3; i++) { r = r + int(i); }", "r int 3\n", false},
        {"piInt32 r = 0; for (int i = 0; i < 3; i++) { r += 2147483647; }",
         "r piInt32 2147483645\n", false},
        {"string s; for (int i = 0; i < 3; i++) { message m; m << \"%a%\" << i; s = m; }",
         "s string 2\n", false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cOutcome polled = runScript(c.script, Mode::Polled);
        const cOutcome executed = runScript(c.script, Mode::Executed);
        EXPECT_EQ(polled.error, "");
        EXPECT_EQ(polled.globals, c.expected);
        EXPECT_EQ(executed.error, polled.error);
        EXPECT_EQ(executed.globals, polled.globals);
        EXPECT_EQ(polled.intCodeRuns, 0u);
        EXPECT_EQ(executed.intCodeRuns > 0, c.fast);
    }
}

// Loops whose rounds build strings and int arrays in functions and take them back run as
// one run of int code, calls included: none is left to the statements round by round.
TEST(cIntCodeTest, LoopsOnStringsAndArraysReturnedRunAsOneRun) {
    const cCase cases[] = {
        {"string wrap(string s, int i) { string t = \"<\" + s + \">\"; if (i % 2 == 0) t += \"!\";"
         " return t; } int[] pair(int i) { int[] a; a.append(i, i + 1); return a; } int r = 0;"
         " for (int i = 0; i < 50; i++) { string w = wrap(\"ab\", i); int[] p = pair(i);"
         " r += w.length() + p[1] - p[0]; }",
         "r int 275\n", true},
        {"string join(string a, string b) { string t = a; t += \",\"; return t + b; } string s;"
         " for (int i = 0; i < 50; i++) { string u = join(\"x\", \"y\"); u = u + join(u, \"\");"
         " if (i == 49) s = u; }",
         "s string x,yx,y,\n", true},
        {"int[] up(int n) { int[] a; for (int i = 0; i < n; i++) a.append(i); return a; }"
         " int[] again(int n) { int[] b = up(n); b.append(n); return b; } int r = 0;"
         " for (int k = 0; k < 50; k++) { int[] c = again(k % 5); r += c.size() + c[c.size() - 1]; }",
         "r int 250\n", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cOutcome polled = runScript(c.script, Mode::Polled);
        const cOutcome executed = runScript(c.script, Mode::Executed);
        EXPECT_EQ(polled.error, "");
        EXPECT_EQ(polled.globals, c.expected);
        EXPECT_EQ(executed.error, "");
        EXPECT_EQ(executed.globals, polled.globals);
        EXPECT_EQ(executed.intCodeRuns, 1u);
    }
}

TEST(cIntCodeTest, LeavesErrorsToTheStatementsWithEveryValueAsItWas) {
    // (fast: unused; calls that end well may still run as int code)
    const cCase cases[] = {
        // A division by zero after many changes: the same error, the same values.
        {"int r = 0; int z = 0; for (int i = 0; i < 100; i++) { r += i; if (i == 50) r = r / z; }",
         "r int 1275\nz int 0\n", false},
        {"int q(int a, int b) { g += a; return a % b; } int g = 0;\n"
         "int r = 0; for (int i = 5; i >= 0; i--) { r += q(i, i); }",
         "g int 15\nr int 0\n", false},
        // Too many arguments, a missing return, a const written, an unknown name.
        {"int f(int a) { return a; } int r = 0; for (int i = 0; i < 3; i++) r = f(i, i);",
         "r int 0\n", false},
        {"int f(int a) { if (a > 1) return a; } int r = 0;"
         " for (int i = 0; i < 3; i++) { r += f(3 - i); }",
         "r int 5\n", false},
        {"const int c = 1; int r = 0; for (int i = 0; i < 3; i++) { r += i; c += r; }",
         "c int 1 const\nr int 0\n", false},
        {"int r = 0; for (int i = 0; i < 3; i++) { r += i; r += nothere; }", "r int 0\n", false},
        // An error deep in a recursion (the activations it leaves go with the interpreter).
        {"int g(int n) { if (n == 0) return 1 / n; return g(n - 1); } int x = 0; x = g(50);",
         "x int 0\n", false},
        // Recursion deeper than int code takes on.
        {"int down(int n) { if (n == 0) return 0; return down(n - 1) + 1; }\n"
         "int r = down(12000);",
         "r int 12000\n", false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cOutcome polled = runScript(c.script, Mode::Polled);
        const cOutcome executed = runScript(c.script, Mode::Executed);
        EXPECT_EQ(polled.globals, c.expected);
        EXPECT_EQ(executed.error, polled.error);
        EXPECT_EQ(executed.globals, polled.globals);
    }
}

TEST(cIntCodeTest, HandsBackTheObjectTheFunctionReturns) {
    // A call's value keeps the name, flags and type of what the function returned: the
    // literal's constness decides whether it can be stepped, and a division by zero of it
    // fails the same way however it was made.
    struct cOriginCase {
        const char* script;
        const char* globals;
        const char* error; ///< a part of the error text
    };
    const cOriginCase cases[] = {
        {"int lit() { return 7; } int par(int p) { return p; } int sum(int a, int b)"
         " { return a + b; } int g = 5; int glob() { return g; } int r = 0;\n"
         "r = par(2)++ + sum(1, 2)++ + glob()++ + par(lit())++;",
         "g int 5\nr int 17\n", ""},
        {"int lit() { return 7; } int r = 0; r = lit()++;", "r int 0\n",
         "violate constness of \"temp:piInt64 = 7\""},
        {"int loc() { int s = 4; return s; } int r = 0; r = loc() / 0;", "r int 0\n",
         "Runtime Error 1600: Division by zero!"},
        {"int par(int p) { return p; } int r = 0; r = par(3) / 0;", "r int 0\n",
         "Runtime Error 1600: Division by zero!"},
        {"int tmp(int p) { return p + 1; } int r = 0; r = tmp(3) / 0;", "r int 0\n",
         "Runtime Error 1600: Division by zero!"},
    };
    for (const cOriginCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cOutcome polled = runScript(c.script, Mode::Polled);
        const cOutcome executed = runScript(c.script, Mode::Executed);
        EXPECT_EQ(polled.globals, c.globals);
        EXPECT_NE(polled.error.find(c.error), std::string::npos) << polled.error;
        EXPECT_EQ(polled.error.empty(), c.error[0] == 0);
        EXPECT_EQ(executed.error, polled.error);
        EXPECT_EQ(executed.globals, polled.globals);
        EXPECT_GT(executed.intCodeRuns, 0u);
    }
}

/// Runs the programs TMaker makes from the seeds 1 to seeds polled, executed and sliced:
/// all three must leave the same globals and error, sliced and executed the same number of
/// int code runs. Returns how many of them ran as int code.
template <class TMaker> unsigned int checkRandomPrograms(unsigned int seeds) {
    unsigned int fast = 0;
    for (unsigned int seed = 1; seed <= seeds; ++seed) {
        const std::string script = TMaker(seed).program();
        SCOPED_TRACE(script);
        const cOutcome polled = runScript(script, Mode::Polled);
        const cOutcome executed = runScript(script, Mode::Executed);
        const cOutcome sliced = runScript(script, Mode::Sliced);
        EXPECT_EQ(executed.error, polled.error);
        EXPECT_EQ(executed.globals, polled.globals);
        EXPECT_EQ(sliced.error, polled.error);
        EXPECT_EQ(sliced.globals, polled.globals);
        EXPECT_EQ(sliced.intCodeRuns, executed.intCodeRuns);
        if (executed.intCodeRuns > 0)
            ++fast;
    }
    return fast;
}

/// Random int programs: globals, a function and a loop over them with every operator int
/// code compiles, constants that divide by zero now and then, declarations and calls.
class cProgramMaker {
public:
    explicit cProgramMaker(unsigned int seed) : mRandom(seed) {}

    std::string program() {
        std::string text = "int a = " + constant() + "; int b = " + constant() +
                           "; int c = 0;\nint f(int x, int y) { ";
        mVars = {"x", "y", "a"};
        mbCalls = false; // no recursion without end
        text += "int u = " + expression(1) + "; ";
        mVars.push_back("u");
        text += statements(2) + "return " + (pick(2) == 0 ? "u" : expression(2)) + "; }\n";
        mVars = {"n", "a"};
        text += "int g(int n) { if (n < 1) return " + expression(1) + "; return g(n - 1) + " +
                expression(1) + "; }\n";
        mVars = {"a", "b", "c", "i"};
        mbCalls = true;
        text +=
            "for (int i = 0; i < " + std::to_string(pick(12)) + "; i++) { " + statements(3) + "}\n";
        return text;
    }

private:
    unsigned int pick(unsigned int n) {
        return std::uniform_int_distribution<unsigned int>(0, n - 1)(mRandom);
    }
    std::string constant() {
        static const char* const values[] = {
            "0", "1", "2", "3", "7", "-1", "100", "9223372036854775807", "63", "64"};
        return values[pick(10)];
    }
    std::string variable() { return mVars[pick(static_cast<unsigned int>(mVars.size()))]; }
    std::string expression(int depth) {
        if (depth == 0 || pick(3) == 0)
            return pick(2) == 0 ? constant() : variable();
        static const char* const binary[] = {"+", "-", "*",  "/", "%",  "<<", ">>", "&",  "|",
                                             "^", "<", "<=", ">", ">=", "==", "!=", "&&", "||"};
        switch (pick(mbCalls ? 6 : 5)) {
        case 0:
            return "-(" + expression(depth - 1) + ")";
        case 1:
            return "!(" + expression(depth - 1) + ")";
        case 5:
            return "f(" + expression(depth - 1) + ", " + expression(depth - 1) + ")";
        default:
            return "(" + expression(depth - 1) + " " + binary[pick(18)] + " " +
                   expression(depth - 1) + ")";
        }
    }
    std::string target() {
        std::string name = variable();
        return name == "i" ? "c" : name;
    }
    std::string statements(int count) {
        static const char* const assignments[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|="};
        std::string text;
        for (int n = 0; n < count; ++n) {
            switch (pick(mbCalls ? 8 : 6)) {
            case 6:
                text += "if (" + expression(1) + ") break; ";
                break;
            case 7:
                text += "if (" + expression(1) + ") { continue; } ";
                break;
            case 0:
                text += "if (" + expression(2) + ") { " + target() + " = " + expression(2) +
                        "; } else " + target() + "++; ";
                break;
            case 1:
                text += "{ int t = " + expression(1) + "; " + target() + " += t * 3; } ";
                break;
            case 2:
                if (mbCalls)
                    text += target() + " = g(" + std::to_string(pick(4)) + "); ";
                break;
            case 3:
                text += "--" + target() + "; ";
                break;
            default:
                text += target() + " " + assignments[pick(8)] + " " + expression(2) + "; ";
                break;
            }
        }
        return text;
    }

    std::mt19937 mRandom;
    std::vector<std::string> mVars;
    bool mbCalls = true;
};

TEST(cIntCodeTest, RandomProgramsGiveWhatThePolledStatementsGive) {
    // Most of them run as int code (the others divide by zero or shift the wrong way).
    EXPECT_GT(checkRandomPrograms<cProgramMaker>(300), 100u);
}

/// Random programs on ints, uints, doubles and bools mixed, with functions of double and bool
/// parameters, declarations of each type in the loop and every operator, mostly well typed
/// and now and then not, then a loop formatting such values through a message and one
/// building strings and int arrays in functions that return them: whatever the statements
/// make of them (a value, a conversion, an error), the code must make too.
class cMixedProgramMaker {
public:
    explicit cMixedProgramMaker(unsigned int seed) : mRandom(seed) {}

    std::string program() {
        std::string text = "int a = " + intConstant() +
                           "; uint u = 5; double d = " + doubleConstant() +
                           "; bool b = " + boolConstant() + "; int c = 0; double e = 0.5;\n";
        mInts = {"y", "a"};
        mDoubles = {"x", "d", "t"};
        mBools = {"b"};
        mbCalls = false;
        text += "double h(double x, int y) { double t = " + doubleExpression(2) + "; " +
                statements(2) + "return t * x + " + doubleExpression(1) + "; }\n";
        mInts = {"y", "a"};
        mDoubles = {"d"};
        mBools = {"q", "t"};
        text += "bool p(bool q, int y) { bool t = " + boolExpression(1) + "; " + statements(1) +
                "return t; }\n";
        mInts = {"a", "u", "c", "i"};
        mDoubles = {"d", "e"};
        mBools = {"b"};
        mbCalls = true;
        text +=
            "for (int i = 0; i < " + std::to_string(pick(10)) + "; i++) { " + statements(4) + "}\n";
        return text + messageLoop() + textLoop();
    }

private:
    unsigned int pick(unsigned int n) {
        return std::uniform_int_distribution<unsigned int>(0, n - 1)(mRandom);
    }
    std::string of(const std::vector<std::string>& names) {
        return names[pick(static_cast<unsigned int>(names.size()))];
    }
    std::string intConstant() {
        static const char* const values[] = {"0", "1", "2", "3", "-1", "100", "64", "7"};
        return values[pick(8)];
    }
    std::string doubleConstant() {
        static const char* const values[] = {"0.0", "0.5", "-1.5", "2.0", "1e300", "3.25"};
        return values[pick(6)];
    }
    std::string boolConstant() { return pick(2) == 0 ? "true" : "false"; }
    /// Now and then an operand of another type, which may convert or fail.
    bool stray() { return pick(15) == 0; }
    std::string anyExpression(int depth) {
        switch (pick(3)) {
        case 0:
            return intExpression(depth);
        case 1:
            return doubleExpression(depth);
        default:
            return boolExpression(depth);
        }
    }
    std::string intExpression(int depth) {
        if (stray())
            return anyExpression(depth);
        if (depth == 0 || pick(3) == 0)
            return pick(2) == 0 ? intConstant() : of(mInts);
        static const char* const binary[] = {"+", "-", "*",  "/", "%",  "<<", ">>", "&",  "|",
                                             "^", "<", "<=", ">", ">=", "==", "!=", "&&", "||"};
        static const char* const unary[] = {"-", "!", "~", "+"};
        switch (pick(mbCalls ? 6 : 5)) {
        case 0:
            return std::string(unary[pick(4)]) + "(" + intExpression(depth - 1) + ")";
        case 5:
            return "p(" + boolExpression(depth - 1) + ", " + intExpression(depth - 1) + ")";
        default:
            return "(" + intExpression(depth - 1) + " " + binary[pick(18)] + " " +
                   intExpression(depth - 1) + ")";
        }
    }
    std::string doubleExpression(int depth) {
        if (stray())
            return anyExpression(depth);
        if (depth == 0 || pick(3) == 0) {
            switch (pick(4)) {
            case 0:
                return doubleConstant();
            case 1:
                return intExpression(0);
            default:
                return of(mDoubles);
            }
        }
        static const char* const binary[] = {
            "+", "-", "*", "/", "<", "<=", ">", ">=", "==", "!=", "&&", "||"};
        static const char* const unary[] = {"-", "!", "+"};
        switch (pick(mbCalls ? 6 : 5)) {
        case 0:
            return std::string(unary[pick(3)]) + "(" + doubleExpression(depth - 1) + ")";
        case 1:
            return "(" + intExpression(depth - 1) + " " + binary[pick(12)] + " " +
                   doubleExpression(depth - 1) + ")";
        case 5:
            return "h(" + doubleExpression(depth - 1) + ", " + intExpression(depth - 1) + ")";
        default:
            return "(" + doubleExpression(depth - 1) + " " + binary[pick(12)] + " " +
                   doubleExpression(depth - 1) + ")";
        }
    }
    std::string boolExpression(int depth) {
        if (stray())
            return anyExpression(depth);
        if (depth == 0 || pick(3) == 0)
            return pick(3) == 0 ? boolConstant() : of(mBools);
        static const char* const binary[] = {"+", "-", "*",  "/", "%",  "<<", ">>", "&",  "|",
                                             "^", "<", "<=", ">", ">=", "==", "!=", "&&", "||"};
        static const char* const unary[] = {"-", "!", "~", "+"};
        switch (pick(mbCalls ? 6 : 5)) {
        case 0:
            return std::string(unary[pick(4)]) + "(" + boolExpression(depth - 1) + ")";
        case 5:
            return "p(" + boolExpression(depth - 1) + ", " + intExpression(depth - 1) + ")";
        default:
            return "(" + boolExpression(depth - 1) + " " + binary[pick(18)] + " " +
                   boolExpression(depth - 1) + ")";
        }
    }
    /// Messages made from every kind of value and appended to a string.
    std::string messageLoop() {
        static const char* const keys[] = {"\"<%a% %b%>\"", "\"%a%;\"",      "\"\\\\%x %a%\"",
                                           "\"none\"",      "\"%a%%a% %b\"", "k"};
        mInts = {"a", "u", "c", "j"};
        mDoubles = {"d", "e"};
        mBools = {"b"};
        std::string text = "string g; string k = \"[%v%|%w%]\"; for (int j = 0; j < 3; j++) { "
                           "message m; m << " +
                           std::string(keys[pick(6)]);
        for (unsigned int n = pick(4); n > 0; --n)
            text += " << " + (pick(4) == 0 ? std::string("\"s\"") : anyExpression(1));
        return text + "; g += m; if (" + boolExpression(0) + ") g += m; }\n";
    }
    /// A string function on its parameter, literals and "+", an int array function, and a
    /// loop that keeps what they return and indexes the arrays (now and then out of range).
    std::string textLoop() {
        static const char* const pieces[] = {"s", "\"ab\"", "\"\"", "t", "\"%\""};
        const auto piece = [&] { return std::string(pieces[pick(5)]); };
        std::string text = "string w(string s, int n) { string t = " +
                           std::string(pieces[pick(3)]) + " + " + std::string(pieces[pick(3)]) +
                           "; ";
        for (unsigned int n = 1 + pick(4); n > 0; --n) {
            switch (pick(6)) {
            case 0:
                text += "t += " + piece() + "; ";
                break;
            case 1:
                text += "t = t + " + piece() + "; ";
                break;
            case 2:
                text += "t += 48 + n; ";
                break;
            case 3:
                text += "s += \"x\"; ";
                break;
            case 4:
                text += "if (n % 2 == 0) t += s; ";
                break;
            default:
                text += "if (t.length() > " + intConstant() + ") return " + piece() + "; ";
                break;
            }
        }
        text += "return " + std::string(pick(2) == 0 ? "t" : "t + s") + "; }\n";
        text += "int[] v(int n) { int[] r; for (int i = 0; i < n % 4; i++) r.append(i * " +
                intConstant() + "); if (n == " + intConstant() + ") r.append(n); return r; }\n";
        text += "string z = \"\"; int q = 0; for (int j = 0; j < 4; j++) { string e = w(" +
                std::string(pick(2) == 0 ? "z" : "\"q\"") + ", j + " + intConstant() +
                "); int[] f = v(j + " + intConstant() + "); q += f.size() + e.length(); ";
        if (pick(2) == 0)
            text += "if (f.size() > 1) q += f[" + intConstant() + "]; ";
        return text + "z += e; }\n";
    }
    std::string statements(int count) {
        static const char* const intAssignments[] = {
            "=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
        static const char* const doubleAssignments[] = {"=", "+=", "-=", "*=", "/="};
        std::string text;
        for (int n = 0; n < count; ++n) {
            std::string name;
            switch (pick(mbCalls ? 9 : 7)) {
            case 7:
                text += "if (" + anyExpression(1) + ") break; ";
                break;
            case 8:
                text += "if (" + anyExpression(1) + ") { continue; } ";
                break;
            case 0:
                name = of(mInts);
                text += "if (" + anyExpression(2) + ") { " + (name == "i" ? "c" : name) + " = " +
                        doubleExpression(1) + "; } else " + of(mDoubles) +
                        (pick(2) == 0 ? "++; " : "--; ");
                break;
            case 1:
                text += "{ int k = " + intExpression(1) + "; double r = " + doubleExpression(1) +
                        "; bool s = " + boolExpression(1) + "; uint w = " + intExpression(0) +
                        "; " + of(mDoubles) + " += r * k; " + of(mBools) +
                        " = s; k++; r--; ++s; c " + intAssignments[pick(11)] + " k + w; } ";
                break;
            case 2:
                name = of(mInts);
                text += (pick(2) == 0 ? "++" : "--") + (name == "i" ? "c" : name) + "; ";
                break;
            case 3:
                text += of(mDoubles) + " " + doubleAssignments[pick(5)] + " " +
                        (pick(2) == 0 ? doubleExpression(2) : intExpression(1)) + "; ";
                break;
            case 4:
                text += of(mBools) + " " + intAssignments[pick(11)] + " " +
                        (pick(2) == 0 ? boolExpression(2) : intExpression(1)) + "; ";
                break;
            default:
                name = of(mInts);
                text += (name == "i" ? "c" : name) + " " + intAssignments[pick(11)] + " " +
                        (pick(4) == 0 ? doubleExpression(1) : intExpression(2)) + "; ";
                break;
            }
        }
        return text;
    }

    std::mt19937 mRandom;
    std::vector<std::string> mInts;
    std::vector<std::string> mDoubles;
    std::vector<std::string> mBools;
    bool mbCalls = true;
};

TEST(cIntCodeTest, RandomProgramsOnMixedTypesGiveWhatThePolledStatementsGive) {
    // Many run as int code (the others meet an error or an operator a type lacks).
    EXPECT_GT(checkRandomPrograms<cMixedProgramMaker>(400), 100u);
}

// A loop or call that waits on the int code for the next poll is put back before anything
// else runs in the script: an injected call sees the values from before it and its changes
// stay, an injected exception finds them too; the statements then run it from its start.
TEST(cIntCodeTest, AWaitingRunIsPutBackBeforeAnythingElseRuns) {
    const struct {
        const char* script;
        bool exception; ///< inject an exception instead of a call of look()
        const char* expected;
    } cases[] = {
        {"int n = 0; int seen = -1; void look() { seen = n; n += 1000; }"
         " for (int i = 0; i < 100; i++) n++;",
         false, "n int 1100\nseen int 0\n"},
        {"int n = 0; int seen = -1; void look() { seen = n; n += 1000; }"
         " int count(int k) { for (int i = 0; i < k; i++) n++; return k; } int r = count(100);",
         false, "n int 1100\nseen int 0\nr int 100\n"},
        {"int n = 0; int seen = -1; try { while (n < 100) n++; } catch (...) { seen = n; }", true,
         "n int 0\nseen int 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ksl::cInterpreter interpreter;
        const kstd::cAsciiString text(c.script);
        interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        interpreter.evaluator().setPollSteps(1);
        const kstd::cAsciiString n("n");
        const auto value = [&] {
            return interpreter.globalScope()
                .tryFindObject(kstd::tConstArrayRef<char>(n, 0, n.length()), 0)
                ->varData()
                .miInteger;
        };
        for (int i = 0; i < 100 && !interpreter.evaluator().isDirectRunWaiting(); ++i)
            ASSERT_FALSE(interpreter.poll());
        ASSERT_TRUE(interpreter.evaluator().isDirectRunWaiting());
        EXPECT_GT(value(), 0); // the run is under way
        if (c.exception) {
            kucs::cLIMessage message;
            message << "$KTR$stop";
            interpreter.injectException(kstd::cRuntimeException(message, nullptr, 0));
        } else {
            (void)interpreter.injectFunctionCall("look", {}, {});
        }
        EXPECT_FALSE(interpreter.evaluator().isDirectRunWaiting());
        EXPECT_EQ(value(), 0);
        while (!interpreter.poll()) {
        }
        std::string globals;
        for (const auto& object : interpreter.globalScope().objects())
            if (object && !object->isBuiltIn())
                globals += std::string(object->nameView()) + " " + object->type().name().c_str() +
                           " " + object->toString().c_str() + "\n";
        EXPECT_EQ(globals, c.expected);
    }
}

} // namespace
