// The ways of running a script give the same outcome: polling to the end (by the statements
// alone, with int code in its default strides, and with int code handing back after every
// loop round and call), execute(0), and execute(0) taking over a script already polled a few
// steps. The outcome is every global the script leaves (also when an error ends it) and the
// error's code, position and whole text.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

/// One script and what running it leaves.
struct cRunCase {
    const char* name;
    const char* script;
    /// "name\ttype\tvalue\n" for every global, in declaration order.
    const char* globals;
    /// "code[ at line L, column C]: message" of the error that ends the script; "" for none.
    const char* error;
};

enum class RunMode {
    Polled,
    PolledByStatements,
    PolledOneStepAPoll,
    Executed,
    ExecutedAfterPolls
};

const char* modeName(RunMode mode) {
    switch (mode) {
    case RunMode::Polled:
        return "polled";
    case RunMode::PolledByStatements:
        return "polled by the statements";
    case RunMode::PolledOneStepAPoll:
        return "polled, one step a poll";
    case RunMode::Executed:
        return "execute(0)";
    case RunMode::ExecutedAfterPolls:
        return "execute(0) after polls";
    }
    return "?";
}

std::string text(const kstd::cAsciiString& ascii) {
    return std::string(ascii.c_str(), ascii.length());
}

/// The value's text; an array as "{e1, e2, ...}".
void appendValue(const ksl::cAbstractObject& object, std::string& out) {
    if (!object.isBuiltInArrayType()) {
        out += text(object.toString());
        return;
    }
    out += '{';
    const char* separator = "";
    for (const auto& element : object.builtInArrayType().objects()) {
        out += separator;
        separator = ", ";
        if (element)
            appendValue(*element, out);
    }
    out += '}';
}

struct cOutcome {
    std::string globals;
    std::string error;
};

/// Runs script in a fresh interpreter the given way, with limits when given.
cOutcome runScript(const char* script, RunMode mode, const ksl::cScriptLimits* limits = nullptr) {
    const kstd::cAsciiString source(script);
    ksl::cInterpreter interpreter;
    if (limits)
        interpreter.setLimits(*limits);
    cOutcome outcome;
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
        if (mode == RunMode::PolledByStatements)
            interpreter.evaluator().setDirectRunner(nullptr);
        if (mode == RunMode::PolledOneStepAPoll)
            interpreter.evaluator().setPollSteps(1);
        if (mode == RunMode::Polled || mode == RunMode::PolledByStatements ||
            mode == RunMode::PolledOneStepAPoll) {
            while (!interpreter.poll()) {
            }
        } else {
            bool ended = false;
            // Polls that a host made before it let the script run to its end.
            for (int i = 0; i < 3 && !ended && mode == RunMode::ExecutedAfterPolls; ++i)
                ended = interpreter.poll();
            if (!ended)
                interpreter.execute(0);
        }
    } catch (const kstd::cAbstractException& e) {
        if (const auto* syntax = dynamic_cast<const ksl::cSyntaxErrorException*>(&e))
            outcome.error = std::to_string(syntax->errorCode()) + " at line " +
                            std::to_string(syntax->line()) + ", column " +
                            std::to_string(syntax->column());
        else if (const auto* runtime = dynamic_cast<const ksl::cRuntimeErrorException*>(&e))
            outcome.error = std::to_string(runtime->errorCode());
        else
            outcome.error = "unexpected " + text(e.typeName());
        kucs::cString message;
        e.createMessage(message, kucs::cString("\n  "), 1, nullptr);
        outcome.error += ": " + text(message.ascii('?'));
    }
    for (const auto& object : interpreter.globalScope().objects()) {
        if (!object || object->isBuiltIn())
            continue;
        outcome.globals +=
            std::string(object->nameView()) + '\t' + text(object->type().name()) + '\t';
        appendValue(*object, outcome.globals);
        outcome.globals += '\n';
    }
    return outcome;
}

template <std::size_t N>
void expectSameOutcomeEachWay(const cRunCase (&cases)[N],
                              const ksl::cScriptLimits* limits = nullptr) {
    for (const cRunCase& c : cases) {
        for (const RunMode mode :
             {RunMode::Polled, RunMode::PolledByStatements, RunMode::PolledOneStepAPoll,
              RunMode::Executed, RunMode::ExecutedAfterPolls}) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName(mode) + ": " + c.script);
            const cOutcome outcome = runScript(c.script, mode, limits);
            EXPECT_EQ(outcome.globals, c.globals);
            EXPECT_EQ(outcome.error, c.error);
        }
    }
}

