// The unsigned integer types: widths and names, the operator frame around the shared
// integer arithmetic, conversions, object creation and flat forms.
#include "kov_sl/types/cbituint.h"

#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <memory>

namespace ksl {

namespace {

constexpr cIntegerArithmetic::Kind cKind = cIntegerArithmetic::Kind::Unsigned;

/// The names of the widths 8, 16, 32 and 64.
constexpr const char* cUIntWidthNames[4] = {"piUInt8", "piUInt16", "piUInt32", "piUInt64"};

} // namespace

cBITUInt64::cBITUInt64(cTypeManager&) : cBITIntegerType(cKind, standardName(cTypeManager::UInt)) {
    setTypeId(cTypeManager::UInt);
}

cBITUInt64::cBITUInt64(cTypeManager&, std::int64_t width)
    : cBITIntegerType(cKind, standardName(cTypeManager::UInt)) {
    setWidth(static_cast<std::uint64_t>(width));
}

cBITUInt64::~cBITUInt64() = default;

void cBITUInt64::setWidth(std::uint64_t width) {
    storeWidth(width, cUIntWidthNames);
    setTypeId(cTypeManager::UInt, mWidthName.text());
}

kstd::tAutoPtr<cAbstractObject> cBITUInt64::createFromOther(cTypeManager& typeMgr,
                                                            const cAbstractObject& other) const {
    switch (other.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(createUInt(typeMgr, other.varData().miBool));
    case cTypeManager::Enum:
    case cTypeManager::Int:
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(createUInt(typeMgr, other.varData().uinteger()));
    default:
        throwCreateFromOtherError(other);
    }
}

kstd::tAutoPtr<cAbstractObject> cBITUInt64::convertToOther(cTypeManager& typeMgr,
                                                           const cAbstractObject& object,
                                                           const cAbstractType& target) const {
    const std::uint64_t value = object.varData().uinteger();
    switch (target.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr, value != 0));
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(
            new tIntObject(typeMgr, static_cast<std::int64_t>(value)));
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(new tUIntObject(typeMgr, value));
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

cAbstractObject* cBITUInt64::createObject(cTypeManager& typeMgr, cScope&,
                                          const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<cAbstractObject> object(createUInt(typeMgr, 0));
    object->setName(name);
    return object.release();
}

void cBITUInt64::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    setConstValue(object, static_cast<std::uint64_t>(
                              cIntegerArithmetic::flatDeserialize(miWidth, cKind, in)));
}

cAbstractObject* cBITUInt64::createUInt(cTypeManager& typeMgr, std::uint64_t value) const {
    std::unique_ptr<tUIntObject> object(
        new tUIntObject(typeMgr, static_cast<std::uint64_t>(cIntegerArithmetic::fitToWidth(
                                     static_cast<std::int64_t>(value), miWidth, cKind))));
    // As setWidth(miWidth), then this type's name, without making texts.
    object->ownType().storeWidthOf(*this, cUIntWidthNames);
    object->ownType().setTypeId(cTypeManager::UInt, sharedName());
    return object.release();
}

kstd::tAutoPtr<cAbstractFunction> cBITUInt64::userConstructor(cTypeManager& typeMgr,
                                                              cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInUIntConstructor(scope, typeMgr, *this));
}

void cBITUInt64::setConstValue(cAbstractObject& object, std::uint64_t value) {
    cAbstractObject::tVarData data;
    data.setUInteger(value);
    object.setVarData(data);
}

} // namespace ksl
