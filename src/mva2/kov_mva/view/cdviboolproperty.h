// kmva::cDVIBoolProperty: a view item property holding a flag.
#pragma once

#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Owns default and value. Stored under its name when the value differs from the default.
/// Allowed types default to "bool".
class cDVIBoolProperty : public cDVIAbstractProperty {
public:
    /// Default and value are defaultValue.
    cDVIBoolProperty(std::uint32_t flags, const char* name, const char* topic,
                     const char* allowedTypes, const char* help, bool defaultValue);
    cDVIBoolProperty(const cDVIBoolProperty& other);
    cDVIBoolProperty& operator=(const cDVIBoolProperty& other);
    ~cDVIBoolProperty() override;

    [[nodiscard]] cDVIBoolProperty* isBool() override { return this; }
    /// Not bound and the value equals the default.
    [[nodiscard]] bool isDefault() const override;
    /// The value under the name (default when missing) and the binding; always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// The value when it differs from the default, then the binding when bound.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] bool value() const noexcept { return mValue; }
    [[nodiscard]] bool operator()() const noexcept { return mValue; }
    [[nodiscard]] operator bool() const noexcept { return mValue; }
    [[nodiscard]] bool defaultValue() const noexcept { return mDefault; }
    cDVIBoolProperty& operator=(bool value) noexcept;
    void setValue(bool value) noexcept { mValue = value; }
    /// Sets default and value.
    void setDefaultValue(bool value) noexcept;

private:
    bool mDefault;
    bool mValue;
};

} // namespace kmva
