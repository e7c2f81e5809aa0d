// ksl::cAbstractType: the base of every script type: identity (type id, custom id, name),
// width, operators, object creation, conversions, serialization of script objects,
// methods and the constructor function.
// Its implementers are parallel on purpose: each declares these overrides for its own value.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/types/csharedtext.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cScope;
class cStructType;

/// Flags of the serialization of script objects (an int).
enum SerializationFlags : int {
    sfLabel = 0x01,            ///< one label per object
    sfSkipMissing = 0x02,      ///< reading: an object whose label is missing stays as it is
    sfContext = 0x04,          ///< open a context
    sfContextIfComplex = 0x08, ///< open a context when the type is complex
    sfNoContext = 0x10,        ///< open no context; wins over every other bit
    sfForceContext = 0x20,     ///< open a context
    sfContextForArrays = 0x40, ///< open a context for a built-in array object
    sfTypeNameContext = 0x80   ///< a context carries the type's name as its type name
};

/// Base of every script type. Holds the type id, the custom type id, the name and the
/// deprecation message; the two texts are shared, so a copy costs a few words (every value
/// embeds a type instance of its own). Types with methods keep their method scope apart and
/// shared (hasScope()), never in the copied instance.
class cAbstractType {
public:
    /// Type id 0, custom id 0, name "undefined", not deprecated.
    cAbstractType() noexcept;
    cAbstractType(const cAbstractType& other) noexcept;
    cAbstractType& operator=(const cAbstractType& other) noexcept;
    virtual ~cAbstractType();

