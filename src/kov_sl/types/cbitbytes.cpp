// The bytes type: operators, conversions, construction, serialization and the methods
// length, at and clear.
// Parallel to cbitstring.cpp on purpose: bytes and string offer the same operations per element.
#include "kov_sl/types/cbitbytes.h"

#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbuildinstringconstructor.h"
#include "kov_sl/types/cvaluefactory.h"

#include <cstring>

namespace ksl {

namespace {

using tByteArray = kstd::tArray<char>;

const tByteArray& bytesOf(const cAbstractObject& object) { return object.varData().mBytes; }

bool equalBytes(const tByteArray& a, const tByteArray& b) {
    return a.length() == b.length() &&
           (a.length() == 0 || std::memcmp(a.data(), b.data(), a.length()) == 0);
}

void appendTo(tByteArray& target, const tByteArray& source) {
    cValueFactory::appendGeometric(target, source.data(true), source.length());
}

void checkThis(const kstd::tSharedObject<cAbstractObject>& thisObject) {
    const cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, "kov_sl/types/cbitbytes");
}

} // namespace

cBITBytes::cBITBytes(cTypeManager& typeMgr) : mpTypeMgr(&typeMgr) {
    if (const cAbstractType* registered = typeMgr.registeredType(cTypeManager::Bytes);
        registered && registered->hasScope()) {
        cAbstractType::operator=(*registered); // id, name and the shared methods
        return;
    }
    setTypeId(cTypeManager::Bytes);
    kstd::tSharedObject<cScope> methods(new cScope("tBITBytesScope", nullptr, cScope::None));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayLength(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayAt(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionClear(typeMgr, *this)));
    setMethodScope(methods);
}

cBITBytes::~cBITBytes() = default;

bool cBITBytes::isComplexType() const { return false; }

void cBITBytes::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                        kstd::tSharedObject<cAbstractObject>& left,
                                        kstd::tSharedObject<cAbstractObject>& right) {
    const cAbstractObject* pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cbitbytes");
    const cAbstractObject* pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitbytes");
    cTypeManager& typeMgr = left->typeMgr();
    kstd::tSharedObject<cAbstractObject> rvalue(right);
    const cTypeManager::Type rightId = rvalue->typeId();
    const bool keptForAppend = rightId == cTypeManager::Int || rightId == cTypeManager::UInt ||
                               rightId == cTypeManager::String;
    if (op.miOperator == cOperators::opAssignment) {
        // Numbers and strings are not exempt here: "=" must never leave the value without bytes.
        typeMgr.convertObject(rvalue, typeMgr.bytesType());
    } else if (op.miOperator != cOperators::opMultiplyAndAssign &&
               (operationFlags(op) & cOperators::NoCommonType) != 0 && !keptForAppend) {
        typeMgr.convertObject(rvalue, typeMgr.bytesType());
    }
    switch (op.miOperator) {
    case cOperators::opAddition: {
        const std::uint64_t length =
            std::uint64_t(bytesOf(*left).length()) + bytesOf(*rvalue).length();
        typeMgr.checkBytesLength(length);
        kstd::tAutoPtr<cAbstractObject> sum(new tBytesObject(typeMgr, bytesOf(*left)));
        sum->chargeValueBytes(length);
        appendTo(sum->varData().mBytes, bytesOf(*rvalue));
        left = kstd::tSharedObject<cAbstractObject>(sum);
        return;
    }
    case cOperators::opComparisonEqualTo:
    case cOperators::opComparisonNotEqualTo: {
        const bool equal = equalBytes(bytesOf(*left), bytesOf(*rvalue));
        const bool result = op.miOperator == cOperators::opComparisonEqualTo ? equal : !equal;
        left = kstd::tSharedObject<cAbstractObject>(cValueFactory::newInt(typeMgr, result ? 1 : 0));
        return;
    }
    case cOperators::opTernaryConditional:
        return;
    case cOperators::opAssignment:
        if (left.get() != rvalue.get()) {
            left->chargeValueBytes(bytesOf(*rvalue).length());
            left->varData().mBytes = bytesOf(*rvalue);
        }
        return;
    case cOperators::opIncrementAndAssign:
        if (rvalue->typeId() == cTypeManager::Bytes) {
            const std::uint64_t length =
                std::uint64_t(bytesOf(*left).length()) + bytesOf(*rvalue).length();
            typeMgr.checkBytesLength(length);
            left->chargeValueBytes(length);
            appendTo(left->varData().mBytes, bytesOf(*rvalue));
        } else if (rvalue->typeId() == cTypeManager::String) {
            const std::uint64_t length =
                std::uint64_t(bytesOf(*left).length()) + rvalue->varData().mText.length();
            typeMgr.checkBytesLength(length);
            left->chargeValueBytes(length);
            const kstd::cAsciiString ascii = rvalue->varData().mText.ascii(63);
            cValueFactory::appendGeometric(left->varData().mBytes, ascii.c_str(), ascii.length());
        } else {
            cKSLExceptions::throwUnsupportedTypeForBytes();
        }
        return;
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opDecrementAndAssign:
    case cOperators::opDivideAndAssign:
    case cOperators::opModuloAndAssign:
    case cOperators::opBitwiseANDAndAssign:
    case cOperators::opBitwiseExclusiveORAndAssign:
    case cOperators::opBitwiseInclusiveORAndAssign:
    case cOperators::opBitwiseShiftLeftAndAssign:
    case cOperators::opBitwiseShiftRightAndAssign:
        throwOperatorNotImplemented(op, *left);
    default:
        throwInvalidOperator(op);
    }
}

