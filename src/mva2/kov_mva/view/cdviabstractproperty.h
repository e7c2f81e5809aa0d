// kmva::cDVIAbstractProperty: one named, typed and documented setting of a form element,
// with an optional binding to a model element that replaces the stored value at run time.
#pragma once

#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

class cDVIAsciiStringProperty;
class cDVIBoolProperty;
class cDVIFontProperty;
class cDVIIntProperty;
class cDVILayoutProperty;
class cDVIModelProperty;
class cDVIPixmapProperty;
class cDVIUCStringProperty;

/// Base of every view item property. Owns its binding and texts. A property is bound when
/// its binding's model parameter name is not empty. The binding is stored under the model
/// label: the name followed by "Model", or just "Model" for the property named "Model".
/// Properties are plain members of their view property set; copying copies every field.
class cDVIAbstractProperty {
public:
    /// Data direction in bits 0 and 1 of the flags.
    static constexpr std::uint32_t cInput = 0x1;
    static constexpr std::uint32_t cOutput = 0x2;
    /// The property itself cannot be bound to a model element.
    static constexpr std::uint32_t cNotBindable = 0x400;

    /// Unbound. The texts are NUL-terminated; allowedTypes may be null only for the
    /// subclasses, which put their default in its place.
    cDVIAbstractProperty(std::uint32_t flags, const char* name, const char* topic,
                         const char* allowedTypes, const char* help);
    cDVIAbstractProperty(const cDVIAbstractProperty& other);
    cDVIAbstractProperty& operator=(const cDVIAbstractProperty& other);
    virtual ~cDVIAbstractProperty();

    /// The typed down-casts: each answers this property as that class, or null.
    [[nodiscard]] virtual cDVIAsciiStringProperty* isAsciiString();
    [[nodiscard]] virtual cDVIBoolProperty* isBool();
    [[nodiscard]] virtual cDVIIntProperty* isInt();
    [[nodiscard]] virtual cDVIModelProperty* isModel();
    [[nodiscard]] virtual cDVIPixmapProperty* isPixmap();
    [[nodiscard]] virtual cDVIUCStringProperty* isString();
    [[nodiscard]] virtual cDVILayoutProperty* isLayoutParameter();
    [[nodiscard]] virtual cDVIFontProperty* isFont();
    /// Whether storing the property can be left out: not bound and the value is the default.
    [[nodiscard]] virtual bool isDefault() const = 0;
    /// Reads the property from the current context; a missing label gives the default (and
    /// no binding). Errors of the deserializer pass on unchanged. Here: only the binding;
    /// returns whether one was found.
    virtual bool tryLoad(ksa::cAbstractDeserializer& d);
    /// Writes the property into the current context. Here: the binding, when bound, as the
    /// model label and an unnamed context holding the descriptor.
    virtual void store(ksa::cAbstractSerializer& s) const;

    [[nodiscard]] std::uint32_t flags() const noexcept { return mFlags; }
    /// The storage label and the key by which a set finds the property.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// The group under which the designer shows it.
    [[nodiscard]] const kstd::cAsciiString& topic() const noexcept { return mTopic; }
    /// The node types it may be bound to, separated by ", ".
    [[nodiscard]] const kstd::cAsciiString& allowedTypes() const noexcept { return mAllowedTypes; }
    [[nodiscard]] const kstd::cAsciiString& help() const noexcept { return mHelp; }
    /// The label under which the binding is stored.
    [[nodiscard]] const kstd::cAsciiString& modelLabel() const noexcept { return mModelLabel; }
    /// The model element the property is bound to (unset when not bound).
    [[nodiscard]] const cDMDataModelDescriptor& binding() const noexcept { return mBinding; }
    void setBinding(const cDMDataModelDescriptor& binding) { mBinding = binding; }
    /// Whether the binding names a model parameter.
    [[nodiscard]] bool isBound() const noexcept { return static_cast<bool>(mBinding); }

protected:
    /// Replaces the binding by the one stored under the model label, or by an unset one when
    /// the label is missing; returns whether it was found.
    virtual bool tryLoadModel(ksa::cAbstractDeserializer& d);
    /// The binding itself, for the model property whose value it is.
    [[nodiscard]] cDMDataModelDescriptor& mutableBinding() noexcept { return mBinding; }

private:
    cDMDataModelDescriptor mBinding;
    std::uint32_t mFlags;
    kstd::cAsciiString mName;
    kstd::cAsciiString mTopic;
    kstd::cAsciiString mAllowedTypes;
    kstd::cAsciiString mHelp;
    kstd::cAsciiString mModelLabel;
};

} // namespace kmva
