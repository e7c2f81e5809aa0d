// Script errors a user meets: malformed expressions and declarations give their syntax
// errors (never an internal assertion), every error names file, line and column, nesting is
// limited before it can exhaust the native stack, and odd bytes in a text are handled.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscriptsources.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "scripttestsupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::cErrorCase;

std::string text(const kucs::cString& message) {
    const kstd::cAsciiString ascii = message.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

/// The whole message chain of e, one element per line.
std::string chainText(const kstd::cAbstractException& e) {
    kucs::cString message;
    e.createMessage(message, kucs::cString("\n"), 1, nullptr);
    return text(message);
}

/// text repeated n times.
std::string repeat(const std::string& piece, unsigned int n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (unsigned int i = 0; i < n; ++i)
        out += piece;
    return out;
}

class cScriptErrorsTest : public ksltest::cScratchScriptTest {};

TEST_F(cScriptErrorsTest, MalformedExpressionsAreSyntaxErrors) {
    const cErrorCase cases[] = {
        {"int a = 1; int b = a +;", 111},   // missing right operand
        {"int a = 1; int b = a -;", 111},   //
        {"int a = 1; a = ;", 111},          //
        {"int a = 1; int b = -;", 111},     // a prefix operator alone
        {"int a = 1; int b = !;", 111},     //
        {"int a = 1; int b = (a +);", 111}, // inside a group
        {"int a = 1; int b = a * (1 +", 111},
        {"int a = 1; a + ;", 111},
        {"int a = 1; a = a + + ;", 111},
        {"int a = 1; bool c = a == ;", 111},
        {"int a = 1; if (a +) a = 2;", 111},
        {"int a = 1; while (a <) a = 2;", 111},
        {"int a = 1; for (a = ; a < 2; a++) a = 2;", 111},
        {"int[] a; a.append(1); int b = a[0 +];", 111},
        {"int a = 1; int b = a ? ;", 111},
        {"string s; s. ;", 111}, // member access without member
        {"int a = 1; int b = a * ;", 111},
        {"int a = 1; int b = a + * 2;", 106}, // an operator where an operand is due
        {"int a = 1; int b = * a;", 106},
        {"int a = 1; int b = (a + 1;", 102}, // unbalanced brackets
        {"int a = 1; a = (a + 1;", 102},
        {"int a = 1; a = a + 1);", 104},
        {"int[] a; a.append(1); int b = a[0;", 124},
        {"int a = 1; int b = a 2;", 112}, // two operands
        {"int a = 1; a = f(1,);", 110},
        {"int a = 1; a = f(,1);", 107},
    };
    expectErrors(cases);
}

TEST_F(cScriptErrorsTest, DeclarationsGiveTheirOwnSyntaxErrors) {
    const cErrorCase cases[] = {
        {"int[3] a;", 120},              // arrays have no size
        {"string[][2] a;", 120},         //
        {"int a + 1;", 125},             // only "=" initialises
        {"int a++;", 125},               //
        {"int a = 1 int b;", 112},       // no separator
        {"int a = 1", 104},              // no ";"
        {"void f(int) {}", 118},         // a parameter without name
        {"void f(int a int b) {}", 110}, // a missing ","
        {"void f(int a) { int x;", 111}, // the body never closes
        {"int a = (1;", 102},            // parentheses left open
    };
    expectErrors(cases);
}

TEST_F(cScriptErrorsTest, SyntaxErrorsNameTheFileAndCountLinesInIt) {
    interpreter.setSourceName("main.ksl");
    try {
        run("int a = 1;\nint b = a +;\n");
        FAIL() << "no error";
    } catch (const ksl::cSyntaxErrorException& e) {
        EXPECT_EQ(e.errorCode(), 111);
        EXPECT_EQ(text(kucs::cString(e.fileName(), '?')), "main.ksl");
        EXPECT_EQ(e.line(), 2u);
        EXPECT_EQ(chainText(e).rfind("Syntax Error #111: main.ksl: line 2 : column 12!", 0), 0u)
            << chainText(e);
    }
    // An error in a function body counts lines in the file, not in the body.
    try {
        run("int f() {\n  int x = 1;\n  return (x;\n}\nint y = f();\n");
        FAIL() << "no error";
    } catch (const ksl::cSyntaxErrorException& e) {
        EXPECT_EQ(e.errorCode(), 119);
        EXPECT_NE(chainText(e).find("Syntax Error #102: main.ksl: line 3 : column 12!"),
                  std::string::npos)
            << chainText(e);
    }
}

TEST_F(cScriptErrorsTest, RuntimeErrorsNameFileLineAndColumn) {
    interpreter.setSourceName("run.ksl");
    struct {
        const char* script;
        int code;
        unsigned int line;
        unsigned int column;
    } const cases[] = {
        {"int a = 1;\nint b = 0;\n  a = a / b;\n", 1600, 3, 9},
        {"int a = 1;\n\nint b = nothere + 1;\n", 1300, 3, 9},
        {"int f(int n) {\n  return n / 0;\n}\nint x = f(1);\n", 1600, 2, 12},
        {"int[] a;\nint x = 1;\nx = a[2];\n", 1411, 3, 9},
        {"int x = 1;\nthrow x;\n", 1502, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            run(c.script);
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code);
            EXPECT_EQ(text(kucs::cString(e.fileName(), '?')), "run.ksl");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            const std::string place = "At run.ksl: line " + std::to_string(c.line) + " : column " +
                                      std::to_string(c.column) + ".";
            EXPECT_NE(chainText(e).find(place), std::string::npos) << chainText(e);
        }
    }
}

