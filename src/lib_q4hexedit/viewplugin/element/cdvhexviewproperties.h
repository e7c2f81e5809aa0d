// kmva::cDVHexViewProperties: the view property set of the hex view: the buffer node, the
// attribute buffer node, a label, a popup form name, the organization and the size shown.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The hex view properties as plain members, behind the widget properties. "Label" and
/// "PopupMenu" are loaded and kept but change nothing: the view always runs its own popup.
class cDVHexViewProperties : public cDVStdWidgetViewProperties {
public:
    cDVHexViewProperties();
    cDVHexViewProperties(const cDVHexViewProperties& other);
    cDVHexViewProperties& operator=(const cDVHexViewProperties& other);
    ~cDVHexViewProperties() override;

    /// "HexView".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Label, Model, ModelAttribute, PopupMenu, Organization, Size, then the widget
    /// properties.
    /// Errors: the view deserialization error "HexView".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, ModelAttribute, Label, Organization, Size, PopupMenu, then the widget
    /// properties.
    void addProperties() override;

    cDVIModelProperty mModel;
    cDVIModelProperty mModelAttribute;
    cDVIAsciiStringProperty mLabel;
    cDVIAsciiStringProperty mPopupMenu;
    /// 0 8-bit, 1 16-bit (default), 10 JEDEC.
    cDVIIntProperty mOrganization;
    /// The addresses shown from 0 (a chip's size); 0 (default) shows all the buffer has.
    cDVIIntProperty mSize;
};

} // namespace kmva
