// The expression compiler (sequences, where it stops, syntax errors, literals) and the
// calculation stack (fixed capacity, addressing from top and bottom, release of handles).
#include "../kov_core/debugcapture.h"
#include "compilertestsupport.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/ctypespecification.h"
#include "ksltestsupport.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using cCalcStack = ksl::cExpressionCompiler::cCalcStack;
using cRPNItem = ksl::cExpressionCompiler::cRPNItem;

class cCalcStackTest : public testing::Test {
protected:
    cRPNItem operand(std::int64_t value) {
        cRPNItem item;
        item.mpOperand = ksltest::makeInt(env.typeMgr, value);
        return item;
    }

    ksltest::cEnvironment env;
    cCalcStack stack;
};

TEST_F(cCalcStackTest, HoldsNinetyNineItemsAndRefusesTheHundredth) {
    for (int i = 0; i < 99; ++i)
        stack.push(operand(i));
    EXPECT_EQ(stack.size(), 99u);
    // Too many pending values are the script's fault, not a bug.
    try {
        stack.push(operand(99));
        FAIL() << "the 100th push was accepted";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1607);
    }
    EXPECT_EQ(stack.size(), 99u);
    EXPECT_EQ(stack.top().object().varData().miInteger, 98);
}

TEST_F(cCalcStackTest, AddressesFromTopAndBottom) {
    for (int i = 0; i < 5; ++i)
        stack.push(operand(i));
    EXPECT_EQ(&stack.at(0), &stack.top());
    EXPECT_EQ(stack.at(4).object().varData().miInteger, 0);
    EXPECT_EQ(stack.rat(0).object().varData().miInteger, 0);
    EXPECT_EQ(stack.rat(4).object().varData().miInteger, 4);
    // Arguments of a call with three of them: the first at at(2), the last at at(0).
    EXPECT_EQ(stack.at(2).object().varData().miInteger, 2);
    EXPECT_THROW((void)stack.at(5), kstd::cBugException);
    EXPECT_THROW((void)stack.rat(5), kstd::cBugException);
}

TEST_F(cCalcStackTest, PopsReleaseHandlesAtOnce) {
    const auto watched = ksltest::makeInt(env.typeMgr, 42);
    cRPNItem item;
    item.mpOperand = watched;
    for (int i = 0; i < 97; ++i)
        stack.push(operand(i));
    stack.push(item);
    EXPECT_EQ(watched.refCount(), 3u); // watched, item, the stack
    stack.pop();
    EXPECT_EQ(stack.size(), 97u);
    EXPECT_EQ(watched.refCount(), 2u);

    stack.push(item);
    stack.push(operand(7));
    stack.pop(2); // releases the lowest of the two at once
    EXPECT_EQ(watched.refCount(), 2u);
    EXPECT_EQ(stack.size(), 97u);

    stack.clear();
    EXPECT_TRUE(stack.empty());
    stack.push(item);
    EXPECT_EQ(stack.rat(0).mpOperand, watched);
    // pop(0) only releases the place above the top.
    stack.push(operand(1));
    stack.pop();
    stack.pop(0);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_THROW(stack.pop(2), kstd::cBugException);
}

TEST_F(cCalcStackTest, EmptyStackRefusesTopAndPop) {
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_TRUE(stack.empty());
    EXPECT_THROW((void)stack.top(), kstd::cBugException);
    EXPECT_THROW(stack.pop(), kstd::cBugException);
}

TEST_F(cCalcStackTest, CopiesShareTheHandles) {
    stack.push(operand(3));
    const cCalcStack copy(stack);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(&copy.top().object(), &stack.top().object());
    cCalcStack assigned;
    assigned = copy;
    EXPECT_EQ(&assigned.at(0).object(), &stack.top().object());
}

