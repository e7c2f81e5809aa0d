// Evaluation of compiled sequences: values, the step limit, calls that stop the evaluation
// until a driver hands the result back, lookups through scopes, types and objects (and
// their caches), declarations with repeated construction, and the runtime errors.
#include "compilertestsupport.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/ccallsequence.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cvaluefactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::tHandle;
using ksltest::tSequence;
using cExecData = ksl::cExpressionCompiler::cExecData;
using cCalcStack = ksl::cExpressionCompiler::cCalcStack;

/// Joins its int arguments as decimal digits in call order (digits(1, 2) is 12), after the
/// value of its this object when it has one; takes all but `leave` arguments off the stack.
class cDigitsFunction : public ksl::cAbstractFunction {
public:
    cDigitsFunction(ksl::cScope& scope, ksl::cTypeManager& typeMgr, const char* name)
        : cAbstractFunction(scope, typeMgr, name, "int...", 0, 9) {}

    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&, const tHandle& thisObject,
                                              unsigned int n, cCalcStack& stack) override {
        std::int64_t value = thisObject ? thisObject->varData().miInteger : 0;
        for (unsigned int k = 0; k < n; ++k)
            value = value * 10 + stack.at(n - 1 - k).object().varData().miInteger;
        stack.pop(n - leave);
        ++calls;
        if (returnsNothing)
            return kstd::tAutoPtr<ksl::cAbstractObject>();
        return ksl::cValueFactory::newInt(typeMgr(), value);
    }
    /// With `converted` set, every result becomes that value.
    void convertReturnValue(tHandle& value) override {
        if (converted)
            value = tHandle(ksl::cValueFactory::newInt(typeMgr(), *converted));
    }

    unsigned int leave = 0;
    bool returnsNothing = false;
    const std::int64_t* converted = nullptr;
    int calls = 0;
};

/// An int type whose instances may carry a scope of members.
class cScopedType : public ksltest::cTestIntType {
public:
    explicit cScopedType(ksl::cTypeManager& typeMgr) : cTestIntType(typeMgr) {}
    void useScope(const kstd::tSharedObject<ksl::cScope>& scope) { setMethodScope(scope); }
};
using tScoped = ksl::tGenericObject<cScopedType, std::int64_t>;

class cEvaluationTest : public ksltest::cCompilerTest {
protected:
    cEvaluationTest() {
        // Declarations find their type by name and construct it with its function.
        env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITInt64(typeMgr)));
        env.global.addFunction(intType.userConstructor(typeMgr, env.global));
        env.global.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(digits));
        env.global.addObject(makeInt(100, "a"));
        resetLocals();
    }

    /// a = 2, b = 3, c = 4, i = 5, x = 0, the constant k = 1 and arr = {10, 20, 30}.
    void resetLocals() {
        local.clearObjects();
        for (const auto& [name, value] :
             {std::pair{"a", 2}, {"b", 3}, {"c", 4}, {"i", 5}, {"x", 0}})
            local.addObject(makeInt(value, name));
        local.addObject(makeInt(1, "k"))->setConst(true);
        tHandle arr(new ksl::cArrayObject(typeMgr, makeInt(0), intType, 1));
        arr->setName(std::string_view("arr"));
        for (int v : {10, 20, 30})
            arr->builtInArrayType().objects().push_back(makeInt(v));
        local.addObject(arr);
    }

    /// Evaluates sequence to its end the way the executer does: each pending call is made
    /// with the frame's function and this, and its result handed back.
    tHandle run(tSequence& sequence, const tHandle& self = tHandle()) {
        cExecData data;
        while (!ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, self, 0))
            handBack(data);
        EXPECT_EQ(data.state(), cExecData::Finished);
        return data.stack().empty() ? tHandle() : data.stack().top().mpOperand;
    }
    /// Makes the pending call of data and hands its result back.
    void handBack(cExecData& data, bool noConversion = false) {
        EXPECT_EQ(data.state(), cExecData::CallPending);
        unsigned int n = 0;
        const ksltest::cRPNItem frame = data.currentFunctionStackFrame(n);
        frame.mpFunction->checkNumArguments(n);
        tHandle result(frame.mpFunction->exec(local, frame.mpThis, n, data.stack()));
        data.continueAfterFunctionCall(typeMgr, result, noConversion);
    }
    tHandle eval(const std::string& text, const tHandle& self = tHandle()) {
        tSequence sequence = compile(text);
        return run(sequence, self);
    }
    static std::string text(const tHandle& object) {
        if (!object)
            return "(none)";
        const kstd::cAsciiString value = object->toString();
        return std::string(value.c_str(), value.length());
    }
    std::string valueOf(const char* name) {
        return text(local.tryFindObject(ksltest::view(name), ksl::cScope::SearchAll));
    }
    /// An object of a type with members m (non-static) and s (static) and the method
    /// digits, named name in the local scope; also the type "Scoped" in the global scope.
    tHandle scopedObject(std::int64_t value, std::int64_t member, const char* name) {
        kstd::tSharedObject<ksl::cScope> members(
            new ksl::cScope("members", &env.global, ksl::cScope::None));
        members->addObject(makeInt(member, "m"));
        members->addObject(makeInt(member + 1, "s"))->setStatic(true);
        members->addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new cDigitsFunction(*members, typeMgr, "digits")));
        tHandle object(new tScoped(typeMgr, value));
        static_cast<tScoped&>(*object).ownType().useScope(members);
        object->setName(std::string_view(name));
        if (!env.global.tryFindType(ksltest::view("Scoped"), 0)) {
            auto* type = new cScopedType(typeMgr);
            type->setTypeId(ksl::cTypeManager::Custom, kstd::cAsciiString("Scoped"));
            type->useScope(members);
            env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(type));
        }
        return object;
    }
    void declare(const std::string& declarators, tSequence& sequence) {
        sequence = compile(declarators);
        ksl::cTypeSpecification typeSpec(ksltest::view("int"));
        ksl::cExpressionCompiler::fixupDeclaration(lexer.pos(), lexer.string(), sequence, typeSpec,
                                                   typeMgr);
    }

    cDigitsFunction* digits = new cDigitsFunction(env.global, typeMgr, "digits");
    ksl::cScope local{"local", &env.global, ksl::cScope::None};
};

