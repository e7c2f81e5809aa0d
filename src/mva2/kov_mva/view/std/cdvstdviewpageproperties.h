// kmva::cDVStdViewPageProperties: the view property set of one page of a page container.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Label and the two layout properties as plain members; no widget properties.
class cDVStdViewPageProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdViewPageProperties();
    cDVStdViewPageProperties(const cDVStdViewPageProperties& other);
    cDVStdViewPageProperties& operator=(const cDVStdViewPageProperties& other);
    ~cDVStdViewPageProperties() override;

    /// "ViewPage".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Label, hLayout, vLayout. Errors: the view deserialization error "view page".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Label, hLayout, vLayout.
    void addProperties() override;

    cDVIUCStringProperty mLabel;
    cDVILayoutProperty mHLayout;
    cDVILayoutProperty mVLayout;
};

} // namespace kmva
