// Operators on plain ints take a light path once their item holds a reusable temporary:
// every case runs its expression in a loop, so the first pass (which makes the temporary)
// and the later passes (which reuse it) must agree with the values the type's operators
// give. Mixed and const operands and failing operations keep the generic results.
#include "kov_core/ucs/cstring.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::cScriptCase;

class cExpressionFastPathTest : public ksltest::cScriptTest {
protected:
    /// The message of the runtime error running text raises; empty for none.
    std::string runtimeMessage(const std::string& text) {
        try {
            run(text);
        } catch (const ksl::cRuntimeErrorException& e) {
            kucs::cString message;
            e.createMessage(message, kucs::cString(" "), 1, nullptr);
            const kstd::cAsciiString ascii = message.ascii('?');
            return std::string(ascii.c_str(), ascii.length());
        }
        return std::string();
    }
};

// r = a OP b three times over, with a = 7 and b = -3 unless the case sets them.
#define KSL_BINARY(expr)                                                                           \
    "int a = 7; int b = -3; int r = 0; for (int k = 0; k < 3; k++) r = " expr ";"

TEST_F(cExpressionFastPathTest, BinaryOperatorsOnIntsGiveTheTypesResults) {
    const cScriptCase cases[] = {
        {KSL_BINARY("a * b"), "r", "-21"},
        {KSL_BINARY("a / b"), "r", "-2"},
        {KSL_BINARY("a % b"), "r", "1"},
        {KSL_BINARY("-a % b"), "r", "-1"},
        {KSL_BINARY("a + b"), "r", "4"},
        {KSL_BINARY("a - b"), "r", "10"},
        {KSL_BINARY("a << 3"), "r", "56"},
        {KSL_BINARY("a << b"), "r", "0"}, // low 8 bits of -3: 253
        {KSL_BINARY("b >> 1"), "r", "-2"},
        {KSL_BINARY("-a >> 1"), "r", "-4"},
        {KSL_BINARY("a < b"), "r", "0"},
        {KSL_BINARY("b < a"), "r", "1"},
        {KSL_BINARY("a <= 7"), "r", "1"},
        {KSL_BINARY("a <= b"), "r", "0"},
        {KSL_BINARY("a > b"), "r", "1"},
        {KSL_BINARY("b >= a"), "r", "0"},
        {KSL_BINARY("a >= 7"), "r", "1"},
        {KSL_BINARY("a == 7"), "r", "1"},
        {KSL_BINARY("a == b"), "r", "0"},
        {KSL_BINARY("a != b"), "r", "1"},
        {KSL_BINARY("a & b"), "r", "5"},
        {KSL_BINARY("a ^ b"), "r", "-6"},
        {KSL_BINARY("a | b"), "r", "-1"},
        {KSL_BINARY("a && b"), "r", "1"},
        {KSL_BINARY("a && 0"), "r", "0"},
        {KSL_BINARY("0 || b"), "r", "1"},
        {KSL_BINARY("0 || 0"), "r", "0"},
        {KSL_BINARY("(a + b) * (a - b)"), "r", "40"},
        {KSL_BINARY("(a < 8) + (a == 7) + (b != -3)"), "r", "2"},
        // 64-bit words wrap; the most negative value divided by -1 stays as it is.
        {"int m = 9223372036854775807; int r = 0; for (int k = 0; k < 3; k++) r = m + 1;", "r",
         "-9223372036854775808"},
        {"int m = 4611686018427387904; int r = 0; for (int k = 0; k < 3; k++) r = m * 4;", "r",
         "0"},
        {"int m = -9223372036854775807 - 1; int r = 0; for (int k = 0; k < 3; k++) r = m / -1;",
         "r", "-9223372036854775808"},
        {"int m = -9223372036854775807 - 1; int r = 5; for (int k = 0; k < 3; k++) r = m % -1;",
         "r", "0"},
        // A result that changes every pass.
        {"int r = 0; for (int k = 0; k < 10; k++) r = r * 2 + k % 3;", "r", "584"},
    };
    expectValues(cases);
}