TEST_F(cEvaluationTest, EvaluatesExpressions) {
    struct tCase {
        const char* text;
        const char* result;
        const char* changed; // a variable the expression changes, or null
        const char* value;
    };
    const tCase cases[] = {
        {"x = 1 + 2 * 3", "7", "x", "7"},
        {"a - b - c", "-5", nullptr, nullptr},
        {"-a * b", "-6", nullptr, nullptr},
        {"(a + b) * c", "20", nullptr, nullptr},
        {"a = b = c", "4", "a", "4"},
        {"x = i++", "5", "i", "6"},
        {"++i", "6", "i", "6"},
        {"x += a * 2", "4", "x", "4"},
        {"a < b && b < c", "1", nullptr, nullptr},
        {"1.5 + a", "3.5", nullptr, nullptr}, // both brought to the more complex type
        {"a, b", "3", nullptr, nullptr},
        {"::a", "100", nullptr, nullptr}, // the global a, hidden by the local one
        {"arr[a - 1]", "20", nullptr, nullptr},
        {"arr[0] = 7", "7", nullptr, nullptr},
        {"digits(a + 1, b)", "33", nullptr, nullptr},
        {"digits(digits(1, 2), digits())", "120", nullptr, nullptr},
        {"digits(1, 2, 3) + 1", "124", nullptr, nullptr},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        resetLocals();
        EXPECT_EQ(text(eval(c.text)), c.result);
        if (c.changed) {
            EXPECT_EQ(valueOf(c.changed), c.value);
        }
    }
}

TEST_F(cEvaluationTest, StepLimitCountsItems) {
    tSequence sequence = compile("a + b * c"); // five items
    cExecData data;
    EXPECT_FALSE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 3));
    EXPECT_EQ(data.sequenceIndex(), 3u);
    EXPECT_EQ(data.state(), cExecData::Running);
    EXPECT_TRUE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 3));
    EXPECT_EQ(text(data.stack().top().mpOperand), "14");

    tSequence single = compile("a");
    data.clear();
    EXPECT_TRUE(ksl::cExpressionCompiler::execute(single, data, typeMgr, local, tHandle(), 0));
    EXPECT_EQ(data.stack().size(), 1u);
}

