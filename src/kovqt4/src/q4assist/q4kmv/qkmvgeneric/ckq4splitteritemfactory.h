// cKQ4SplitterItemFactory: the element "Splitter" of dialog forms, which divides its area
// between its children; the share of the first child follows the SplitValue property, which
// may be bound to a model node that the user's dragging then updates.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

/// A container (structure kind 1) of dialogs. Each child goes into the splitter as one pane,
/// so its children are layouts, groups or pages holding the leaves.
class cKQ4SplitterItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4SplitterItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4SplitterItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads Orientation (1 vertical, else horizontal) and SplitValue, makes the splitter,
    /// places it (placeWidget) and makes it item's parent widget and splitter.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    /// With the panes built: gives the first pane SplitValue percent of the size.
    void fixupViewData(cKQ4KMVAbstractMVIData& item,
                       ksa::cAbstractDeserializer& properties) const override;
};