TEST_F(cExpressionFastPathTest, AssignmentsAndStepsChangeTheLeftInt) {
    const cScriptCase cases[] = {
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a = b;", "a", "-3"},
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a += b;", "a", "-2"},
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a -= b;", "a", "16"},
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a *= b;", "a", "-189"},
        {"int a = 7; for (int k = 0; k < 3; k++) a /= 2;", "a", "0"},
        {"int a = 50; for (int k = 0; k < 3; k++) a %= 9 - k;", "a", "5"},
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a &= b - k;", "a", "0"},
        {"int a = 7; int b = -3; for (int k = 0; k < 3; k++) a ^= b;", "a", "-6"},
        {"int a = 7; for (int k = 0; k < 3; k++) a |= 8 << k;", "a", "63"},
        {"int a = 7; for (int k = 0; k < 3; k++) a <<= 1;", "a", "56"},
        {"int a = -7; for (int k = 0; k < 3; k++) a >>= 1;", "a", "-1"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a += 2;", "r", "13"},
        {"int a = 9223372036854775807; for (int k = 0; k < 3; k++) a += 1;", "a",
         "-9223372036854775806"},
        // Prefix steps give the variable, postfix steps its old value.
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = ++a;", "r", "10"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = --a;", "r", "4"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a++;", "r", "9"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a++;", "a", "10"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a--;", "r", "5"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a--;", "a", "4"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = (++a)++;", "a", "13"},
        {"int a = 9223372036854775807; int r = 0; for (int k = 0; k < 2; k++) r = a++;", "a",
         "-9223372036854775807"},
    };
    expectValues(cases);
}

TEST_F(cExpressionFastPathTest, UnaryOperatorsOnIntsGiveTheTypesResults) {
    const cScriptCase cases[] = {
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = -a;", "r", "-7"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = +a;", "r", "7"},
        {"int a = 7; int r = 5; for (int k = 0; k < 3; k++) r = !a;", "r", "0"},
        {"int a = 0; int r = 5; for (int k = 0; k < 3; k++) r = !a;", "r", "1"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = ~a;", "r", "-8"},
        {"int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = -(a - k);", "r", "-5"},
        {"int a = -9223372036854775807 - 1; int r = 0; for (int k = 0; k < 3; k++) r = -a;", "r",
         "-9223372036854775808"},
    };
    expectValues(cases);
}

TEST_F(cExpressionFastPathTest, MixedOperandsKeepTheirConversions) {
    const cScriptCase cases[] = {
        {"int a = 7; double d = 2.5; double r = 0; for (int k = 0; k < 3; k++) r = a + d;", "r",
         "9.5"},
        {"int a = 7; double d = 2.5; double r = 0; for (int k = 0; k < 3; k++) r = d * a;", "r",
         "17.5"},
        // The double is rounded to 3 before it is added.
        {"int a = 7; double d = 2.5; for (int k = 0; k < 3; k++) a += d;", "a", "16"},
        {"int a = 7; bool t = true; int r = 0; for (int k = 0; k < 3; k++) r = a + t;", "r", "8"},
        {"int a = 7; bool t = true; int r = 0; for (int k = 0; k < 3; k++) r = t + a;", "r", "8"},
        {"bool x = true; bool y = false; bool r = true; for (int k = 0; k < 3; k++) r = x && y;",
         "r", "false"},
        {"uint u = 5; int r = 0; for (int k = 0; k < 3; k++) r = u - 6;", "r", "-1"},
        // Narrow ints: the same width keeps it for assignments, results are 64 bits wide.
        {"piInt8 c = 100; int r = 0; for (int k = 0; k < 3; k++) r = c + c;", "r", "200"},
        {"piInt8 c = 100; int a = 7; int r = 0; for (int k = 0; k < 3; k++) r = a + c;", "r",
         "107"},
        {"piInt8 c = 100; for (int k = 0; k < 3; k++) c += 100;", "c", "-112"},
        {"piInt8 c = 127; int r = 0; for (int k = 0; k < 3; k++) r = c++;", "c", "-126"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) r = c + c;", "r", "10"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) r = -c;", "r", "-5"},
        {"const int c = 5; int a = 0; for (int k = 0; k < 3; k++) a += c;", "a", "15"},
    };
    expectValues(cases);
}

TEST_F(cExpressionFastPathTest, FailingOperationsRaiseTheGenericErrors) {
    // Divisions fail in the second pass, when the operator's temporary exists; r keeps the
    // value of the passes before. The error names the failing operator's place.
    const struct {
        const char* script;
        const char* message;
        const char* r;
    } cases[] = {
        {"int a = 7; int b = 2; int r = 0; for (int k = 0; k < 3; k++) { b--; r = a % b; }",
         "Runtime Error 1600: Division by zero! At line 1 : column 75.", "0"},
        {"int a = 7; int b = 2; int r = 0; for (int k = 0; k < 3; k++) { b--; r = a / b; }",
         "Runtime Error 1600: Division by zero! At line 1 : column 75.", "7"},
        {"int a = 7; int b = 2; int r = 0; for (int k = 0; k < 3; k++) { b--; r = a; a /= b; }",
         "Runtime Error 1600: Division by zero! At line 1 : column 78.", "7"},
        {"int a = 7; int b = 2; int r = 0; for (int k = 0; k < 3; k++) { b--; r = a; a %= b; }",
         "Runtime Error 1600: Division by zero! At line 1 : column 78.", "0"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) { r = c + k; c += 1; }",
         "Runtime Error 1204: Operation \"IncrementAndAssign\" would violate constness of "
         "\"c:int = 5\"! At line 1 : column 72.",
         "5"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) { r = c + k; c = 1; }",
         "Runtime Error 1204: Operation \"Assignment\" would violate constness of \"c:int = 5\"! "
         "At line 1 : column 72.",
         "5"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) { r = c + k; c++; }",
         "Runtime Error 1204: Operation \"PostIncrement\" would violate constness of "
         "\"c:int = 5\"! At line 1 : column 71.",
         "5"},
        {"const int c = 5; int r = 0; for (int k = 0; k < 3; k++) { r = c + k; ++c; }",
         "Runtime Error 1203: Operation \"PreIncrement\" would violate constness of "
         "\"c:int = 5\"! At line 1 : column 70.",
         "5"},
        {"int a = 7; string s = \"x\"; int r = 0; for (int k = 0; k < 3; k++) r = a + s;",
         "Runtime Error 1403: Unable to create string from int! At line 1 : column 73.", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(runtimeMessage(c.script), c.message);
        EXPECT_EQ(global("r"), c.r);
    }
}

#undef KSL_BINARY

} // namespace
