// ksl::cBITInt64: the built-in signed integer types "int", "piInt8", "piInt16", "piInt32"
// and "piInt64": 64-bit arithmetic, values fitted to the type's width by sign extension.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitintegertype.h"

#include <cstdint>
#include <cstring>

namespace ksl {

/// Type id 40. Holds its width in bits and its width name ("int" for the default type,
/// "piInt8" ... "piInt64" after setWidth() with 8, 16, 32, 64, empty for other widths).
/// The value is the signed 64-bit word of tVarData::miInteger; the operators keep values
/// of this type's objects fitted to the width.
class cBITInt64 : public cBITIntegerType {
public:
    /// The type "int": width 64.
    explicit cBITInt64(cTypeManager& typeMgr);
    /// setWidth(width): named by the width ("piInt32"; width 12: an empty name).
    cBITInt64(cTypeManager& typeMgr, std::int64_t width);
    cBITInt64(const cBITInt64& other) = default;
    cBITInt64& operator=(const cBITInt64& other) = default;
    ~cBITInt64() override;

    /// A new cBuildInIntConstructor for this type and its width.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// A new object (owned by the caller) holding value fitted to this type's width, whose
    /// type has this type's width and name.
    [[nodiscard]] cAbstractObject* createInt(cTypeManager& typeMgr, std::int64_t value) const;

    /// Fresh variable data holding value, not fitted.
    static void setConstValue(cAbstractObject& object, std::int64_t value);
};

/// An int value with its own cBITInt64.
using tIntObject = tGenericObject<cBITInt64, std::int64_t>;

/// object as a plain 64-bit int (exact class tIntObject, type id int, width 64), else
/// null. Operators on plain ints may take light paths.
[[nodiscard]] inline tIntObject* plainInt(cAbstractObject* object) noexcept {
    if (!object || object->plainKind() != cAbstractObject::PlainKind::Int)
        return nullptr;
    tIntObject* const plain = static_cast<tIntObject*>(object);
    const cBITInt64& type = plain->ownType();
    return type.typeId() == cTypeManager::Int && type.bitWidth() == 64 ? plain : nullptr;
}

/// spare's object when it may take the place of a new createTmpCopy of source, a plain int
/// (see plainInt): spare is the only handle, and its object is a nameless, non-const plain
/// int equal to such a copy apart from the integer word. Null otherwise. Inline, as the
/// operators on plain ints ask it for every result.
[[nodiscard]] inline tIntObject*
reusablePlainSpare(const kstd::tSharedObject<cAbstractObject>& spare,
                   const tIntObject& source) noexcept {
    if (spare.refCount() != 1 || !spare.sharedData()->ownsObject)
        return nullptr;
    cAbstractObject* const tmp = spare.get();
    if (tmp->plainKind() != cAbstractObject::PlainKind::Int)
        return nullptr;
    // Both are plain ints: their payload and flags are read without virtual calls.
    tIntObject& into = *static_cast<tIntObject*>(tmp);
    if (!into.isIndexName() || into.isConst() || &into.typeMgr() != &source.typeMgr() ||
        into.isStatic() != source.isStatic() ||
        into.cAbstractObject::isReference() != source.cAbstractObject::isReference() ||
        into.isBuiltIn() != source.isBuiltIn() || !into.ownType().sameIdentity(source.ownType()))
        return nullptr;
    const cAbstractObject::tVarData& a = into.cGenericObject::varData();
    const cAbstractObject::tVarData& b = source.cGenericObject::varData();
    const bool sameBesidesInteger =
        std::memcmp(&a.mdReal, &b.mdReal, sizeof a.mdReal) == 0 && a.miBool == b.miBool &&
        a.mBytes.length() == 0 && b.mBytes.length() == 0 && a.mText.length() == 0 &&
        b.mText.length() == 0 && !a.mOther.has_value() && !b.mOther.has_value();
    return sameBesidesInteger ? &into : nullptr;
}
/// The int that the enum operator "|" makes from a 32-bit value (default type "int").
using tInt32Object = tGenericObject<cBITInt64, int>;

} // namespace ksl
