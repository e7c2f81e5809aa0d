// krmi::cPublicSignal: the record under which a connectable exports a signal: public name,
// signature texts, description, interface type and parameter descriptions.
#pragma once

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cssvalue.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace krmi {

class cConnectable;

/// Borrows its signal, which must outlive the record's use. Made only by cConnectable,
/// which lists it. Not copyable.
///
/// Stored form: name, return type name, parameter type names, description (ASCII texts),
/// type (unsigned 32-bit), the parameter list (storeParameterList), the return value
/// description. The signal does not travel.
class cPublicSignal {
public:
    cPublicSignal(const cPublicSignal&) = delete;
    cPublicSignal& operator=(const cPublicSignal&) = delete;
    ~cPublicSignal();

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& returnTypeName() const noexcept {
        return mReturnTypeName;
    }
    /// The argument type names joined by "," without blanks.
    [[nodiscard]] const kstd::cAsciiString& paramTypeNames() const noexcept {
        return mParamTypeNames;
    }
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }
    /// Stored and carried, not interpreted.
    [[nodiscard]] cAbstractSignal::InterfaceType type() const noexcept { return mType; }
    [[nodiscard]] cAbstractSignal& signal() const noexcept { return mSignal; }
    [[nodiscard]] const kstd::tVector<cSSValue>& parameters() const noexcept { return mParameters; }
    [[nodiscard]] const cSSValue& returnValue() const noexcept { return mReturnValue; }
    [[nodiscard]] cSSValue& returnValue() noexcept { return mReturnValue; }
    /// Appends an empty parameter description and returns the stored one.
    cSSValue& addParameter();
    /// Exact, case-sensitive comparison with the name.
    [[nodiscard]] bool matchName(const kstd::cAsciiString& name) const { return mName == name; }

    /// Writes the record; returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads a record into this one (the signal stays); the record changes only when every
    /// item was read. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    friend class cConnectable;

    cPublicSignal(cAbstractSignal& signal, const kstd::cAsciiString& name,
                  const kstd::cAsciiString& returnTypeName,
                  const kstd::cAsciiString& paramTypeNames, cAbstractSignal::InterfaceType type,
                  const kstd::cAsciiString& description);

    kstd::cAsciiString mName;
    kstd::cAsciiString mReturnTypeName;
    kstd::cAsciiString mParamTypeNames;
    kstd::cAsciiString mDescription;
    cAbstractSignal::InterfaceType mType;
    cAbstractSignal& mSignal;
    kstd::tVector<cSSValue> mParameters;
    cSSValue mReturnValue;
};

} // namespace krmi
