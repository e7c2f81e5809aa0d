// MessageModel: type, object and constructor function.
#include "mva2/mva_ksl/types/mva/ckvsmessageobject.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/mva/cbuildinkvsconstructor.h"
#include "mva2/mva_ksl/types/mva/ckvsmodelexceptions.h"

#include <cstdint>
#include <memory>

namespace {

/// MessageModel(...): 0 to 2 arguments, only the first used; a string is always a path.
class cBuildInKVSMessageConstructor : public cBuildInKVSConstructor {
public:
    cBuildInKVSMessageConstructor(ksl::cTypeManager& typeMgr, cKVSMessageType& type,
                                  cMVA2KSL& binding)
        : cBuildInKVSConstructor(typeMgr, type, binding, "...", 2) {}

private:
    bool isOwnKind(cAbstractKVSObject& object) const override {
        return object.isMessageObject() != nullptr;
    }
    kstd::tAutoPtr<ksl::cAbstractObject> createOnNode(kmva::cAbstractNodeUI& node) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(
            new cKVSMessageObject(typeMgr(), binding(), node));
    }
    /// A new node holding the first argument as message (empty without one); not submitted.
    kstd::tAutoPtr<ksl::cAbstractObject>
    createNew(const kstd::cAsciiString& name, unsigned int n,
              ksl::cExpressionCompiler::cCalcStack& stack) override {
        kucs::cLIMessage message;
        if (n > 0) {
            kstd::tSharedObject<ksl::cAbstractObject> first = stack.at(n - 1).mpOperand;
            typeMgr().convertObject(first, typeMgr().messageType());
            message = ksl::cBITMessage::message(*first);
        }
        return kstd::tAutoPtr<ksl::cAbstractObject>(
            new cKVSMessageObject(typeMgr(), binding(), name, message));
    }
};

/// Binds value into message by its script type; a text is the key while there is none.
void bindInto(kucs::cLIMessage& message, const ksl::cAbstractObject& value) {
    const ksl::cAbstractObject::tVarData& data = value.varData();
    switch (value.typeId()) {
    case ksl::cTypeManager::Bool:
        message << static_cast<std::uint64_t>(value.isTrue() ? 1 : 0);
        break;
    case ksl::cTypeManager::Int:
        message << data.miInteger;
        break;
    case ksl::cTypeManager::UInt:
        message << data.uinteger();
        break;
    case ksl::cTypeManager::Double:
        message << data.mdReal;
        break;
    case ksl::cTypeManager::String:
        if (message.key().empty())
            message << data.mText.ascii('?');
        else
            message << data.mText;
        break;
    default:
        cKVSModelExceptions::throwUnsupportedMessageType();
    }
}

/// Adds one method of each class TMethods, made for type, to scope in the order given.
template <class... TMethods>
void addMethods(ksl::cScope& scope, ksl::cTypeManager& typeMgr, ksl::cAbstractType& type) {
    (scope.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(new TMethods(typeMgr, type))), ...);
}

} // namespace

cKVSMessageType::cKVSMessageType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : mpBinding(&binding), mpTypeMgr(&typeMgr),
      mpFeatures(kstd::tAutoPtr<cKVSNodeFeatures>(new cKVSNodeFeatures(typeMgr))) {
    const kstd::cAsciiString name("MessageModel");
    setTypeId(ksl::cTypeManager::Custom, name);
    // Objects embed their own type: share the registered type's methods.
    const ksl::cAbstractType* const registered = binding.interpreter().globalScope().tryFindType(
        kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
    if (const auto* const same = dynamic_cast<const cKVSMessageType*>(registered);
        same && same->mpBinding == mpBinding && same->hasScope()) {
        *this = *same;
        return;
    }
    const kstd::tSharedObject<ksl::cScope> methods(
        new ksl::cScope(kstd::cAsciiString("cMessageModelScope"), nullptr, ksl::cScope::None));
    addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable,
               cMthModelSetWriteable, cMthModelSubmit, cMthValue, cMthSetAspect, cMthSetDefinition,
               cMthGetDefinition, cMthIsEnabled>(*methods, typeMgr, *this);
    methods->setUndefinedHandler(*mpFeatures);
    setMethodScope(methods);
}

cKVSMessageType::~cKVSMessageType() = default;

bool cKVSMessageType::isRepeatedConstructionSupported() const { return false; }

unsigned int cKVSMessageType::operationFlags(const ksl::cOperators::cOperatorDesc& op) const {
    if (op.miOperator == ksl::cOperators::opBitwiseShiftLeft)
        return ksl::cOperators::NoCommonType | ksl::cOperators::RightMayBeConst;
    return ksl::cAbstractType::operationFlags(op);
}

void cKVSMessageType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                              kstd::tSharedObject<ksl::cAbstractObject>& left,
                                              kstd::tSharedObject<ksl::cAbstractObject>& right) {
    cKVSMessageObject& object = getMessageObject(*left);
    if (op.miOperator == ksl::cOperators::opAssignment) {
        if (!object.isNoKVSExactCopy())
            if (cAbstractKVSObject* const kvs = right->isKVSObject())
                if (cKVSMessageObject* const other = kvs->isMessageObject()) {
                    if (other != &object)
                        object.setKVSUserInterface(other->sharedModel(), nullptr);
                    return;
                }
        kstd::tSharedObject<ksl::cAbstractObject> value(right->createTmpCopy());
        mpTypeMgr->convertObject(value, mpTypeMgr->messageType());
        // Checked before stored: a refused write leaves the node's message as it was.
        object.setModelValue(ksl::cBITMessage::message(*value));
    } else if (op.miOperator == ksl::cOperators::opBitwiseShiftLeft) {
        // In place, without submit: views see it at the next submit.
        bindInto(object.specificModel().object(), *right);
    }
}

