// The double type: operators, conversions from and to the integer kinds, rounding.
#include "kov_sl/types/cbitdouble.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"
#include "kov_sl/types/cbuildindoubleconstructor.h"
#include "kov_sl/types/cvalueoperands.h"

#include <cmath>
#include <limits>
#include <memory>

namespace ksl {

namespace {

using valueops::tHandle;

double flag(bool holds) { return holds ? 1.0 : 0.0; }

} // namespace

cBITDouble::cBITDouble(cTypeManager&) { setTypeId(cTypeManager::Double); }

cBITDouble::~cBITDouble() = default;

bool cBITDouble::isComplexType() const { return false; }

void cBITDouble::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                        tHandle& right) {
    const tHandle operand = right;
    cAbstractObject& x = valueops::prefixOperand(operand, typeId());
    cAbstractObject::tVarData data = x.varData();
    const double v = data.mdReal;
    switch (op.miOperator) {
    case cOperators::opLogicalNegation:
        data.mdReal = flag(v == 0.0);
        break;
    case cOperators::opPreIncrement:
    case cOperators::opPreDecrement:
        data.mdReal = op.miOperator == cOperators::opPreIncrement ? v + 1.0 : v - 1.0;
        x.setVarData(data);
        left = operand;
        return;
    case cOperators::opUnaryMinus:
        data.mdReal = -v;
        break;
    case cOperators::opUnaryPlus:
        break;
    default:
        throwInvalidOperator(op);
    }
    valueops::setTmpResult(left, x, data);
}

void cBITDouble::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                        tHandle&) {
    const tHandle operand = left;
    cAbstractObject& x = valueops::postfixOperand(operand, typeId());
    if (op.miOperator != cOperators::opPostIncrement &&
        op.miOperator != cOperators::opPostDecrement)
        throwInvalidOperator(op);
    cAbstractObject::tVarData data = x.varData();
    valueops::setTmpResult(left, x, data);
    data.mdReal += op.miOperator == cOperators::opPostIncrement ? 1.0 : -1.0;
    x.setVarData(data);
}

void cBITDouble::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                         tHandle& right) {
    valueops::checkBinary(left, right);
    const tHandle leftOperand = left;
    tHandle rightOperand = right;
    if ((op.miFlags & cOperators::NoCommonType) && rightOperand->typeId() != typeId()) {
        cTypeManager& typeMgr = rightOperand->typeMgr();
        typeMgr.convertObject(rightOperand, typeMgr.doubleType());
    }
    cAbstractObject& l = *leftOperand;
    const cAbstractObject& r = *rightOperand;
    const double a = l.varData().mdReal;
    const double b = r.varData().mdReal;
    double value = 0.0;
    const cAbstractObject* source = &r; // the operand a value result is copied from
    switch (op.miOperator) {
    case cOperators::opMultiplication:
    case cOperators::opMultiplyAndAssign:
        value = a * b;
        break;
    case cOperators::opDivision:
    case cOperators::opDivideAndAssign:
        if (b == 0.0)
            throwDivisionByZero();
        value = a / b;
        break;
    case cOperators::opAddition:
    case cOperators::opIncrementAndAssign:
        value = a + b;
        break;
    case cOperators::opSubtraction:
    case cOperators::opDecrementAndAssign:
        value = a - b;
        break;
    case cOperators::opComparisonLessThan:
        value = flag(a < b);
        break;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = flag(a <= b);
        break;
    case cOperators::opComparisonGreaterThan:
        value = flag(a > b);
        break;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = flag(a >= b);
        break;
    case cOperators::opComparisonEqualTo:
        value = flag(a == b);
        break;
    case cOperators::opComparisonNotEqualTo:
        value = flag(a != b);
        break;
    case cOperators::opLogicalAND:
        value = flag(a != 0.0 && b != 0.0);
        source = &l;
        break;
    case cOperators::opLogicalOR:
        value = flag(a != 0.0 || b != 0.0);
        source = &l;
        break;
    case cOperators::opTernaryConditional:
        return;
    case cOperators::opAssignment:
        value = b;
        break;
    case cOperators::opModulus:
    case cOperators::opBitwiseShiftLeft:
    case cOperators::opBitwiseShiftRight:
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opModuloAndAssign:
    case cOperators::opBitwiseANDAndAssign:
    case cOperators::opBitwiseExclusiveORAndAssign:
    case cOperators::opBitwiseInclusiveORAndAssign:
    case cOperators::opBitwiseShiftLeftAndAssign:
    case cOperators::opBitwiseShiftRightAndAssign:
        throwOperatorNotImplemented(op, l);
    default:
        throwInvalidOperator(op);
    }
    if (op.miOperator >= cOperators::opAssignment) {
        cAbstractObject::tVarData data = l.varData();
        data.mdReal = value;
        l.setVarData(data);
        return;
    }
    cAbstractObject::tVarData data = source->varData();
    data.mdReal = value;
    valueops::setTmpResult(left, *source, data);
}

kstd::tAutoPtr<cAbstractObject> cBITDouble::createFromOther(cTypeManager& typeMgr,
                                                            const cAbstractObject& other) const {
    switch (other.typeId()) {
    case cTypeManager::Enum:
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(
            new tDoubleObject(typeMgr, static_cast<double>(other.varData().uinteger())));
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(
            new tDoubleObject(typeMgr, static_cast<double>(other.varData().miInteger)));
    case cTypeManager::Double:
        return kstd::tAutoPtr<cAbstractObject>(other.createTmpCopy());
    default:
        throwCreateFromOtherError(other);
    }
}

kstd::tAutoPtr<cAbstractObject> cBITDouble::convertToOther(cTypeManager& typeMgr,
                                                           const cAbstractObject& object,
                                                           const cAbstractType& target) const {
    switch (target.typeId()) {
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(
            new tIntObject(typeMgr, roundToInt(object.varData().mdReal)));
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(new tUIntObject(
            typeMgr, static_cast<std::uint64_t>(roundToInt(object.varData().mdReal))));
    case cTypeManager::Double:
        return kstd::tAutoPtr<cAbstractObject>(object.createTmpCopy());
    default:
        throwTypeConversionError(*this, target.typeId());
    }
}

cAbstractObject* cBITDouble::createObject(cTypeManager& typeMgr, cScope&,
                                          const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<tDoubleObject> object(new tDoubleObject(typeMgr, 0.0));
    object->setName(name);
    return object.release();
}

void cBITDouble::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                               int) const {
    out.store(object.varData().mdReal);
}

void cBITDouble::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    double value = 0.0;
    in.load(value);
    setConstValue(object, value);
}

std::int64_t cBITDouble::roundToInt(double value) {
    if (value >= 0.0) {
        if (value >= 2147483647.5)
            cKSLExceptions::throwInvalidDoubleRounding();
        return static_cast<std::int64_t>(value + 0.5);
    }
    if (value <= -2147483648.5)
        cKSLExceptions::throwInvalidDoubleRounding();
    if (std::isnan(value))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value - 0.5);
}

bool cBITDouble::isTrue(const cAbstractObject& object) { return object.varData().mdReal != 0.0; }

void cBITDouble::setConstValue(cAbstractObject& object, double value) {
    cAbstractObject::tVarData data;
    data.mdReal = value;
    object.setVarData(data);
}

kstd::tAutoPtr<cAbstractFunction> cBITDouble::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInDoubleConstructor(scope, typeMgr, *this));
}

} // namespace ksl
