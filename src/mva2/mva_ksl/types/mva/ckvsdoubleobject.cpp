// DoubleModel: type, object and constructor function.
#include "mva2/mva_ksl/types/mva/ckvsdoubleobject.h"

#include "kov_sl/types/cvaluefactory.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"

#include <climits>
#include <cmath>

namespace {

/// value truncated toward zero; NaN and values outside the signed 64-bit range give -2^63
/// (as the processor's truncating conversion does) instead of undefined behaviour.
std::int64_t truncateToInt64(double value) {
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (!(value >= -Limit && value < Limit))
        return INT64_MIN;
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace

cKVSDoubleType::cKVSDoubleType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSType(typeMgr, binding, "DoubleModel") {
    if (!hasMethods())
        addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable,
                   cMthModelSetWriteable, cMthModelSetMinimum, cMthModelSetMaximum,
                   cMthModelMaximum, cMthModelMinimum, cMthValue, cMthSetAspect, cMthGetAspect,
                   cMthSetDefinition, cMthGetDefinition, cMthIsEnabled>(newMethodScope("cDoubleModelScope"), typeMgr);
}

cKVSDoubleType::~cKVSDoubleType() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSDoubleType::createFromOther(ksl::cTypeManager& typeMgr,
                                const ksl::cAbstractObject& other) const {
    if (other.typeId() == ksl::cTypeManager::Double)
        return ksl::cValueFactory::newDouble(typeMgr, other.varData().mdReal);
    const kstd::tAutoPtr<ksl::cAbstractObject> converted =
        other.type().convertToOther(typeMgr, other, typeMgr.doubleType());
    return ksl::cValueFactory::newDouble(typeMgr, converted->varData().mdReal);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSDoubleType::convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                               const ksl::cAbstractType& target) const {
    const double value = object.varData().mdReal;
    switch (target.typeId()) {
    case ksl::cTypeManager::Double:
        return ksl::cValueFactory::newDouble(typeMgr, value);
    case ksl::cTypeManager::Int:
        return ksl::cValueFactory::newInt(typeMgr, truncateToInt64(value));
    case ksl::cTypeManager::UInt:
        return ksl::cValueFactory::newUInt(typeMgr,
                                           static_cast<std::uint64_t>(truncateToInt64(value)));
    case ksl::cTypeManager::Bool:
        return ksl::cValueFactory::newBool(typeMgr, value != 0.0);
    default:
        throwTypeConversionError(object.type(), target.typeId());
    }
}

ksl::cAbstractObject* cKVSDoubleType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                   const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cDoubleModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSDoubleType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                       ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSDoubleConstructor(typeMgr, *this, binding(), "double"));
}

cKVSDoubleObject& cKVSDoubleType::getDoubleObject(ksl::cAbstractObject& object) {
    return object.kvsObject().doubleObject();
}

cKVSDoubleObject::cKVSDoubleObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                   const kstd::cAsciiString& name, double value)
    : tKVSObject(typeMgr, binding, value,
                 kstd::tAutoPtr<tKVSDoubleNode>(new tKVSDoubleNode(name, value))) {}

cKVSDoubleObject::cKVSDoubleObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                   kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSDoubleNode>(new tKVSDoubleNode(node))) {}

cKVSDoubleObject::~cKVSDoubleObject() = default;

ksl::cAbstractObject* cKVSDoubleObject::createCopy() const { return new cKVSDoubleObject(*this); }

void cKVSDoubleObject::applyVarData() { setModelValue(varData().mdReal); }
