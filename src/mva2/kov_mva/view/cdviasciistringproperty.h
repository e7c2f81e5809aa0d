// kmva::cDVIAsciiStringProperty: a view item property holding 8-bit text or a name, with
// optional predefined values for the designer.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Owns default, value and predefined values. Stored under its name when the value differs
/// from the default. Allowed types default to "string".
class cDVIAsciiStringProperty : public cDVIAbstractProperty {
public:
    /// One value the designer offers, with the text it shows for it.
    struct tPredefinedValue {
        kstd::cAsciiString value;
        kstd::cAsciiString text;
    };
    using tPredefinedValues = kstd::tVector<tPredefinedValue>;

    /// Default and value are defaultValue (null: empty); no predefined values.
    cDVIAsciiStringProperty(std::uint32_t flags, const char* name, const char* topic,
                            const char* allowedTypes, const char* help, const char* defaultValue);
    cDVIAsciiStringProperty(const cDVIAsciiStringProperty& other);
    cDVIAsciiStringProperty& operator=(const cDVIAsciiStringProperty& other);
    ~cDVIAsciiStringProperty() override;

    [[nodiscard]] cDVIAsciiStringProperty* isAsciiString() override { return this; }
    /// Not bound and the value equals the default.
    [[nodiscard]] bool isDefault() const override;
    /// The value under the name (default when missing) and the binding; always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// The value when it differs from the default, then the binding when bound.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] const kstd::cAsciiString& value() const noexcept { return mValue; }
    [[nodiscard]] const kstd::cAsciiString& operator()() const noexcept { return mValue; }
    /// The value is not empty.
    [[nodiscard]] explicit operator bool() const noexcept { return !mValue.empty(); }
    [[nodiscard]] const kstd::cAsciiString& defaultValue() const noexcept { return mDefault; }
    cDVIAsciiStringProperty& operator=(const kstd::cAsciiString& value);
    void setValue(const kstd::cAsciiString& value) { mValue = value; }
    void swapValue(kstd::cAsciiString& value) noexcept { mValue.swap(value); }

    [[nodiscard]] tPredefinedValues& predefinedValues() noexcept { return mPredefined; }
    [[nodiscard]] const tPredefinedValues& predefinedValues() const noexcept { return mPredefined; }
    /// When true the designer offers the predefined values only.
    void setOnlyAllowPredefinedValues(bool only) noexcept { mOnlyPredefined = only; }
    [[nodiscard]] bool onlyPredefinedValuesAllowed() const noexcept { return mOnlyPredefined; }

private:
    kstd::cAsciiString mDefault;
    kstd::cAsciiString mValue;
    tPredefinedValues mPredefined;
    bool mOnlyPredefined = false;
};

} // namespace kmva