TEST_F(cScriptErrorsTest, ErrorsInIncludedFilesKeepTheirOwnPlace) {
    writeFile("inc/bad.ksl", "int ok = 1;\n\n  int bad = ok +;\n");
    writeFile("inc/fails.ksl", "int g(int n) {\n  return n / 0;\n}\n");
    interpreter.localIncludeSearchPaths().addPath(ucs(folder("inc")));
    interpreter.setSourceName("main.ksl");
    try {
        run("int x;\n#include \"bad.ksl\"\n");
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        const kstd::cAbstractException* inner = e.history();
        const auto* syntax = dynamic_cast<const ksl::cSyntaxErrorException*>(inner);
        ASSERT_NE(syntax, nullptr) << chainText(e);
        EXPECT_EQ(syntax->line(), 3u);
        EXPECT_EQ(syntax->column(), 17u);
        EXPECT_EQ(text(kucs::cString(syntax->fileName(), '?')), folder("inc") + "/bad.ksl");
    }
    try {
        run("#include \"fails.ksl\"\nint x = 1;\nx = g(x);\n");
        FAIL() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1600);
        EXPECT_EQ(text(kucs::cString(e.fileName(), '?')), folder("inc") + "/fails.ksl");
        EXPECT_EQ(e.line(), 2u);
    }
}

TEST_F(cScriptErrorsTest, AFileIncludingItselfFromAFunctionEnds) {
    // The block depth restarts in every function body; the include level does not.
    writeFile("inc/self.ksl", "void f() {\n#include \"self.ksl\"\nf();\n}\nf();\n");
    writeFile("inc/once.ksl", "int one() { return 1; }\n");
    interpreter.localIncludeSearchPaths().addPath(ucs(folder("inc")));
    try {
        run("#include \"self.ksl\"\n");
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        const std::string chain = chainText(e);
        EXPECT_NE(chain.find("Syntax Error #128"), std::string::npos) << chain.substr(0, 2000);
    }
    // An include inside a function body is fine.
    run("int f() {\n#include \"once.ksl\"\nreturn one() + 1;\n}\nint x = f();\n");
    EXPECT_EQ(global("x"), "2");
}

TEST_F(cScriptErrorsTest, DeepNestingIsASyntaxErrorNotACrash) {
    EXPECT_EQ(ksl::cScriptSources().maxNesting(), 1000u); // the default
    const std::string deepBlocks = repeat("{", 100000) + repeat("}", 100000);
    std::string elseChain = "int a = 1; if (a == 0) a = 1;";
    for (int i = 0; i < 100000; ++i)
        elseChain += " else if (a == 2) a = 3;";
    const std::string cases[] = {
        deepBlocks,
        elseChain,
        repeat("if (1) ", 100000) + "int x = 1;",
        repeat("while (0) ", 100000) + ";",
        repeat("try { ", 100000),
        repeat("struct S { ", 100000),
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script.substr(0, 40));
        EXPECT_EQ(errorOf(script), 135);
    }
}