void cBITBytes::applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                       kstd::tSharedObject<cAbstractObject>& left,
                                       kstd::tSharedObject<cAbstractObject>&) {
    throwOperatorNotImplemented(op, *left);
}

void cBITBytes::applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                       kstd::tSharedObject<cAbstractObject>&,
                                       kstd::tSharedObject<cAbstractObject>& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<cAbstractObject> cBITBytes::createFromOther(cTypeManager&,
                                                           const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<cAbstractObject> cBITBytes::convertToOther(cTypeManager&, const cAbstractObject&,
                                                          const cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}

cAbstractObject* cBITBytes::createObject(cTypeManager& typeMgr, cScope&,
                                         const kstd::tConstArrayRef<char>& name) {
    auto* object = new tBytesObject(typeMgr, tByteArray());
    object->setName(name);
    return object;
}

void cBITBytes::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                              int) const {
    kstd::operator>>(bytesOf(object), out);
}

void cBITBytes::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    tByteArray read;
    kstd::operator<<(read, in);
    object.varData().mBytes.swap(read);
}

void cBITBytes::destruct(kstd::tSharedObject<cAbstractObject>& object) {
    object->setVarData(cAbstractObject::tVarData());
}

kstd::tAutoPtr<cAbstractFunction> cBITBytes::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInStringConstructor(scope, typeMgr, *this));
}

bool cBITBytes::isTrue(const cAbstractObject& object) { return bytesOf(object).length() != 0; }

void cBITBytes::setConstValue(cAbstractObject& object, const kstd::tConstArrayRef<char>& bytes) {
    cAbstractObject::tVarData data;
    if (!bytes.empty())
        data.mBytes.appendProxy(bytes);
    object.setVarData(data);
}

void cBITBytes::setConstValue(cAbstractObject& object, const tByteArray& bytes) {
    cAbstractObject::tVarData data;
    data.mBytes = bytes;
    object.setVarData(data);
}

cBuiltInFunctionArrayLength::cBuiltInFunctionArrayLength(cTypeManager& typeMgr,
                                                         cAbstractType& owner)
    : cAbstractFunction(typeMgr, "length", "", 0, 0) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionArrayLength::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                                  unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    stack.pop(n);
    return cValueFactory::newInt(typeMgr(), bytesOf(*thisObject).length());
}

cBuiltInFunctionArrayAt::cBuiltInFunctionArrayAt(cTypeManager& typeMgr, cAbstractType& owner)
    : cAbstractFunction(typeMgr, "at", "int", 1, 1) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionArrayAt::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                              unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    const std::int64_t index = cValueFactory::intArgument(typeMgr(), stack.at(0).mpOperand);
    stack.pop(n);
    const char byte = bytesOf(*thisObject).at(static_cast<std::uint32_t>(index));
    return cValueFactory::newInt(typeMgr(), static_cast<signed char>(byte));
}

cBuiltInFunctionClear::cBuiltInFunctionClear(cTypeManager& typeMgr, cAbstractType& owner)
    : cAbstractFunction(typeMgr, "clear", "", 0, 0) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionClear::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                            unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    stack.pop(n);
    thisObject->varData().mBytes.clear();
    return kstd::tAutoPtr<cAbstractObject>();
}

} // namespace ksl
