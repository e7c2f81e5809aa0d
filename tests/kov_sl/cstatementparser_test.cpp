// The statement parser: which statement class each text becomes, the block-depth counter,
// the syntax errors of statements and declarations, and what a function definition keeps.
#include "compilertestsupport.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/statements/cdeclarationstatement.h"
#include "kov_sl/statements/cstatementbase.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using ksltest::str;

/// The program statement.
class cProgram : public ksl::cStatementBase {
public:
    using cStatementBase::cStatementBase;
};

/// The tree as words: "expr", "decl", "return", "throw", and "{...}" for a block.
std::string shape(const ksl::cStatementBase& statement) {
    std::string out;
    for (unsigned int i = 0; i < statement.numChildren(); ++i) {
        const ksl::cStatementBase& child = *statement.child(i);
        const kstd::cAsciiString type = child.typeName();
        const std::string name(type.c_str(), type.length());
        if (!out.empty())
            out += ' ';
        if (name == "scoped statement")
            out += "{" + shape(child) + "}";
        else if (name == "expression statement")
            out += "expr";
        else if (name == "declaration statement")
            out += "decl";
        else if (name == "function return statement")
            out += "return";
        else if (name == "throw statement")
            out += "throw";
        else
            out += name;
    }
    return out;
}

class cStatementParserTest : public ksltest::cCompilerTest {
protected:
    /// Parses text into a new program, starting the depth counter at 0.
    const cProgram& parse(const std::string& text) {
        kstd::cAsciiString& kept = mTexts.emplace_back();
        kept.append(text.data(), static_cast<unsigned int>(text.size()));
        lexer.set(ksl::cLexer::tText(kept, 0, kept.length()));
        depth = 0;
        program = std::make_unique<cProgram>(typeMgr, 0);
        program->parse(lexer, depth);
        return *program;
    }

    std::unique_ptr<cProgram> program;
    unsigned int depth = 0;
};

TEST_F(cStatementParserTest, EachTextBecomesItsStatementClass) {
    struct tCase {
        const char* text;
        const char* shape;
    };
    const tCase cases[] = {
        {"", ""},
        {";", "expr"},
        {"x = 1; f(x);", "expr expr"},
        {"a + b;", "expr"},
        {"(a);", "expr"},
        {"int x;", "decl"},
        {"int x = 1, y;", "decl"},
        {"const int x = 1;", "decl"},
        {"int[] a;", "decl"},
        // an object with constructor arguments, not a function
        {"int x(5);", "decl"},
        // a function definition needs no ";" before the next statement
        {"int f(int a) { return a; } x;", "decl expr"},
        {"{ }", "{}"},
        {"{ int a; { a = 1; } }", "{decl {expr}}"},
        {"return;", "return"},
        {"return x * 2;", "return"},
        {"throw \"x\";", "throw"},
        {"throw;", "throw"},
        {"// note\nx;", "expr"},
        {"x; // note\n// more\ny;", "expr expr"},
        // keywords are compared exactly
        {"IF(1);", "expr"},
        {"Else;", "expr"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shape(parse(c.text)), c.shape);
        EXPECT_EQ(depth, 0u);
    }
}

TEST_F(cStatementParserTest, UnbalancedBracesLeaveTheDepthCounterOff) {
    struct tCase {
        const char* text;
        unsigned int depth;
        const char* shape;
    };
    const tCase cases[] = {
        {"{ x;", 1, "{expr}"},
        {"{ { x; }", 1, "{{expr}}"},
        // a stray "}" ends the program early, one below the start
        {"x; } y;", UINT_MAX, "expr"},
        {"{ } } y;", UINT_MAX, "{}"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shape(parse(c.text)), c.shape);
        EXPECT_EQ(depth, c.depth);
    }
}

