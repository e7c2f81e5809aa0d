// cQMFMProperties: the view property set of the model menu: the model group it shows, the
// paths it reports and how labels and icons are taken from the sub-models.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

/// The nine properties as plain members, no widget properties. "selected" and "focused" are
/// written by the view (flags 2), the others read (flags 1).
class cQMFMProperties : public kmva::cDVAbstractStdDMViewProperties {
public:
    cQMFMProperties();
    cQMFMProperties(const cQMFMProperties& other);
    cQMFMProperties& operator=(const cQMFMProperties& other);
    ~cQMFMProperties() override;

    /// "ModelBasedMenu".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The nine properties in their order. Errors: the view deserialization error
    /// "ModelBasedMenu".
    void load(ksa::cAbstractDeserializer& d) override;
    /// The nine properties in their order.
    void addProperties() override;

    kmva::cDVIAsciiStringProperty mRootModelPath;
    kmva::cDVIAsciiStringProperty mSelected;
    kmva::cDVIAsciiStringProperty mFocused;
    kmva::cDVIAsciiStringProperty mStopElement;
    kmva::cDVIBoolProperty mUseIcons;
    kmva::cDVIBoolProperty mUseNames;
    kmva::cDVIBoolProperty mSyncIcons;
    kmva::cDVIBoolProperty mSyncLabels;
    kmva::cDVIBoolProperty mTranslateLabels;
};
