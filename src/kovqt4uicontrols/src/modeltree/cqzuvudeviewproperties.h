// kmva::cQZUVudeViewProperties: the view property set of the data-model tree: the root model,
// the paths it reports, its caption, how items are labelled and the collapse and expand
// triggers.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The eleven properties as plain members, before the widget properties. "selected" and
/// "focused" are written by the view (flags 2), the others read (flags 1).
class cQZUVudeViewProperties : public cDVStdWidgetViewProperties {
public:
    cQZUVudeViewProperties();
    cQZUVudeViewProperties(const cQZUVudeViewProperties& other);
    cQZUVudeViewProperties& operator=(const cQZUVudeViewProperties& other);
    ~cQZUVudeViewProperties() override;

    /// "ModelBasedTree".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The eleven properties in their order (each when present), then the widget properties.
    /// Errors: the view deserialization error "Model based tree view".
    void load(ksa::cAbstractDeserializer& d) override;
    /// The eleven properties in their order, then the widget properties.
    void addProperties() override;

    cDVIAsciiStringProperty mRootModelPath;
    cDVIAsciiStringProperty mSelected;
    cDVIAsciiStringProperty mFocused;
    cDVIAsciiStringProperty mCaption;
    cDVIAsciiStringProperty mStopElement;
    cDVIBoolProperty mUseIcons;
    cDVIBoolProperty mUseNames;
    cDVIBoolProperty mSyncIcons;
    cDVIBoolProperty mSyncLabels;
    cDVIVoidProperty mCollapseAll;
    cDVIVoidProperty mExpandAll;
};

} // namespace kmva
