// Operand items followed by an operator on plain ints are evaluated in one go. These
// tests hold that shortcut to the item-by-item evaluation (a step limit of 1 never takes it):
// values, changed variables, errors, the step limit and the stack limit.
#include "compilertestsupport.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscope.h"
#include "ksltestsupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::tHandle;
using ksltest::tSequence;
using cExecData = ksl::cExpressionCompiler::cExecData;

class cFusedEvaluationTest : public ksltest::cCompilerTest {
protected:
    cFusedEvaluationTest() { resetLocals(); }

    /// a = 7, b = -3, c = 2, x = 0, the constant k = 5 and d = 1.5.
    void resetLocals() {
        local.clearObjects();
        for (const auto& [name, value] : {std::pair{"a", 7}, {"b", -3}, {"c", 2}, {"x", 0}})
            local.addObject(makeInt(value, name));
        local.addObject(makeInt(5, "k"))->setConst(true);
        local.addObject(makeDouble(1.5, "d"));
    }

    /// Evaluates sequence to its end, at most limit items per call of execute (0: no
    /// limit), and gives the result; a failure gives its message. Every call must stay
    /// within the limit.
    std::string run(tSequence& sequence, unsigned int limit) {
        cExecData data;
        try {
            for (;;) {
                const unsigned int before = data.sequenceIndex();
                const bool done = ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local,
                                                                    tHandle(), limit);
                if (limit != 0) {
                    EXPECT_LE(data.sequenceIndex() - before, limit);
                }
                if (done)
                    break;
                EXPECT_NE(data.state(), cExecData::CallPending);
                if (data.state() == cExecData::CallPending)
                    return "call";
            }
        } catch (const ksl::cRuntimeErrorException& e) {
            return "error " + std::to_string(e.errorCode());
        } catch (const kstd::cBugException& e) {
            return "bug " + ksltest::bound(*e.liMessage(), "%operation%");
        }
        if (data.stack().size() != 1)
            return "stack size " + std::to_string(data.stack().size());
        return text(data.stack().top().mpOperand);
    }
    /// Three evaluations of one compiled text (the first makes the operators' temporaries,
    /// the later ones reuse them), then the variables.
    std::string runThrice(const std::string& expression, unsigned int limit) {
        resetLocals();
        tSequence sequence = compile(expression);
        std::string out;
        for (int pass = 0; pass < 3; ++pass)
            out += run(sequence, limit) + " | ";
        for (const char* name : {"a", "b", "c", "x"})
            out += std::string(name) + "=" +
                   text(local.tryFindObject(ksltest::view(name), ksl::cScope::SearchAll)) + " ";
        return out;
    }
    static std::string text(const tHandle& object) {
        if (!object)
            return "(none)";
        const kstd::cAsciiString value = object->toString();
        return std::string(value.c_str(), value.length());
    }

    ksl::cScope local{"local", &env.global, ksl::cScope::None};
};