TEST_F(cEvaluationTest, CallStopsTheEvaluationUntilItsResultIsHandedBack) {
    tSequence sequence = compile("digits(a, b) * 2");
    cExecData data;
    EXPECT_FALSE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0));
    EXPECT_EQ(data.state(), cExecData::CallPending);
    EXPECT_EQ(digits->calls, 0); // the evaluation makes no call itself
    unsigned int n = 0;
    const ksltest::cRPNItem& frame = data.currentFunctionStackFrame(n);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(frame.mpFunction.get(), digits);
    // Nothing moves while the call is pending.
    EXPECT_FALSE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0));
    EXPECT_EQ(data.stack().size(), 3u);
    handBack(data);
    EXPECT_EQ(data.state(), cExecData::Running);
    EXPECT_TRUE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0));
    EXPECT_EQ(text(data.stack().top().mpOperand), "46");
    EXPECT_EQ(data.stack().size(), 1u);

    // A sequence that ends with the call: finished on the next execute, with no step left
    // for any item.
    tSequence last = compile("digits(a)");
    data.clear();
    EXPECT_FALSE(ksl::cExpressionCompiler::execute(last, data, typeMgr, local, tHandle(), 0));
    EXPECT_EQ(data.sequenceIndex(), last.size());
    handBack(data);
    EXPECT_TRUE(ksl::cExpressionCompiler::execute(last, data, typeMgr, local, tHandle(), 1));
    EXPECT_EQ(text(data.stack().top().mpOperand), "2");
}

TEST_F(cEvaluationTest, HandingBackConvertsOrKeepsTheResult) {
    const std::int64_t ninetyNine = 99;
    struct tCase {
        const char* name;
        bool returnsNothing;
        bool noConversion;
        const std::int64_t* converted;
        ksl::cTypeManager::Type type; // of the value in place of the frame
        const char* value;
    };
    const tCase cases[] = {
        {"value", false, false, nullptr, ksl::cTypeManager::Int, "3"},
        {"nothing becomes void", true, false, nullptr, ksl::cTypeManager::Void, ""},
        {"converted by the function", false, false, &ninetyNine, ksl::cTypeManager::Int, "99"},
        {"no conversion", false, true, &ninetyNine, ksl::cTypeManager::Int, "3"},
        {"no conversion of nothing", true, true, nullptr, ksl::cTypeManager::Undefined, ""},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        digits->returnsNothing = c.returnsNothing;
        digits->converted = c.converted;
        tSequence sequence = compile("digits(b)");
        cExecData data;
        EXPECT_FALSE(
            ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0));
        handBack(data, c.noConversion);
        const tHandle result = data.stack().top().mpOperand;
        EXPECT_EQ(data.stack().top().miItemType, ksltest::cRPNItem::itOperand);
        if (c.type == ksl::cTypeManager::Undefined) {
            EXPECT_FALSE(result);
        } else {
            ASSERT_TRUE(result);
            EXPECT_EQ(result->typeId(), c.type);
            if (c.type != ksl::cTypeManager::Void) {
                EXPECT_EQ(text(result), c.value);
            }
        }
    }
}

TEST_F(cEvaluationTest, FunctionLeavingAnArgumentCorruptsTheStack) {
    digits->leave = 1;
    tSequence sequence = compile("digits(a, b)");
    cExecData data;
    EXPECT_FALSE(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0));
    EXPECT_THAT(ksltest::errorKeyOf([&] { handBack(data); }),
                testing::HasSubstr("Corrupt stack after calling a function"));
    // No frame at all, and an empty stack.
    data.clear();
    data.stack().push(ksltest::cRPNItem(0, makeInt(1)));
    unsigned int n = 0;
    EXPECT_THAT(ksltest::errorKeyOf([&] { (void)data.currentFunctionStackFrame(n); }),
                testing::HasSubstr("No current function"));
    data.clear();
    EXPECT_THROW((void)data.currentFunctionStackFrame(n), kstd::cBugException);
}

TEST_F(cEvaluationTest, RaisesRuntimeErrors) {
    local.addObject(scopedObject(1, 10, "o"));
    struct tCase {
        const char* text;
        int code;
    };
    const tCase cases[] = {
        {"this", 1006},          // outside a method
        {"nothing + 1", 1300},   // no such object
        {"nofunction(1)", 1000}, // no such function
        {"o.nomethod()", 1004},  // no such method of the object's type
        {"Scoped::m", 1303},     // a non-static member through the type
        {"++k", 1203},           // k is constant
        {"k++", 1204},           {"k = 1", 1204}, {"arr[]", 1408}, // no index
        {"a.m", 1413},                                             // int has no members
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ksltest::errorCodeOf([&] { (void)eval(c.text); }), c.code);
    }
    // A missing operand is found before: the compiler raises syntax error 111.
    for (const char* text : {"a +", "-"})
        EXPECT_THROW((void)eval(text), ksl::cSyntaxErrorException) << text;
}