TEST_F(cStatementParserTest, BadStatementsRaiseTheirSyntaxErrors) {
    struct tCase {
        const char* text;
        int code;
    };
    const tCase cases[] = {
        // "else" only where the if statement reads it; "else x" would start a declaration
        {"else { x; }", 105},
        {"else;", 105},
        {"x", 104},
        {"x = 1", 104},
        {"f((1);", 102},
        {"return 1", 104},
        {"throw 1", 104},
        {"int x = 1", 104},
        {"int x + 1;", 125},
        // parameter without name, missing ",", body never closed
        {"int f(int) { }", 118},
        {"int f(int a, int) { }", 118},
        {"int f(int a int b) { }", 110},
        {"int f(int a) { x;", 111},
        {"int f(int a", 111},
        // a brace in a string of the body counts like any other
        {"int f() { x = \"{\"; } y;", 111},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ksltest::syntaxCodeOf([&] { (void)parse(c.text); }), c.code);
    }
}

TEST_F(cStatementParserTest, FunctionDefinitionKeepsNameParametersAndTexts) {
    const cProgram& parsed = parse("int f(int a, string& b) { return a; }");
    ASSERT_EQ(parsed.numChildren(), 1u);
    const auto* declaration = dynamic_cast<const ksl::cDeclarationStatement*>(parsed.child(0));
    ASSERT_NE(declaration, nullptr);
    const ksl::cDeclarationStatement::cFunctionData* function = declaration->functionData();
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(std::string(function->mName.c_str(), function->mName.length()), "f");
    EXPECT_EQ(str(function->mReturnType.name()), "int");
    EXPECT_EQ(str(function->mBody), " return a; ");
    EXPECT_EQ(str(function->mParameterText), "int a, string& b");
    ASSERT_EQ(function->mParameters.size(), 2u);
    EXPECT_EQ(str(function->mParameters[0]->first.name()), "int");
    EXPECT_EQ(std::string(function->mParameters[0]->second.c_str()), "a");
    EXPECT_FALSE(function->mParameters[0]->first.isReference());
    EXPECT_EQ(str(function->mParameters[1]->first.name()), "string");
    EXPECT_EQ(std::string(function->mParameters[1]->second.c_str()), "b");
    EXPECT_TRUE(function->mParameters[1]->first.isReference());
    EXPECT_TRUE(declaration->sequence().empty());
}

TEST_F(cStatementParserTest, ObjectDeclarationCompilesTheDeclarators) {
    auto* declaration =
        dynamic_cast<ksl::cDeclarationStatement*>(parse("int x = 1, y;").child(0));
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->functionData(), nullptr);
    EXPECT_EQ(std::string(declaration->name().c_str(), declaration->name().length()), "x");
    EXPECT_EQ(ksltest::render(declaration->sequence()),
              "int(frame) 1 int(call) x(new) int(frame) int(call) y(new)");
    // a struct body collects the members' sequences behind what it holds
    ksltest::tSequence members = compile("z");
    declaration->storeLinearSequence(members);
    EXPECT_EQ(ksltest::render(members),
              "z int(frame) 1 int(call) x(new) int(frame) int(call) y(new)");
}

TEST_F(cStatementParserTest, StatementsTakeTheBlockDepthTheyStandAt) {
    const cProgram& top = parse("x; { y; { z; } }");
    ASSERT_EQ(top.numChildren(), 2u);
    EXPECT_EQ(top.child(0)->depth(), 1u);
    EXPECT_EQ(top.child(1)->depth(), 2u);
    const ksl::cStatementBase& inner = *top.child(1);
    ASSERT_EQ(inner.numChildren(), 2u);
    EXPECT_EQ(inner.child(0)->depth(), 3u);
    EXPECT_EQ(inner.child(1)->depth(), 4u);
}

TEST_F(cStatementParserTest, StateStringWithoutActivation) {
    const kstd::cAsciiString text = parse("x;").stateString();
    EXPECT_EQ(std::string(text.c_str(), text.length()), "(no context): statement-base (level 0)");
}

} // namespace
