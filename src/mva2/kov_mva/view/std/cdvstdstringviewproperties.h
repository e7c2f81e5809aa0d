// kmva::cDVStdStringViewProperties: the view property set of the string elements (line
// edit, string browser).
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// The string properties as plain members, then the view type. IsUTF8 and ShortCut are
/// read but never listed.
class cDVStdStringViewProperties : public cDVStdWidgetViewProperties {
public:
    enum ViewType : std::int32_t { LineEdit = 0, StringBrowser = 1 };

    explicit cDVStdStringViewProperties(ViewType type);
    cDVStdStringViewProperties(const cDVStdStringViewProperties& other);
    cDVStdStringViewProperties& operator=(const cDVStdStringViewProperties& other);
    ~cDVStdStringViewProperties() override;

    /// "LineEdit", "StringBrowser"; "unknown" otherwise.
    [[nodiscard]] static kstd::cAsciiString staticTypeName(ViewType type);
    /// True for "std-string".
    [[nodiscard]] static bool isCompatibleTypeString(const kstd::cAsciiString& type);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then the string properties. Errors: the view deserialization
    /// error "string view".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model; SubmitImmediately and ContextMenu for the line edit, ContextMenu and
    /// TranslateText for the string browser; then the widget properties.
    void addProperties() override;

    [[nodiscard]] ViewType viewType() const noexcept { return mViewType; }

    cDVIModelProperty mModel;
    cDVIBoolProperty mSubmitImmediately;
    cDVIBoolProperty mIsUTF8;
    cDVIUCStringProperty mContextMenu;
    cDVIAsciiStringProperty mShortCut;
    cDVIBoolProperty mTranslateText;

private:
    ViewType mViewType;
};

} // namespace kmva
