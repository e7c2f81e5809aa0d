// The string type: operators, conversions from and to bytes, construction, the ASCII
// serialization mark and the methods.
#include "kov_sl/types/cbitstring.h"

#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbitbytes.h"
#include "kov_sl/types/cbuildinstringconstructor.h"
#include "kov_sl/types/cvaluefactory.h"

namespace ksl {

namespace {

const kucs::cString& textOf(const cAbstractObject& object) { return object.varData().mText; }

void checkThis(const kstd::tSharedObject<cAbstractObject>& thisObject) {
    const cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, "kov_sl/types/cbitstring");
}

/// a *= b: n more copies of the text; refused before anything changes when n is negative
/// or the result would be too long.
void repeat(cAbstractObject& a, const cAbstractObject& b) {
    std::uint64_t n = 0;
    kstd::cAsciiString countText;
    if (b.typeId() == cTypeManager::Int) {
        if (b.varData().miInteger < 0) {
            countText.addNum(b.varData().miInteger);
            cKSLExceptions::throwInvalidRepeatCount(a, countText);
        }
        n = static_cast<std::uint64_t>(b.varData().miInteger);
    } else if (b.typeId() == cTypeManager::UInt) {
        n = b.varData().uinteger();
    }
    kucs::cString& text = a.varData().mText;
    if (n == 0 || text.empty())
        return;
    const std::uint64_t length = text.length();
    if (n >= cBITString::MaxRepeatedLength || (n + 1) * length > cBITString::MaxRepeatedLength) {
        countText.addUNum(n);
        cKSLExceptions::throwInvalidRepeatCount(a, countText);
    }
    a.typeMgr().checkStringLength((n + 1) * length);
    a.chargeValueBytes((n + 1) * length * sizeof(unsigned int));
    const kucs::cString copy(text);
    for (std::uint64_t i = 0; i < n; ++i)
        text.append(copy);
}

} // namespace

