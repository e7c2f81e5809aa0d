// ksl::cAbstractObject: the base of every script value (a variable, a constant, a
// temporary, an element, a member, an argument) with its name, flags and the virtual
// operations through which values are copied, indexed, printed and serialized.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ctypemanager.h"

#include <any>
#include <cstdint>
#include <cstring>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Base of the model-bound script objects (model/view script binding).
class cAbstractKVSObject;

namespace ksl {

class cAbstractCustomObject;
class cAbstractType;
class cArrayObject;
class cStructObject;

/// A script value. Holds its name (owned bytes with their hash; empty for a temporary),
/// the flags const, static, reference and built-in, and the type manager it belongs to.
/// Assignment copies const, static, the name and built-in, and keeps the target's type
/// manager and reference flag.
class cAbstractObject {
public:
    /// The value payload of an elementary value. Copying copies every member; empty texts
    /// and byte arrays are not copied but left (or made) empty, which costs nothing.
    class tVarData {
    public:
        tVarData() = default;
        tVarData(const tVarData& other)
            : miInteger(other.miInteger), mdReal(other.mdReal), miBool(other.miBool),
              mOther(other.mOther) {
            if (!other.mBytes.empty())
                mBytes = other.mBytes;
            if (!other.mText.empty())
                mText = other.mText;
        }
        tVarData& operator=(const tVarData& other) {
            if (this == &other)
                return *this;
            // Copies first: a failing copy leaves this payload as it was.
            tVarData copy(other);
            miInteger = copy.miInteger;
            mdReal = copy.mdReal;
            miBool = copy.miBool;
            if (!mBytes.empty() || !copy.mBytes.empty())
                mBytes.swap(copy.mBytes);
            if (!mText.empty() || !copy.mText.empty())
                mText.swap(copy.mText);
            mOther.swap(copy.mOther);
            return *this;
        }
        ~tVarData() = default;

        /// The 64-bit integer word of int, uint and enum values (int reads it signed).
        std::int64_t miInteger = 0;
        double mdReal = 0.0;
        /// The truth of a bool value, in 32 bits.
        std::uint32_t miBool = 0;
        kstd::tArray<char> mBytes;
        kucs::cString mText;
        /// Any further value; message values keep a kucs::cLIMessage here.
        std::any mOther;

        /// The integer word read unsigned (uint and enum values).
        [[nodiscard]] std::uint64_t uinteger() const noexcept {
            return static_cast<std::uint64_t>(miInteger);
        }
        void setUInteger(std::uint64_t value) noexcept {
            miInteger = static_cast<std::int64_t>(value);
        }
    };

    /// The exact class of a plain value (tGenericObject of a built-in value type): operators
    /// test it by identity and compute on its payload without virtual calls. Other for every
    /// other class.
    enum class PlainKind : std::uint8_t { Other, Int, UInt, Double, Bool, String };

    /// Tag of the copy constructors that make a temporary (see createTmpCopy).
    enum TmpCopyTag : int { TmpCopy = 0 };

    explicit cAbstractObject(cTypeManager& typeMgr) noexcept : mpTypeMgr(&typeMgr) {}
    cAbstractObject(const cAbstractObject& other) = default;
    /// A copy of other as temporary: not const and without a name (the name is not copied).
    cAbstractObject(const cAbstractObject& other, TmpCopyTag) noexcept
        : mpTypeMgr(other.mpTypeMgr), mbStatic(other.mbStatic), mbReference(other.mbReference),
          mPlainKind(other.mPlainKind), mbBuiltIn(other.mbBuiltIn) {}
    cAbstractObject& operator=(const cAbstractObject& other);
    virtual ~cAbstractObject();

