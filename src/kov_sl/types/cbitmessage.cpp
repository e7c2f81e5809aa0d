// The message type: binding values with "<<", assignment, conversions from and to string,
// the number-format methods and the constructor.
#include "kov_sl/types/cbitmessage.h"

#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cvaluefactory.h"

#include <any>

namespace ksl {

namespace {

using tHandle = kstd::tSharedObject<cAbstractObject>;

const kucs::cLIMessage* held(const std::any& any) {
    const bool hasValue = any.has_value();
    KSTD_ASSERT(hasValue, "kov_sl/types/cbitmessage");
    const kucs::cLIMessage* message = std::any_cast<kucs::cLIMessage>(&any);
    if (!message)
        kstd::cSTDExceptions::throwWrongAnyDereference(kstd::cAsciiString("kucs::cLIMessage"),
                                                       kstd::cAsciiString(any.type().name()));
    return message;
}

/// A fresh payload holding an empty message.
cAbstractObject::tVarData emptyMessage() {
    cAbstractObject::tVarData data;
    data.mOther = kucs::cLIMessage();
    return data;
}

} // namespace

cBITMessage::cBITMessage(cTypeManager& typeMgr) {
    if (const cAbstractType* registered = typeMgr.registeredType(cTypeManager::Message);
        registered && registered->hasScope()) {
        cAbstractType::operator=(*registered); // id, name and the shared methods
        return;
    }
    setTypeId(cTypeManager::Message);
    kstd::tSharedObject<cScope> methods(new cScope("BITMessageScope", nullptr, cScope::None));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionMessageSetPrecision(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionMessageSetBase(typeMgr, *this)));
    methods->addFunction(kstd::tAutoPtr<cAbstractFunction>(
        new cBuiltInFunctionMessageSetFixedWidth(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionAddIntegerPart(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionAddFractionalPart(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionSetUpperCase(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionSetLowerCase(typeMgr, *this)));
    setMethodScope(methods);
}

cBITMessage::~cBITMessage() = default;

bool cBITMessage::isComplexType() const { return false; }

unsigned int cBITMessage::operationFlags(const cOperators::cOperatorDesc& op) const {
    if (op.miOperator == cOperators::opBitwiseShiftLeft)
        return cOperators::NoCommonType | cOperators::RightMayBeConst;
    return op.miFlags;
}

void cBITMessage::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                          tHandle& right) {
    const cAbstractObject* pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cbitmessage");
    const cAbstractObject* pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitmessage");
    if (op.miOperator == cOperators::opAssignment) {
        tHandle rvalue(right);
        if (rvalue->typeId() != cTypeManager::Message)
            left->typeMgr().convertObject(rvalue, left->typeMgr().messageType());
        if (rvalue.get() != left.get())
            left->setVarData(rvalue->varData());
        return;
    }
    if (op.miOperator != cOperators::opBitwiseShiftLeft)
        throwInvalidOperator(op);
    kucs::cLIMessage& m = message(*left);
    switch (right->typeId()) {
    case cTypeManager::Bool:
    case cTypeManager::Int:
    case cTypeManager::UInt:
    case cTypeManager::Double:
    case cTypeManager::String:
        break;
    default: // arrays and structs hold no single value
        cKSLExceptions::throwUnsupportedTypeForMessage();
    }
    const cAbstractObject::tVarData& b = right->varData();
    switch (right->typeId()) {
    case cTypeManager::Bool:
        m << static_cast<unsigned int>(b.miBool);
        break;
    case cTypeManager::Int:
        m << b.miInteger;
        break;
    case cTypeManager::UInt:
        m << b.uinteger();
        break;
    case cTypeManager::Double:
        m << b.mdReal;
        break;
    case cTypeManager::String:
        if (m.key().empty())
            m << b.mText.ascii(63);
        else
            m << b.mText;
        break;
    default:
        break;
    }
    // The message holds the value; its text is checked where it is made (a value may fill
    // several placeholders), which costs a scan of the key that each "<<" would repeat.
    left->chargeValueBytes(m.heldLength() * sizeof(unsigned int));
}

void cBITMessage::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                         tHandle& right) {
    cKSLExceptions::throwREVoidArithmetic(op, left.get(), right.get());
}

void cBITMessage::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle&, tHandle&) {
    throwInvalidOperator(op);
}

kstd::tAutoPtr<cAbstractObject> cBITMessage::createFromOther(cTypeManager& typeMgr,
                                                             const cAbstractObject& other) const {
    if (other.typeId() != cTypeManager::String)
        throwCreateFromOtherError(other);
    return kstd::tAutoPtr<cAbstractObject>(
        new tMessageObject(typeMgr, kucs::cLIMessage(other.varData().mText.ascii(63))));
}

kstd::tAutoPtr<cAbstractObject> cBITMessage::convertToOther(cTypeManager& typeMgr,
                                                            const cAbstractObject& object,
                                                            const cAbstractType& target) const {
    if (target.typeId() != cTypeManager::String)
        throwTypeConversionError(*this, target.typeId());
    const kucs::cLIMessage& held = message(object);
    // Checked before the text is made: placeholders may repeat a long value many times.
    typeMgr.checkStringLength(held.untranslatedLength());
    kucs::cString text;
    held.untranslated(text);
    return kstd::tAutoPtr<cAbstractObject>(new tStringObject(typeMgr, text));
}

cAbstractObject* cBITMessage::createObject(cTypeManager& typeMgr, cScope&,
                                           const kstd::tConstArrayRef<char>& name) {
    auto* object = new tMessageObject(typeMgr, kucs::cLIMessage());
    object->varData().mOther.reset();
    object->setName(name);
    return object;
}

void cBITMessage::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                                int) const {
    message(object) >> out;
}

