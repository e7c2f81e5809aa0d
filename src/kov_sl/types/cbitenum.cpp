// The enum type: assignment and comparison within one enum, "|" giving an int, and the
// conversions to the integer kinds.
#include "kov_sl/types/cbitenum.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"
#include "kov_sl/types/cbuiltinenumconstructor.h"
#include "kov_sl/types/cvalueoperands.h"

#include <memory>

namespace ksl {

namespace {

using valueops::tHandle;

} // namespace

cBITEnum::cBITEnum(cTypeManager& typeMgr, const kstd::tConstArrayRef<char>& name)
    : mpTypeMgr(&typeMgr), mNameText(name) {
    setTypeId(cTypeManager::Enum, name);
}

cBITEnum::cBITEnum(cTypeManager& typeMgr) : mpTypeMgr(&typeMgr), mNameText("int") {
    setTypeId(cTypeManager::Enum);
}

cBITEnum::~cBITEnum() = default;

bool cBITEnum::isComplexType() const { return false; }

void cBITEnum::setWidth(std::uint64_t width) { miWidth = width; }

unsigned int cBITEnum::operationFlags(const cOperators::cOperatorDesc& op) const {
    if (op.miOperator == cOperators::opBitwiseInclusiveOR)
        return op.miFlags | cOperators::NoCommonType;
    return op.miFlags;
}

void cBITEnum::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                       tHandle& right) {
    intApplyRLDefinedOperators(op, left, right);
}

void cBITEnum::intApplyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                          tHandle& right) {
    valueops::checkBinary(left, right);
    const tHandle leftOperand = left;
    const tHandle rightOperand = right;
    cAbstractObject& l = *leftOperand;
    const cAbstractObject& r = *rightOperand;
    cAbstractObject::tVarData data = l.varData();
    const std::int64_t a = data.miInteger;
    const std::int64_t b = r.varData().miInteger;
    switch (op.miOperator) {
    case cOperators::opAssignment:
    case cOperators::opComparisonEqualTo:
    case cOperators::opComparisonNotEqualTo:
        if (l.typeId() != cTypeManager::Enum || r.typeId() != cTypeManager::Enum)
            cKSLExceptions::throwIEEnumOperation();
        if (l.type().name() != r.type().name())
            cKSLExceptions::throwREIncompatibleEnums(r.type(), l.type(), op);
        if (op.miOperator == cOperators::opAssignment) {
            data.miInteger = b;
            l.setVarData(data);
            return;
        }
        data = r.varData();
        data.miInteger = (a == b) == (op.miOperator == cOperators::opComparisonEqualTo) ? 1 : 0;
        valueops::setTmpResult(left, r, data);
        return;
    case cOperators::opBitwiseInclusiveOR: {
        // The low 32 bits, taken as a signed 32-bit number.
        const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(
            static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b)));
        left = tHandle(new tInt32Object(*mpTypeMgr, low));
        return;
    }
    default:
        throwOperatorNotImplemented(op, l);
    }
}

void cBITEnum::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                      tHandle&) {
    const cAbstractObject* const pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitenum");
    throwOperatorNotImplemented(op, *pLValue);
}

void cBITEnum::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle&,
                                      tHandle& right) {
    const cAbstractObject* const pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cbitenum");
    throwOperatorNotImplemented(op, *pRValue);
}

kstd::tAutoPtr<cAbstractObject> cBITEnum::convertToOther(cTypeManager& typeMgr,
                                                         const cAbstractObject& object,
                                                         const cAbstractType& target) const {
    switch (target.typeId()) {
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(new tIntObject(typeMgr, object.varData().miInteger));
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(
            new tUIntObject(typeMgr, object.varData().uinteger()));
    default:
        throwTypeConversionError(*this, target.typeId());
    }
}

cAbstractObject* cBITEnum::createObject(cTypeManager& typeMgr, cScope&,
                                        const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<cAbstractObject> object(createEnum(typeMgr, 0));
    object->setName(name);
    return object.release();
}

void cBITEnum::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                             int) const {
    out.store(object.varData().miInteger);
}

void cBITEnum::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    std::int64_t value = 0;
    in.load(value);
    setConstValue(object, value);
}

cAbstractObject* cBITEnum::createEnum(cTypeManager& typeMgr, std::int64_t value) const {
    std::unique_ptr<tEnumObject> object(new tEnumObject(typeMgr, value));
    object->ownType().setWidth(miWidth);
    object->ownType().setTypeId(cTypeManager::Enum, name());
    return object.release();
}

bool cBITEnum::isTrue(const cAbstractObject& object) { return object.varData().miInteger != 0; }

void cBITEnum::setConstValue(cAbstractObject& object, std::int64_t value) {
    cAbstractObject::tVarData data;
    data.miInteger = value;
    object.setVarData(data);
}

kstd::tAutoPtr<cAbstractFunction> cBITEnum::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuiltInEnumConstructor(scope, typeMgr, *this));
}

} // namespace ksl