TEST_F(cScriptErrorsTest, NestingBelowTheLimitRuns) {
    // 450 blocks take 900 levels of the block depth; each runs when the script runs.
    run("int x = 0; " + repeat("{ x++; ", 450) + repeat("}", 450));
    EXPECT_EQ(global("x"), "450");
    std::string chain = "int a = 300; int b = 0; if (a == 0) b = 1;";
    for (int i = 1; i <= 300; ++i)
        chain += " else if (a == " + std::to_string(i) + ") b = " + std::to_string(i) + ";";
    run(chain);
    EXPECT_EQ(global("b"), "300");
    // The limit is a setting.
    interpreter.typeMgr().sources().setMaxNesting(20);
    EXPECT_EQ(errorOf(repeat("{", 11) + repeat("}", 11)), 135);
    EXPECT_EQ(errorOf(repeat("{", 9) + repeat("}", 9)), 0);
}

TEST_F(cScriptErrorsTest, ExpressionsTooDeepForTheCalculationStackAreRuntimeErrors) {
    const std::string calls =
        "int f(int a) { return a; } int x = " + repeat("f(", 100) + "1" + repeat(")", 100) + ";";
    const std::string assignments = "int a = 1; " + repeat("a = ", 100) + "2;";
    const std::string indexes =
        "int[] v; v.append(0); int x = " + repeat("v[", 100) + "0" + repeat("]", 100) + ";";
    const std::string sums = "int x = " + repeat("1 + (", 100) + "1" + repeat(")", 100) + ";";
    const cErrorCase cases[] = {
        {calls.c_str(), 1607},
        {assignments.c_str(), 1607},
        {indexes.c_str(), 1607},
        {sums.c_str(), 1607},
    };
    expectErrors(cases);
    // Deep but small: parentheses and prefix operators pend nothing.
    run("int x = " + repeat("(", 10000) + "1" + repeat(")", 10000) + ";");
    EXPECT_EQ(global("x"), "1");
    run("int x = " + repeat("- ", 10000) + "1;");
    EXPECT_EQ(global("x"), "1");
    // 98 pending values still fit.
    run("int f(int a) { return a; } int x = " + repeat("f(", 40) + "7" + repeat(")", 40) + ";");
    EXPECT_EQ(global("x"), "7");
}

TEST_F(cScriptErrorsTest, AnEnumCountingPastTheLargestIntIsASyntaxError) {
    const cErrorCase cases[] = {
        {"enum E { A = 9223372036854775807, B };", 109},
        {"enum E { A = 9223372036854775806, B, C };", 109},
    };
    expectErrors(cases);
    run("enum E { A = 9223372036854775806, B }; int x = 0;");
    EXPECT_EQ(errorOf("enum E { A = 9223372036854775807, B = 1, C };"), 0);
}

TEST_F(cScriptErrorsTest, AByteOrderMarkStartingATextIsSkipped) {
    writeFile("inc/bom.ksl", "\xef\xbb\xbfint included = 2;\n");
    interpreter.localIncludeSearchPaths().addPath(ucs(folder("inc")));
    run("\xef\xbb\xbfint x = 1;\n#include \"bom.ksl\"\n");
    EXPECT_EQ(global("x"), "1");
    EXPECT_EQ(global("included"), "2");
    // Elsewhere the bytes are no separator.
    EXPECT_NE(errorOf("int x = 1;\n\xef\xbb\xbfint y = 2;\n"), 0);
}

TEST_F(cScriptErrorsTest, ControlCharactersInNamesAreEscapedInMessages) {
    try {
        const char script[] = "int x = a\0b\x01 + 1;";
        run(std::string(script, sizeof script - 1));
        FAIL() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1300);
        const std::string chain = chainText(e);
        EXPECT_NE(chain.find("Object \"a\\x00b\\x01\" is not defined!"), std::string::npos)
            << chain;
        EXPECT_EQ(chain.find('\0'), std::string::npos);
        EXPECT_EQ(chain.find('\x01'), std::string::npos);
    }
}

} // namespace