cBITString::cBITString(cTypeManager& typeMgr) {
    if (const cAbstractType* registered = typeMgr.registeredType(cTypeManager::String);
        registered && registered->hasScope()) {
        cAbstractType::operator=(*registered); // id, name and the shared methods
        return;
    }
    setTypeId(cTypeManager::String);
    kstd::tSharedObject<cScope> methods(new cScope("tBITStringScope", nullptr, cScope::None));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionStringLength(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionStringAt(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionStringToInt(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionStringToDouble(typeMgr, *this)));
    methods->addFunction(kstd::tAutoPtr<cAbstractFunction>(
        new cBuiltInFunctionSerializeAsAsciiString(typeMgr, *this)));
    setMethodScope(methods);
}

cBITString::~cBITString() = default;

bool cBITString::isComplexType() const { return false; }

unsigned int cBITString::operationFlags(const cOperators::cOperatorDesc& op) const {
    if (op.miOperator == cOperators::opMultiplyAndAssign)
        return cOperators::NoCommonType | cOperators::RightMayBeConst;
    return op.miFlags;
}

void cBITString::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                         kstd::tSharedObject<cAbstractObject>& left,
                                         kstd::tSharedObject<cAbstractObject>& right) {
    const cAbstractObject* pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cbitstring");
    const cAbstractObject* pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitstring");
    cTypeManager& typeMgr = left->typeMgr();
    kstd::tSharedObject<cAbstractObject> rvalue(right);
    const cTypeManager::Type rightId = rvalue->typeId();
    const bool keptAsNumber = rightId == cTypeManager::Int || rightId == cTypeManager::UInt;
    if (op.miOperator == cOperators::opAssignment) {
        // A number is converted too (runtime error 1403): it has no text to copy.
        typeMgr.convertObject(rvalue, typeMgr.stringType());
    } else if (op.miOperator != cOperators::opMultiplyAndAssign &&
               (op.miFlags & cOperators::NoCommonType) != 0 && !keptAsNumber &&
               rightId != cTypeManager::String) {
        typeMgr.convertObject(rvalue, typeMgr.stringType());
    }
    switch (op.miOperator) {
    case cOperators::opAddition: {
        const std::uint64_t length =
            std::uint64_t(textOf(*left).length()) + textOf(*rvalue).length();
        typeMgr.checkStringLength(length);
        kstd::tAutoPtr<cAbstractObject> sum(new tStringObject(typeMgr, textOf(*left)));
        sum->chargeValueBytes(length * sizeof(unsigned int));
        sum->varData().mText.append(textOf(*rvalue));
        left = kstd::tSharedObject<cAbstractObject>(sum);
        return;
    }
    case cOperators::opComparisonEqualTo:
    case cOperators::opComparisonNotEqualTo: {
        const bool equal = textOf(*left) == textOf(*rvalue);
        const bool result = op.miOperator == cOperators::opComparisonEqualTo ? equal : !equal;
        left = kstd::tSharedObject<cAbstractObject>(cValueFactory::newInt(typeMgr, result ? 1 : 0));
        return;
    }
    case cOperators::opTernaryConditional:
        return;
    case cOperators::opAssignment:
        if (left.get() != rvalue.get()) {
            left->chargeValueBytes(std::uint64_t(textOf(*rvalue).length()) * sizeof(unsigned int));
            assignText(left->varData().mText, textOf(*rvalue));
        }
        return;
    case cOperators::opIncrementAndAssign:
        if (rvalue->typeId() == cTypeManager::String) {
            const std::uint64_t length =
                std::uint64_t(textOf(*left).length()) + textOf(*rvalue).length();
            typeMgr.checkStringLength(length);
            left->chargeValueBytes(length * sizeof(unsigned int));
            left->varData().mText.append(textOf(*rvalue));
        } else if (rvalue->typeId() == cTypeManager::Int ||
                   rvalue->typeId() == cTypeManager::UInt) {
            const std::uint64_t length = std::uint64_t(textOf(*left).length()) + 1;
            typeMgr.checkStringLength(length);
            left->chargeValueBytes(length * sizeof(unsigned int));
            const char c[2] = {static_cast<char>(rvalue->varData().miInteger & 0xFF), 0};
            left->varData().mText.appendC(c);
        } else {
            cKSLExceptions::throwUnsupportedTypeForString();
        }
        return;
    case cOperators::opMultiplyAndAssign:
        repeat(*left, *rvalue);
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

void cBITString::applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                        kstd::tSharedObject<cAbstractObject>& left,
                                        kstd::tSharedObject<cAbstractObject>&) {
    throwOperatorNotImplemented(op, *left);
}

void cBITString::applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                        kstd::tSharedObject<cAbstractObject>&,
                                        kstd::tSharedObject<cAbstractObject>& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<cAbstractObject> cBITString::createFromOther(cTypeManager& typeMgr,
                                                            const cAbstractObject& other) const {
    if (other.typeId() != cTypeManager::Bytes)
        throwCreateFromOtherError(other);
    const kstd::tArray<char>& bytes = other.varData().mBytes;
    typeMgr.checkStringLength(bytes.length()); // at most one character per byte
    kucs::cString text;
    text.fromUTF8(kucs::cString::tConstByteRef(bytes, 0));
    return kstd::tAutoPtr<cAbstractObject>(new tStringObject(typeMgr, text));
}

kstd::tAutoPtr<cAbstractObject> cBITString::convertToOther(cTypeManager& typeMgr,
                                                           const cAbstractObject& object,
                                                           const cAbstractType& target) const {
    if (target.typeId() != cTypeManager::Bytes)
        throwTypeConversionError(*this, target.typeId());
    kstd::tArray<char> bytes;
    textOf(object).toUTF8(bytes);
    typeMgr.checkBytesLength(bytes.length());
    return kstd::tAutoPtr<cAbstractObject>(new tBytesObject(typeMgr, bytes));
}

cAbstractObject* cBITString::createObject(cTypeManager& typeMgr, cScope&,
                                          const kstd::tConstArrayRef<char>& name) {
    auto* object = new tStringObject(typeMgr, kucs::cString());
    object->setName(name);
    return object;
}

void cBITString::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                               int) const {
    if (object.varData().miInteger == 1)
        out.store(textOf(object).ascii(63));
    else
        out.store(textOf(object));
}

