// The signed integer types: widths and names, the operator frame around the shared
// integer arithmetic, conversions, object creation and flat forms.
#include "kov_sl/types/cbitint.h"

#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbituint.h"
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <memory>

namespace ksl {

namespace {

constexpr cIntegerArithmetic::Kind cKind = cIntegerArithmetic::Kind::Signed;

/// The names of the widths 8, 16, 32 and 64.
constexpr const char* cIntWidthNames[4] = {"piInt8", "piInt16", "piInt32", "piInt64"};

} // namespace

cBITInt64::cBITInt64(cTypeManager&) : cBITIntegerType(cKind, standardName(cTypeManager::Int)) {
    setTypeId(cTypeManager::Int);
}

cBITInt64::cBITInt64(cTypeManager&, std::int64_t width)
    : cBITIntegerType(cKind, standardName(cTypeManager::Int)) {
    setWidth(static_cast<std::uint64_t>(width));
}

cBITInt64::~cBITInt64() = default;

void cBITInt64::setWidth(std::uint64_t width) {
    storeWidth(width, cIntWidthNames);
    setTypeId(cTypeManager::Int, mWidthName.text());
}

kstd::tAutoPtr<cAbstractObject> cBITInt64::createFromOther(cTypeManager& typeMgr,
                                                           const cAbstractObject& other) const {
    switch (other.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(createInt(typeMgr, other.varData().miBool));
    case cTypeManager::Enum:
    case cTypeManager::Int:
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(createInt(typeMgr, other.varData().miInteger));
    default:
        throwCreateFromOtherError(other);
    }
}

kstd::tAutoPtr<cAbstractObject> cBITInt64::convertToOther(cTypeManager& typeMgr,
                                                          const cAbstractObject& object,
                                                          const cAbstractType& target) const {
    const std::int64_t value = object.varData().miInteger;
    switch (target.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr, value != 0));
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(new tIntObject(typeMgr, value));
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(
            new tUIntObject(typeMgr, static_cast<std::uint64_t>(value)));
    case cTypeManager::Void:
    case cTypeManager::Double:
    case cTypeManager::Bytes:
    case cTypeManager::String:
    case cTypeManager::Array:
        return kstd::tAutoPtr<cAbstractObject>(
            new tDoubleObject(typeMgr, static_cast<double>(value)));
    default:
        throwTypeConversionError(*this, target.typeId());
    }
}

cAbstractObject* cBITInt64::createObject(cTypeManager& typeMgr, cScope&,
                                         const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<cAbstractObject> object(createInt(typeMgr, 0));
    object->setName(name);
    return object.release();
}

void cBITInt64::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    setConstValue(object, cIntegerArithmetic::flatDeserialize(miWidth, cKind, in));
}

cAbstractObject* cBITInt64::createInt(cTypeManager& typeMgr, std::int64_t value) const {
    std::unique_ptr<tIntObject> object(
        new tIntObject(typeMgr, cIntegerArithmetic::fitToWidth(value, miWidth, cKind)));
    // As setWidth(miWidth), then this type's name, without making texts.
    object->ownType().storeWidthOf(*this, cIntWidthNames);
    object->ownType().setTypeId(cTypeManager::Int, sharedName());
    return object.release();
}

kstd::tAutoPtr<cAbstractFunction> cBITInt64::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInIntConstructor(scope, typeMgr, *this));
}

void cBITInt64::setConstValue(cAbstractObject& object, std::int64_t value) {
    cAbstractObject::tVarData data;
    data.miInteger = value;
    object.setVarData(data);
}

} // namespace ksl
