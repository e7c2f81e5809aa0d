// IntModel: type, object and constructor function.
#include "mva2/mva_ksl/types/mva/ckvsintobject.h"

#include "kov_sl/types/cvaluefactory.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"

cKVSIntType::cKVSIntType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSType(typeMgr, binding, "IntModel") {
    if (!hasMethods())
        addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable,
                   cMthModelSetWriteable, cMthModelSetMinimum, cMthModelSetMaximum,
                   cMthModelMaximum, cMthModelMinimum, cMthValue, cMthSetAspect, cMthGetAspect,
                   cMthSetDefinition, cMthGetDefinition, cMthIsEnabled>(newMethodScope("cIntModelScope"), typeMgr);
}

cKVSIntType::~cKVSIntType() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSIntType::createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const {
    if (other.typeId() == ksl::cTypeManager::Int)
        return ksl::cValueFactory::newInt(typeMgr, other.varData().miInteger);
    const kstd::tAutoPtr<ksl::cAbstractObject> converted =
        other.type().convertToOther(typeMgr, other, typeMgr.intType());
    return ksl::cValueFactory::newInt(typeMgr, converted->varData().miInteger);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSIntType::convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                            const ksl::cAbstractType& target) const {
    const std::int64_t value = object.varData().miInteger;
    switch (target.typeId()) {
    case ksl::cTypeManager::Int:
        return ksl::cValueFactory::newInt(typeMgr, value);
    case ksl::cTypeManager::UInt:
        return ksl::cValueFactory::newUInt(typeMgr, static_cast<std::uint64_t>(value));
    case ksl::cTypeManager::Bool:
        return ksl::cValueFactory::newBool(typeMgr, value != 0);
    case ksl::cTypeManager::Double:
        return ksl::cValueFactory::newDouble(typeMgr, static_cast<double>(value));
    default:
        throwTypeConversionError(object.type(), target.typeId());
    }
}

ksl::cAbstractObject* cKVSIntType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cIntModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSIntType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                    ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSIntConstructor(typeMgr, *this, binding(), "int"));
}

cKVSIntObject& cKVSIntType::getIntObject(ksl::cAbstractObject& object) {
    return object.kvsObject().intObject();
}

cKVSIntObject::cKVSIntObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                             const kstd::cAsciiString& name, std::int64_t value)
    : tKVSObject(typeMgr, binding, value,
                 kstd::tAutoPtr<tKVSIntNode>(new tKVSIntNode(name, value))) {}

cKVSIntObject::cKVSIntObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                             kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSIntNode>(new tKVSIntNode(node))) {}

cKVSIntObject::~cKVSIntObject() = default;

ksl::cAbstractObject* cKVSIntObject::createCopy() const { return new cKVSIntObject(*this); }

void cKVSIntObject::applyVarData() { setModelValue(varData().miInteger); }
