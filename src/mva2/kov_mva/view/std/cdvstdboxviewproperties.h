// kmva::cDVStdBoxViewProperties: what the view property sets of the horizontal and the
// vertical layout box share: spacing and margins for their child elements.
#pragma once

#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Spacing and the four margins (pixels) as plain members; no widget properties. The
/// derived sets give the type name.
class cDVStdBoxViewProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdBoxViewProperties();
    cDVStdBoxViewProperties(const cDVStdBoxViewProperties& other);
    cDVStdBoxViewProperties& operator=(const cDVStdBoxViewProperties& other);
    ~cDVStdBoxViewProperties() override;

    /// Spacing, the older single "Margin", then the four margins; a Margin other than 0
    /// overrides all four. "Margin" is never written. Errors pass on unchanged.
    void load(ksa::cAbstractDeserializer& d) override;
    /// Spacing, MarginLeft, MarginRight, MarginTop, MarginBottom, each up to 100; does not
    /// clear the list first.
    void addProperties() override;

    cDVIIntProperty mSpacing;
    cDVIIntProperty mMarginLeft;
    cDVIIntProperty mMarginRight;
    cDVIIntProperty mMarginTop;
    cDVIIntProperty mMarginBottom;
};

} // namespace kmva
