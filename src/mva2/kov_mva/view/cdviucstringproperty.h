// kmva::cDVIUCStringProperty: a view item property holding Unicode text or a file name.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Owns default and value. Stored under its name when the value differs from the default.
/// Allowed types default to "string".
class cDVIUCStringProperty : public cDVIAbstractProperty {
public:
    /// Default and value are defaultValue.
    cDVIUCStringProperty(std::uint32_t flags, const char* name, const char* topic,
                         const char* allowedTypes, const char* help,
                         const kucs::cString& defaultValue);
    cDVIUCStringProperty(const cDVIUCStringProperty& other);
    cDVIUCStringProperty& operator=(const cDVIUCStringProperty& other);
    ~cDVIUCStringProperty() override;

    [[nodiscard]] cDVIUCStringProperty* isString() override { return this; }
    /// Not bound and the value equals the default.
    [[nodiscard]] bool isDefault() const override;
    /// The value under the name (default when missing) and the binding; always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// The value when it differs from the default, then the binding when bound.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] const kucs::cString& value() const noexcept { return mValue; }
    [[nodiscard]] const kucs::cString& operator()() const noexcept { return mValue; }
    /// The value is not empty.
    [[nodiscard]] explicit operator bool() const noexcept { return !mValue.empty(); }
    [[nodiscard]] const kucs::cString& defaultValue() const noexcept { return mDefault; }
    cDVIUCStringProperty& operator=(const kucs::cString& value);
    void setValue(const kucs::cString& value) { mValue = value; }
    void swapValue(kucs::cString& value) noexcept { mValue.swap(value); }

private:
    kucs::cString mDefault;
    kucs::cString mValue;
};

} // namespace kmva