    /// A new object equal to this one (name and flags kept).
    [[nodiscard]] virtual cAbstractObject* createCopy() const = 0;
    /// A new copy for use as a temporary result: not const, no name.
    [[nodiscard]] virtual cAbstractObject* createTmpCopy() const = 0;
    /// The element selected by index; runtime error 1407 (no array) here.
    virtual kstd::tSharedObject<cAbstractObject>
    getIndexed(kstd::tSharedObject<cAbstractObject>& index);
    virtual void setReference(bool reference) { mbReference = reference; }
    [[nodiscard]] virtual bool isReference() const { return mbReference; }
    virtual void setVarData(const tVarData& data) = 0;
    /// The value is about to hold bytes of memory in all (see cValueCharge): runtime error
    /// 1604 when the values of its type manager would hold more than their limit. Nothing
    /// here: values without a payload of their own charge nothing.
    virtual void chargeValueBytes(std::uint64_t bytes) { (void)bytes; }
    [[nodiscard]] virtual tVarData& varData() = 0;
    [[nodiscard]] virtual const tVarData& varData() const = 0;
    /// The object's own type instance.
    [[nodiscard]] virtual cAbstractType& type() = 0;
    [[nodiscard]] virtual const cAbstractType& type() const = 0;
    /// The truth value in a condition.
    [[nodiscard]] virtual bool isTrue() const = 0;
    /// Has the type write the object (the index labels a nameless object).
    virtual void serialize(ksa::cAbstractSerializer& out, int flags, unsigned int index) const;
    /// Has the type read the object back.
    virtual void deserialize(ksa::cAbstractDeserializer& in, int flags);
    /// Makes the object a temporary: clears the name.
    virtual void setTmp();
    virtual void setStatic(bool isStatic) { mbStatic = isStatic; }
    /// The value as text, by type id (see the implementation's table).
    [[nodiscard]] virtual kstd::cAsciiString toString() const;
    /// The object as built-in array; internal error (no array object) here.
    [[nodiscard]] virtual cArrayObject& builtInArrayType();
    [[nodiscard]] virtual const cArrayObject& builtInArrayType() const;
    /// The object as struct value; internal error (no struct object) here.
    [[nodiscard]] virtual cStructObject& structObjectType();
    [[nodiscard]] virtual const cStructObject& structObjectType() const;
    /// The model-bound view of the object; null here.
    [[nodiscard]] virtual const cAbstractKVSObject* isKVSObject() const;
    [[nodiscard]] virtual cAbstractKVSObject* isKVSObject();
    /// *isKVSObject(), or runtime error 1414 when that is null.
    [[nodiscard]] virtual const cAbstractKVSObject& kvsObject() const;
    [[nodiscard]] virtual cAbstractKVSObject& kvsObject();
    /// The binding-defined view of the object; runtime error 1415 here.
    [[nodiscard]] virtual cAbstractCustomObject& customObject();

    /// A view of the name; valid until the name changes.
    [[nodiscard]] kstd::tConstArrayRef<char> name() const;
    /// The name's bytes and hash, for lookups.
    [[nodiscard]] std::string_view nameView() const noexcept {
        return std::string_view(mName.data(true), mName.length());
    }
    [[nodiscard]] std::uint32_t nameHash() const noexcept { return miNameHash; }
    void setName(const kstd::tConstArrayRef<char>& name);
    void setName(std::string_view name);
    [[nodiscard]] bool isConst() const noexcept { return mbConst; }
    void setConst(bool isConst) noexcept { mbConst = isConst; }
    [[nodiscard]] bool isStatic() const noexcept { return mbStatic; }
    [[nodiscard]] bool isBuiltIn() const noexcept { return mbBuiltIn; }
    /// Marks the object as provided by the interpreter or a binding; there is no way back.
    void setBuiltIn() noexcept { mbBuiltIn = true; }
    /// Whether the object has no name (a temporary, an element).
    [[nodiscard]] bool isIndexName() const noexcept { return mName.empty(); }
    void setIndexName() { setTmp(); }
    [[nodiscard]] cTypeManager::Type typeId() const;
    [[nodiscard]] bool isBuiltInArrayType() const { return typeId() == cTypeManager::Array; }
    [[nodiscard]] bool isStructType() const { return typeId() == cTypeManager::Struct; }
    /// Gives the object's type the width, then fits the value: a uint keeps its low width
    /// bits, an int is sign-extended from bit width - 1; a width of 64 or more changes no
    /// value.
    void setWidth(std::uint64_t width);
    /// Writes one record describing the object to the system's debug output.
    void print(const kstd::cAsciiString& prefix) const;
    [[nodiscard]] cTypeManager& typeMgr() const noexcept { return *mpTypeMgr; }
    /// The object's exact class when it is a plain value; fixed for the object's life.
    [[nodiscard]] PlainKind plainKind() const noexcept { return mPlainKind; }

protected:
    /// Set once by the plain value classes' constructors; copies take it along.
    void setPlainKind(PlainKind kind) noexcept { mPlainKind = kind; }

private:
    cTypeManager* mpTypeMgr;
    bool mbConst = false;
    bool mbStatic = false;
    bool mbReference = false;
    PlainKind mPlainKind = PlainKind::Other;
    kstd::tArray<char> mName;
    std::uint32_t miNameHash = 2166136261u; // hash of the empty name
    bool mbBuiltIn = false;
};

/// The text "name:type = value" that errors use to describe an object ("temp" for a
/// nameless one).
[[nodiscard]] kstd::cAsciiString objectDescription(const cAbstractObject& object);

} // namespace ksl
