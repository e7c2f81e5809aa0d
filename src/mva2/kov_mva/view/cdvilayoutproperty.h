// kmva::cDVILayoutProperty: a view item property holding the layout parameter of a form
// element in one direction.
#pragma once

#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"

#include <cstdint>

namespace kmva {

/// Owns its direction, default and value. Stored under "hLayout" (horizontal) or "vLayout"
/// (vertical), not under its name, as an unnamed context holding the layout-parameter
/// record; it has no stored binding. Allowed types default to "".
class cDVILayoutProperty : public cDVIAbstractProperty {
public:
    /// Any value but Vertical counts as horizontal.
    enum Type : std::int32_t { Vertical = 0, Horizontal = 1 };

    /// Default and value are the standard layout parameter.
    cDVILayoutProperty(Type type, std::uint32_t flags, const char* name, const char* topic,
                       const char* allowedTypes, const char* help);
    cDVILayoutProperty(const cDVILayoutProperty& other);
    cDVILayoutProperty& operator=(const cDVILayoutProperty& other);
    ~cDVILayoutProperty() override;

    [[nodiscard]] cDVILayoutProperty* isLayoutParameter() override { return this; }
    /// Not bound and the value is the standard layout parameter, whatever the default is.
    [[nodiscard]] bool isDefault() const override;
    /// Reads the record when its label is present (a missing label leaves the value as it
    /// was); no binding is read. Always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// Writes the label, an unnamed context and the record, whatever the value is.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] Type type() const noexcept { return mType; }
    [[nodiscard]] bool isHorizontal() const noexcept { return mType != Vertical; }
    [[nodiscard]] const cDVLayoutParameter& value() const noexcept { return mValue; }
    [[nodiscard]] cDVLayoutParameter& value() noexcept { return mValue; }
    [[nodiscard]] const cDVLayoutParameter& defaultValue() const noexcept { return mDefault; }
    cDVILayoutProperty& operator=(const cDVLayoutParameter& value);
    /// Sets default and value.
    void setDefaultValue(const cDVLayoutParameter& value);

private:
    /// "hLayout" or "vLayout" by the direction.
    [[nodiscard]] const char* label() const noexcept;

    Type mType;
    cDVLayoutParameter mDefault;
    cDVLayoutParameter mValue;
};

} // namespace kmva