void cBITMessage::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    kucs::cLIMessage read;
    read << in;
    object.chargeValueBytes(read.heldLength() * sizeof(unsigned int));
    object.varData().mOther = std::move(read);
}

kstd::tAutoPtr<cAbstractFunction> cBITMessage::userConstructor(cTypeManager& typeMgr,
                                                               cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInMessageConstructor(scope, typeMgr, *this));
}

bool cBITMessage::isTrue(const cAbstractObject&) { return false; }

void cBITMessage::setConstValue(cAbstractObject& object, const kucs::cLIMessage& message) {
    object.chargeValueBytes(message.heldLength() * sizeof(unsigned int));
    object.varData().mOther = message;
}

kucs::cLIMessage& cBITMessage::message(cAbstractObject& object) {
    return const_cast<kucs::cLIMessage&>(*held(object.varData().mOther));
}

const kucs::cLIMessage& cBITMessage::message(const cAbstractObject& object) {
    return *held(object.varData().mOther);
}

cBuildInMessageConstructor::cBuildInMessageConstructor(cScope& scope, cTypeManager& typeMgr,
                                                       cAbstractType& type)
    : cAbstractFunction(scope, typeMgr, "message", "", 0, 1), mType(type) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInMessageConstructor::exec(cScope& scope, const tHandle& thisObject, unsigned int n,
                                 cExpressionCompiler::cCalcStack& stack) {
    tHandle argument;
    if (n == 1) {
        argument = stack.at(0).mpOperand;
        typeMgr().convertObject(argument, mType);
    }
    const cExpressionCompiler::cRPNItem& constructorCallFrame = stack.at(n);
    KSTD_ASSERT(constructorCallFrame.mpObjectSpec, "kov_sl/types/cbitmessage");
    const kstd::tSharedObject<cObjectSpecification> decl = constructorCallFrame.mpObjectSpec;
    stack.pop(n);
    if (thisObject) {
        if (!thisObject->isStatic())
            thisObject->setVarData(argument ? argument->varData() : emptyMessage());
        return kstd::tAutoPtr<cAbstractObject>();
    }
    const kstd::tArray<char>& name = decl->name();
    kstd::tAutoPtr<cAbstractObject> object = decl->typeSpec().createObject(
        typeMgr(), scope, kstd::tConstArrayRef<char>(name, 0, name.length()));
    object->setVarData(argument ? argument->varData() : emptyMessage());
    return object;
}

namespace {

struct cFormatMethodDesc {
    const char* name;
    const char* paramDesc;
    unsigned int numArgs;
};

constexpr cFormatMethodDesc gFormatMethods[] = {
    {"setPrecision", "int", 1},       {"setBase", "int", 1},
    {"setFixedWidth", "int", 1},      {"addIntegerPart", "bool", 1},
    {"addFractionalPart", "bool", 1}, {"setUpperCase", "", 0},
    {"setLowerCase", "", 0}};

} // namespace

cBuiltInFunctionMessageFormat::cBuiltInFunctionMessageFormat(cTypeManager& typeMgr,
                                                             cAbstractType& owner, Kind kind)
    : cAbstractFunction(typeMgr, gFormatMethods[kind].name, gFormatMethods[kind].paramDesc,
                        gFormatMethods[kind].numArgs, gFormatMethods[kind].numArgs),
      mKind(kind) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionMessageFormat::exec(cScope&, const tHandle& thisObject, unsigned int n,
                                    cExpressionCompiler::cCalcStack& stack) {
    const cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, "kov_sl/types/cbitmessage");
    const unsigned int expected = gFormatMethods[mKind].numArgs;
    KSTD_ASSERT(n == expected, "kov_sl/types/cbitmessage");
    std::uint32_t number = 0;
    bool flag = false;
    if (mKind == AddIntegerPart || mKind == AddFractionalPart)
        flag = cValueFactory::boolArgument(typeMgr(), stack.at(0).mpOperand);
    else if (n == 1)
        number = static_cast<std::uint32_t>(
            cValueFactory::intArgument(typeMgr(), stack.at(0).mpOperand));
    stack.pop(n);
    // A number is at least as wide as its width or precision: none may pass a string's limit.
    if (mKind == SetFixedWidth || mKind == SetPrecision)
        typeMgr().checkStringLength(number);
    kucs::cLIMessage& message = cBITMessage::message(*thisObject);
    kstd::cNumberConversionFormat format(message.numberConversionFormat());
    switch (mKind) {
    case SetPrecision:
        format.setPrecision(number);
        break;
    case SetBase:
        format.setBase(number);
        break;
    case SetFixedWidth:
        format.setFixedWidth(number);
        break;
    case AddIntegerPart:
        format.addIntegerPart(flag);
        break;
    case AddFractionalPart:
        format.addFractionalPart(flag);
        break;
    case SetUpperCase:
        format.setDigitCase(kstd::cNumberConversionFormat::UpperCaseDigits);
        break;
    case SetLowerCase:
        format.setDigitCase(kstd::cNumberConversionFormat::LowerCaseDigits);
        break;
    }
    message << format;
    return kstd::tAutoPtr<cAbstractObject>(thisObject->createCopy());
}

} // namespace ksl