TEST(cRunModesTest, LoopsAndBranches) {
    const cRunCase cases[] = {
        {"ForSum", "int s = 0; for (int i = 1; i <= 100; i++) s += i;", "s\tint\t5050\n", ""},
        {"WhileCount", "int n = 0; int k = 10; while (k > 0) { k -= 3; n++; }",
         "n\tint\t4\nk\tint\t-2\n", ""},
        {"WhileIncrementInCondition", "int i = 0; int n = 0; while (i++ < 5) n += i;",
         "i\tint\t6\nn\tint\t15\n", ""},
        {"NestedLoops",
         "int s = 0; for (int i = 0; i < 5; i++) for (int j = 0; j < i; j++) "
         "s += i * j;",
         "s\tint\t35\n", ""},
        {"BreakContinue",
         "int s = 0; int i = 0; while (1) { i++; if (i % 2 == 0) continue; "
         "if (i > 9) break; s += i; }",
         "s\tint\t25\ni\tint\t11\n", ""},
        {"IfElseChain",
         "int a = 0; int b = 0; for (int i = 0; i < 12; i++) { if (i < 3) a += 1; "
         "else if (i < 6) a += 10; else if (i == 6) b = i; else a += 100; }",
         "a\tint\t533\nb\tint\t6\n", ""},
        {"ConditionOfIntType",
         "int x = 0; for (int i = 0; i < 6; i++) { if (i % 2) x += i; "
         "else x -= i; }",
         "x\tint\t3\n", ""},
        // the loop's own variable and one in its body leave no global
        {"LoopScopes", "int x = 0; for (int i = 0; i < 3; i++) { int x = i * 10; } int i = 9;",
         "x\tint\t0\ni\tint\t9\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, IntOperators) {
    const cRunCase cases[] = {
        {"Arithmetic",
         "int a = 17 / 5; int b = 17 % 5; int c = 3 - 10; int d = -a * -b; "
         "int e = 2 + 3 * 4 - 6 / 2;",
         "a\tint\t3\nb\tint\t2\nc\tint\t-7\nd\tint\t6\ne\tint\t11\n", ""},
        // truncated towards zero, the remainder takes the dividend's sign
        {"NegativeDivision",
         "int a = -7 / 2; int b = -7 % 2; int c = 7 / -2; int d = 7 % -2; "
         "int e = -7 % -2;",
         "a\tint\t-3\nb\tint\t-1\nc\tint\t-3\nd\tint\t1\ne\tint\t-1\n", ""},
        {"IncrementDecrement",
         "int k = 5; int a = k++; int b = k; int c = ++k; int d = k--; "
         "int e = --k; int f = -k++ + k;",
         "k\tint\t6\na\tint\t5\nb\tint\t6\nc\tint\t7\nd\tint\t7\ne\tint\t5\nf\tint\t1\n", ""},
        {"CompoundAssignment",
         "int x = 7; x += 5; x -= 2; x *= 3; x /= 4; x %= 5; int y = 12; "
         "y <<= 2; y >>= 1; y &= 13; y |= 32; y ^= 5;",
         "x\tint\t2\ny\tint\t45\n", ""},
        {"Comparisons",
         "int a = (3 < 4) + (4 <= 4) * 2 + (5 > 6) * 4 + (6 >= 6) * 8 + "
         "(7 == 7) * 16 + (7 != 7) * 32; bool b = 2 == 2; bool c = -1 != 1;",
         "a\tint\t27\nb\tbool\ttrue\nc\tbool\ttrue\n", ""},
        {"Logical",
         "int a = !0 + !5 * 2 + (1 && 0) * 4 + (0 || 3) * 8 + (2 && 3) * 16; "
         "bool b = !(1 < 2) || 3 > 2 && 0;",
         "a\tint\t25\nb\tbool\tfalse\n", ""},
        // both sides of && and || are evaluated: each pair adds 11
        {"NoShortCircuit",
         "int c = 0; bool t() { c++; return true; } bool f() { c += 10; "
         "return false; } bool a = f() && t(); bool b = t() || f(); "
         "bool d = t() && f(); bool e = f() || t();",
         "c\tint\t44\na\tbool\tfalse\nb\tbool\ttrue\nd\tbool\tfalse\ne\tbool\ttrue\n", ""},
        // a shift counts the low 8 bits of its right side; 64 and more shift all bits out
        {"BitsAndShifts",
         "int x = 1 << 63; int y = 1 << 64; int z = -8 >> 1; int w = 1 << -1; "
         "int v = ~5; int u = 6 & 3 | 8 ^ 1; int s = 1 << 257; int r = -8 >> 64; "
         "int q = 256 >> 257;",
         "x\tint\t-9223372036854775808\ny\tint\t0\nz\tint\t-4\nw\tint\t0\nv\tint\t-6\n"
         "u\tint\t11\ns\tint\t2\nr\tint\t-1\nq\tint\t128\n",
         ""},
        {"Precedence",
         "int a = 1 + 2 * 3 % 4 - -2; int b = (1 + 2) * 3; int c = 1 << 2 + 1; "
         "int d = 5 & 3 == 3; int e = 10 - 4 - 3; int f = 64 / 4 / 2;",
         "a\tint\t5\nb\tint\t9\nc\tint\t8\nd\tint\t1\ne\tint\t3\nf\tint\t8\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, IntEdgesWrapAndDivisionByZeroEndsTheScript) {
    const cRunCase cases[] = {
        {"OverflowWraps",
         "int a = 9223372036854775807; int b = a + 1; "
         "int c = -9223372036854775807 - 1; int d = c - 1; int e = a * 2; "
         "int f = -c;",
         "a\tint\t9223372036854775807\nb\tint\t-9223372036854775808\n"
         "c\tint\t-9223372036854775808\nd\tint\t9223372036854775807\ne\tint\t-2\n"
         "f\tint\t-9223372036854775808\n",
         ""},
        {"MinimumByMinusOne",
         "int c = -9223372036854775807 - 1; int d = c / -1; "
         "int e = c % -1;",
         "c\tint\t-9223372036854775808\nd\tint\t-9223372036854775808\ne\tint\t0\n", ""},
        // 2^63 as a literal wraps to the minimum
        {"EdgeLiterals",
         "int a = 9223372036854775808; int b = -9223372036854775808; "
         "uint c = 18446744073709551615; int d = -9223372036854775807;",
         "a\tint\t-9223372036854775808\nb\tint\t-9223372036854775808\nc\tuint\t-1\n"
         "d\tint\t-9223372036854775807\n",
         ""},
        {"OverflowInLoops",
         "int x = 1; for (int i = 0; i < 70; i++) x *= 2; "
         "int y = 9223372036854775800; for (int i = 0; i < 10; i++) y++; "
         "int z = 3; for (int i = 0; i < 64; i++) z = z * 3 + 1;",
         "x\tint\t0\ny\tint\t-9223372036854775806\nz\tint\t2895685280427906435\n", ""},
        // a declaration whose value fails adds no object
        {"DivisionByZero", "int x = 1;\nint y = x / 0;", "x\tint\t1\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : column 11."},
        {"ModuloByZeroInLoop",
         "int s = 0;\nfor (int i = 3; i >= 0; i--)\n"
         "  s += 100 % i + 100 / (i + 1);",
         "s\tint\t109\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 3 : "
         "column 12."},
        // what the iterations before the error changed stays
        {"ErrorAfterManyIterations", "int n = 0; int k = 500; while (1) { n += 1000 / k; k--; }",
         "n\tint\t6569\nk\tint\t0\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : "
         "column 47."},
        {"DivideAssignByZero", "int k = 0; int x = 4; x /= k; x = 5;", "k\tint\t0\nx\tint\t4\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : column 25."},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, ScriptFunctions) {
    const cRunCase cases[] = {
        {"Fibonacci",
         "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } "
         "int x = fib(15);",
         "x\tint\t610\n", ""},
        {"Factorial",
         "int fact(int n) { if (n <= 1) return 1; return n * fact(n - 1); } "
         "int a = fact(20); int b = fact(21);",
         "a\tint\t2432902008176640000\nb\tint\t-4249290049419214848\n", ""},
        {"UsedBeforeDefinition", "int x = f(21); int f(int a) { return a * 2; }", "x\tint\t42\n",
         ""},
        {"SeveralParameters",
         "int f(int a, int b, int c) { return a * 100 + b * 10 + c; } "
         "int x = f(1, 2, 3); int y = f(x, -x, 0);",
         "x\tint\t123\ny\tint\t11070\n", ""},
        {"ParameterChangedInside",
         "int f(int a) { a = a * 3; return a; } int x = 2; "
         "int y = f(x) + f(x);",
         "x\tint\t2\ny\tint\t12\n", ""},
        {"ByReference",
         "void f(int& r) { r = r * 2 + 1; } int x = 3; f(x); "
         "for (int i = 0; i < 3; i++) f(x);",
         "x\tint\t63\n", ""},
        {"FunctionWritesGlobals",
         "int g = 0; void bump(int by) { g += by * g + 1; } "
         "for (int i = 0; i < 5; i++) bump(i);",
         "g\tint\t206\n", ""},
        {"GlobalDeclaredAfterFunction", "int f() { return y * 2; } int y = 4; int x = f();",
         "y\tint\t4\nx\tint\t8\n", ""},
        {"ParameterShadowsGlobal",
         "int x = 1; int f(int x) { x = x + 10; return x; } "
         "int y = f(5);",
         "x\tint\t1\ny\tint\t15\n", ""},
        {"LocalShadowsGlobal", "int x = 1; void f() { int x = 7; x++; } f(); int y = x;",
         "x\tint\t1\ny\tint\t1\n", ""},
        {"InnerBlockShadows",
         "int y = 0; int f() { int a = 1; { int a = 5; a++; y = a; } "
         "return a; } int x = f(); int z = 5; { int z = 6; z++; }",
         "y\tint\t6\nx\tint\t1\nz\tint\t5\n", ""},
        {"ReturnFromLoop",
         "int find(int n) { for (int i = 0; i < 100; i++) { while (i < 100) "
         "{ if (i * i > n) return i; break; } } return -1; } "
         "int a = find(50); int b = find(100000);",
         "a\tint\t8\nb\tint\t-1\n", ""},
        {"VoidFunctions",
         "int c = 0; void f(int n) { if (n > 3) return; c += n; } "
         "for (int i = 0; i < 6; i++) f(i);",
         "c\tint\t6\n", ""},
        {"TooManyArguments", "int f(int a) { return a; }\nint x = f(1, 2);", "",
         "1003: Runtime Error 1003: Too many arguments (2) to call \"f()\"! "
         "(Only 1 argument(s) required.)\n  At line 2 : column 9."},
        {"TooFewArguments", "int f(int a, int b) { return a; }\nint x = f(1);", "",
         "1002: Runtime Error 1002: Too few arguments (1) to call function \"f()\"! "
         "(2 argument(s) required.)\n  At line 2 : column 9."},
        {"NoReturn", "int f(int a) { a; }\nint x = 1;\nx = f(1);", "x\tint\t1\n",
         "1005: Runtime Error 1005: Function \"f\" not returns a value!\n  At line 3 : column 5."},
        // a body is parsed at its first call; the error points at the function's name
        {"BodyParsedAtCall", "int x = 1;\nint f(int a) {\n  return (a;\n}\nx = f(1);",
         "x\tint\t1\n",
         "119 at line 2, column 4: Syntax Error #119: line 2 : column 4!\n"
         "  In function \"f\"!\n"
         "  Syntax Error #102: line 3 : column 12!\n"
         "  \")\" expected!"},
    };
    expectSameOutcomeEachWay(cases);
}

// Calls take no native stack: deep recursion runs to its end, a value thrown at its bottom
// ends the script.
TEST(cRunModesTest, DeepRecursion) {
    const cRunCase cases[] = {
        {"Recursion5000",
         "int g(int n) { if (n == 0) return 0; return 1 + g(n - 1); } "
         "int x = g(5000);",
         "x\tint\t5000\n", ""},
        {"ThrowAtDepth5000",
         "int d = 0; int g(int n) { d++; if (n == 0) throw d; return 1 + g(n - 1); } "
         "int x = g(5000);",
         "d\tint\t5001\n",
         "1502: Runtime Error 1502: Uncaught exception of \"d:int = 5001\"!\n  At line 1 : column "
         "44."},
        {"Recursion30000",
         "int g(int n) { if (n == 0) return 0; return 1 + g(n - 1); } "
         "int x = g(30000);",
         "x\tint\t30000\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, IntMeetsOtherTypes) {
    const cRunCase cases[] = {
        // a uint prints as a signed number; comparisons with a uint are unsigned
        {"UIntMix",
         "int a = 7; uint u = 5; int m = a - u; uint w = a - 9; bool t = a < u; "
         "bool s = -1 < u; int z = u * a;",
         "a\tint\t7\nu\tuint\t5\nm\tint\t2\nw\tuint\t-2\nt\tbool\tfalse\ns\tbool\tfalse\n"
         "z\tint\t35\n",
         ""},
        // the right operand's kind decides signed or unsigned division and shift
        {"KindOfTheRightOperand",
         "int a = -1; uint b = 63; int c = a >> b; uint u = 0; u--; "
         "int t = u >> 63; int d = a / b; int e = u / 2;",
         "a\tint\t-1\nb\tuint\t63\nc\tint\t1\nu\tuint\t-1\nt\tint\t-1\n"
         "d\tint\t292805461487453200\ne\tint\t0\n",
         ""},
        {"UIntWraps", "uint a = 0; a--; uint b = 18446744073709551615; b++; uint c = 3; c -= 5;",
         "a\tuint\t-1\nb\tuint\t0\nc\tuint\t-2\n", ""},
        // a double becomes an int rounded; int against double compares as double
        {"DoubleMix",
         "int a = 7; double d = a / 2; double e = a / 2.0; int b = 2.9; "
         "int c = -2.9; int r = 3 < 3.5; double f = a * 0.5 + 1;",
         "a\tint\t7\nd\tdouble\t3\ne\tdouble\t3.5\nb\tint\t3\nc\tint\t-3\nr\tint\t1\n"
         "f\tdouble\t4.5\n",
         ""},
        {"IntDoubleComparisonToBool", "int a = 3;\nbool r = a < 3.5;", "a\tint\t3\n",
         "1401: Runtime Error 1401: Type double is not convertable to bool!\n  At line 2 : column "
         "7."},
        {"SizedTypes",
         "piInt8 a = 127; a++; piInt16 b = 40000; piInt32 c = 2147483647; c += 1; "
         "piUInt8 d = 255; d++; piUInt8 e = 300; piUInt16 f = -1; "
         "piUInt32 g = 4294967296 + 5; piInt8 i = -129;",
         "a\tpiInt8\t-128\nb\tpiInt16\t-25536\nc\tpiInt32\t-2147483648\nd\tpiUInt8\t0\n"
         "e\tpiUInt8\t44\nf\tpiUInt16\t65535\ng\tpiUInt32\t5\ni\tpiInt8\t127\n",
         ""},
        // two sized operands: the right one's type holds the result
        {"SizedMix",
         "piInt8 a = -128; piUInt8 d = 0; int h = a + d; int g = d + a; "
         "int k = a + 0; int j = d - 1;",
         "a\tpiInt8\t-128\nd\tpiUInt8\t0\nh\tint\t128\ng\tint\t-128\nk\tint\t-128\n"
         "j\tint\t-1\n",
         ""},
        {"SizedInLoop",
         "piUInt8 b = 250; int n = 0; while (b != 4) { b++; n++; } "
         "piInt16 s = 0; for (int i = 0; i < 5; i++) s += 10000;",
         "b\tpiUInt8\t4\nn\tint\t10\ns\tpiInt16\t-15536\n", ""},
        {"Bools",
         "bool b = true; int c = 0; for (int i = 0; i < 5; i++) { b = !b; if (b) c++; } "
         "int d = b + 1;",
         "b\tbool\tfalse\nc\tint\t2\nd\tint\t1\n", ""},
        {"IntAssignedOtherTypes",
         "int x = 0; x = 2.5; int y = 0; "
         "uint u = 18446744073709551615; y = u; double d = 0; "
         "d = 7 / 2; int z = 0; z = true;",
         "x\tint\t3\ny\tint\t-1\nu\tuint\t-1\nd\tdouble\t3\nz\tint\t1\n", ""},
        {"ReturnsAnotherType",
         "double f(int a) { return a; } double x = f(3) / 2; "
         "int g(double d) { return d; } int y = g(2.5); "
         "uint h(int a) { return a; } uint z = h(-1); "
         "bool b(int a) { return a; } bool t = b(5);",
         "x\tdouble\t1.5\ny\tint\t3\nz\tuint\t-1\nt\tbool\ttrue\n", ""},
        {"ReturnsIntAsString", "string h() { return 5; }\nstring z = h();", "",
         "1403: Runtime Error 1403: Unable to create string from piInt64!\n  At line 2 : column "
         "12."},
        {"ArgumentsOfOtherTypes",
         "int f(int a) { return a * 2; } int x = f(2.7); "
         "int y = f(true); uint u = 7; int z = f(u);",
         "x\tint\t6\ny\tint\t2\nu\tuint\t7\nz\tint\t14\n", ""},
        {"StringToIntParameter", "int f(int a) { return a; }\nint x = f(\"5\");", "",
         "1401: Runtime Error 1401: Type string is not convertable to int!\n  At line 2 : column "
         "9."},
        {"DoubleByReference", "void f(int& r) { r = 1; }\ndouble d = 0.5;\nf(d);",
         "d\tdouble\t0.5\n",
         "1419: Runtime Error 1419: Object \"d\" is of wrong type \"double\" but must be of type "
         "\"expected\" when passing as reference!\n  At line 3 : column 1."},
    };
    expectSameOutcomeEachWay(cases);
}

// Doubles take light paths (results in reused temporaries, an int beside a double read as the
// double it converts to); values, texts and errors stay those of the generic operators.
TEST(cRunModesTest, DoubleExpressions) {
    const cRunCase cases[] = {
        {"Integration",
         "double h = 1.0 / 8; double s = 0.0; for (int i = 0; i < 8; i++) { "
         "double x = (i + 0.5) * h; s += 4.0 / (1.0 + x * x); } int r = s * h * 1000000;",
         "h\tdouble\t0.125\ns\tdouble\t25.14315783673351\nr\tint\t3142895\n", ""},
        {"PrefixPostfixAndComparisons",
         "double a = 2.5; double b = -a; double c = +a; double d = !a; double e = !0.0; "
         "double f = a++; double g = ++a; double k = a--; double m = --a; "
         "double n = a < 3 && 2.0 > a; double o = 0.0 || a; double p = 1 - a * 2 / 4; "
         "double q = a == 2.5; double t = a != 2.5; double u = a >= 2.5; double v = a <= 2;",
         "a\tdouble\t2.5\nb\tdouble\t-2.5\nc\tdouble\t2.5\nd\tdouble\t0\ne\tdouble\t1\n"
         "f\tdouble\t2.5\ng\tdouble\t4.5\nk\tdouble\t4.5\nm\tdouble\t2.5\nn\tdouble\t0\n"
         "o\tdouble\t1\np\tdouble\t-0.25\nq\tdouble\t1\nt\tdouble\t0\nu\tdouble\t1\n"
         "v\tdouble\t0\n",
         ""},
        {"AssignmentsAndIntMix",
         "double x = 1.5; x += 2; x -= 0.25; x *= 4; x /= 2; x = 7; int i = 3; "
         "double y = i * x + i / 2.0 - 1 / x; int j = 10; j = j * 0.55; int k = x; "
         "double b = x > 1.0 && 1;",
         "x\tdouble\t7\ni\tint\t3\ny\tdouble\t22.35714285714287\nj\tint\t6\nk\tint\t7\n"
         "b\tdouble\t1\n",
         ""},
        {"FunctionsAndArrayElements",
         "double f(double x) { return x * x + 1; } double s = 0; "
         "for (int i = 0; i < 5; i++) { s = s + f(i * 0.5); } double[] a; a.append(1.5, 2.5); "
         "a[0] += a[1] * 2; double t = a[0] - a[1];",
         "s\tdouble\t12.5\na\tarray<double>\t{6.5, 2.5}\nt\tdouble\t4\n", ""},
        {"InfinityAndNaN",
         "double x = 0.1; double y = 0.2; double e = x + y == 0.3; double n = 0.0 / 1; "
         "double m = -n; double w = 1.0; for (int i = 0; i < 400; i++) w *= 10.0; "
         "double v = -w; int t = w > 1; double q = w - w;",
         "x\tdouble\t0.1\ny\tdouble\t0.2\ne\tdouble\t1\nn\tdouble\t0\nm\tdouble\t0\n"
         "w\tdouble\t+inf\nv\tdouble\t-inf\nt\tint\t1\nq\tdouble\tnan\n",
         ""},
        // what the iterations before the error changed stays
        {"DivisionByZeroInTheMiddle",
         "double s = 0.0;\nfor (int i = 3; i >= 0; i--)\n  s += 1.5 / i + 2.0 * s;",
         "s\tdouble\t8.25\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 3 : "
         "column 12."},
        {"ErrorInLoopKeepsEarlierValues",
         "double s = 0.0; double t = 8.0; int n = 0;\n"
         "for (int i = 0; i < 10; i++) { s = s * 0.5 + t / (2 - i); n++; }",
         "s\tdouble\t10\nt\tdouble\t8\nn\tint\t2\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : column 48."},
        {"DivideAssignByZero", "double d = 4.0; double z = 0.0; d /= z; d = 1;",
         "d\tdouble\t4\nz\tdouble\t0\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : column 35."},
        {"ConstCompoundAssignment", "const double c = 2.0; double d = c * 3 + c; c += 1.0;",
         "c\tdouble\t2\nd\tdouble\t8\n",
         "1204: Runtime Error 1204: Operation \"IncrementAndAssign\" would violate constness of "
         "\"c:double = 2\"!\n  At line 1 : column 47."},
        {"ConstPostIncrement", "const double c = 2.0; double d = 1.0; d = c++;",
         "c\tdouble\t2\nd\tdouble\t1\n",
         "1204: Runtime Error 1204: Operation \"PostIncrement\" would violate constness of "
         "\"c:double = 2\"!\n  At line 1 : column 44."},
        {"ModulusNotImplemented", "double d = 5.5; int m = d % 2;", "d\tdouble\t5.5\n",
         "1200: Runtime Error 1200: Operator \"Modulus\" not implemented for \"d\" of type "
         "\"double\"!\n  At line 1 : column 27."},
    };
    expectSameOutcomeEachWay(cases);
}

// Bools take light paths too; texts and errors stay those of the generic operators.
TEST(cRunModesTest, BoolExpressions) {
    const cRunCase cases[] = {
        {"Operators",
         "bool a = true; bool b = false; bool c = a && b; bool d = a || b; bool e = !a; "
         "bool f = a == b; bool g = a != b; bool h = a < b; bool k = a >= b; bool m = a + b; "
         "bool n = a - b; bool o = a * b; bool p = a & b; bool q = a | b; bool r = a ^ a; "
         "bool s = ~b; bool t = -a; bool u = +a; bool v = b++; bool w = ++b; bool x = a << a; "
         "bool y = a >> a;",
         "a\tbool\ttrue\nb\tbool\ttrue\nc\tbool\tfalse\nd\tbool\ttrue\ne\tbool\tfalse\n"
         "f\tbool\tfalse\ng\tbool\ttrue\nh\tbool\tfalse\nk\tbool\ttrue\nm\tbool\ttrue\n"
         "n\tbool\ttrue\no\tbool\tfalse\np\tbool\tfalse\nq\tbool\ttrue\nr\tbool\tfalse\n"
         "s\tbool\ttrue\nt\tbool\ttrue\nu\tbool\ttrue\nv\tbool\tfalse\nw\tbool\ttrue\n"
         "x\tbool\ttrue\ny\tbool\tfalse\n",
         ""},
        {"InLoopsAndCompoundAssignments",
         "bool b = true; int c = 0; for (int i = 0; i < 7; i++) { b = !b; if (b) c++; "
         "bool t = b && i > 2; if (t) c += 10; } bool x = false; x += true; bool y = true; "
         "y -= true; bool z = true; z *= false; bool u = false; u |= true; u &= true; "
         "u ^= false; bool v = true; v <<= true; bool w = true; w >>= true;",
         "b\tbool\tfalse\nc\tint\t23\nx\tbool\ttrue\ny\tbool\tfalse\nz\tbool\tfalse\n"
         "u\tbool\ttrue\nv\tbool\ttrue\nw\tbool\tfalse\n",
         ""},
        {"FunctionsAndArrayElements",
         "bool f(bool x) { return !x; } bool a = true; int n = 0; for (int i = 0; i < 5; i++) "
         "{ a = f(a); if (a) n++; } bool[] arr; arr.append(true, false); "
         "arr[1] = arr[0] && !arr[1]; bool q = arr[0] == arr[1];",
         "a\tbool\tfalse\nn\tint\t2\narr\tarray<bool>\t{true, true}\nq\tbool\ttrue\n", ""},
        {"DivisionByZero", "bool a = true; bool z = false; bool c = a / z;",
         "a\tbool\ttrue\nz\tbool\tfalse\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : column 43."},
        {"ModuloAssignByZero", "bool a = true; bool z = false; a %= z;",
         "a\tbool\ttrue\nz\tbool\tfalse\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : column 34."},
        {"ConstAssignment", "const bool k = true; bool a = k && true; bool b = !k; k = false;",
         "k\tbool\ttrue\na\tbool\ttrue\nb\tbool\tfalse\n",
         "1204: Runtime Error 1204: Operation \"Assignment\" would violate constness of "
         "\"k:bool = true\"!\n  At line 1 : column 57."},
        {"ConstPostIncrement", "const bool k = false; bool a = k++;", "k\tbool\tfalse\n",
         "1204: Runtime Error 1204: Operation \"PostIncrement\" would violate constness of "
         "\"k:bool = false\"!\n  At line 1 : column 33."},
    };
    expectSameOutcomeEachWay(cases);
}

// Arrays of plain ints keep their values packed; an element is an object only while the
// script holds it (here while a call appends to the array and indexes it).
TEST(cRunModesTest, PackedIntArrays) {
    const cRunCase cases[] = {
        {"ValuesAcrossAllMethods",
         "int[] a; for (int i = 0; i < 10; i++) a.append(i * i - 20);\nint s = 0; for (int i = 0; "
         "i < a.size(); i++) s += a[i];\na[3] = 77; a[4]++; int t = a[3] + a[4];\na.remove(0); "
         "a.insert(2, 5, 6); a.remove(a.size() - 1);\nint[] b = a; b[0] = -1; const int[] c = "
         "a;\npiUInt8[] u; u.append(255, 256, 3); u[0]++; u[1] += 300; piInt8[] v; v.append(-128, "
         "127); v[0]--;\nint[] z; z.setSize(4); z[1] = 9; bool e = z.empty(); int n = z.size(); "
         "int[] w; w = z; w.append(1);\nuint[] q; q.append(18446744073709551615, 1); q[1] = q[0] "
         "+ 2;",
         "a\tarray<int>\t{-19, -16, 5, 6, 77, -3, 5, 16, 29, "
         "44}\ns\tint\t85\nt\tint\t74\nb\tarray<int>\t{-1, -16, 5, 6, 77, -3, 5, 16, 29, "
         "44}\nc\tarray<int>\t{-19, -16, 5, 6, 77, -3, 5, 16, 29, 44}\nu\tarray<piUInt8>\t{0, 44, "
         "3}\nv\tarray<piInt8>\t{127, 127}\nz\tarray<int>\t{0, 9, 0, "
         "0}\ne\tbool\tfalse\nn\tint\t4\nw\tarray<int>\t{0, 9, 0, 0, 1}\nq\tarray<uint>\t{-1, 1}\n",
         ""},
        {"ArraysOfArrays",
         "int[][] m; int[] r; r.append(1, 2); m.append(r, r); m[0][1] = 7; r[0] = 9; int x = "
         "m[0][1] + m[1][1] * 10 + r[0] * 100;",
         "m\tarray<array<int>>\t{{1, 7}, {1, 2}}\nr\tarray<int>\t{9, 2}\nx\tint\t927\n",
         ""},
        {"ReferenceDeclarationCopies",
         "int[] a; for (int i = 0; i < 3; i++) a.append(i + 1);\nint& r = a[2]; a.append(9, 9, "
         "9); r = 50; a.insert(0, 7); r++; a.remove(0); int x = a[2]; int y = r;",
         "a\tarray<int>\t{1, 2, 3, 9, 9, 9}\nr\tint\t51\nx\tint\t3\ny\tint\t51\n",
         ""},
        {"ElementHeldWhileTheArrayGrows",
         "int[] a; for (int i = 0; i < 3; i++) a.append(i + 1);\nint grow() { for (int i = 0; i < "
         "30; i++) { a.append(i); int t = a[i] + a[i + 1]; } return a.size(); }\na[1] += grow(); "
         "a[0] = a[2] + grow(); a[2] = a[1]++ + grow(); int k = a[1];\nint s = 0; for (int i = 0; "
         "i < a.size(); i++) s += a[i] * (i + 1);",
         "a\tarray<int>\t{66, 36, 128, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
         "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
         "11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0, 1, 2, 3, "
         "4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, "
         "27, 28, 29}\nk\tint\t36\ns\tint\t70557\n",
         ""},
        {"ConstElement", "int[] a; a.append(5); const int[] c = a; c[0] = 6;",
         "a\tarray<int>\t{5}\nc\tarray<int>\t{5}\n",
         "1204: Runtime Error 1204: Operation \"Assignment\" would violate constness of "
         "\"temp:piInt64 = 5\"!\n  At line 1 : column 47."},
        {"IndexOutOfRange", "int[] a; a.append(5, 6); int x = a[2];",
         "a\tarray<int>\t{5, 6}\n",
         "1410: Runtime Error 1410: Array index (2) for object \"a\" is out of range! Maximum "
         "allowed index is 1.\n  At line 1 : column 38."},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, ThrownValuesAndErrorsInLoopsAndFunctions) {
    const cRunCase cases[] = {
        {"ThrowFromFunctionCaught",
         "int c = 0; int x = 0; void f(int i) { if (i == 7) "
         "throw i * 10; c++; } for (int i = 0; i < 10; i++) "
         "{ try { f(i); } catch (int e) { x = e; } }",
         "c\tint\t9\nx\tint\t70\n", ""},
        {"ThrowFromFunctionUncaught",
         "int c = 0; int x = 0; void f(int i) { if (i == 7) "
         "throw i * 10; c++; } for (int i = 0; i < 10; i++) f(i); "
         "x = 1;",
         "c\tint\t7\nx\tint\t0\n",
         "1502: Runtime Error 1502: Uncaught exception of \"temp:piInt64 = 70\"!\n  At line 1 : "
         "column 51."},
        {"ThrowLeavesLoop",
         "int s = 0; try { for (int i = 0; i < 100; i++) { if (i == 42) "
         "throw i; s += i; } } catch (int e) { s = s * 1000 + e; } "
         "int after = 1;",
         "s\tint\t861042\nafter\tint\t1\n", ""},
        // a runtime error passes every catch clause
        {"RuntimeErrorNotCaught",
         "int x = 0; try { for (int i = 5; i >= 0; i--) x += 100 / i; "
         "} catch (...) { x = -1; } int y = 2;",
         "x\tint\t228\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : "
         "column 56."},
        {"ThrowFromRecursion",
         "int f(int n) { if (n == 0) throw n - 7; return f(n - 1); } "
         "int r = 0; try { r = f(500); } catch (int e) { r = e; }",
         "r\tint\t-7\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, LoopsCallingBuiltIns) {
    const cRunCase cases[] = {
        {"StringMethodsInLoop",
         "int n = 0; string d = \"7\"; for (int i = 0; i < 3; i++) "
         "n += d.toInt() * i + d.length();",
         "n\tint\t24\nd\tstring\t7\n", ""},
        {"CharCodesInLoop",
         "string s = \"abc\"; int h = 0; for (int i = 0; i < s.length(); i++) "
         "h = h * 31 + s.at(i);",
         "s\tstring\tabc\nh\tint\t96354\n", ""},
        {"StringAppendsInLoop",
         "string s = \"\"; for (int i = 0; i < 5; i++) { s = s + \"ab\"; "
         "s += \"c\"; } int n = s.length();",
         "s\tstring\tabcabcabcabcabc\nn\tint\t15\n", ""},
        // an int added to a string appends the character of that code
        {"StringPlusInt", "string s = \"a\"; s += 66; for (int i = 0; i < 3; i++) s += \"x\";",
         "s\tstring\taBxxx\n", ""},
        {"ArrayAppendsInLoop", "int[] a; for (int i = 0; i < 4; i++) a.append(i * i);",
         "a\tarray<int>\t{0, 1, 4, 9}\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

// Loops and calls on doubles, bools, uints, struct members and methods, int arrays and named
// strings run as int code when executed; their errors in the middle of an expression leave the
// values the statements leave.
TEST(cRunModesTest, DoubleLoopsAndFunctions) {
    const cRunCase cases[] = {
        {"MixedArithmetic",
         "double s = 0.0; int n = 0; uint u = 3; for (int i = -3; i < 4; i++) { "
         "double x = i / 2.0 + u; double y = x++; ++x; s += x * y - i + -x; "
         "if (x > 4.5 && y != 2) n++; if (!(x - x)) n += 10; }",
         "s\tdouble\t77\nn\tint\t74\nu\tuint\t3\n", ""},
        {"RoundedToInt",
         "int k = 0; double d = 0.25; for (int i = 0; i < 6; i++) { k += d; int m = d * 3; "
         "k = k * 2 + m; d += 0.5; }",
         "k\tint\t216\nd\tdouble\t3.25\n", ""},
        {"RoundingFailsInTheMiddle",
         "int k = 0; double d = 1.0;\nfor (int i = 0; i < 40; i++) { d *= 10; k = d; }",
         "k\tint\t1000000000\nd\tdouble\t10000000000.00000000000024\n",
         "unexpected cRuntimeException: Invalid double value when rounding to int"},
        {"DivisionByZeroInTheMiddleOfAnExpression",
         "double s = 1.0; int n = 0;\nfor (int i = 2; i > -3; i--) { s = s + 1.0 / (i * 0.5) * s "
         "- s / 4; n++; }",
         "s\tdouble\t4.8125\nn\tint\t2\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : "
         "column 44."},
        {"Functions",
         "double sq(double x) { return x * x; } double mid(double a, int b) { "
         "double m = (a + b) / 2; return m; } double s = 0; for (int i = 0; i < 5; i++) "
         "s += sq(i) + mid(i, 3); double t = sq(1.5); double v = mid(2, 5);",
         "s\tdouble\t42.5\nt\tdouble\t2.25\nv\tdouble\t3.5\n", ""},
        {"Conditions",
         "int c = 0; double d = 3.0; while (d) { d -= 1.0; c++; } double w = 1.0; "
         "for (int i = 0; i < 400; i++) w *= 10.0; double q = w - w; double z = -0.0; int t = 0; "
         "for (int i = 0; i < 1; i++) { if (q) t = 1; if (q == q) t += 2; if (q != q) t += 4; "
         "if (z) t += 8; if (z == 0) t += 16; }",
         "c\tint\t3\nd\tdouble\t0\nw\tdouble\t+inf\nq\tdouble\tnan\nz\tdouble\t0\nt\tint\t21\n",
         ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, BoolAndUIntLoops) {
    const cRunCase cases[] = {
        {"BoolOperators",
         "bool b = false; bool c = true; int n = 0; for (int i = 0; i < 6; i++) { b = !b; "
         "c = c && b || i > 3; if (b) n++; if (b == c) n += 10; bool d = i; if (d) n += 100; "
         "b += c; }",
         "b\tbool\ttrue\nc\tbool\ttrue\nn\tint\t543\n", ""},
        {"BoolWords",
         "bool a = true; bool b = true; bool s = false; for (int i = 0; i < 3; i++) { s = a + b; "
         "a = -a; a = ~a; b++; s *= b; } int w = s;",
         "a\tbool\ttrue\nb\tbool\ttrue\ns\tbool\ttrue\nw\tint\t4294967295\n", ""},
        {"BoolDivisionByZero",
         "bool a = true; bool z = true; int n = 0;\nfor (int i = 0; i < 5; i++) { if (i == 3) "
         "z = false; a = a / z; n++; }",
         "a\tbool\ttrue\nz\tbool\tfalse\nn\tint\t3\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : column 60."},
        {"BoolFunction",
         "bool odd(int v) { bool r = v % 2; return r; } int c = 0; for (int i = 0; i < 7; i++) "
         "if (odd(i)) c++; bool x = odd(3);",
         "c\tint\t3\nx\tbool\ttrue\n", ""},
        {"UIntMix",
         "uint u = 10; int i = -1; int r = 0; for (int k = 0; k < 3; k++) { if (i < u) r += 1; "
         "if (u > i) r += 10; if (i < 5) r += 100; u -= 4; r += u / 3; r += (i + u) / 2; }",
         "u\tuint\t-2\ni\tint\t-1\nr\tint\t-9223372036854775476\n", ""},
        {"SizeComparedWithNegatives",
         "int[] a; a.append(1, 2, 3); int n = 0; for (int i = -2; i < 3; i++) { "
         "if (i < a.size()) n++; if (a.size() > i) n += 10; }",
         "a\tarray<int>\t{1, 2, 3}\nn\tint\t53\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, StructMethodsInLoops) {
    const cRunCase cases[] = {
        {"MethodInLoop",
         "struct Acc { int n = 0; void add(int k) { n = n + k; } }; Acc a; "
         "for (int i = 0; i < 100; i++) a.add(i); int r = a.n;",
         "a\tAcc\tstruct\nr\tint\t4950\n", ""},
        {"TwoObjectsMembersAndMethodsByName",
         "struct P { int x = 0; double w = 1.0; int get() { return x; } "
         "void step(int d) { x += d; w *= 2; bump(); } void bump() { x++; } }; P a; P b; "
         "for (int i = 0; i < 5; i++) { a.step(i); b.step(a.get()); b.x -= 1; } "
         "int s = a.x + b.get(); double w = a.w + b.w;",
         "a\tP\tstruct\nb\tP\tstruct\ns\tint\t50\nw\tdouble\t64\n", ""},
        {"ThisAndNestedStructs",
         "struct In { int v = 0; void inc() { this.v = v + 1; } }; "
         "struct Out { In i; int n = 0; void run() { i.inc(); n = n + i.v; } }; Out o; int m = 0; "
         "for (int k = 0; k < 4; k++) { o.run(); m += o.i.v; } int r = o.n + o.i.v;",
         "o\tOut\tstruct\nm\tint\t10\nr\tint\t14\n", ""},
        {"ManyObjects",
         "struct C { int n = 0; void inc(int by) { n += by; } }; C a0; C a1; C a2; C a3; C a4; "
         "C a5; C a6; C a7; C a8; C a9; for (int i = 0; i < 3; i++) { a0.inc(1); a1.inc(2); "
         "a2.inc(3); a3.inc(4); a4.inc(5); a5.inc(6); a6.inc(7); a7.inc(8); a8.inc(9); "
         "a9.inc(10); a0.inc(100); } int s = a0.n + a1.n + a2.n + a3.n + a4.n + a5.n + a6.n + "
         "a7.n + a8.n + a9.n;",
         "a0\tC\tstruct\na1\tC\tstruct\na2\tC\tstruct\na3\tC\tstruct\na4\tC\tstruct\na5\tC\tstruct"
         "\na6\tC\tstruct\na7\tC\tstruct\na8\tC\tstruct\na9\tC\tstruct\ns\tint\t465\n",
         ""},
        {"ArrayAndStringMembers",
         "struct S { int[] v; string t; void add(int k) { v.append(k); t += 65 + k; } "
         "int sum() { int s = 0; for (int i = 0; i < v.size(); i++) s += v[i]; return s; } }; "
         "S s; int r = 0; for (int i = 0; i < 5; i++) { s.add(i); r += s.sum() + s.v[0] * 10 + "
         "s.t.length(); } string t = s.t;",
         "s\tS\tstruct\nr\tint\t35\nt\tstring\tABCDE\n", ""},
        {"RecursiveMethodAndDoubleResult",
         "struct R { double f = 1.0; double fact(int n) { if (n < 2) return f; f *= n; "
         "return fact(n - 1); } }; R o; double s = 0; for (int i = 1; i < 6; i++) { o.f = 1.0; "
         "s += o.fact(i); }",
         "o\tR\tstruct\ns\tdouble\t153\n", ""},
        {"MethodThatThrowsCaught",
         "struct T { int n = 0; void f(int i) { if (i == 3) throw i; n++; } }; T t; int c = 0; "
         "for (int i = 0; i < 6; i++) { try { t.f(i); } catch (int e) { c = e; } }",
         "t\tT\tstruct\nc\tint\t3\n", ""},
        {"MethodThatThrows",
         "struct T { int n = 0; void f(int i) { if (i == 3) throw i; n++; } }; T t;\n"
         "for (int i = 0; i < 6; i++) t.f(i);",
         "t\tT\tstruct\n",
         "1502: Runtime Error 1502: Uncaught exception of \"i:int = 3\"!\n  At line 1 : column "
         "51."},
        {"MethodErrorInTheMiddle",
         "struct D { int q = 0; void div(int k) { q = q + 100 / k; } }; D d;\n"
         "for (int i = 3; i > -2; i--) d.div(i);",
         "d\tD\tstruct\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 1 : "
         "column 53."},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, IntArrayLoops) {
    const cRunCase cases[] = {
        {"FillAndSum",
         "int[] a; for (int i = 0; i < 50; i++) a.append(i); int r = 0; "
         "for (int i = 0; i < a.size(); i++) r += a[i];",
         "a\tarray<int>\t{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
         "20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, "
         "42, 43, 44, 45, 46, 47, 48, 49}\nr\tint\t1225\n",
         ""},
        {"ElementWrites",
         "int[] a; a.setSize(5); for (int i = 0; i < 20; i++) { a[i % 5] += i; "
         "a[(i + 1) % 5]++; ++a[0]; int old = a[2]--; a[4] = old * 2; }",
         "a\tarray<int>\t{54, 38, 22, 46, 46}\n", ""},
        // more writes than the array has elements, then the error
        {"ManyWritesThenAnError",
         "int[] a; a.setSize(4); int n = 0;\nfor (int i = 0; i < 300; i++) { "
         "a[i % 4] = a[i % 4] * 3 + i; n++; if (i == 299) n = n / (i - 299); }",
         "a\tarray<int>\t{3813689805954155108, 5720534708931232737, 7627379611908310366, "
         "-8912519558824163621}\nn\tint\t300\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : column 87."},
        {"IndexOutOfRange",
         "int[] a; a.append(1, 2, 3); int s = 0;\nfor (int i = 0; i < 5; i++) s += a[i];",
         "a\tarray<int>\t{1, 2, 3}\ns\tint\t6\n",
         "1410: Runtime Error 1410: Array index (3) for object \"a\" is out of range! Maximum "
         "allowed index is 2.\n  At line 2 : column 38."},
        // a[1] waits on the calculation stack while the loop in grow appends and writes it
        {"ElementHeldWhileALoopGrowsTheArray",
         "int[] a; a.append(1, 2); int grow() { for (int i = 0; i < 10; i++) { a.append(a[1]); "
         "a[1] += i; } return a[1]; } a[1] += grow(); int x = a[1]; int n = a.size();",
         "a\tarray<int>\t{1, 94, 2, 2, 3, 5, 8, 12, 17, 23, 30, 38}\nx\tint\t94\nn\tint\t12\n", ""},
        {"ArrayParameters",
         "int sum(int[] v) { int s = 0; for (int i = 0; i < v.size(); i++) s += v[i]; "
         "return s; } int[] a; for (int i = 0; i < 10; i++) a.append(i); int r = 0; "
         "for (int k = 0; k < 5; k++) { r += sum(a); a.append(k); } int t = sum(a);",
         "a\tarray<int>\t{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4}\nr\tint\t235\nt\tint\t55\n",
         ""},
        // the parameter is a copy: the caller's array stays as it was
        {"ArrayParameterChanged",
         "int f(int[] v) { v.append(1); v[0] = 7; return v.size() + v[0]; } int[] a; a.append(1); "
         "int r = 0; for (int i = 0; i < 3; i++) r += f(a);",
         "a\tarray<int>\t{1}\nr\tint\t27\n", ""},
        {"AppendToConstArray",
         "int[] b; b.append(1); const int[] c = b; int n = 0;\nfor (int i = 0; i < 3; i++) { "
         "n++; c.append(i); }",
         "b\tarray<int>\t{1}\nc\tarray<int>\t{1, 0, 1, 2}\nn\tint\t3\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

TEST(cRunModesTest, StringLoops) {
    const cRunCase cases[] = {
        {"AppendsComparesAndLength",
         "string s = \"\"; string t = \"ab\"; int r = 0; for (int i = 0; i < 20; i++) { "
         "s += \"x\"; if (t == \"ab\") r++; if (t != \"ab\") r--; if (s == t) r += 100; } "
         "r += s.length();",
         "s\tstring\txxxxxxxxxxxxxxxxxxxx\nt\tstring\tab\nr\tint\t40\n", ""},
        {"CharactersAppended",
         "string s; for (int i = 0; i < 6; i++) { s += 48 + i; s += 0; s += 256 + 65; } "
         "string u; for (int i = 0; i < 3; i++) u += 200 + i; int n = u.length(); "
         "int c = u.at(0);",
         "s\tstring\t0A1A2A3A4A5A\nu\tstring\t???\nn\tint\t3\nc\tint\t4294967240\n", ""},
        {"AssignedAndAppended",
         "string s = \"abc\"; string t = \"xy\"; for (int i = 0; i < 4; i++) { s = t; s += \"z\"; "
         "t += s; s = s; }",
         "s\tstring\txyxyzxyxyzzxyxyzxyxyzzzz\nt\tstring\txyxyzxyxyzzxyxyzxyxyzzzxyxyzxyxyzzxyxyzxy"
         "xyzzzz\n",
         ""},
        {"TextsPutBackOnAnError",
         "string s = \"abc\"; string t = \"q\"; int z = 0;\nfor (int i = 0; i < 4; i++) { "
         "s += \"d\"; t = s; s = \"x\"; if (i == 2) z = 1 / z; }",
         "s\tstring\tx\nt\tstring\txd\nz\tint\t0\n",
         "1600: Runtime Error 1600: Division by zero!\n  At line 2 : "
         "column 75."},
        {"StringParameters",
         "int len(string s) { return s.length(); } int same(string a, string b) { "
         "return a == b; } string t = \"hello\"; int r = 0; for (int i = 0; i < 10; i++) { "
         "r += len(t) + same(t, \"hello\") * 100; t += \"!\"; } int x = len(\"abc\"); "
         "int y = same(t, t);",
         "t\tstring\thello!!!!!!!!!!\nr\tint\t195\nx\tint\t3\ny\tint\t1\n", ""},
        {"ParameterOfAFunctionThatWritesStrings",
         "string g = \"a\"; int f(string s) { g += s; return g.length(); } int r = 0; "
         "for (int i = 0; i < 3; i++) r += f(g);",
         "g\tstring\taaaaaaaa\nr\tint\t14\n", ""},
        {"StringMembers",
         "struct N { string name = \"n\"; int len() { return name.length(); } "
         "void grow() { name += \"+\"; } }; N a; int r = 0; for (int i = 0; i < 5; i++) { "
         "a.grow(); r += a.len(); }",
         "a\tN\tstruct\nr\tint\t20\n", ""},
        {"BackslashBeforeTheClosingQuote", "string p = \"C:\\\\dir\\\\\"; string q = \"\\\\\\\"\";",
         "p\tstring\tC:\\dir\\\nq\tstring\t\\\"\n", ""},
    };
    expectSameOutcomeEachWay(cases);
}

// Strings built with "+" in locals and returned, local arrays and arrays returned, inside
// loops and functions.
TEST(cRunModesTest, LocalStringsAndArraysReturned) {
    const cRunCase cases[] = {
        {"WrappedAndPaired",
         "string wrap(string s, int i) { string t = \"<\" + s + \">\"; if (i % 2 == 0) t += \"!\"; "
         "return t; } int[] pair(int i) { int[] a; a.append(i, i + 1); return a; } int r = 0; "
         "for (int i = 0; i < 10; i++) { string w = wrap(\"ab\", i); int[] p = pair(i); "
         "r += w.length() + p[1] - p[0]; }",
         "r\tint\t55\n", ""},
        {"LocalStrings",
         "string f(string s, int k) { string t; for (int i = 0; i < k; i++) { t += s; "
         "t += 48 + i; } string u = t + \"|\" + t; u = u + \".\"; u += u; return u; } "
         "string r = \"\"; for (int i = 0; i < 3; i++) r += f(\"ab\", i);",
         "r\tstring\t|.|.ab0|ab0.ab0|ab0.ab0ab1|ab0ab1.ab0ab1|ab0ab1.\n", ""},
        // a parameter is a copy: the caller's string stays as it was
        {"ParametersStayTheCallers",
         "string g = \"x\"; string h(string s) { s += \"!\"; s = s + s; s += 63; return s; } "
         "string r; for (int i = 0; i < 3; i++) { string l = \"y\"; r += h(g) + h(l) + l; } "
         "int n = g.length();",
         "g\tstring\tx\nr\tstring\tx!x!?y!y!?yx!x!?y!y!?yx!x!?y!y!?y\nn\tint\t1\n", ""},
        {"LiteralsParametersAndCallsReturned",
         "string lit() { return \"lit\"; } string par(string p) { return p; } "
         "string cat(string a, string b) { return a + b; } string r; "
         "for (int i = 0; i < 2; i++) { string x = par(lit()); r += cat(x, par(\"-\")); "
         "r += cat(lit(), cat(\"<\", \">\")); r += 63; } "
         "string y = par(\"q\") + lit();",
         "r\tstring\tlit-lit<>?lit-lit<>?\ny\tstring\tqlit\n", ""},
        // to the statements: a string function called from them, its value a named copy
        {"StringsReturnedToTheStatements",
         "string h(int i) { string t = \"v\"; t += 48 + i; return t; } string s = h(3); "
         "string u = h(4) + s; int n = h(5).length();",
         "s\tstring\tv3\nu\tstring\tv4v3\nn\tint\t2\n", ""},
        {"ArraysReturned",
         "int[] mk(int n) { int[] a; for (int i = 0; i < n; i++) a.append(i * i); return a; } "
         "int[] twice(int n) { int[] b = mk(n); int[] c = b; b.append(c.size()); return b; } "
         "int r = 0; for (int k = 0; k < 5; k++) { int[] v = twice(k); "
         "for (int j = 0; j < v.size(); j++) r += v[j]; } int[] w = twice(3);",
         "r\tint\t30\nw\tarray<int>\t{0, 1, 4, 3}\n", ""},
        {"ErrorAfterLocalStringsAndArrays",
         "string keep = \"k\"; int g(int i) { int[] a; a.append(i); string t = \"q\" + keep; "
         "t += \"r\"; keep += t; return a[i] + t.length(); }\nint r = 0; "
         "for (int i = 0; i < 3; i++) r += g(i);",
         "keep\tstring\tkqkrqkqkrr\nr\tint\t3\n",
         "1410: Runtime Error 1410: Array index (1) for object \"a\" is out of range! Maximum "
         "allowed index is 0.\n  At line 1 : column 112."},
    };
    expectSameOutcomeEachWay(cases);
}

// Messages made, bound with "<<" and appended to strings inside loops and functions.
TEST(cRunModesTest, MessageLoops) {
    const cRunCase cases[] = {
        {"NumbersFormattedThroughAMessage",
         "string s = \"\"; for (int i = 0; i < 12; i++) { message m; m << \"%a%;\" << i - 3; "
         "s += m; } int r = s.length();",
         "s\tstring\t-3;-2;-1;0;1;2;3;4;5;6;7;8;\nr\tint\t27\n", ""},
        {"EveryKindOfValue",
         "string s; uint u = 7; double d = 2.5; bool b = true; string t = \"tx\"; "
         "for (int i = 0; i < 2; i++) { message m; m << \"<%i %u %d %b %t %x>\" << i << u << d "
         "<< b << t; s += m; m << \"dropped\"; s += m; u += 1; b = false; d = -d; }",
         "s\tstring\t<0 7 2.5 1 tx ???"
         "><0 7 2.5 1 tx dropped><1 8 -2.5 0 tx ???"
         "><1 8 -2.5 0 tx dropped>\nu\tuint\t9\nd\tdouble\t2.5\nb\tbool\tfalse\nt\tstring\ttx\n",
         ""},
        {"KeyFromAStringAndEscapes",
         "string k = \"\\\\%v\\\\% is %v%\\\\!\"; string s; for (int i = 0; i < 3; i++) { "
         "message m; m << k << 10 * i; s += m; s += \"|\"; }",
         "k\tstring\t\\%v\\% is %v%\\!\ns\tstring\t%v% is 0!|%v% is 10!|%v% is 20!|\n", ""},
        {"TwoMessagesAndMissingValues",
         "string s; for (int i = 0; i < 3; i++) { message a; message b; a << \"%x%-%y%\"; "
         "b << \"[%z%]\" << i; a << i * 2; s += a; s += b; }",
         "s\tstring\t0-???[0]2-???[1]4-???[2]\n", ""},
        {"MessagesInRecursion",
         "string s; void f(int n) { message m; m << \"(%n%)\" << n; if (n > 0) f(n - 1); "
         "s += m; } for (int i = 0; i < 2; i++) f(3);",
         "s\tstring\t(0)(1)(2)(3)(0)(1)(2)(3)\n", ""},
        {"UnsupportedValueEndsTheScript",
         "string s; bytes y; for (int i = 0; i < 3; i++) { message m; m << \"%a%\"; "
         "if (i == 1) m << y; s += m; }",
         "s\tstring\t???\ny\tbytes\tbytes ...\n",
         "unexpected cRuntimeException: Unsupported type for message!"},
        {"ArrayValueIsUnsupported", "int[] a; a.append(1); message m; m << \"%a%\"; m << a;",
         "a\tarray<int>\t{1}\nm\tmessage\t???\n",
         "unexpected cRuntimeException: Unsupported type for message!"},
    };
    expectSameOutcomeEachWay(cases);
}

// An element is const exactly when its array is, however it came in.
TEST(cRunModesTest, ArrayElementsAreConstOnlyInConstArrays) {
    const cRunCase cases[] = {
        {"AppendedLiteral", "int[] a; a.append(1); a[0] = 5; a[0] += 2;",
         "a\tarray<int>\t{7}\n", ""},
        {"AppendedConstant", "const int c = 3; int[] a; a.append(c, 4); a[0]++; a[1] *= 2;",
         "c\tint\t3\na\tarray<int>\t{4, 8}\n", ""},
        {"InsertedLiterals", "int[] a; a.insert(0, 1, 2); a.insert(1, 9); a[1] = 8; a[2] = 7;",
         "a\tarray<int>\t{1, 8, 7}\n", ""},
        {"AppendedStringLiteral", "string[] s; s.append(\"x\"); s[0] += \"y\";",
         "s\tarray<string>\t{xy}\n", ""},
        {"CopiedFromConstArray",
         "int[] a; a.append(1, 2); const int[] c = a; int[] d = c; d[0] = 5; "
         "int[] e; e = c; e[1] = 6;",
         "a\tarray<int>\t{1, 2}\nc\tarray<int>\t{1, 2}\nd\tarray<int>\t{5, 2}\n"
         "e\tarray<int>\t{1, 6}\n",
         ""},
        {"ConstArrayElementStaysConst", "int[] a; a.append(1); const int[] c = a; c[0] = 5;",
         "a\tarray<int>\t{1}\nc\tarray<int>\t{1}\n",
         "1204: Runtime Error 1204: Operation \"Assignment\" would violate constness of "
         "\"temp:piInt64 = 1\"!\n  At line 1 : column 47."},
    };
    expectSameOutcomeEachWay(cases);
}

// "8." and ".9" leave a scope item where an operand belongs: the operator's runtime error, no
// assertion.
TEST(cRunModesTest, OperatorWithoutOperand) {
    const cRunCase cases[] = {
        {"Binary", "int x = 9 - 8..9;", "",
         "1201: Runtime Error 1201: Two operands needed to perform operation \"Subtraction\"!\n"
         "  At line 1 : column 11."},
    };
    expectSameOutcomeEachWay(cases);
}

/// Small limits, so that a script reaches each of them quickly.
const ksl::cScriptLimits cSmallLimits{.miMaxCallDepth = 50,
                                      .miMaxStringLength = 1000,
                                      .miMaxBytesLength = 2000,
                                      .miMaxArraySize = 100};

TEST(cRunModesTest, LimitsHaveDefaultsNoRealScriptMeets) {
    const ksl::cScriptLimits defaults;
    EXPECT_EQ(defaults.miMaxCallDepth, 50000u);
    EXPECT_EQ(defaults.miMaxStringLength, 67108864u);
    EXPECT_EQ(defaults.miMaxBytesLength, 268435456u);
    EXPECT_EQ(defaults.miMaxArraySize, 1048576u);
    EXPECT_EQ(defaults.miMaxParsedBytes, 268435456u);
    // The values and the compiled script together: a quarter of the machine, at most 1 GiB.
    const std::uint64_t machine =
        std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(defaults.miMaxValueBytes, std::min<std::uint64_t>(1073741824u, machine / 4));
    const ksl::cInterpreter interpreter;
    EXPECT_EQ(interpreter.limits().miMaxCallDepth, defaults.miMaxCallDepth);
    EXPECT_EQ(interpreter.limits().miMaxArraySize, defaults.miMaxArraySize);
    // A count from a negative number is far beyond the default array size limit.
    const cRunCase cases[] = {
        {"SetSizeNegative", "int[] a; a.setSize(-1);", "a\tarray<int>\t{}\n",
         "1604: Runtime Error 1604: Size 4294967295 of array exceeds the limit 1048576!\n"
         "  At line 1 : column 12."},
        {"SetSizeHuge", "string[] a; a.append(\"x\"); a.setSize(2000000);",
         "a\tarray<string>\t{x}\n",
         "1604: Runtime Error 1604: Size 2000000 of array exceeds the limit 1048576!\n"
         "  At line 1 : column 30."},
    };
    expectSameOutcomeEachWay(cases);
}

// Values that each keep to their own limit still meet the limit of all values together; values
// that went free again no longer count.
TEST(cRunModesTest, ValueMemoryLimit) {
    constexpr ksl::cScriptLimits cLimits{.miMaxCallDepth = 200,
                                         .miMaxStringLength = 1000,
                                         .miMaxBytesLength = 4000,
                                         .miMaxArraySize = 1000,
                                         .miMaxValueBytes = 64 * 1024};
    const char* const overLimit = "of all values together exceeds the limit 65536!";
    const struct {
        const char* name;
        const char* script;
        bool reachesLimit;
    } cases[] = {
        {"DistinctStrings",
         "string s = \"ab\"; s *= 449; string[] a; int i = 0; "
         "while (true) { string t = s + \"\"; t += 65 + i % 26; a.append(t); i++; }",
         true},
        {"Bytes", "bytes b; b += \"ab\"; while (b.length() < 1024) b += b; bytes[] a; "
                  "while (true) a.append(b + b);",
         true},
        {"RecursionCopyingAString",
         "string s = \"ab\"; s *= 499; int f(string t) { string u = t + \"\"; return f(u); } "
         "int x = f(s);",
         true},
        {"Messages", "string k = \"ab\"; k *= 499; message[] a; "
                     "while (true) { message m = message(k); a.append(m); }",
         true},
        {"ArraysOfArrays", "int[][] a; while (true) { int[] b; b.setSize(1000); a.append(b); }",
         true},
        // Loops run as int code, after some 52,000 bytes held by the values before them.
        {"AppendedTexts",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "string g; string h; string k; string l; "
         "for (int i = 0; i < 1000; i++) { g += \"x\"; h += 65; k += \"y\"; l += 66; }",
         true},
        {"AssignedTexts",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "string u = s + \"\"; string g; string h; string k; "
         "for (int i = 0; i < 3; i++) { g = u; h = u; k = u; }",
         true},
        {"AppendedInts",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "int[] a; int[] b; int[] c; for (int i = 0; i < 1000; i++) { "
         "a.append(i * 1000000000000); b.append(i * 1000000000000); "
         "c.append(i * 1000000000000); }",
         true},
        {"FormattedMessages",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "string g; string h; string k; string l; for (int i = 0; i < 150; i++) { "
         "message m; m << \"%a%:%b%;\" << i << i; g += m; h += m; k += m; l += m; }",
         true},
        // Int code, strings and arrays of its own in functions, after the same 52,000 bytes.
        {"LocalTextsReturned",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "string grow(int k) { string t; for (int i = 0; i < k; i++) t += \"xy\"; return t; } "
         "int n = 0; for (int i = 0; i < 100; i++) { string a = grow(450); string b = grow(450); "
         "string c = grow(450); string d = grow(450); n += a.length() + b.length() + c.length() "
         "+ d.length(); }",
         true},
        {"LocalArraysReturned",
         "string s = \"ab\"; s *= 499; string[] keep; "
         "for (int i = 0; i < 12; i++) { string t = s + \"\"; keep.append(t); } "
         "int[] fill(int k) { int[] a; for (int i = 0; i < k; i++) a.append(i * 1000000000000); "
         "return a; } int n = 0; for (int i = 0; i < 50; i++) { int[] a = fill(900); "
         "int[] b = fill(900); n += a.size() + b.size(); }",
         true},
        {"LocalTextsFreed",
         "string grow(int k) { string t; for (int i = 0; i < k; i++) t += \"xy\"; return t; } "
         "int n = 0; for (int i = 0; i < 200; i++) { string a = grow(450); n += a.length(); }",
         false},
        {"FreedValues",
         "string s = \"ab\"; s *= 499; int n = 0; string[] a; "
         "for (int i = 0; i < 200; i++) { string t = s + \"\"; a.append(t); a.setSize(0); n++; }",
         false},
    };
    for (const auto& c : cases) {
        for (const RunMode mode :
             {RunMode::Polled, RunMode::Executed, RunMode::ExecutedAfterPolls}) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName(mode));
            const kstd::cAsciiString source(c.script);
            ksl::cInterpreter interpreter;
            interpreter.setLimits(cLimits);
            std::string error;
            try {
                interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
                if (mode == RunMode::ExecutedAfterPolls)
                    for (int i = 0; i < 3; ++i)
                        (void)interpreter.poll();
                if (mode == RunMode::Polled)
                    while (!interpreter.poll()) {
                    }
                else
                    interpreter.execute(0);
            } catch (const ksl::cRuntimeErrorException& e) {
                kucs::cString message;
                e.createMessage(message, kucs::cString("\n"), 1, nullptr);
                error = std::to_string(e.errorCode()) + ": " + text(message.ascii('?'));
            }
            if (c.reachesLimit) {
                EXPECT_EQ(error.rfind("1604: Runtime Error 1604: Size ", 0), 0u) << error;
                EXPECT_NE(error.find(overLimit), std::string::npos) << error;
            } else {
                EXPECT_EQ(error, "");
            }
            EXPECT_LE(interpreter.typeMgr().valueBytes(), cLimits.miMaxValueBytes);
            // Every value gives its share back.
            interpreter.clear();
            EXPECT_EQ(interpreter.typeMgr().valueBytes(), 0u);
        }
    }
}

TEST(cRunModesTest, CallDepthLimit) {
        // at the call that would go one level deeper
    const char* const error = "1603: Runtime Error 1603: Too many nested function calls (limit 50)!\n"
                              "  At line 1 : column 23.";
    const cRunCase cases[] = {
        // the program is one level, each running call one more
        {"DeepestAllowed",
         "int g(int n) { if (n == 0) return 0; return 1 + g(n - 1); } int x = g(48);",
         "x\tint\t48\n", ""},
        {"OneTooDeep",
         "int g(int n) { if (n == 0) return 0; return 1 + g(n - 1); } int x = g(49);", "",
         "1603: Runtime Error 1603: Too many nested function calls (limit 50)!\n"
         "  At line 1 : column 49."},
        {"Endless", "int f(int n) { return f(n + 1); } int x = f(0);", "", error},
        {"EndlessOfStrings", "string f(string s) { return f(s); } string x = f(\"a\");", "",
         "1603: Runtime Error 1603: Too many nested function calls (limit 50)!\n"
         "  At line 1 : column 29."},
        {"Mutual", "int a(int n) { return b(n); } int b(int n) { return a(n); } int x = a(1);",
         "", error},
        {"FromLoop", "int f(int n) { return f(n + 1); } int x = 0; "
                     "for (int i = 0; i < 3; i++) x += f(i);",
         "x\tint\t0\n", error},
        // the limit is no script exception: no catch clause sees it
        {"NotCaught", "int f(int n) { return f(n + 1); } int x = 0; "
                      "try { x = f(0); } catch (...) { x = -1; }",
         "x\tint\t0\n", error},
        {"DepthFreedAfterwards",
         "int g(int n) { if (n == 0) return 0; return 1 + g(n - 1); } int x = 0; "
         "for (int i = 0; i < 5; i++) x += g(48);",
         "x\tint\t240\n", ""},
    };
    expectSameOutcomeEachWay(cases, &cSmallLimits);
}

// "s = s + s" and its kin reach the size limits at once, whatever the way of growing; the
// values grow inside a block, n counts the rounds that went through.
TEST(cRunModesTest, SizeLimits) {
        const std::string string1024 =
        "1604: Runtime Error 1604: Size 1024 of string exceeds the limit 1000!\n  At line 1 : "
        "column ";
    const std::string bytes2048 =
        "1604: Runtime Error 1604: Size 2048 of bytes exceeds the limit 2000!\n  At line 1 : "
        "column ";
    const std::string s52 = string1024 + "52.", s48 = string1024 + "48.", s56 = string1024 + "56.";
    const std::string s63 = string1024 + "63.", s59 = string1024 + "59.";
    const std::string b55 = bytes2048 + "55.", b51 = bytes2048 + "51.";
    const cRunCase cases[] = {
        {"StringDoubling", "int n = 0; { string s = \"ab\"; while (true) { s = s + s; n++; } }",
         "n\tint\t8\n", s52.c_str()},
        {"StringSelfAppend", "int n = 0; { string s = \"ab\"; while (true) { s += s; n++; } }",
         "n\tint\t8\n", s48.c_str()},
        {"StringCharAppend", "int n = 0; { string s; while (true) { s += 65; n++; } }",
         "n\tint\t1000\n",
         "1604: Runtime Error 1604: Size 1001 of string exceeds the limit 1000!\n"
         "  At line 1 : column 41."},
        // "*=" adds that many more copies
        {"StringRepeat", "int n = 0; { string s = \"abc\"; s *= 332; n = s.length(); s *= 1; }",
         "n\tint\t999\n",
         "1604: Runtime Error 1604: Size 1998 of string exceeds the limit 1000!\n"
         "  At line 1 : column 60."},
        {"BytesDoubling",
         "int n = 0; { bytes b; b += \"ab\"; while (true) { b = b + b; n++; } }",
         "n\tint\t9\n", b55.c_str()},
        {"BytesSelfAppend", "int n = 0; { bytes b; b += \"ab\"; while (true) { b += b; n++; } }",
         "n\tint\t9\n", b51.c_str()},
        {"ArrayAppend", "int n = 0; { int[] a; while (true) { a.append(1, 2, 3); n++; } }",
         "n\tint\t33\n", "1604: Runtime Error 1604: Size 102 of array exceeds the limit 100!\n"
                            "  At line 1 : column 40."},
        {"ArrayInsert", "int n = 0; { int[] a; a.setSize(100); n = a.size(); a.insert(0, 1); }",
         "n\tint\t100\n",
         "1604: Runtime Error 1604: Size 101 of array exceeds the limit 100!\n"
         "  At line 1 : column 55."},
        {"ArraySetSize", "int[] a; a.append(7); a.setSize(101);", "a\tarray<int>\t{7}\n",
         "1604: Runtime Error 1604: Size 101 of array exceeds the limit 100!\n"
         "  At line 1 : column 25."},
        {"MessageAppend",
         "int n = 0; { string t = \"abc\"; t *= 99; string s; "
         "while (true) { message m; m << \"%a%\" << t; s += m; n++; } }",
         "n\tint\t3\n",
         "1604: Runtime Error 1604: Size 1200 of string exceeds the limit 1000!\n"
         "  At line 1 : column 96."},
        // the text a message makes is checked before it is appended
        {"MessageTextTooLong",
         "int n = 0; { string t = \"abc\"; t *= 99; string s; for (int i = 0; i < 3; i++) { "
         "message m; m << \"%a%%a%%a%%a%\" << t; n++; s += m; } }",
         "n\tint\t1\n",
         "1604: Runtime Error 1604: Size 1200 of string exceeds the limit 1000!\n"
         "  At line 1 : column 125."},
        {"LocalStringDoubling",
         "int n = 0; string f() { string s = \"ab\"; while (true) { s = s + s; n++; } "
         "return s; } string x = f();",
         "n\tint\t8\n", s63.c_str()},
        {"LocalStringReturnedTooLong",
         "int n = 0; int len = 0; string f(string s) { string t = s + s; n++; return t; } "
         "{ string x = \"ab\"; for (int i = 0; i < 20; i++) { x = f(x); len = x.length(); } }",
         "n\tint\t8\nlen\tint\t512\n", s59.c_str()},
        {"LocalArrayAppend",
         "int n = 0; int f() { int[] a; while (true) { a.append(1, 2, 3); n++; } return 0; } "
         "int x = f();",
         "n\tint\t33\n", "1604: Runtime Error 1604: Size 102 of array exceeds the limit 100!\n"
                            "  At line 1 : column 48."},
        // a size error is no script exception either
        {"NotCaught", "int n = 0; try { string s = \"ab\"; while (true) { s = s + s; n++; } } "
                      "catch (...) { n = -1; }",
         "n\tint\t8\n", s56.c_str()},
    };
    expectSameOutcomeEachWay(cases, &cSmallLimits);
}

// A loop or call running as int code hands back at the poll's budget and waits to go on: a
// time limit stops it, a poll without a deadline takes a bounded number of its steps, and a
// deadline that has passed ends a poll after a few steps.
TEST(cRunModesTest, IntCodeHandsBackAtTheBudget) {
    const char* const endless[] = {
        "int x = 0; while (true) x++;",
        "int x = 0; int f(int n) { while (n >= 0) { n++; x++; } return n; } f(1);",
        ("int x = 0; int spin(int n) { for (;;) x = x + n; return 0; } "
         "for (int i = 1; i < 3; i++) spin(i);"),
    };
    for (const char* script : endless) {
        SCOPED_TRACE(script);
        const kstd::cAsciiString source(script);
        ksl::cInterpreter interpreter;
        interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
        int code = 0;
        try {
            // Long enough that a busy machine still reaches the loop before the limit.
            interpreter.execute(300);
        } catch (const ksl::cRuntimeErrorException& e) {
            code = e.errorCode();
        }
        EXPECT_EQ(code, 1601);
        ASSERT_TRUE(interpreter.evaluator().isDirectRunWaiting());

        // The run goes on where it stopped, a bounded stride per poll.
        const auto x = [&interpreter] {
            kstd::cAsciiString name("x");
            return interpreter.globalScope()
                .tryFindObject(kstd::tConstArrayRef<char>(name, 0, 1), 0)
                ->varData()
                .miInteger;
        };
        for (int i = 0; i < 5; ++i) {
            const std::int64_t before = x();
            EXPECT_FALSE(interpreter.poll());
            const std::int64_t stride = x() - before;
            EXPECT_GT(stride, 0);
            // x grows by at most 2 a step
            EXPECT_LE(stride, std::int64_t{2} * ksl::cExpressionExecuter::cDefaultPollSteps);
        }
        interpreter.evaluator().setPollDeadline(1);
        EXPECT_FALSE(interpreter.poll());
        EXPECT_TRUE(interpreter.evaluator().isDirectRunWaiting());
    }
}

} // namespace
