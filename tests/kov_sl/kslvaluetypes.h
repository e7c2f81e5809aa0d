// Test support for the elementary value types: an environment that registers the real
// built-in types as the interpreter does, and the executer's way of applying operators.
#pragma once

#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/types/cbitbool.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace ksltest {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// The operator table's row of op.
inline const ksl::cOperators::cOperatorDesc& opRow(ksl::cOperators::KnownOperator op) {
    for (const auto* row = ksl::cOperators::gOperators; row->mpSymbol; ++row)
        if (row->miOperator == op)
            return *row;
    ADD_FAILURE() << "no row " << op;
    return ksl::cOperators::gOperators[0];
}

/// The code of the cRuntimeErrorException that fn raises; 0 when it raises none.
inline int errorCodeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ksl::cRuntimeErrorException& e) {
        return e.errorCode();
    }
    return 0;
}

/// The key of the kstd::cAbstractException that fn raises; empty when it raises none.
inline std::string errorKeyOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const kstd::cAbstractException& e) {
        return keyOf(e);
    }
    return std::string();
}

/// The environment with the built-in value types registered.
class cValueTypesTest : public testing::Test {
protected:
    cValueTypesTest() { typeMgr.notifyType(boolType); }

    /// A named or nameless value made from an owned new object.
    static tHandle hold(ksl::cAbstractObject* object, const char* name = nullptr) {
        tHandle handle(object);
        if (name)
            handle->setName(std::string_view(name));
        return handle;
    }
    tHandle makeBool(bool value, const char* name = nullptr) {
        return hold(new ksl::tBoolObject(typeMgr, value), name);
    }
    /// A bool holding any word.
    tHandle makeBoolWord(std::uint32_t word, const char* name = nullptr) {
        tHandle handle = makeBool(false, name);
        handle->varData().miBool = word;
        return handle;
    }

    /// A binary operator as the executer applies it: both operands brought to one type
    /// unless the row says otherwise, then the left operand's type; returns the result.
    tHandle binary(ksl::cOperators::KnownOperator op, tHandle left, tHandle right) {
        const auto& row = opRow(op);
        if (!(left->type().operationFlags(row) & ksl::cOperators::NoCommonType))
            typeMgr.convertToComplexest(left, right);
        left->type().applyRLDefinedOperators(row, left, right);
        return left;
    }
    /// A prefix operator; returns the result.
    static tHandle prefix(ksl::cOperators::KnownOperator op, const tHandle& operand) {
        tHandle result;
        tHandle right = operand;
        operand->type().applyRDefinedOperators(opRow(op), result, right);
        return result;
    }
    /// A postfix operator; returns the result.
    static tHandle postfix(ksl::cOperators::KnownOperator op, const tHandle& operand) {
        tHandle handle = operand;
        operand->type().applyLDefinedOperators(opRow(op), handle, handle);
        return handle;
    }

    cEnvironment env;
    ksl::cTypeManager& typeMgr = env.typeMgr;
    ksl::cBITBool boolType{env.typeMgr};
};

} // namespace ksltest
