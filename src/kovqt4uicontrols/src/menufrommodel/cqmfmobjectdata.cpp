// The data shared by the model menu's anchor and its entries.
#include "kovqt4uicontrols/src/menufrommodel/cqmfmobjectdata.h"

#include "kovqt4uicontrols/src/menufrommodel/cmenuitemfrommodel.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

cQMFMObjectData::cQMFMObjectData(const cQMFMProperties& properties, kucs::cLILocale& formLocale,
                                 kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr)
    : mProperties(properties), mMgr(mgr), mArgs(args, kmva::cDVDataViewArgList::CopyOnWrite) {
    mLocale.link(&formLocale);
}

cQMFMObjectData::~cQMFMObjectData() = default;

void cQMFMObjectData::bind(kmva::cDVAbstractViewPropertyWatch& watch) {
    mRootModelPath.bind(watch, mMgr, mArgs, mProperties.mRootModelPath, nullptr);
    mSelected.bind(watch, mMgr, mArgs, mProperties.mSelected, nullptr);
    mFocused.bind(watch, mMgr, mArgs, mProperties.mFocused, nullptr);
}

void cQMFMObjectData::addEntry(const QAction* item, const cMenuItemFromModel& entry) {
    mEntries.insert_or_assign(item, &entry);
}

void cQMFMObjectData::dropEntry(const QAction* item, const cMenuItemFromModel& entry) noexcept {
    const auto found = mEntries.find(item);
    if (found != mEntries.end() && found->second == &entry)
        mEntries.erase(found);
}

kstd::cAsciiString cQMFMObjectData::pathOf(const QAction* action) const {
    const auto found = mEntries.find(action);
    if (found == mEntries.end() || action == nullptr || found->second->item() != action)
        return kstd::cAsciiString();
    return found->second->path();
}
