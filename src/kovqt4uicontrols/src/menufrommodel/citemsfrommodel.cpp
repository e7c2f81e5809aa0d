// The entries of a model menu's model group.
#include "kovqt4uicontrols/src/menufrommodel/citemsfrommodel.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4uicontrols/src/menufrommodel/cmodelmenuaction.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

cItemsFromModel::cItemsFromModel(cModelMenuAction& anchor, cQMFMObjectData& data,
                                 kmva::cDMDataModel& group, QMenu& menu)
    : mAnchor(anchor), mData(data), mGroup(group), mMenu(menu) {
    group.sigDestroyed().connect(krmi::slotCall(*this, &cItemsFromModel::sltGroupDestroyed), 1);
    group.sigSubModelRegistered().connect(krmi::slotCall(*this, &cItemsFromModel::sltAdd), 1);
    group.sigSubModelRemoved().connect(krmi::slotCall(*this, &cItemsFromModel::sltRemove), 1);
    for (kmva::cDMDataModel* const sub : group.lstModels())
        sltAdd(*sub);
}

cItemsFromModel::~cItemsFromModel() {
    detachAllSignals();
    mEntries.clear();
}

piVoid cItemsFromModel::sltAdd(kmva::cDMDataModel& sub) {
    // A registration may announce a sub-model that has its entry already.
    if (mEntries.contains(sub))
        return {};
    sub.sigDestroyed().connect(krmi::slotCall(*this, &cItemsFromModel::sltRemove), 1);
    mEntries.append(
        std::make_unique<cMenuItemFromModel>(mData, kstd::cAsciiString(), sub, mMenu, &mAnchor));
    return {};
}

piVoid cItemsFromModel::sltRemove(const kmva::cDMDataModel& sub) {
    mEntries.remove(sub);
    return {};
}

piVoid cItemsFromModel::sltGroupDestroyed(const kmva::cDMDataModel& /*group*/) {
    // Deletes this object: nothing of it is touched afterwards.
    mAnchor.dropItems();
    return {};
}
