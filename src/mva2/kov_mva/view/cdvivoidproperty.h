// kmva::cDVIVoidProperty: a view item property without a value that exists only to be
// bound to a void (trigger) node.
#pragma once

#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Stores and reads only its binding. Allowed types default to "void".
class cDVIVoidProperty : public cDVIAbstractProperty {
public:
    cDVIVoidProperty(std::uint32_t flags, const char* name, const char* topic,
                     const char* allowedTypes, const char* help);
    cDVIVoidProperty(const cDVIVoidProperty& other);
    cDVIVoidProperty& operator=(const cDVIVoidProperty& other);
    ~cDVIVoidProperty() override;

    /// Not bound.
    [[nodiscard]] bool isDefault() const override;
    /// Reads the binding; always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    [[nodiscard]] virtual cDVIVoidProperty* isVoid() { return this; }
};

} // namespace kmva