    [[nodiscard]] cTypeManager::Type typeId() const noexcept { return miTypeId; }
    /// Sets the id and names the type by cTypeManager::typeStr(id).
    void setTypeId(cTypeManager::Type id);
    /// Sets the id and the given name.
    void setTypeId(cTypeManager::Type id, const kstd::tConstArrayRef<char>& name);
    void setTypeId(cTypeManager::Type id, const kstd::cAsciiString& name);
    /// Sets the id and name, sharing its text.
    void setTypeId(cTypeManager::Type id, const cSharedText& name) noexcept;
    void setCustomTypeId(unsigned int id) noexcept { miCustomTypeId = id; }
    [[nodiscard]] unsigned int customTypeId() const noexcept { return miCustomTypeId; }
    [[nodiscard]] bool isUndefined() const noexcept { return miTypeId == cTypeManager::Undefined; }
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName.text(); }
    /// The constant shared text of cTypeManager::typeStr(id).
    [[nodiscard]] static const cSharedText& standardName(cTypeManager::Type id);
    /// The shared name with its hash (scopes compare hash and length first).
    [[nodiscard]] const cSharedText& sharedName() const noexcept { return mName; }

    /// Type id, custom type id, width and name all equal.
    [[nodiscard]] bool operator==(const cAbstractType& other) const;
    [[nodiscard]] bool operator!=(const cAbstractType& other) const { return !(*this == other); }
    /// This id lower (signed), or ids equal and this width lower (unsigned 64-bit).
    [[nodiscard]] bool operator<(const cAbstractType& other) const;
    /// Mirrored operator<.
    [[nodiscard]] bool operator>(const cAbstractType& other) const;

    /// The scope of methods and attributes; runtime error 1413 naming the type when the
    /// type has none.
    [[nodiscard]] cScope& scope() const;
    /// Adds object to scope() and returns the object the scope now holds.
    cAbstractObject& addAttribute(kstd::tSharedObject<cAbstractObject> object);

    void setDeprecated(const kstd::cAsciiString& message);
    [[nodiscard]] bool isDeprecated() const noexcept { return !mDeprecated.empty(); }
    [[nodiscard]] const kstd::cAsciiString& deprecatedMessage() const noexcept {
        return mDeprecated.text();
    }

    /// False for the elementary value types; true here.
    [[nodiscard]] virtual bool isComplexType() const;
    /// Whether a scope that is left resets objects of this type through destruct()
    /// instead of releasing them; true here.
    [[nodiscard]] virtual bool isRepeatedConstructionSupported() const;
    /// Does nothing here.
    virtual void setWidth(std::uint64_t width);
    /// 0 here.
    [[nodiscard]] virtual std::uint64_t width() const;
    /// The flag word of the operator's row here.
    [[nodiscard]] virtual unsigned int operationFlags(const cOperators::cOperatorDesc& op) const;
    /// Binary operator: left holds the left operand and receives the result, right holds
    /// the right operand.
    virtual void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                         kstd::tSharedObject<cAbstractObject>& left,
                                         kstd::tSharedObject<cAbstractObject>& right) = 0;
    /// Postfix operator: left and right are one handle holding the operand; it receives
    /// the result.
    virtual void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                        kstd::tSharedObject<cAbstractObject>& left,
                                        kstd::tSharedObject<cAbstractObject>& right) = 0;
    /// Prefix operator: left receives the result, right holds the operand.
    virtual void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                        kstd::tSharedObject<cAbstractObject>& left,
                                        kstd::tSharedObject<cAbstractObject>& right) = 0;
    /// A new object of this type made from other; runtime error 1403 here.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const;
    /// A new object of the target type made from object; runtime error 1401 (with the
    /// target's id text) here.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const;
    /// A new object of this type with its initial value and the given name, owned by the
    /// caller.
    [[nodiscard]] virtual cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                        const kstd::tConstArrayRef<char>& name) = 0;
    /// Writes object: a label (with sfLabel: its name, or index in decimal when nameless),
    /// a context by the flags, and the flat form.
    virtual void serialize(const cAbstractObject& object, ksa::cAbstractSerializer& out, int flags,
                           unsigned int index) const;
    /// Reads object back as serialize() wrote it. With sfLabel a named object whose label
    /// is missing is left unchanged under sfSkipMissing, else runtime error 1602.
    virtual void deserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in, int flags);
    /// The flat form; kstd::cBugException "Not implemented: Serialization of %type%!" here.
    virtual void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                               int flags) const;
    /// kstd::cBugException "Not implemented: Deserialization of %type%!" here.
    virtual void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                 int flags);
    /// Resets an object whose scope is left; nothing here.
    virtual void destruct(kstd::tSharedObject<cAbstractObject>& object);
    /// The constructor function a script calls under the type's name; empty here.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                            cScope& scope);
    /// The scope of methods and attributes: the one given to setMethodScope(), shared by
    /// every copy of the type; null when none was given.
    [[nodiscard]] virtual cScope* hasScope() const;
    /// What cAbstractType::hasScope() returns, without a call.
    [[nodiscard]] cScope* methodScope() const noexcept { return mMethodScope.get(); }
    [[nodiscard]] virtual cStructType* isStructType();
    [[nodiscard]] virtual const cStructType* isStructType() const;

protected:
    /// Makes scope the method scope of this type and of every copy made from now on. A type
    /// creates it once per interpreter (its registered instance) and values share it, so
    /// copying a value never copies its methods.
    void setMethodScope(const kstd::tSharedObject<cScope>& scope);

    /// Runtime error 1600.
    [[noreturn]] static void throwDivisionByZero();
    /// The internal invalid-operator error.
    [[noreturn]] static void throwInvalidOperator(const cOperators::cOperatorDesc& op);
    /// Runtime error 1200 for op and object.
    [[noreturn]] static void throwOperatorNotImplemented(const cOperators::cOperatorDesc& op,
                                                         const cAbstractObject& object);
    /// Runtime error 1401 from this type to the id.
    [[noreturn]] static void throwTypeConversionError(const cAbstractType& from,
                                                      cTypeManager::Type to);
    /// Runtime error 1403: this type cannot be made from other.
    [[noreturn]] void throwCreateFromOtherError(const cAbstractObject& other) const;

private:
    cTypeManager::Type miTypeId = cTypeManager::Undefined;
    unsigned int miCustomTypeId = 0;
    cSharedText mName;
    cSharedText mDeprecated;
    kstd::tSharedObject<cScope> mMethodScope;
};

} // namespace ksl
