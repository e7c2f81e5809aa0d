// kmva::cDVStdStringListViewProperties: the view property set of the combo boxes, which
// show a list of strings and a current index.
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// TranslateItems, Model and Index as plain members, then the view type.
class cDVStdStringListViewProperties : public cDVStdWidgetViewProperties {
public:
    enum ViewType : std::int32_t { ComboBox = 0, ToolComboBox = 1 };

    explicit cDVStdStringListViewProperties(ViewType type);
    cDVStdStringListViewProperties(const cDVStdStringListViewProperties& other);
    cDVStdStringListViewProperties& operator=(const cDVStdStringListViewProperties& other);
    ~cDVStdStringListViewProperties() override;

    /// "ComboBox" for both view types; "unknown" otherwise.
    [[nodiscard]] static kstd::cAsciiString staticTypeName(ViewType type);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then TranslateItems, Model, Index. Errors: the view
    /// deserialization error "TranslateItems".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, TranslateItems, Index, then the widget properties.
    void addProperties() override;

    [[nodiscard]] ViewType viewType() const noexcept { return mViewType; }

    cDVIBoolProperty mTranslateItems;
    cDVIModelProperty mModel;
    cDVIIntProperty mIndex;

private:
    ViewType mViewType;
};

} // namespace kmva
