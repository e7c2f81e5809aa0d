// kmva::cQTreeViewProperties: the view property set of the tree view: its tree-table node,
// how it is shown and the paths and columns it reports.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The twelve properties as plain members, behind the widget properties. "CurrentChanged",
/// "DoubleClick", "CurrentColumn", "SelectedColumn" (flags 2) and "CurrentPath" (3) are
/// written by the view.
class cQTreeViewProperties : public cDVStdWidgetViewProperties {
public:
    cQTreeViewProperties();
    cQTreeViewProperties(const cQTreeViewProperties& other);
    cQTreeViewProperties& operator=(const cQTreeViewProperties& other);
    ~cQTreeViewProperties() override;

    /// "TreeView".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Model, TranslateItems, the widget properties, then the others (each when present).
    /// Errors: the view deserialization error "TreeView".
    void load(ksa::cAbstractDeserializer& d) override;
    void addProperties() override;

    cDVIModelProperty mModel;
    cDVIBoolProperty mTranslateItems;
    cDVIBoolProperty mShowHeader;
    cDVIBoolProperty mRootIsDecorated;
    cDVIBoolProperty mSmoothScrolling;
    cDVIUCStringProperty mCurrentChanged;
    cDVIUCStringProperty mDoubleClick;
    cDVIUCStringProperty mCurrentPath;
    cDVIIntProperty mCurrentColumn;
    cDVIIntProperty mSelectedColumn;
    cDVIIntProperty mIconWidth;
    cDVIIntProperty mIconHeight;
};

} // namespace kmva
