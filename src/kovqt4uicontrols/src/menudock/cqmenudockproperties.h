// cQMenuDockProperties: the view property set of the menu dock: its title, the application
// wide identifier menu forms are deployed at, and the trigger that empties it.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

/// Label (bindable), DockId (not bindable) and Clear (a bindable trigger) as plain members.
class cQMenuDockProperties : public kmva::cDVAbstractStdDMViewProperties {
public:
    cQMenuDockProperties();
    cQMenuDockProperties(const cQMenuDockProperties& other);
    cQMenuDockProperties& operator=(const cQMenuDockProperties& other);
    ~cQMenuDockProperties() override;

    /// "MenuDock".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Label, DockId, Clear. Errors: the view deserialization error "MenuDock".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Label, DockId, Clear.
    void addProperties() override;

    kmva::cDVIAsciiStringProperty mLabel;
    kmva::cDVIAsciiStringProperty mDockId;
    kmva::cDVIVoidProperty mClear;
};
