// cItemsFromModel: the entries of a model menu for the direct sub-models of its model group,
// kept in step with the group's registrations and removals.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kovqt4uicontrols/src/menufrommodel/cmenuitemfrommodel.h"
#include "kovqt4uicontrols/src/menufrommodel/tmodelentries.h"

class QAction;
class QMenu;
class cModelMenuAction;
class cQMFMObjectData;

namespace kmva {
class cDMDataModel;
}

/// Owns one entry per direct sub-model of the group (all shown, whatever "stopElement"
/// says), placed before the anchor. Borrows the anchor (its owner), the shared data, the
/// group and the menu. When the group is destroyed it asks the anchor to delete it. Main
/// thread only.
class cItemsFromModel : public krmi::cConnectable {
public:
    cItemsFromModel(cModelMenuAction& anchor, cQMFMObjectData& data, kmva::cDMDataModel& group,
                    QMenu& menu);
    cItemsFromModel(const cItemsFromModel&) = delete;
    cItemsFromModel& operator=(const cItemsFromModel&) = delete;
    /// Disconnects, then deletes the entries.
    ~cItemsFromModel() override;

    [[nodiscard]] const kmva::cDMDataModel& group() const noexcept { return mGroup; }

private:
    piVoid sltAdd(kmva::cDMDataModel& sub);
    piVoid sltRemove(const kmva::cDMDataModel& sub);
    /// Deletes this object through the anchor.
    piVoid sltGroupDestroyed(const kmva::cDMDataModel& group);

    cModelMenuAction& mAnchor;
    cQMFMObjectData& mData;
    kmva::cDMDataModel& mGroup;
    QMenu& mMenu;
    tModelEntries<cMenuItemFromModel> mEntries;
};
