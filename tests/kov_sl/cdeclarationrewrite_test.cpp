// The declaration rewrite: declarators become constructor calls and new-object items, the
// object specifications and positions they carry, and the declarations it refuses.
#include "compilertestsupport.h"
#include "kov_sl/core/ctypespecification.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::render;
using ksltest::tSequence;

class cDeclarationRewriteTest : public ksltest::cCompilerTest {
protected:
    /// The declarators compiled and rewritten for int with the array grade.
    tSequence rewrite(const std::string& declarators, unsigned int grade = 0) {
        tSequence sequence = compile(declarators);
        ksl::cTypeSpecification typeSpec(ksltest::view("int"));
        typeSpec.setArrayGrade(grade);
        ksl::cExpressionCompiler::fixupDeclaration(lexer.pos(), lexer.string(), sequence, typeSpec,
                                                   typeMgr);
        return sequence;
    }
};

TEST_F(cDeclarationRewriteTest, DeclaratorsBecomeConstructorCalls) {
    struct tCase {
        const char* text;
        unsigned int grade;
        const char* sequence;
    };
    const tCase cases[] = {
        {"a", 0, "int(frame) int(call) a(new)"},
        {"a = 1", 0, "int(frame) 1 int(call) a(new)"},
        {"a = b + 1, c", 0, "int(frame) b 1 + int(call) a(new) int(frame) int(call) c(new)"},
        {"b(2, 3)", 0, "int(frame) 2 sep 3 int(call) b(new)"},
        {"e = T::A", 0, "int(frame) ::(T) A int(call) e(new)"},
        // the separator of the sequence operator ends the initializer
        {"a = (b, c)", 0, "int(frame) b int(call) a(new) int(frame) int(call) c(new)"},
        // nested calls stay whole; separators inside an initializer are dropped
        {"f(1, g(2))", 0, "int(frame) 1 sep g(frame) 2 g(call) int(call) f(new)"},
        {"f(g(1), 2)", 0, "int(frame) g(frame) 1 g(call) sep 2 int(call) f(new)"},
        {"a = g(1, 2)", 0, "int(frame) g(frame) 1 2 g(call) int(call) a(new)"},
        // a default element first, then the array constructor
        {"a", 1, "int(frame) int(call) array<>(frame) array<>(call) a(new)"},
        {"a = b", 1, "int(frame) int(call) array<>(frame) b array<>(call) a(new)"},
        // the constructor form of an array too, closed by the array constructor's call
        {"a(b)", 1, "int(frame) int(call) array<>(frame) b array<>(call) a(new)"},
        // no declarator: the sequence stays as compiled
        {"5", 0, "5"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render(rewrite(c.text, c.grade)), c.sequence);
    }
}

TEST_F(cDeclarationRewriteTest, FramesCarryTheDeclaredObject) {
    struct tCase {
        const char* text;
        unsigned int grade;
        unsigned int frame; // the index of the frame with the declaration
    };
    const tCase cases[] = {{"  abc = 1", 0, 0}, {"  abc(1)", 0, 0}, {"  abc", 2, 2}};
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        const tSequence sequence = rewrite(c.text, c.grade);
        const ksltest::cRPNItem& frame = sequence.rat(c.frame);
        ASSERT_TRUE(frame.mpObjectSpec);
        const ksl::cObjectSpecification& decl = *frame.mpObjectSpec;
        EXPECT_EQ(std::string(decl.name().data(), decl.name().length()), "abc");
        EXPECT_EQ(ksltest::str(decl.typeSpec().name()), "int");
        EXPECT_EQ(decl.typeSpec().arrayGrade(), c.grade);
        // The rewritten items stand at the declared name.
        EXPECT_EQ(frame.miPosition, 5u);
        EXPECT_EQ(sequence.rat(sequence.size() - 1).miPosition, 5u);
        EXPECT_EQ(sequence.rat(sequence.size() - 2).miPosition, 5u);
    }
}

TEST_F(cDeclarationRewriteTest, RefusesWhatIsNoDeclarator) {
    struct tCase {
        const char* text;
        int code;
    };
    const tCase cases[] = {
        {"a + 1", 125},       // an operator behind the name
        {"a++", 125},         // a postfix operator too
        {"a += 1", 125},      // the initializer ends with another operator than "="
        {"a, 5", 126},        // 5 can start no declarator
        {"a, b, 5 + 1", 126}, // after several declarators
        {"a(1), 5", 126},     // after the constructor form
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ksltest::syntaxCodeOf([&] { (void)rewrite(c.text); }), c.code);
    }
}

} // namespace