TEST_F(cCalcStackTest, MovesTakeTheHandlesAndCopiesLeaveTheSpare) {
    const auto value = ksltest::makeInt(env.typeMgr, 1);
    const auto spare = ksltest::makeInt(env.typeMgr, 2);
    cRPNItem item = operand(0);
    item.mpOperand = value;
    item.mpSpareResult = spare;

    cRPNItem copy(item);
    EXPECT_EQ(copy.mpOperand, value);
    EXPECT_FALSE(copy.mpSpareResult); // scratch of the original only
    const auto own = ksltest::makeInt(env.typeMgr, 3);
    copy.mpSpareResult = own;
    copy = item;
    EXPECT_EQ(copy.mpSpareResult, own); // assignment keeps the target's own
    EXPECT_EQ(value.refCount(), 3u);

    cRPNItem moved(std::move(item));
    EXPECT_EQ(moved.mpOperand, value);
    EXPECT_EQ(moved.mpSpareResult, spare);
    EXPECT_FALSE(item.mpOperand);
    EXPECT_FALSE(item.mpSpareResult);
    EXPECT_EQ(value.refCount(), 3u);

    stack.push(std::move(copy));
    EXPECT_FALSE(copy.mpOperand);
    EXPECT_EQ(value.refCount(), 3u); // value, moved, the stack
    stack.top() = std::move(moved);
    EXPECT_EQ(value.refCount(), 2u); // the replaced reference is dropped at once
    EXPECT_FALSE(stack.top().mpSpareResult);
    EXPECT_EQ(moved.mpSpareResult, spare);
    stack.top().setOperand(9, spare);
    EXPECT_EQ(stack.top().miPosition, 9u);
    EXPECT_EQ(stack.top().miItemType, cRPNItem::itOperand);
    EXPECT_EQ(value.refCount(), 1u);
    EXPECT_EQ(spare.refCount(), 3u); // spare, moved, the stack
    stack.pop();
    EXPECT_EQ(spare.refCount(), 2u); // a popped place keeps nothing
}

} // namespace

namespace {

TEST(cObjectSpecificationTest, OwnsTheObjectNameAndViewsTheTypeName) {
    const kstd::cAsciiString text("const int x");
    ksl::cTypeSpecification typeSpec(kstd::tConstArrayRef<char>(text, 6, 3));
    typeSpec.setConst(true);
    typeSpec.setArrayGrade(2);
    kstd::cAsciiString objectName("x");
    const ksl::cObjectSpecification typeRef(ksltest::view(objectName), typeSpec);
    objectName = "changed";
    EXPECT_EQ(
        kstd::cAsciiString(kstd::tConstArrayRef<char>(typeRef.name(), 0, typeRef.name().length())),
        "x");
    EXPECT_EQ(kstd::cAsciiString(typeRef.typeSpec().name()), "int");
    EXPECT_TRUE(typeRef.typeSpec().isConst());
    EXPECT_EQ(typeRef.typeSpec().arrayGrade(), 2u);

    const ksl::cObjectSpecification temporary(kstd::tConstArrayRef<char>(text, 6, 3),
                                              ksl::cObjectSpecification::NonConstTemporaryObject);
    EXPECT_TRUE(temporary.name().empty());
    EXPECT_FALSE(temporary.typeSpec().isConst());
    EXPECT_EQ(temporary.typeSpec().arrayGrade(), 0u);
    EXPECT_FALSE(temporary.typeSpec().isEmpty());
    EXPECT_TRUE(ksl::cTypeSpecification().isEmpty());
}

} // namespace