TEST_F(cFusedEvaluationTest, AgreesWithItemByItemAtEveryStepLimit) {
    const struct {
        const char* expression;
        const char* expected; // with a step limit of 1
    } cases[] = {
        {"a + b", "4 | 4 | 4 | a=7 b=-3 c=2 x=0 "},
        {"a - b * c", "13 | 13 | 13 | a=7 b=-3 c=2 x=0 "},
        // The left operand of the operator is a result on the stack.
        {"(a + b) * c - 1", "7 | 7 | 7 | a=7 b=-3 c=2 x=0 "},
        {"x = a % c == 1", "1 | 1 | 1 | a=7 b=-3 c=2 x=1 "},
        {"x += a", "7 | 14 | 21 | a=7 b=-3 c=2 x=21 "},
        {"a = b = c", "2 | 2 | 2 | a=2 b=2 c=2 x=0 "},
        {"(a, b) - c", "-5 | -5 | -5 | a=7 b=-3 c=2 x=0 "},
        {"c < a && b < c", "1 | 1 | 1 | a=7 b=-3 c=2 x=0 "},
        // A postfix step on an operand.
        {"x = a++ + b", "4 | 5 | 6 | a=10 b=-3 c=2 x=6 "},
        {"x = c-- * 3", "6 | 3 | 0 | a=7 b=-3 c=-1 x=0 "},
        {"k + 1", "6 | 6 | 6 | a=7 b=-3 c=2 x=0 "},
        // Operators that take the value before them as their left operand.
        {"a + b - c + 1", "3 | 3 | 3 | a=7 b=-3 c=2 x=0 "},
        {"a + b - c + 1 - a", "-4 | -4 | -4 | a=7 b=-3 c=2 x=0 "},
        {"a - b * c % a + k", "18 | 18 | 18 | a=7 b=-3 c=2 x=0 "},
        {"x = a + b - c", "2 | 2 | 2 | a=7 b=-3 c=2 x=2 "},
        {"a + b - (c += 1)", "1 | 0 | -1 | a=7 b=-3 c=5 x=0 "},
        {"(a + b - c) / x", "error 1600 | error 1600 | error 1600 | a=7 b=-3 c=2 x=0 "},
        {"a * b / x", "error 1600 | error 1600 | error 1600 | a=7 b=-3 c=2 x=0 "},
        {"a + b + d", "5.5 | 5.5 | 5.5 | a=7 b=-3 c=2 x=0 "},
        {"a + b - c + d", "3.5 | 3.5 | 3.5 | a=7 b=-3 c=2 x=0 "},
        {"a + b += 1", "5 | 5 | 5 | a=7 b=-3 c=2 x=0 "},
        {"a + b - c++", "2 | 1 | 0 | a=7 b=-3 c=5 x=0 "},
        // Operands the shortcut leaves to the operand types, with their errors.
        {"a / x", "error 1600 | error 1600 | error 1600 | a=7 b=-3 c=2 x=0 "},
        {"k += 1", "error 1204 | error 1204 | error 1204 | a=7 b=-3 c=2 x=0 "},
        {"k++", "error 1204 | error 1204 | error 1204 | a=7 b=-3 c=2 x=0 "},
        {"a + d", "8.5 | 8.5 | 8.5 | a=7 b=-3 c=2 x=0 "},
        {"x = a + d", "9 | 9 | 9 | a=7 b=-3 c=2 x=9 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(runThrice(c.expression, 1), c.expected);
        for (unsigned int limit : {0u, 2u, 3u, 4u, 5u, 6u, 7u}) {
            SCOPED_TRACE(limit);
            EXPECT_EQ(runThrice(c.expression, limit), c.expected);
        }
    }
}

TEST_F(cFusedEvaluationTest, StopsWhereTheStepLimitEnds) {
    tSequence sequence = compile("a + b * c"); // a b c * +
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        cExecData data;
        // b c * fit in the second call only once it starts at b.
        EXPECT_FALSE(
            ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 2));
        EXPECT_EQ(data.sequenceIndex(), 2u);
        EXPECT_FALSE(
            ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 2));
        EXPECT_EQ(data.sequenceIndex(), 4u);
        EXPECT_TRUE(
            ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 2));
        EXPECT_EQ(text(data.stack().top().mpOperand), "1");
    }
}

TEST_F(cFusedEvaluationTest, KeepsTheStackLimit) {
    // depth operands "a +" wait on the stack below the inner expression. A failing push
    // leaves the variables as they were when it failed.
    const auto nested = [](int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "a + (";
        text += inner;
        return text + std::string(static_cast<std::string::size_type>(depth), ')');
    };
    const struct {
        int depth;
        const char* inner;
        const char* expected;
    } cases[] = {
        // Two operands and an assignment: the stack would hold depth + 2 items.
        {97, "x += b", "676 | 673 x=-6"},
        {98, "x += b", "error 1607 | error 1607 x=0"},
        // An operand after a result on the stack: it would hold depth + 2 items.
        {97, "++x += c", "682 | 685 x=6"},
        {98, "++x += c", "error 1607 | error 1607 x=2"},
        // An operand and a postfix step: it would hold depth + 1 items.
        {98, "x++", "686 | 687 x=2"},
        {99, "x++", "error 1607 | error 1607 x=0"},
        // Two operands and operators that take the value before them.
        {97, "x - b + c", "684 | 684 x=0"},
        {98, "x - b + c", "error 1607 | error 1607 x=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + c.inner);
        for (unsigned int limit : {1u, 0u}) {
            SCOPED_TRACE(limit);
            resetLocals();
            // The second run finds the variables resolved.
            tSequence sequence = compile(nested(c.depth, c.inner));
            const std::string first = run(sequence, limit);
            const std::string second = run(sequence, limit);
            EXPECT_EQ(first + " | " + second + " x=" +
                          text(local.tryFindObject(ksltest::view("x"), ksl::cScope::SearchAll)),
                      c.expected);
        }
    }
}

} // namespace
