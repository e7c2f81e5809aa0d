// kmva::cQIntEditProperties: the view property set of the integer edit: the node, the number
// base, the mouse wheel, the context menu and the fixed number of digits.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The integer edit properties as plain members, behind the widget properties. "isUnsigned"
/// is kept and stored but changes nothing: the edit always treats values as unsigned.
class cQIntEditProperties : public cDVStdWidgetViewProperties {
public:
    cQIntEditProperties();
    cQIntEditProperties(const cQIntEditProperties& other);
    cQIntEditProperties& operator=(const cQIntEditProperties& other);
    ~cQIntEditProperties() override;

    /// "DecimalEdit".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Model, Base, EnableWheel, isUnsigned, isFixedLength, ContextMenu, BaseChangeAllowed,
    /// then the widget properties. Errors: the view deserialization error "Model based
    /// number edit".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, Base, EnableWheel, ContextMenu, isFixedLength, isUnsigned, BaseChangeAllowed,
    /// then the widget properties.
    void addProperties() override;

    cDVIModelProperty mModel;
    cDVIBoolProperty mIsUnsigned;
    /// 2 to 16; others are clamped by the element.
    cDVIIntProperty mBase;
    cDVIBoolProperty mEnableWheel;
    /// A form file run as the context menu in place of the built-in one.
    cDVIUCStringProperty mContextMenu;
    cDVIBoolProperty mIsFixedLength;
    cDVIBoolProperty mBaseChangeAllowed;
};

} // namespace kmva
