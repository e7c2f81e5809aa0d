// Test support for the elementary value types: an environment that registers the real
// built-in types as the interpreter does, and the executer's way of applying operators.
#pragma once

#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"
#include "ksltestsupport.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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
    /// Registered like the interpreter does: the last type of an id wins, so intType() is
    /// "piInt64" and uintType() "piUInt64".
    cValueTypesTest() {
        typeMgr.notifyType(boolType);
        typeMgr.notifyType(doubleType);
        typeMgr.notifyType(intType);
        typeMgr.notifyType(uintType);
        for (unsigned int i = 0; i < 4; ++i) {
            typeMgr.notifyType(intWidths[i]);
            typeMgr.notifyType(uintWidths[i]);
        }
    }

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

    /// An int of the type "int" (width 64) or of the fixed width 8, 16, 32 or 64.
    tHandle makeInt(std::int64_t value, const char* name = nullptr, unsigned int width = 0) {
        const ksl::cBITInt64& type = width == 0 ? intType : intWidths[widthIndex(width)];
        return hold(type.createInt(typeMgr, value), name);
    }
    /// A uint of the type "uint" (width 64) or of the fixed width 8, 16, 32 or 64.
    tHandle makeUInt(std::uint64_t value, const char* name = nullptr, unsigned int width = 0) {
        const ksl::cBITUInt64& type = width == 0 ? uintType : uintWidths[widthIndex(width)];
        return hold(type.createUInt(typeMgr, value), name);
    }
    tHandle makeDouble(double value, const char* name = nullptr) {
        return hold(new ksl::tDoubleObject(typeMgr, value), name);
    }
    static unsigned int widthIndex(unsigned int width) {
        return width == 8 ? 0 : width == 16 ? 1 : width == 32 ? 2 : 3;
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
    ksl::cBITDouble doubleType{env.typeMgr};
    ksl::cBITInt64 intType{env.typeMgr};
    ksl::cBITUInt64 uintType{env.typeMgr};
    ksl::cBITInt64 intWidths[4] = {
        {env.typeMgr, 8}, {env.typeMgr, 16}, {env.typeMgr, 32}, {env.typeMgr, 64}};
    ksl::cBITUInt64 uintWidths[4] = {
        {env.typeMgr, 8}, {env.typeMgr, 16}, {env.typeMgr, 32}, {env.typeMgr, 64}};
};

} // namespace ksltest