namespace {

using ksltest::cCompilerTest;
using ksltest::render;

TEST_F(cCompilerTest, CompilesToReversePolishSequences) {
    struct tCase {
        const char* text;
        const char* sequence;
    };
    const tCase cases[] = {
        {"a + b * c", "a b c * +"},
        {"a - b - c", "a b - c -"}, // left to right
        {"a = b = c", "a b c = ="}, // right to left nests
        {"-a * b", "a -(prefix) b *"},
        {"x = i++", "x i ++(postfix) ="},
        {"a + b++", "a b ++(postfix) +"}, // postfix binds to the operand before it
        {"i++ < n", "i ++(postfix) n <"},
        {"!a || ~b", "a !(prefix) b ~(prefix) ||"},
        {"(a + b) * c", "a b + c *"},
        {"f(a, b + 1)", "f(frame) a sep b 1 + f(call)"},
        {"f(a + 1, b)", "f(frame) a 1 sep + sep b f(call)"}, // "," ends the operator level
        {"f()", "f(frame) f(call)"},
        {"f(g(1), 2)", "f(frame) g(frame) 1 g(call) sep 2 f(call)"},
        {"a (b)", "a(frame) b a(call)"}, // blanks before "(" do not matter
        {"arr[i + 1]", "arr [ i 1 + ]"},
        {"m[1][2]", "m [ 1 ] [ 2 ]"},
        {"obj.g(x)", "obj . g(frame) x (call)"}, // the call keeps no name
        {"x.f (y)", "x . f(frame) y (call)"},
        {"a.b.c", "a . b . c"},
        {"T::x", "::(T) x"},
        {"::x", "::(global) x"},
        {"::f(1)", "::(global) f(frame) 1 (call)"},
        {"this.x", "this . x"},
        {"my$name", "my$name"},
        {"a, b", "a sep b ,"},
        {"a = 1, b = 2", "a 1 = sep b 2 = ,"},
        {"( )", ""}, // the group counts as an operand
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render(compile(c.text)), c.sequence);
        EXPECT_EQ(parenDepth, 0u);
        EXPECT_EQ(bracketDepth, 0u);
    }
}

TEST_F(cCompilerTest, StopsInFrontOfTheEndingToken) {
    struct tCase {
        const char* text;
        bool comma;
        bool brace;
        unsigned int parens; // opened by the caller
        const char* sequence;
        const char* rest;
    };
    const tCase cases[] = {
        {"; x", true, false, 0, "", "; x"},
        {"a + b ; x", true, false, 0, "a b +", "; x"},
        {"a ? b : c", true, false, 0, "a b ?", ": c"},
        {"a = 1, b = 2", false, false, 0, "a 1 =", ", b = 2"},
        {"A = 1, B }", false, true, 0, "A 1 =", ", B }"},
        {"B } x", false, true, 0, "B", "} x"},
        {"a) x", true, false, 0, "a", ") x"}, // the caller's bracket
        {"a) x", true, false, 1, "a", "x"},   // consumed with the caller's depth
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render(compile(c.text, c.comma, c.brace, c.parens)), c.sequence);
        EXPECT_EQ(rest(), c.rest);
        EXPECT_EQ(parenDepth, 0u);
    }
}

TEST_F(cCompilerTest, UnmatchedBracketEndsTheExpressionAndWrapsTheDepth) {
    EXPECT_EQ(render(compile("a] b")), "a ]");
    EXPECT_EQ(rest(), "b");
    EXPECT_EQ(bracketDepth, UINT_MAX); // the declaration statement reports it
}

TEST_F(cCompilerTest, RaisesSyntaxErrors) {
    struct tCase {
        const char* text;
        bool comma;
        int code;
    };
    const tCase cases[] = {
        {"(a ? b : c)", true, 102}, // ":" ends the parenthesis
        {"f(a, b)", false, 102},    // "," ends it too without the comma flag
        {"(a]", true, 102},         // a bracket ends it
        {"f(a,)", true, 110},       // nothing behind the separator
        {"f(,a)", true, 107},       // nothing in front of it
        {"(a b)", true, 112},       // two operands
        {"(a)(b)", true, 112},      // "(" behind an operand that is no name
        {"5(3)", true, 112},        // the same behind a literal
        {"a !", true, 112},         // "!" has no form after an operand
        {"a {", true, 112},         // a key after an operand
        {"b }", true, 112},         // "}" ends nothing without the brace flag
        {"* a", true, 106},         // "*" has no prefix form
        {"= a", true, 106},         // nor has "="
        {"{", true, 106},           // a key where an operand is due
        {"()::x", true, 106},       // no name in front of the typed "::"
        {"(a", true, 111},          // the text ends in a parenthesis
        {"f(a", true, 111},         // and in an argument list
        {"a[1", true, 124},         // and in an index
        {"\"abc", true, 108},       // from the lexer
        {"12ab", true, 109},        // from the lexer too
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ksltest::syntaxCodeOf([&] { (void)compile(c.text, c.comma); }), c.code);
    }
}