TEST_F(cEvaluationTest, FailureLeavesTheRecordAtTheFailingItem) {
    tSequence sequence = compile("a + b + nothing");
    cExecData data;
    EXPECT_THROW(ksl::cExpressionCompiler::execute(sequence, data, typeMgr, local, tHandle(), 0),
                 ksl::cRuntimeErrorException);
    EXPECT_EQ(data.sequenceIndex(), 3u);
    EXPECT_EQ(data.stack().size(), 1u);
    EXPECT_EQ(text(data.stack().top().mpOperand), "5");
}

TEST_F(cEvaluationTest, MembersFollowTheObjectOnTheLeft) {
    const tHandle first = scopedObject(1, 10, "o");
    local.addObject(first);
    EXPECT_EQ(text(eval("o.m")), "10");
    EXPECT_EQ(text(eval("o.digits(5)")), "15");
    EXPECT_EQ(text(eval("Scoped::s")), "11"); // static through the type

    // A method body runs for one object, then for another: the cached member and the
    // cached method are looked up again for the new this.
    const tHandle second = scopedObject(2, 20, "o");
    tSequence member = compile("this.m");
    tSequence call = compile("this.digits(5)");
    EXPECT_EQ(text(run(member, first)), "10");
    EXPECT_EQ(text(run(call, first)), "15");
    EXPECT_EQ(text(run(member, second)), "20");
    EXPECT_EQ(text(run(call, second)), "25");
    EXPECT_EQ(text(run(member, first)), "10");
    EXPECT_EQ(digits->calls, 0); // the member's function, not the global one
}

TEST_F(cEvaluationTest, CallSequencesCallByName) {
    const tHandle o = scopedObject(1, 10, "o");
    using cCallSequence = ksl::cExpressionCompiler::cCallSequence;
    cCallSequence onObject(kstd::cAsciiString("digits"), o);
    onObject.addArgument(makeInt(2));
    onObject.addArgument(makeInt(3));
    EXPECT_EQ(text(run(onObject.compileAndRequrnSequence())), "123");
    cCallSequence onThis(ksltest::view("digits"), cCallSequence::FixThisLater);
    EXPECT_EQ(text(run(onThis.compileAndRequrnSequence(), o)), "1");
    EXPECT_EQ(digits->calls, 0);
    cCallSequence plain(kstd::cAsciiString("digits"), tHandle());
    plain.addArgument(makeInt(4));
    EXPECT_EQ(text(run(plain.compileAndRequrnSequence())), "4");
    EXPECT_EQ(digits->calls, 1);
}

TEST_F(cEvaluationTest, DeclarationsConstructAgainOnLaterRuns) {
    tSequence sequence;
    declare("d = i++, e(7), f", sequence);
    const unsigned int before = local.numObjects();
    run(sequence);
    EXPECT_EQ(local.numObjects(), before + 3);
    EXPECT_EQ(valueOf("d"), "5");
    EXPECT_EQ(valueOf("e"), "7");
    EXPECT_EQ(valueOf("f"), "0");
    const tHandle d = local.tryFindObject(ksltest::view("d"), 0);

    // A loop body runs the same sequence again: the same objects are constructed anew.
    local.tryFindObject(ksltest::view("f"), 0)->varData().miInteger = 9;
    run(sequence);
    EXPECT_EQ(local.numObjects(), before + 3);
    EXPECT_EQ(local.tryFindObject(ksltest::view("d"), 0).get(), d.get());
    EXPECT_EQ(valueOf("d"), "6");
    EXPECT_EQ(valueOf("f"), "0");
}

TEST_F(cEvaluationTest, DeclarationHidesOuterNamesButNotItsOwn) {
    tSequence sequence;
    declare("a = 5", sequence); // a exists in this scope
    EXPECT_EQ(ksltest::errorCodeOf([&] { run(sequence); }), 1301);

    ksl::cScope block("block", &local, ksl::cScope::None);
    declare("a = 5", sequence);
    cExecData data;
    while (!ksl::cExpressionCompiler::execute(sequence, data, typeMgr, block, tHandle(), 0))
        handBack(data);
    EXPECT_EQ(text(block.tryFindObject(ksltest::view("a"), 0)), "5");
    EXPECT_EQ(valueOf("a"), "2");
}

} // namespace
