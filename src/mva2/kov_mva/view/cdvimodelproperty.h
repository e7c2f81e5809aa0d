// kmva::cDVIModelProperty: the view item property naming the model element a form element
// shows; its binding is its value.
#pragma once

#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Always carries the not-bindable flag (0x400). Has no value of its own: it stores and
/// reads only its binding. Allowed types default to "".
class cDVIModelProperty : public cDVIAbstractProperty {
public:
    /// flags are stored with 0x400 added.
    cDVIModelProperty(std::uint32_t flags, const kstd::cAsciiString& name, const char* topic,
                      const char* allowedTypes, const char* help);
    cDVIModelProperty(const cDVIModelProperty& other);
    cDVIModelProperty& operator=(const cDVIModelProperty& other);
    ~cDVIModelProperty() override;

    [[nodiscard]] cDVIModelProperty* isModel() override { return this; }
    /// Both names of the binding are empty.
    [[nodiscard]] bool isDefault() const override;

    [[nodiscard]] const cDMDataModelDescriptor& value() const noexcept { return binding(); }
    [[nodiscard]] cDMDataModelDescriptor& value() noexcept { return mutableBinding(); }
    [[nodiscard]] const cDMDataModelDescriptor& operator()() const noexcept { return binding(); }
    /// Bound.
    [[nodiscard]] explicit operator bool() const noexcept { return isBound(); }
    cDVIModelProperty& operator=(const cDMDataModelDescriptor& value);
    void swapValue(cDMDataModelDescriptor& value) noexcept { mutableBinding().swap(value); }
};

} // namespace kmva
