// The data shared by the model menu's anchor and its entries.
#include "kovqt4uicontrols/src/menufrommodel/cqmfmobjectdata.h"

#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QAction>
#include <QObject>

cQMFMObjectData::cQMFMObjectData(QObject& context, const cQMFMProperties& properties,
                                 kucs::cLILocale& formLocale, kmva::cDVDataViewArgList& args,
                                 kmva::cDVAbstractDataViewMgr& mgr)
    : mContext(context), mProperties(properties), mMgr(mgr),
      mArgs(args, kmva::cDVDataViewArgList::CopyOnWrite) {
    mLocale.link(&formLocale);
}

cQMFMObjectData::~cQMFMObjectData() = default;

void cQMFMObjectData::bind(kmva::cDVAbstractViewPropertyWatch& watch) {
    mRootModelPath.bind(watch, mMgr, mArgs, mProperties.mRootModelPath, nullptr);
    mSelected.bind(watch, mMgr, mArgs, mProperties.mSelected, nullptr);
    mFocused.bind(watch, mMgr, mArgs, mProperties.mFocused, nullptr);
}

void cQMFMObjectData::addEntry(QAction& item, const kstd::cAsciiString& path) {
    mEntries.insert_or_assign(&item, path);
    const QAction* const key = &item;
    QObject::connect(&item, &QObject::destroyed, &mContext, [this, key] { mEntries.erase(key); });
}

kstd::cAsciiString cQMFMObjectData::pathOf(const QAction* action) const {
    const auto found = mEntries.find(action);
    return found == mEntries.end() ? kstd::cAsciiString() : found->second;
}
