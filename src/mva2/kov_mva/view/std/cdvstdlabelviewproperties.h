// kmva::cDVStdLabelViewProperties: the view property set of the label, which shows a text
// or an image.
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The label properties as plain members.
class cDVStdLabelViewProperties : public cDVStdWidgetViewProperties {
public:
    cDVStdLabelViewProperties();
    cDVStdLabelViewProperties(const cDVStdLabelViewProperties& other);
    cDVStdLabelViewProperties& operator=(const cDVStdLabelViewProperties& other);
    ~cDVStdLabelViewProperties() override;

    /// "Label".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then the label properties. Errors: the view deserialization
    /// error "label".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, Label, Pixmap, Scalable, ScaleWidth and ScaleHeight (up to 8192, each offering
    /// 0 for the pixmap's own size), StringModelIsPixmapName, TranslateStringModel, WordWrap,
    /// then the widget properties.
    void addProperties() override;

    cDVIUCStringProperty mLabel;
    cDVIPixmapProperty mPixmap;
    cDVIBoolProperty mScalable;
    cDVIIntProperty mScaleWidth;
    cDVIIntProperty mScaleHeight;
    cDVIModelProperty mModel;
    cDVIBoolProperty mStringModelIsPixmapName;
    cDVIBoolProperty mTranslateStringModel;
    /// A text wider than the label continues on the next line; off by default.
    cDVIBoolProperty mWordWrap;
};

} // namespace kmva
