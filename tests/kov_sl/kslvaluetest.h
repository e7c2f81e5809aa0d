// Shared fixture of the value type tests: an environment with the stand-in int, uint,
// bool and double types registered, operator rows by id, method calls on a calculation
// stack, and the error code of a failing call.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace ksltest {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// The first operator row with this id.
inline const ksl::cOperators::cOperatorDesc& opRow(ksl::cOperators::KnownOperator id) {
    for (const ksl::cOperators::cOperatorDesc* row = ksl::cOperators::gOperators; row->mpSymbol;
         ++row)
        if (row->miOperator == id)
            return *row;
    throw std::logic_error("no operator row");
}

/// The runtime error code of what f throws; 0 for another exception, -1 for none.
inline int codeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ksl::cRuntimeErrorException& e) {
        return static_cast<int>(e.errorCode());
    } catch (const kstd::cAbstractException&) {
        return 0;
    }
    return -1;
}

/// The message key of what f throws; empty when nothing is thrown.
inline std::string keyOfThrown(const std::function<void()>& f) {
    try {
        f();
    } catch (const kstd::cAbstractException& e) {
        return keyOf(e);
    }
    return std::string();
}

/// A double that converts to int and uint by truncation, as the real double type does.
class cTruncatingDoubleType : public cTestDoubleType {
public:
    explicit cTruncatingDoubleType(ksl::cTypeManager& typeMgr) : cTestDoubleType(typeMgr) {}
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override {
        if (target.typeId() != ksl::cTypeManager::Int && target.typeId() != ksl::cTypeManager::UInt)
            throwTypeConversionError(*this, target.typeId());
        auto* converted = new tTestInt(typeMgr, static_cast<std::int64_t>(object.varData().mdReal));
        converted->ownType().setTypeId(target.typeId());
        return kstd::tAutoPtr<ksl::cAbstractObject>(converted);
    }
};

/// The environment with stand-in numeric types registered.
class cValueTest : public ::testing::Test {
protected:
    cValueTest() {
        typeMgr.notifyType(intType);
        typeMgr.notifyType(uintType);
        typeMgr.notifyType(boolType);
        typeMgr.notifyType(doubleType);
    }

    tHandle num(std::int64_t value, ksl::cTypeManager::Type id = ksl::cTypeManager::Int) {
        return makeInt(typeMgr, value, id);
    }
    tHandle dbl(double value) {
        return tHandle(new ksl::tGenericObject<cTruncatingDoubleType, double>(typeMgr, value));
    }

    /// Applies a binary operator; returns the result slot.
    static tHandle apply(ksl::cOperators::KnownOperator id, tHandle left, tHandle right) {
        left->type().applyRLDefinedOperators(opRow(id), left, right);
        return left;
    }

    /// Calls the method name of object's type with the arguments on a calculation stack
    /// below which lies a call frame; checks that exactly the arguments were removed.
    tHandle call(const tHandle& object, const char* name, std::initializer_list<tHandle> args) {
        ksl::cScope* methods = object->type().hasScope();
        if (!methods)
            throw std::logic_error("type has no methods");
        kstd::tSharedObject<ksl::cAbstractFunction> f = methods->tryFindFunction(view(name), 0);
        if (!f)
            throw std::logic_error("no such method");
        f->checkNumArguments(static_cast<unsigned int>(args.size()));
        stack.clear();
        stack.push(ksl::cExpressionCompiler::cRPNItem());
        for (const tHandle& arg : args) {
            ksl::cExpressionCompiler::cRPNItem item;
            item.mpOperand = arg;
            stack.push(item);
        }
        kstd::tAutoPtr<ksl::cAbstractObject> result =
            f->exec(env.global, object, static_cast<unsigned int>(args.size()), stack);
        EXPECT_EQ(stack.size(), 1u);
        return tHandle(result);
    }

    ksltest::cEnvironment env;
    ksl::cTypeManager& typeMgr = env.typeMgr;
    cTestIntType intType{typeMgr};
    cTestIntType uintType{typeMgr, ksl::cTypeManager::UInt};
    cTestIntType boolType{typeMgr, ksl::cTypeManager::Bool, 0};
    cTruncatingDoubleType doubleType{typeMgr};
    /// The text of the internal invalid-operator error.
    const std::string invalidOperator = "Internal error: Invalid operator!";
    ksl::cExpressionCompiler::cCalcStack stack;
};

} // namespace ksltest
