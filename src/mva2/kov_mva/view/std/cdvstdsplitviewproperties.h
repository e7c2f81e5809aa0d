// kmva::cDVStdSplitViewProperties: the view property set of the splitter, which divides
// its area between two child elements.
#pragma once

#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Orientation and SplitValue as plain members; no widget properties.
class cDVStdSplitViewProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdSplitViewProperties();
    cDVStdSplitViewProperties(const cDVStdSplitViewProperties& other);
    cDVStdSplitViewProperties& operator=(const cDVStdSplitViewProperties& other);
    ~cDVStdSplitViewProperties() override;

    /// "Splitter".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Orientation, SplitValue; errors pass on unchanged.
    void load(ksa::cAbstractDeserializer& d) override;
    /// SplitValue (0 to 100), Orientation (offering 0 "Horizontal" and 1 "Vertical" only).
    void addProperties() override;

    cDVIIntProperty mOrientation;
    cDVIIntProperty mSplitValue;
};

} // namespace kmva