void cBITString::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    kucs::cString text;
    if (object.varData().miInteger == 1) {
        kstd::cAsciiString ascii;
        in.load(ascii);
        text.fromAscii(ascii, 63);
    } else {
        in.load(text);
    }
    setConstValue(object, text);
}

void cBITString::destruct(kstd::tSharedObject<cAbstractObject>& object) {
    object->setVarData(cAbstractObject::tVarData());
}

kstd::tAutoPtr<cAbstractFunction> cBITString::userConstructor(cTypeManager& typeMgr,
                                                              cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInStringConstructor(scope, typeMgr, *this));
}

bool cBITString::isTrue(const cAbstractObject& object) { return !textOf(object).empty(); }

void cBITString::setConstValue(cAbstractObject& object, const kstd::tConstArrayRef<char>& text) {
    cAbstractObject::tVarData data;
    kstd::tArray<char> bytes;
    if (!text.empty())
        bytes.appendProxy(text);
    data.mText.fromUTF8(kucs::cString::tConstByteRef(bytes, 0));
    object.setVarData(data);
}

void cBITString::assignText(kucs::cString& to, const kucs::cString& from) {
    if (&to == &from)
        return;
    // Not sized exactly: a shorter text keeps the memory for the next one.
    to.setFitOnErase(false);
    if (from.empty()) {
        if (!to.empty())
            to.truncate(0);
        return;
    }
    to.setData(from.data(), from.length());
}

void cBITString::setConstValue(cAbstractObject& object, const kucs::cString& text) {
    cAbstractObject::tVarData data;
    data.mText = text;
    object.setVarData(data);
}

cBuiltInFunctionStringLength::cBuiltInFunctionStringLength(cTypeManager& typeMgr,
                                                           cAbstractType& owner)
    : cAbstractFunction(typeMgr, "length", "", 0, 0) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionStringLength::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                                   unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    stack.pop(n);
    return cValueFactory::newInt(typeMgr(), textOf(*thisObject).length());
}

cBuiltInFunctionStringAt::cBuiltInFunctionStringAt(cTypeManager& typeMgr, cAbstractType& owner)
    : cAbstractFunction(typeMgr, "at", "int", 1, 1) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionStringAt::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                               unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    const std::int64_t index = cValueFactory::intArgument(typeMgr(), stack.at(0).mpOperand);
    stack.pop(n);
    return cValueFactory::newInt(typeMgr(),
                                 textOf(*thisObject).at(static_cast<std::uint32_t>(index)));
}

cBuiltInFunctionStringToInt::cBuiltInFunctionStringToInt(cTypeManager& typeMgr,
                                                         cAbstractType& owner)
    : cAbstractFunction(typeMgr, "toInt", "", 0, 1) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionStringToInt::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                                  unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    std::uint32_t base = 10;
    if (n == 1)
        base = static_cast<std::uint32_t>(stack.at(0).mpOperand->varData().miInteger);
    stack.pop(n);
    const kstd::cNumberConversionFormat format(base);
    return cValueFactory::newInt(typeMgr(), textOf(*thisObject).toInt(format));
}

cBuiltInFunctionStringToDouble::cBuiltInFunctionStringToDouble(cTypeManager& typeMgr,
                                                               cAbstractType& owner)
    : cAbstractFunction(typeMgr, "toDouble", "", 0, 0) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionStringToDouble::exec(cScope&,
                                     const kstd::tSharedObject<cAbstractObject>& thisObject,
                                     unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    stack.pop(n);
    return cValueFactory::newDouble(typeMgr(), textOf(*thisObject).toDouble());
}

cBuiltInFunctionSerializeAsAsciiString::cBuiltInFunctionSerializeAsAsciiString(
    cTypeManager& typeMgr, cAbstractType& owner)
    : cAbstractFunction(typeMgr, "serializeAsAsciiString", "", 0, 0) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject> cBuiltInFunctionSerializeAsAsciiString::exec(
    cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject, unsigned int n,
    cExpressionCompiler::cCalcStack& stack) {
    checkThis(thisObject);
    stack.pop(n);
    thisObject->varData().miInteger = 1;
    return kstd::tAutoPtr<cAbstractObject>(thisObject->createCopy());
}

} // namespace ksl
