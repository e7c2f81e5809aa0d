// kmva::cDVStdWidgetViewProperties: the view property set every widget element has
// (visibility, tool tip, focus, font and layout hints), base of the widget sets.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// The seven common widget properties as plain members. No type name of its own.
class cDVStdWidgetViewProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdWidgetViewProperties();
    cDVStdWidgetViewProperties(const cDVStdWidgetViewProperties& other);
    cDVStdWidgetViewProperties& operator=(const cDVStdWidgetViewProperties& other);
    ~cDVStdWidgetViewProperties() override;

    /// tryLoad of the seven properties; errors pass on unchanged.
    void load(ksa::cAbstractDeserializer& d) override;
    /// Appends Visible, ToolTip, Focused, FontHint, FontSize (with the predefined value 0
    /// "Default Size"), hLayout, vLayout; does not clear the list first.
    void addProperties() override;

    cDVIBoolProperty mVisible;
    cDVIUCStringProperty mToolTip;
    cDVIBoolProperty mFocused;
    cDVIFontProperty mFontHint;
    cDVIIntProperty mFontSize;
    cDVILayoutProperty mHLayout;
    cDVILayoutProperty mVLayout;
};

} // namespace kmva
