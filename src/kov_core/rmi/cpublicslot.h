// krmi::cPublicSlot: the record under which a connectable publishes one of its slots: public
// name, signature texts, description, parameter descriptions and the slot call itself.
#pragma once

#include "kov_core/rmi/cssvalue.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tvector.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace krmi {

class cAbstractSlotCall;
class cConnectable;

/// Owns its slot call (an unbound one, or a proxy of a peer's slot) and deletes it with
/// itself. Made only by cConnectable, which lists it. Not copyable.
///
/// Stored form: name, return type name, parameter type names, description (ASCII texts),
/// the parameter list (storeParameterList), the return value description. The slot call
/// does not travel.
class cPublicSlot {
public:
    cPublicSlot(const cPublicSlot&) = delete;
    cPublicSlot& operator=(const cPublicSlot&) = delete;
    /// Deletes the slot call.
    ~cPublicSlot();

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& returnTypeName() const noexcept {
        return mReturnTypeName;
    }
    /// The argument type names joined by "," without blanks.
    [[nodiscard]] const kstd::cAsciiString& paramTypeNames() const noexcept {
        return mParamTypeNames;
    }
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }
    [[nodiscard]] const kstd::tVector<cSSValue>& parameters() const noexcept { return mParameters; }
    [[nodiscard]] const cSSValue& returnValue() const noexcept { return mReturnValue; }
    [[nodiscard]] cSSValue& returnValue() noexcept { return mReturnValue; }
    /// Appends an empty parameter description and returns the stored one.
    cSSValue& addParameter();
    /// Exact, case-sensitive comparison with the name.
    [[nodiscard]] bool matchName(const kstd::cAsciiString& name) const { return mName == name; }
    /// The slot call that performs a call.
    [[nodiscard]] const cAbstractSlotCall* slot() const noexcept { return mpSlot.get(); }

    /// Writes the record; returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads a record into this one (the slot call stays); the record changes only when
    /// every item was read. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    friend class cConnectable;

    /// Takes slot over at once.
    cPublicSlot(kstd::tAutoPtr<cAbstractSlotCall> slot, const kstd::cAsciiString& name,
                const kstd::cAsciiString& returnTypeName, const kstd::cAsciiString& paramTypeNames,
                const kstd::cAsciiString& description);

    kstd::tAutoPtr<cAbstractSlotCall> mpSlot;
    kstd::cAsciiString mName;
    kstd::cAsciiString mReturnTypeName;
    kstd::cAsciiString mParamTypeNames;
    kstd::cAsciiString mDescription;
    kstd::tVector<cSSValue> mParameters;
    cSSValue mReturnValue;
};

} // namespace krmi