TEST_F(cCompilerTest, TypedScopeTakesOnlyItsOwnName) {
    // compile appends: an earlier item of the caller is not taken for the type's name
    read("()::x", lexer.mCtxExpression);
    ksltest::tSequence sequence;
    sequence.push(ksltest::cRPNItem(0, ksltest::view("caller")));
    EXPECT_THROW(ksl::cExpressionCompiler::compile(lexer, typeMgr, parenDepth, bracketDepth,
                                                   sequence, true, false),
                 ksl::cSyntaxErrorException);
    EXPECT_EQ(render(sequence), "caller");
}

TEST_F(cCompilerTest, LiteralsAndPositions) {
    const ksltest::tSequence sequence = compile("\"s\" + 1.5 + 0x10 + true + false");
    ASSERT_EQ(render(sequence), "s 1.5 + 16 + true + false +");
    struct tLiteral {
        unsigned int index;
        ksl::cTypeManager::Type type;
        bool isConst;
    };
    const tLiteral literals[] = {
        {0, ksl::cTypeManager::String, true},
        {1, ksl::cTypeManager::Double, true},
        {3, ksl::cTypeManager::Int, true},
        {5, ksl::cTypeManager::Bool, false}, // true and false are not constant
        {7, ksl::cTypeManager::Bool, false},
    };
    for (const tLiteral& l : literals) {
        SCOPED_TRACE(l.index);
        const ksl::cAbstractObject& object = sequence.rat(l.index).object();
        EXPECT_EQ(object.typeId(), l.type);
        EXPECT_EQ(object.isConst(), l.isConst);
    }
    // Positions lie behind the token that made the item.
    const ksltest::tSequence names = compile("ab + cd");
    EXPECT_EQ(names.rat(0).miPosition, 2u);
    EXPECT_EQ(names.rat(1).miPosition, 7u);
}

TEST_F(cCompilerTest, IndependentSequencesOwnTheirLiterals) {
    ksltest::tSequence sequence = compile("1 + a");
    ksltest::tSequence copy = sequence;
    ksl::cExpressionCompiler::makeIndependend(copy);
    EXPECT_NE(copy.rat(0).mpOperand.get(), sequence.rat(0).mpOperand.get());
    EXPECT_EQ(render(copy), render(sequence));
    EXPECT_THROW((void)copy.rat(1).object(), kstd::cRuntimeException); // a name has no operand
}

TEST_F(cCompilerTest, DebugOutputDescribesEveryItem) {
    const ksltest::tSequence sequence = compile("f(a, \"s\") + ++T::x[0] - this");
    kovtest::cDebugCapture capture;
    ksl::cExpressionCompiler::dbgShowSequence(sequence);
    for (const char* part :
         {"Sq 0:", "function call stackframe begin: f", "variable dereference: \"a\"",
          "separation point", "operand of type temp:string = s", "function call",
          "RLD-operation \"::\" / typed scope dereference \"T\"", "index operation start",
          "index operation end", "RD-operation \"++\"", "this dereference"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(capture.contains(part));
    }
    ksl::cExpressionCompiler::cCalcStack stack;
    stack.push(ksltest::cRPNItem(0, ksltest::view("T"), ksltest::cRPNItem::ASIType2));
    stack.push(ksltest::cRPNItem(0, ksltest::cRPNItem::ASIType3));
    ksl::cExpressionCompiler::dbgShowStack(stack);
    EXPECT_TRUE(capture.contains("Cs 0:    ASI type 2: type scope for type \"T\""));
    EXPECT_TRUE(capture.contains("Cs 1:    ASI type 3: (global scope)"));
}

} // namespace
