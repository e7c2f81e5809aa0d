// cKQ4PageContainerItemFactory: the page containers of dialog forms: "TabBox" shows its pages
// under tabs, "ViewContainer" shows one page at a time without tabs; both open on their
// DefaultPage.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

/// A container (structure kind 1) of dialogs whose children are "ViewPage" elements. Its
/// widget carries the standard widget properties (visibility, tool tip, font, layout).
class cKQ4PageContainerItemFactory : public cKQ4StaticItemFactory {
public:
    /// "TabBox" with tabs, else "ViewContainer".
    cKQ4PageContainerItemFactory(ksa::cReferenceFrame& frame, bool tabs);
    ~cKQ4PageContainerItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Makes the container, places it (placeWidget) and makes it item's parent widget and
    /// tab widget.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    /// With the pages built: shows page DefaultPage when there is one of that number.
    void fixupViewData(cKQ4KMVAbstractMVIData& item,
                       ksa::cAbstractDeserializer& properties) const override;

private:
    bool mTabs;
};
