// The integer arithmetic of the signed and unsigned kinds: 64-bit operators with masked
// shifts and truncating division, width fitting and the flat forms by width.
#include "kov_sl/types/cintegerarithmetic.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"
#include "kov_sl/types/cvalueoperands.h"

#include <limits>

namespace ksl {

namespace {

using valueops::tHandle;
using Kind = cIntegerArithmetic::Kind;

/// The thrower access of cAbstractType, which keeps them protected.
class cThrower : public cAbstractType {
public:
    using cAbstractType::throwDivisionByZero;
    using cAbstractType::throwInvalidOperator;
};

/// Stores value as the object's integer word. Plain int and uint objects take it in place;
/// any other class gets whole variable data through setVarData, which it may observe.
void storeInteger(cAbstractObject& object, std::int64_t value) {
    const cAbstractObject::PlainKind kind = object.plainKind();
    if (kind == cAbstractObject::PlainKind::Int || kind == cAbstractObject::PlainKind::UInt) {
        object.varData().miInteger = value;
        return;
    }
    cAbstractObject::tVarData data = object.varData();
    data.miInteger = value;
    object.setVarData(data);
}

/// The operator's spare temporary (cTypeManager::resultSpare) when it may take the place
/// of a new createTmpCopy of source, a 64-bit int: nothing else holds the spare, and it
/// is a nameless, non-const plain int equal to such a copy apart from the integer word.
/// Null otherwise.
cAbstractObject* operatorSpare(const cAbstractObject& source) noexcept {
    const tHandle* const spare = source.typeMgr().resultSpare();
    if (!spare)
        return nullptr;
    return cIntegerArithmetic::reusableSpare(*spare, source);
}

} // namespace

cAbstractObject* cIntegerArithmetic::reusableSpare(const tHandle& spare,
                                                   const cAbstractObject& source) noexcept {
    const tIntObject* const plain = plainInt(const_cast<cAbstractObject*>(&source));
    return plain ? reusablePlainSpare(spare, *plain) : nullptr;
}

namespace {

/// A temporary copied from source, labelled int of width 64, holding value. The
/// operator's spare temporary is filled in place when it can stand for that copy;
/// otherwise the new temporary becomes the spare.
void setTmpInt(tHandle& result, const cAbstractObject& source, std::int64_t value) {
    if (cAbstractObject* const spare = operatorSpare(source)) {
        spare->varData().miInteger = value;
        result = *source.typeMgr().resultSpare();
        return;
    }
    tHandle tmp(source.createTmpCopy());
    // A 64-bit int already has the result's type and names: skip renaming them.
    if (tmp->typeId() != cTypeManager::Int || tmp->type().width() != 64) {
        tmp->setWidth(64);
        tmp->type().setTypeId(cTypeManager::Int);
    }
    storeInteger(*tmp, value);
    if (tHandle* const spare = tmp->typeMgr().resultSpare())
        *spare = tmp;
    result = tmp;
}

} // namespace

std::int64_t cIntegerArithmetic::fitToWidth(std::int64_t value, std::uint64_t width,
                                            Kind kind) noexcept {
    const unsigned int shift = (64u - static_cast<std::uint32_t>(width)) & 0xFFu;
    if (shift >= 64)
        return 0;
    const std::uint64_t up = static_cast<std::uint64_t>(value) << shift;
    if (kind == Kind::Signed)
        return word(up) >> shift;
    return word(up >> shift);
}

void cIntegerArithmetic::fitObject(cAbstractObject& object, std::uint64_t width, Kind kind) {
    std::int64_t& value = object.varData().miInteger;
    value = fitToWidth(value, width, kind);
}

void cIntegerArithmetic::prefix(const cAbstractType& type, Kind,
                                const cOperators::cOperatorDesc& op, tHandle& left,
                                tHandle& right) {
    const tHandle operand = right;
    cAbstractObject& x = valueops::prefixOperand(operand, type.typeId());
    const std::int64_t a = x.varData().miInteger;
    const std::uint64_t ua = static_cast<std::uint64_t>(a);
    switch (op.miOperator) {
    case cOperators::opLogicalNegation:
        setTmpInt(left, x, a == 0 ? 1 : 0);
        return;
    case cOperators::opBitwiseComplement:
        setTmpInt(left, x, word(~ua));
        return;
    case cOperators::opPreIncrement:
    case cOperators::opPreDecrement: {
        storeInteger(x, word(op.miOperator == cOperators::opPreIncrement ? ua + 1 : ua - 1));
        left = operand;
        return;
    }
    case cOperators::opUnaryMinus:
        setTmpInt(left, x, word(0 - ua));
        return;
    case cOperators::opUnaryPlus:
        setTmpInt(left, x, a);
        return;
    default:
        cThrower::throwInvalidOperator(op);
    }
}

void cIntegerArithmetic::postfix(const cAbstractType& type, Kind,
                                 const cOperators::cOperatorDesc& op, tHandle& left) {
    const tHandle operand = left;
    cAbstractObject& x = valueops::postfixOperand(operand, type.typeId());
    if (op.miOperator != cOperators::opPostIncrement &&
        op.miOperator != cOperators::opPostDecrement)
        cThrower::throwInvalidOperator(op);
    const std::uint64_t ua = x.varData().uinteger();
    if (cAbstractObject* const spare = operatorSpare(x)) {
        spare->varData().miInteger = x.varData().miInteger;
        left = *x.typeMgr().resultSpare();
    } else {
        left = tHandle(x.createTmpCopy());
        if (tHandle* const keep = x.typeMgr().resultSpare())
            *keep = left;
    }
    storeInteger(x, word(op.miOperator == cOperators::opPostIncrement ? ua + 1 : ua - 1));
}

void cIntegerArithmetic::binary(Kind kind, const cOperators::cOperatorDesc& op, tHandle& left,
                                tHandle& right) {
    valueops::checkBinary(left, right);
    const tHandle leftOperand = left;
    tHandle rightOperand = right;
    const cTypeManager::Type rightId = rightOperand->typeId();
    if ((op.miFlags & cOperators::NoCommonType) && rightId != cTypeManager::Int) {
        // An int's word serves both kinds unchanged.
        cTypeManager& typeMgr = rightOperand->typeMgr();
        if (kind == Kind::Signed)
            typeMgr.convertObject(rightOperand, typeMgr.intType());
        else if (rightId != cTypeManager::UInt)
            typeMgr.convertObject(rightOperand, typeMgr.uintType());
    }
    cAbstractObject& l = *leftOperand;
    const cAbstractObject& r = *rightOperand;
    if (op.miOperator == cOperators::opTernaryConditional)
        return;
    std::int64_t value = 0;
    if (!compute(kind, op.miOperator, l.varData().miInteger, r.varData().miInteger, value)) {
        if (op.miOperator == cOperators::opDivision || op.miOperator == cOperators::opModulus ||
            op.miOperator == cOperators::opDivideAndAssign ||
            op.miOperator == cOperators::opModuloAndAssign)
            cThrower::throwDivisionByZero();
        cThrower::throwInvalidOperator(op);
    }
    if (op.miOperator >= cOperators::opAssignment) {
        storeInteger(l, value);
        return;
    }
    setTmpInt(left, r, value);
}

void cIntegerArithmetic::flatSerialize(std::int64_t value, std::uint64_t width, Kind kind,
                                       ksa::cAbstractSerializer& out) {
    const bool isSigned = kind == Kind::Signed;
    switch (width) {
    case 8:
        if (isSigned)
            out.store(static_cast<signed char>(value));
        else
            out.store(static_cast<unsigned char>(value));
        return;
    case 16:
        if (isSigned)
            out.store(static_cast<short>(value));
        else
            out.store(static_cast<unsigned short>(value));
        return;
    case 32:
        if (isSigned)
            out.store(static_cast<int>(value));
        else
            out.store(static_cast<unsigned int>(value));
        return;
    default:
        if (isSigned)
            out.store(value);
        else
            out.store(static_cast<std::uint64_t>(value));
    }
}

std::int64_t cIntegerArithmetic::flatDeserialize(std::uint64_t width, Kind kind,
                                                 ksa::cAbstractDeserializer& in) {
    const bool isSigned = kind == Kind::Signed;
    switch (width) {
    case 8: {
        if (isSigned) {
            signed char v = 0;
            in.load(v);
            return v;
        }
        unsigned char v = 0;
        in.load(v);
        return v;
    }
    case 16: {
        if (isSigned) {
            short v = 0;
            in.load(v);
            return v;
        }
        unsigned short v = 0;
        in.load(v);
        return v;
    }
    case 32: {
        if (isSigned) {
            int v = 0;
            in.load(v);
            return v;
        }
        unsigned int v = 0;
        in.load(v);
        return v;
    }
    default: {
        if (isSigned) {
            std::int64_t v = 0;
            in.load(v);
            return v;
        }
        std::uint64_t v = 0;
        in.load(v);
        return word(v);
    }
    }
}

} // namespace ksl
