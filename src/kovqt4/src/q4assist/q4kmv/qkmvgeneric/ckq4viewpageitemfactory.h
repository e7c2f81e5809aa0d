// cKQ4ViewPageItemFactory: the element "ViewPage" of dialog forms, one page of a tab box or
// view container, labelled with its translated Label.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

/// A container (structure kind 0: it holds one layout) of dialogs. Outside a page container
/// it fails with "No parent tab widget!".
class cKQ4ViewPageItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4ViewPageItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4ViewPageItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Adds a page to item's parent tab widget (its tab text the Label translated with the
    /// item's locale, again when the locale changes; its size policy from hLayout and
    /// vLayout) and makes it item's parent widget.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
};
