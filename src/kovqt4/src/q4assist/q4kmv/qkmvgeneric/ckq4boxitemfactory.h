// cKQ4BoxItemFactory: the layout elements "VBox" and "HBox" of dialog forms, which arrange
// their children top to bottom or left to right with the stored spacing and margins.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

/// A container (structure kind 1) of dialogs that a form may hold at its root. Its children
/// go into its box layout: nested into the parent layout, else set on the parent widget
/// when that has no layout yet, else on a new widget placed as placeWidget does.
class cKQ4BoxItemFactory : public cKQ4StaticItemFactory {
public:
    /// "VBox" when vertical, else "HBox".
    cKQ4BoxItemFactory(ksa::cReferenceFrame& frame, bool vertical);
    ~cKQ4BoxItemFactory() override;

    /// A new box set (vertical or horizontal) with its defaults.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads Spacing and the margins, makes the box layout and makes it item's parent layout
    /// (it takes the element's name).
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;

private:
    bool mVertical;
};
