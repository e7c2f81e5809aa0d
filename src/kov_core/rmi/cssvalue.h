// krmi::cSSValue: the description of one parameter or the result of a public slot or an
// exported signal, as carried to a peer that rebuilds proxies for them.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace krmi {

/// Plain value: type name, free description, alterable (passed by non-const reference)
/// and void (the type is piVoid). Stored as type name, description (ASCII texts),
/// alterable, void (bools).
class cSSValue {
public:
    /// Empty texts, both flags false.
    cSSValue();
    cSSValue(const cSSValue&) = default;
    cSSValue& operator=(const cSSValue&) = default;
    ~cSSValue();
    /// Exchanges all four fields.
    void swap(cSSValue& other) noexcept;

    /// Sets the type name and both flags; the description stays.
    void set(const kstd::cAsciiString& typeName, bool alterable, bool isVoid);
    void setDescription(const kstd::cAsciiString& description) { mDescription = description; }

    [[nodiscard]] const kstd::cAsciiString& typeName() const noexcept { return mTypeName; }
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }
    [[nodiscard]] bool alterable() const noexcept { return mAlterable; }
    [[nodiscard]] bool isVoid() const noexcept { return mVoid; }

    /// True when any of the four fields differs.
    [[nodiscard]] bool operator!=(const cSSValue& other) const;

    /// Writes the four items; returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the four items; the value changes only when all were read. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    kstd::cAsciiString mTypeName;
    kstd::cAsciiString mDescription;
    bool mAlterable = false;
    bool mVoid = false;
};

/// Writes a parameter list: a context named "unknown" holding one description after the
/// other.
void storeParameterList(const kstd::tVector<cSSValue>& parameters, ksa::cAbstractSerializer& s);
/// Reads a parameter list stored by storeParameterList (any context name): descriptions up
/// to the end of the context. parameters is replaced only when all were read.
void loadParameterList(kstd::tVector<cSSValue>& parameters, ksa::cAbstractDeserializer& d);

} // namespace krmi
