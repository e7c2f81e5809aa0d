// ksl::cIntCode: the tables of compiled code and the tests for the values it computes on.
#include "kov_sl/engine/cintcode.h"

#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbituint.h"

namespace ksl {

namespace {

/// Whether type, of the built-in class of id, is that type as registered: not renamed, not
/// custom, not deprecated.
bool plainValueType(const cAbstractType& type, cTypeManager::Type id) noexcept {
    return type.typeId() == id && type.customTypeId() == 0 && !type.isDeprecated() &&
           type.sharedName() == cAbstractType::standardName(id);
}

} // namespace

cIntCode::cIntCode() = default;
cIntCode::~cIntCode() = default;

cIntCode::Type cIntCode::typeOf(const cAbstractType& type) {
    const cTypeManager::Type id = type.typeId();
    if (type.customTypeId() != 0 || type.isDeprecated())
        return Type::None;
    switch (id) {
    case cTypeManager::Int:
        return type.width() == 64 && dynamic_cast<const cBITInt64*>(&type) ? Type::Int : Type::None;
    case cTypeManager::UInt:
        return type.width() == 64 && dynamic_cast<const cBITUInt64*>(&type) ? Type::UInt
                                                                            : Type::None;
    case cTypeManager::Double:
        return dynamic_cast<const cBITDouble*>(&type) && plainValueType(type, id) ? Type::Double
                                                                                  : Type::None;
    case cTypeManager::Bool:
        return dynamic_cast<const cBITBool*>(&type) && plainValueType(type, id) ? Type::Bool
                                                                                : Type::None;
    case cTypeManager::String:
        return dynamic_cast<const cBITString*>(&type) && plainValueType(type, id) ? Type::String
                                                                                  : Type::None;
    case cTypeManager::Message:
        return dynamic_cast<const cBITMessage*>(&type) && plainValueType(type, id) ? Type::Message
                                                                                   : Type::None;
    default:
        return Type::None;
    }
}

cIntCode::Type cIntCode::typeOf(const cAbstractObject& object) {
    switch (object.plainKind()) {
    case cAbstractObject::PlainKind::Int:
        return plainInt(const_cast<cAbstractObject*>(&object)) ? Type::Int : Type::None;
    case cAbstractObject::PlainKind::UInt: {
        const auto& type = static_cast<const tUIntObject&>(object).ownType();
        return type.typeId() == cTypeManager::UInt && type.bitWidth() == 64 ? Type::UInt
                                                                            : Type::None;
    }
    // The kind names the exact class and so the class of its own type: no cast to test.
    case cAbstractObject::PlainKind::Double:
        return plainValueType(static_cast<const tDoubleObject&>(object).ownType(),
                              cTypeManager::Double)
                   ? Type::Double
                   : Type::None;
    case cAbstractObject::PlainKind::Bool:
        return plainValueType(static_cast<const tBoolObject&>(object).ownType(), cTypeManager::Bool)
                   ? Type::Bool
                   : Type::None;
    case cAbstractObject::PlainKind::String:
        return static_cast<const tStringObject&>(object).ownType().typeId() == cTypeManager::String
                   ? Type::String
                   : Type::None;
    case cAbstractObject::PlainKind::Other:
        break;
    }
    const cTypeManager::Type id = object.typeId();
    if (id != cTypeManager::Array && id != cTypeManager::Struct)
        return Type::None;
    if (const auto* array = dynamic_cast<const cArrayObject*>(&object)) {
        // An array of plain ints: its elements are 64-bit int words.
        unsigned int dimension = 0;
        (void)array->arrayInfo(dimension);
        const kstd::tSharedObject<cAbstractObject> model = array->managedTypeObject();
        return dimension == 1 && model && typeOf(*model) == Type::Int ? Type::Array : Type::None;
    }
    if (dynamic_cast<const cStructObject*>(&object))
        return Type::Struct;
    return Type::None;
}

} // namespace ksl