void cKVSMessageType::applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                             kstd::tSharedObject<ksl::cAbstractObject>&,
                                             kstd::tSharedObject<ksl::cAbstractObject>&) {
    cKVSModelExceptions::throwUnsupportedMessageOperation(op.mpName);
}

void cKVSMessageType::applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                             kstd::tSharedObject<ksl::cAbstractObject>&,
                                             kstd::tSharedObject<ksl::cAbstractObject>&) {
    cKVSModelExceptions::throwUnsupportedMessageOperation(op.mpName);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSMessageType::createFromOther(ksl::cTypeManager& typeMgr,
                                 const ksl::cAbstractObject& other) const {
    kucs::cLIMessage message;
    if (other.typeId() == ksl::cTypeManager::String)
        message << other.varData().mText.ascii('?');
    else if (other.typeId() == ksl::cTypeManager::Message)
        message = ksl::cBITMessage::message(other);
    else
        cKVSModelExceptions::throwMessageModelFrom(other.type().name());
    return kstd::tAutoPtr<ksl::cAbstractObject>(
        new cKVSMessageObject(typeMgr, *mpBinding, kstd::cAsciiString("tmp"), message));
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSMessageType::convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                                const ksl::cAbstractType& target) const {
    const cKVSMessageObject& source = getMessageObject(object);
    switch (target.typeId()) {
    case ksl::cTypeManager::String: {
        kucs::cString text;
        source.specificModel().object().untranslated(text);
        return kstd::tAutoPtr<ksl::cAbstractObject>(new ksl::tStringObject(typeMgr, text));
    }
    case ksl::cTypeManager::Message:
        return kstd::tAutoPtr<ksl::cAbstractObject>(
            new ksl::tMessageObject(typeMgr, source.specificModel().object()));
    default:
        throwTypeConversionError(object.type(), target.typeId());
    }
}

ksl::cAbstractObject* cKVSMessageType::createObject(ksl::cTypeManager& typeMgr, ksl::cScope&,
                                                    const kstd::tConstArrayRef<char>& name) {
    auto object = std::make_unique<cKVSMessageObject>(typeMgr, *mpBinding, kstd::cAsciiString(name),
                                                      kucs::cLIMessage());
    object->setName(name);
    return object.release();
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSMessageType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                        ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSMessageConstructor(typeMgr, *this, *mpBinding));
}

cKVSMessageObject& cKVSMessageType::getMessageObject(ksl::cAbstractObject& object) {
    return object.kvsObject().messageObject();
}

const cKVSMessageObject& cKVSMessageType::getMessageObject(const ksl::cAbstractObject& object) {
    return object.kvsObject().messageObject();
}

bool cKVSMessageType::isTrue(const ksl::cAbstractObject& object) {
    const cKVSMessageObject& message = getMessageObject(object);
    return message.hasModel() && message.specificModel().isValid() &&
           !message.specificModel().object().key().empty();
}

void cKVSMessageType::setConstValue(ksl::cAbstractObject&, const kucs::cLIMessage&) {}

cKVSMessageObject::cKVSMessageObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                     const kstd::cAsciiString& name,
                                     const kucs::cLIMessage& message)
    : tKVSObject(typeMgr, binding, message,
                 kstd::tAutoPtr<tKVSMessageNode>(new tKVSMessageNode(name, message))) {}

cKVSMessageObject::cKVSMessageObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                     kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSMessageNode>(new tKVSMessageNode(node))) {}

cKVSMessageObject::~cKVSMessageObject() = default;

ksl::cAbstractObject* cKVSMessageObject::createCopy() const { return new cKVSMessageObject(*this); }

void cKVSMessageObject::applyVarData() {}

void cKVSMessageObject::nodeChanged() { fireHandler(); }
