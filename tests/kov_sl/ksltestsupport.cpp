// Test types of the script-language tests.
#include "ksltestsupport.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

#include <memory>
#include <vector>

namespace ksltest {

kstd::tConstArrayRef<char> view(const char* literal) {
    static std::vector<std::unique_ptr<kstd::cAsciiString>> texts;
    texts.push_back(std::make_unique<kstd::cAsciiString>(literal));
    return view(*texts.back());
}

using ksl::cAbstractObject;
using ksl::cTypeManager;

kstd::tAutoPtr<cAbstractObject> cTestIntType::createFromOther(cTypeManager& typeMgr,
                                                              const cAbstractObject& other) const {
    const cTypeManager::Type id = other.typeId();
    if (id != cTypeManager::Int && id != cTypeManager::UInt && id != cTypeManager::Enum &&
        id != cTypeManager::Bool)
        throwCreateFromOtherError(other);
    auto* object = new tTestInt(typeMgr, id == cTypeManager::Bool ? other.varData().miBool
                                                                  : other.varData().miInteger);
    object->ownType().setTypeId(typeId(), name());
    object->setWidth(width());
    return kstd::tAutoPtr<cAbstractObject>(object);
}

kstd::tAutoPtr<cAbstractObject>
cTestIntType::convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                             const ksl::cAbstractType& target) const {
    switch (target.typeId()) {
    case cTypeManager::Int:
    case cTypeManager::UInt: {
        auto* converted = new tTestInt(typeMgr, object.varData().miInteger);
        converted->ownType().setTypeId(target.typeId());
        return kstd::tAutoPtr<cAbstractObject>(converted);
    }
    case cTypeManager::Double:
        return kstd::tAutoPtr<cAbstractObject>(
            new tTestDouble(typeMgr, static_cast<double>(object.varData().miInteger)));
    default:
        throwTypeConversionError(*this, target.typeId());
    }
}

cAbstractObject* cTestIntType::createObject(cTypeManager& typeMgr, ksl::cScope&,
                                            const kstd::tConstArrayRef<char>& name) {
    auto* object = new tTestInt(typeMgr, 0);
    object->ownType() = *this;
    object->setName(name);
    return object;
}

void cTestIntType::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                                 int) const {
    out.store(object.varData().miInteger);
}

void cTestIntType::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int) {
    std::int64_t value = 0;
    in.load(value);
    setConstValue(object, value);
}

kstd::tSharedObject<cAbstractObject> makeInt(cTypeManager& typeMgr, std::int64_t value,
                                             cTypeManager::Type id, std::uint64_t width,
                                             const char* name) {
    auto* object = new tTestInt(typeMgr, value);
    object->ownType().setTypeId(id);
    object->ownType().setWidth(width);
    if (name)
        object->setName(std::string_view(name));
    return kstd::tSharedObject<cAbstractObject>(object);
}

kstd::tAutoPtr<cAbstractObject>
cTestDoubleType::createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const {
    const cTypeManager::Type id = other.typeId();
    if (id != cTypeManager::Int && id != cTypeManager::UInt)
        throwCreateFromOtherError(other);
    return kstd::tAutoPtr<cAbstractObject>(
        new tTestDouble(typeMgr, static_cast<double>(other.varData().miInteger)));
}

cAbstractObject* cTestDoubleType::createObject(cTypeManager& typeMgr, ksl::cScope&,
                                               const kstd::tConstArrayRef<char>& name) {
    auto* object = new tTestDouble(typeMgr, 0.0);
    object->setName(name);
    return object;
}

} // namespace ksltest
