// StringModel: type, object and constructor function.
#include "mva2/mva_ksl/types/mva/ckvsstringobject.h"

#include "kov_core/std/casciistring.h"
#include "kov_sl/objects/tgenericobject.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/mva/cbuildinkvsvalueconstructor.h"

#include <memory>

namespace {

/// StringModel(...): 0 to 2 arguments; a string is a node path only with a second argument.
class cBuildInKVSStringConstructor : public cBuildInKVSValueConstructor {
public:
    cBuildInKVSStringConstructor(ksl::cTypeManager& typeMgr, cKVSStringType& type,
                                 cMVA2KSL& binding)
        : cBuildInKVSValueConstructor(typeMgr, type, binding, "...", 2) {}

private:
    bool pathFormApplies(unsigned int n) const override { return n == 2; }
    bool isOwnKind(cAbstractKVSObject& object) const override {
        return object.isStringObject() != nullptr;
    }
    kstd::tAutoPtr<ksl::cAbstractObject> createOnNode(kmva::cAbstractNodeUI& node) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(
            new cKVSStringObject(typeMgr(), binding(), node));
    }
    /// The node starts with the first argument's text: a whole number as decimal text,
    /// anything else converted to string.
    kstd::tAutoPtr<ksl::cAbstractObject>
    createNew(const kstd::cAsciiString& name, unsigned int n,
              ksl::cExpressionCompiler::cCalcStack& stack) override {
        kucs::cString text;
        if (n > 0) {
            kstd::tSharedObject<ksl::cAbstractObject>& first = stack.at(n - 1).mpOperand;
            if (first->typeId() == ksl::cTypeManager::Int) {
                text = kucs::cString(kstd::cAsciiString().addNum(first->varData().miInteger), '?');
            } else if (first->typeId() == ksl::cTypeManager::UInt) {
                text =
                    kucs::cString(kstd::cAsciiString().addUNum(first->varData().uinteger()), '?');
            } else {
                typeMgr().convertObject(first, typeMgr().stringType());
                text = first->varData().mText;
            }
        }
        auto object = std::make_unique<cKVSStringObject>(typeMgr(), binding(), name, text);
        object->setModelValue(text);
        return kstd::tAutoPtr<ksl::cAbstractObject>(object.release());
    }
};

} // namespace

cKVSStringType::cKVSStringType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSType(typeMgr, binding, "StringModel") {
    if (!hasMethods())
        addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable,
                   cMthModelSetWriteable, cMthValue, cMthSetAspect, cMthGetAspect,
                   cMthSetDefinition, cMthGetDefinition, cMthIsEnabled>(
            newMethodScope("cStringModelScope"), typeMgr);
}

cKVSStringType::~cKVSStringType() = default;

void cKVSStringType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                             kstd::tSharedObject<ksl::cAbstractObject>& left,
                                             kstd::tSharedObject<ksl::cAbstractObject>& right) {
    if (right && right->typeId() == ksl::cTypeManager::Message)
        right->typeMgr().convertObject(right, right->typeMgr().stringType());
    tKVSType::applyRLDefinedOperators(op, left, right);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSStringType::createFromOther(ksl::cTypeManager& typeMgr,
                                const ksl::cAbstractObject& other) const {
    if (other.typeId() == ksl::cTypeManager::String)
        return kstd::tAutoPtr<ksl::cAbstractObject>(
            new ksl::tStringObject(typeMgr, other.varData().mText));
    const kstd::tAutoPtr<ksl::cAbstractObject> converted =
        other.type().convertToOther(typeMgr, other, typeMgr.stringType());
    return kstd::tAutoPtr<ksl::cAbstractObject>(
        new ksl::tStringObject(typeMgr, converted->varData().mText));
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSStringType::convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                               const ksl::cAbstractType& target) const {
    if (target.typeId() != ksl::cTypeManager::String)
        throwTypeConversionError(object.type(), target.typeId());
    return kstd::tAutoPtr<ksl::cAbstractObject>(
        new ksl::tStringObject(typeMgr, object.varData().mText));
}

ksl::cAbstractObject* cKVSStringType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                   const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cStringModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSStringType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                       ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSStringConstructor(typeMgr, *this, binding()));
}

cKVSStringObject& cKVSStringType::getStringObject(ksl::cAbstractObject& object) {
    return object.kvsObject().stringObject();
}

cKVSStringObject::cKVSStringObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                   const kstd::cAsciiString& name, const kucs::cString& value)
    : tKVSObject(typeMgr, binding, value,
                 kstd::tAutoPtr<tKVSStringNode>(new tKVSStringNode(name, value))) {}

cKVSStringObject::cKVSStringObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                   kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSStringNode>(new tKVSStringNode(node))) {}

cKVSStringObject::~cKVSStringObject() = default;

ksl::cAbstractObject* cKVSStringObject::createCopy() const { return new cKVSStringObject(*this); }

void cKVSStringObject::applyVarData() { setModelValue(varData().mText); }
