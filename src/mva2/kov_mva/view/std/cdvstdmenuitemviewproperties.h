// kmva::cDVStdMenuItemViewProperties: the view property set of a menu item, a menu entry
// bound to a void, launch, bool, string or number model.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapsproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <cstdint>

namespace kmva {

/// The item properties as plain members, then the model type, which is always stored (as
/// "ModelType") and must be present when the item is read.
class cDVStdMenuItemViewProperties : public cDVAbstractStdDMViewProperties {
public:
    /// What the item's model is; stored as "std-void", "std-launch", "std-bool",
    /// "std-string" and "std-decimal".
    enum ModelType : std::int32_t { Void = 0, Launch = 1, Bool = 2, String = 3, Decimal = 4 };

    /// Model type Void.
    cDVStdMenuItemViewProperties();
    cDVStdMenuItemViewProperties(const cDVStdMenuItemViewProperties& other);
    cDVStdMenuItemViewProperties& operator=(const cDVStdMenuItemViewProperties& other);
    ~cDVStdMenuItemViewProperties() override;

    /// "MenuButton".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Label, the required "ModelType" (an unknown text gives Void; "loadFile" and
    /// "saveFile" also warn on the debug output), Model, StringPrm, DecimalPrm, ShortCut and
    /// the pixmaps. Errors, a missing "ModelType" too: the view deserialization error
    /// "button".
    void load(ksa::cAbstractDeserializer& d) override;
    /// "ModelType" with the model type's text (nothing for a value outside the enumeration),
    /// then the generic store.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Model, Label, ShortCut, NormalPixmap, CheckedPixmap, StringPrm, DecimalPrm.
    void addProperties() override;

    [[nodiscard]] ModelType modelType() const noexcept { return mModelType; }
    void setModelType(ModelType type) noexcept { mModelType = type; }

    cDVIModelProperty mModel;
    cDVIPixmapsProperty mPixmaps;
    cDVIUCStringProperty mLabel;
    cDVIAsciiStringProperty mShortCut;
    cDVIUCStringProperty mStringPrm;
    cDVIIntProperty mDecimalPrm;

private:
    ModelType mModelType = Void;
};

} // namespace kmva
