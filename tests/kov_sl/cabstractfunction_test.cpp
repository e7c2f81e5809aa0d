// Functions: full names, argument limits, the slot-backed built-in and its stack handling,
// custom-function access, deprecation warnings.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/functions/cbuiltinslotcallfunction.h"
#include "ksltestsupport.h"

#include <gtest/gtest.h>

namespace {

using cCalcStack = ksl::cExpressionCompiler::cCalcStack;
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// A slot that sums its integer arguments and records what it saw.
class cSumSlot : public krmi::cConnectable {
public:
    explicit cSumSlot(ksl::cTypeManager& typeMgr) : mTypeMgr(typeMgr) {}

    kstd::tAutoPtr<ksl::cAbstractObject> sltSum(const tHandle& thisObject, unsigned int n,
                                                cCalcStack& stack) {
        sawThis = static_cast<bool>(thisObject);
        sizeSeen = stack.size();
        first = n > 0 ? stack.at(n - 1).object().varData().miInteger : 0;
        std::int64_t sum = 0;
        for (unsigned int i = 0; i < n; ++i)
            sum += stack.at(i).object().varData().miInteger;
        if (sum == 0)
            return {};
        return kstd::tAutoPtr<ksl::cAbstractObject>(new ksltest::tTestInt(mTypeMgr, sum));
    }

    bool sawThis = false;
    unsigned int sizeSeen = 0;
    std::int64_t first = 0;

private:
    ksl::cTypeManager& mTypeMgr;
};

/// A function that does nothing, for the constructors of the base.
class cNopFunction : public ksl::cAbstractFunction {
public:
    using ksl::cAbstractFunction::cAbstractFunction;
    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&, const tHandle&, unsigned int n,
                                              cCalcStack& stack) override {
        stack.pop(n);
        return {};
    }
};

class cFunctionTest : public testing::Test {
protected:
    ksltest::cEnvironment env;
};

TEST_F(cFunctionTest, SlotFunctionSeesArgumentsAndPopsThemAfterwards) {
    cSumSlot slot(env.typeMgr);
    env.global.addFunction(env.typeMgr, "sum", "...", 1, 0)
        .connect(krmi::slotCall(slot, &cSumSlot::sltSum), 1);
    auto function = env.global.tryFindFunction(ksltest::view("sum"), 0);
    ASSERT_TRUE(function);
    cCalcStack stack;
    ksl::cExpressionCompiler::cRPNItem frame;
    frame.miItemType = ksl::cExpressionCompiler::cRPNItem::itCallFrame;
    stack.push(frame);
    for (std::int64_t v : {10, 20, 30}) {
        ksl::cExpressionCompiler::cRPNItem item;
        item.mpOperand = ksltest::makeInt(env.typeMgr, v);
        stack.push(item);
    }
    auto result = function->exec(env.global, tHandle(), 3, stack);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->varData().miInteger, 60);
    EXPECT_EQ(slot.first, 10);
    EXPECT_EQ(slot.sizeSeen, 4u);
    EXPECT_FALSE(slot.sawThis);
    // The call frame is on top again.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top().miItemType, ksl::cExpressionCompiler::cRPNItem::itCallFrame);

    // An empty result stands for "no value".
    stack.push(frame);
    auto none = function->exec(env.global, ksltest::makeInt(env.typeMgr, 0), 0, stack);
    EXPECT_FALSE(none);
    EXPECT_TRUE(slot.sawThis);
}

TEST_F(cFunctionTest, UnconnectedSlotFunctionRaisesAndKeepsTheStack) {
    env.global.addFunction(env.typeMgr, "lonely", "", 0, 0);
    auto function = env.global.tryFindFunction(ksltest::view("lonely"), 0);
    cCalcStack stack;
    stack.push(ksl::cExpressionCompiler::cRPNItem());
    EXPECT_ANY_THROW(function->exec(env.global, tHandle(), 0, stack));
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(cFunctionTest, ArgumentLimits) {
    struct tCase {
        unsigned int min;
        unsigned int max;
        unsigned int given;
        int code; // 0: accepted
    };
    const tCase cases[] = {
        // A maximum below the minimum: no upper limit.
        {1, 0, 1, 0}, {1, 0, 2, 0},    {1, 0, 20, 0}, {1, 0, 0, 1002}, {2, 2, 1, 1002},
        {2, 2, 2, 0}, {2, 2, 3, 1003}, {0, 0, 0, 0},  {0, 0, 1, 1003},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " given " << c.given);
        ksl::cBuiltInSlotCallFunction f(env.global, env.typeMgr, "f", "", c.min, c.max);
        int code = 0;
        try {
            f.checkNumArguments(c.given);
        } catch (const ksl::cRuntimeErrorException& e) {
            code = e.errorCode();
        }
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(cFunctionTest, FullNames) {
    ksl::cBuiltInSlotCallFunction freeFunction(env.global, env.typeMgr, "f", "d", 0, 0);
    EXPECT_EQ(freeFunction.fullName(), "f(d)");
    ksltest::cTestIntType type(env.typeMgr);
    type.setTypeId(ksl::cTypeManager::Custom, kstd::cAsciiString("T"));
    ksl::cBuiltInSlotCallFunction method(env.global, env.typeMgr, "f", "", 0, 0);
    method.setType(&type);
    EXPECT_EQ(method.fullName(), "T::f()");
    cNopFunction constructor(env.typeMgr, "int", "value", 0, 1);
    constructor.setConstructor();
    EXPECT_EQ(constructor.fullName(), "int::int(value)");
    EXPECT_EQ(&constructor.declScope(), &env.global);
    EXPECT_TRUE(constructor.matchName(ksltest::view("int")));
    EXPECT_FALSE(constructor.matchName(ksltest::view("in")));
    const cNopFunction plain(env.global, env.typeMgr, "g");
    EXPECT_EQ(plain.minNumParameters(), 0u);
    EXPECT_EQ(plain.maxNumParameters(), 0u);
    EXPECT_EQ(plain.fullName(), "g()");
}

TEST_F(cFunctionTest, FlagsAndCustomFunctionAccess) {
    ksl::cBuiltInSlotCallFunction f(env.global, env.typeMgr, "f", "", 0, 0);
    EXPECT_FALSE(f.isConstructor());
    EXPECT_FALSE(f.isStatic());
    EXPECT_FALSE(f.byPassExceptions());
    EXPECT_EQ(f.type(), nullptr);
    EXPECT_FALSE(f.isDeprecated());
    EXPECT_EQ(f.isCustomFunction(), nullptr);
    EXPECT_EQ(f.isScriptFunction(), nullptr);
    try {
        (void)f.customFunction();
        FAIL() << "a built-in is no custom function";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%operation%"), "pCustomFunction != 0");
    }
    f.setDeprecated("use g");
    EXPECT_TRUE(f.isDeprecated());
    // The warning goes to the debug output and returns.
    ksl::cKSLExceptions::warnDeprecated(f, env.typeMgr);
    f.setByPassExceptions(true);
    EXPECT_TRUE(f.byPassExceptions());
}

} // namespace
