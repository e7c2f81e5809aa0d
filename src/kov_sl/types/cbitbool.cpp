// The bool type: operators on 32-bit words, creation from every other value by its truth,
// flat serialization as one bool.
#include "kov_sl/types/cbitbool.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_sl/types/cbuildinboolconstructor.h"
#include "kov_sl/types/cvalueoperands.h"

#include <cstdint>
#include <memory>

namespace ksl {

namespace {

using valueops::tHandle;

/// The word as it enters "~" and unary minus: 1 for every true word.
std::uint32_t truth(std::uint32_t word) { return word != 0 ? 1u : 0u; }

} // namespace

cBITBool::cBITBool(cTypeManager&) { setTypeId(cTypeManager::Bool); }

cBITBool::~cBITBool() = default;

bool cBITBool::isComplexType() const { return false; }

void cBITBool::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                      tHandle& right) {
    const tHandle operand = right;
    cAbstractObject& value = valueops::prefixOperand(operand, typeId());
    cAbstractObject::tVarData data = value.varData();
    const std::uint32_t w = data.miBool;
    switch (op.miOperator) {
    case cOperators::opLogicalNegation:
        data.miBool = w == 0 ? 1u : 0u;
        break;
    case cOperators::opBitwiseComplement:
        data.miBool = ~truth(w);
        break;
    case cOperators::opPreIncrement:
        data.miBool = 1;
        value.setVarData(data);
        left = operand;
        return;
    case cOperators::opUnaryMinus:
        data.miBool = 0u - truth(w);
        break;
    case cOperators::opUnaryPlus:
        break;
    default:
        throwInvalidOperator(op);
    }
    valueops::setTmpResult(left, value, data);
}

void cBITBool::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                      tHandle&) {
    const tHandle operand = left;
    cAbstractObject& value = valueops::postfixOperand(operand, typeId());
    if (op.miOperator != cOperators::opPostIncrement)
        throwInvalidOperator(op);
    cAbstractObject::tVarData data = value.varData();
    valueops::setTmpResult(left, value, data);
    data.miBool = 1;
    value.setVarData(data);
}

void cBITBool::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                       tHandle& right) {
    valueops::checkBinary(left, right);
    const tHandle leftOperand = left;
    tHandle rightOperand = right;
    if ((op.miFlags & cOperators::NoCommonType) && rightOperand->typeId() != typeId()) {
        cTypeManager& typeMgr = rightOperand->typeMgr();
        typeMgr.convertObject(rightOperand, typeMgr.boolType());
    }
    cAbstractObject& l = *leftOperand;
    cAbstractObject::tVarData data = l.varData();
    const std::uint32_t a = data.miBool;
    const std::uint32_t b = rightOperand->varData().miBool;
    std::uint32_t& r = data.miBool;
    bool inPlace = false;
    switch (op.miOperator) {
    case cOperators::opMultiplication:
        r = a * b;
        break;
    case cOperators::opDivision:
        if (b == 0)
            throwDivisionByZero();
        r = a / b;
        break;
    case cOperators::opModulus:
        if (b == 0)
            throwDivisionByZero();
        r = a % b;
        break;
    case cOperators::opAddition:
        r = a + b;
        break;
    case cOperators::opSubtraction:
        r = a - b;
        break;
    case cOperators::opBitwiseShiftLeft:
        r = a << (b % 32);
        break;
    case cOperators::opBitwiseShiftRight:
        r = a >> (b % 32);
        break;
    case cOperators::opComparisonLessThan:
        r = a < b ? 1u : 0u;
        break;
    case cOperators::opComparisonLessThanOrEqualTo:
        r = a <= b ? 1u : 0u;
        break;
    case cOperators::opComparisonGreaterThan:
        r = a > b ? 1u : 0u;
        break;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        r = a >= b ? 1u : 0u;
        break;
    case cOperators::opComparisonEqualTo:
        r = a == b ? 1u : 0u;
        break;
    case cOperators::opComparisonNotEqualTo:
        r = a != b ? 1u : 0u;
        break;
    case cOperators::opBitwiseAND:
        r = a & b;
        break;
    case cOperators::opBitwiseExclusiveOR:
        r = a ^ b;
        break;
    case cOperators::opBitwiseInclusiveOR:
        r = a | b;
        break;
    case cOperators::opLogicalAND:
        r = (a != 0 && b != 0) ? 1u : 0u;
        break;
    case cOperators::opLogicalOR:
        r = (a != 0 || b != 0) ? 1u : 0u;
        break;
    case cOperators::opTernaryConditional:
        return;
    case cOperators::opAssignment:
        r = b;
        inPlace = true;
        break;
    case cOperators::opIncrementAndAssign:
        if (b != 0)
            r = 1;
        inPlace = true;
        break;
    case cOperators::opDecrementAndAssign:
        r = a - b;
        inPlace = true;
        break;
    case cOperators::opMultiplyAndAssign:
        r = a * b;
        inPlace = true;
        break;
    case cOperators::opDivideAndAssign:
        if (b == 0)
            throwDivisionByZero();
        r = a / b;
        inPlace = true;
        break;
    case cOperators::opModuloAndAssign:
        if (b == 0)
            throwDivisionByZero();
        r = a % b;
        inPlace = true;
        break;
    case cOperators::opBitwiseANDAndAssign:
        r = a & b;
        inPlace = true;
        break;
    case cOperators::opBitwiseExclusiveORAndAssign:
        r = a ^ b;
        inPlace = true;
        break;
    case cOperators::opBitwiseInclusiveORAndAssign:
        r = a | b;
        inPlace = true;
        break;
    case cOperators::opBitwiseShiftLeftAndAssign:
        r = a << (b % 32);
        inPlace = true;
        break;
    case cOperators::opBitwiseShiftRightAndAssign:
        r = a >> (b % 32);
        inPlace = true;
        break;
    default:
        throwInvalidOperator(op);
    }
    if (inPlace)
        l.setVarData(data);
    else
        valueops::setTmpResult(left, l, data);
}

kstd::tAutoPtr<cAbstractObject> cBITBool::createFromOther(cTypeManager& typeMgr,
                                                          const cAbstractObject& other) const {
    switch (other.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(other.createTmpCopy());
    case cTypeManager::Undefined:
    case cTypeManager::Void:
    case cTypeManager::Enum:
    case cTypeManager::Int:
    case cTypeManager::UInt:
    case cTypeManager::Double:
    case cTypeManager::Bytes:
    case cTypeManager::String:
    case cTypeManager::Array:
    case cTypeManager::Struct:
    case cTypeManager::Message:
    case cTypeManager::Custom:
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr, other.isTrue()));
    }
    throwCreateFromOtherError(other);
}

cAbstractObject* cBITBool::createObject(cTypeManager& typeMgr, cScope&,
                                        const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<tBoolObject> object(new tBoolObject(typeMgr, false));
    object->setName(name);
    return object.release();
}

void cBITBool::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                             int) const {
    out.store(isTrue(object));
}

void cBITBool::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    bool value = false;
    in.load(value);
    setConstValue(object, value);
}

bool cBITBool::isTrue(const cAbstractObject& object) { return object.varData().miBool != 0; }

void cBITBool::setConstValue(cAbstractObject& object, bool value) {
    cAbstractObject::tVarData data;
    data.miBool = value ? 1u : 0u;
    object.setVarData(data);
}

kstd::tAutoPtr<cAbstractFunction> cBITBool::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInBoolConstructor(scope, typeMgr, *this));
}

} // namespace ksl
