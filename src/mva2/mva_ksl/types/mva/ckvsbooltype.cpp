// The script type BoolModel and its constructor function.
#include "mva2/mva_ksl/types/mva/ckvsbooltype.h"

#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/mva/cbuildinkvsconstructor.h"
#include "mva2/mva_ksl/types/mva/ckvsboolobject.h"

namespace {

/// BoolModel(...): 0 to 4 arguments, only the first is used.
class cBuildInKVSBoolConstructor : public cBuildInKVSConstructor {
public:
    cBuildInKVSBoolConstructor(ksl::cTypeManager& typeMgr, cKVSBoolType& type, cMVA2KSL& binding)
        : cBuildInKVSConstructor(typeMgr, type, binding, "bool", 4) {}

private:
    bool isOwnKind(cAbstractKVSObject& object) const override {
        return object.isBoolObject() != nullptr;
    }
    kstd::tAutoPtr<ksl::cAbstractObject> createOnNode(kmva::cAbstractNodeUI& node) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(new cKVSBoolObject(typeMgr(), binding(), node));
    }
    kstd::tAutoPtr<ksl::cAbstractObject>
    createNew(const kstd::cAsciiString& name, unsigned int n,
              ksl::cExpressionCompiler::cCalcStack& stack) override {
        bool value = false;
        if (n > 0) {
            kstd::tSharedObject<ksl::cAbstractObject> first = stack.at(n - 1).mpOperand;
            typeMgr().convertObject(first, typeMgr().boolType());
            value = first->isTrue();
        }
        std::unique_ptr<cKVSBoolObject> object(
            new cKVSBoolObject(typeMgr(), binding(), name, value));
        object->setModelValue(value);
        return kstd::tAutoPtr<ksl::cAbstractObject>(object.release());
    }
};

} // namespace

cKVSBoolType::cKVSBoolType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSType(typeMgr, binding, "BoolModel") {
    if (hasMethods())
        return;
    ksl::cScope& scope = newMethodScope("cBoolModelScope");
    addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable, cMthModelSetWriteable,
               cMthValue, cMthSetAspect, cMthGetAspect, cMthSetDefinition, cMthGetDefinition,
               cMthIsEnabled>(scope, typeMgr);
}

cKVSBoolType::~cKVSBoolType() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSBoolType::createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const {
    if (other.typeId() == ksl::cTypeManager::Bool)
        return ksl::cValueFactory::newBool(typeMgr, other.isTrue());
    const kstd::tAutoPtr<ksl::cAbstractObject> converted =
        other.type().convertToOther(typeMgr, other, typeMgr.boolType());
    return ksl::cValueFactory::newBool(typeMgr, converted->isTrue());
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSBoolType::convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                             const ksl::cAbstractType& target) const {
    const bool value = isTrue(object);
    switch (target.typeId()) {
    case ksl::cTypeManager::Int:
        return ksl::cValueFactory::newInt(typeMgr, value ? 1 : 0);
    case ksl::cTypeManager::UInt:
        return ksl::cValueFactory::newUInt(typeMgr, value ? 1u : 0u);
    case ksl::cTypeManager::Bool:
        return ksl::cValueFactory::newBool(typeMgr, value);
    default:
        throwTypeConversionError(object.type(), target.typeId());
    }
}

ksl::cAbstractObject* cKVSBoolType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                 const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwRuntime(
        "$KTR$Unable to create object of cBoolModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSBoolType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                     ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSBoolConstructor(typeMgr, *this, binding()));
}

cKVSBoolObject& cKVSBoolType::getBoolObject(ksl::cAbstractObject& object) {
    return object.kvsObject().boolObject();
}
