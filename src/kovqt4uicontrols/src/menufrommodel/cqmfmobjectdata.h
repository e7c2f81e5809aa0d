// cQMFMObjectData: what the model menu's anchor shares with all its entries: the view
// properties, the reported paths, the locale, the form's arguments and the map from each
// entry's menu item to the entry.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "kovqt4uicontrols/src/menufrommodel/cqmfmproperties.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <unordered_map>

class QAction;
class cMenuItemFromModel;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVAbstractViewPropertyWatch;
} // namespace kmva

/// Owns a copy of the properties, the three property holders, its own locale (the form's
/// locale is its fallback) and a copy of the form's argument list that follows the form's
/// changes; borrows the manager. The entry map holds one pair per entry that is a menu item
/// now (the entry drops it with its item); an action counts only while the entry still has
/// it as its item, so an action that someone else deleted is never mistaken for a new one
/// at its address. Main thread only.
class cQMFMObjectData {
public:
    cQMFMObjectData(const cQMFMProperties& properties, kucs::cLILocale& formLocale,
                    kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr);
    cQMFMObjectData(const cQMFMObjectData&) = delete;
    cQMFMObjectData& operator=(const cQMFMObjectData&) = delete;
    ~cQMFMObjectData();

    /// Binds "rootModelPath", "selected" and "focused", reporting to watch.
    void bind(kmva::cDVAbstractViewPropertyWatch& watch);

    [[nodiscard]] const cQMFMProperties& properties() const noexcept { return mProperties; }
    [[nodiscard]] cKQ4PropertyValue<kucs::cString>& rootModelPath() noexcept {
        return mRootModelPath;
    }
    [[nodiscard]] cKQ4PropertyValue<kucs::cString>& selected() noexcept { return mSelected; }
    [[nodiscard]] cKQ4PropertyValue<kucs::cString>& focused() noexcept { return mFocused; }
    [[nodiscard]] kucs::cLILocale& locale() noexcept { return mLocale; }
    [[nodiscard]] kmva::cDVDataViewArgList& args() noexcept { return mArgs; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& mgr() const noexcept { return mMgr; }

    /// Records item as the menu item of entry.
    void addEntry(const QAction* item, const cMenuItemFromModel& entry);
    /// Drops the pair of item if it is entry's.
    void dropEntry(const QAction* item, const cMenuItemFromModel& entry) noexcept;
    /// The model path of action; empty for an action that is no entry's menu item.
    [[nodiscard]] kstd::cAsciiString pathOf(const QAction* action) const;

private:
    cQMFMProperties mProperties;
    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList mArgs;
    kucs::cLILocale mLocale;
    cKQ4PropertyValue<kucs::cString> mRootModelPath;
    cKQ4PropertyValue<kucs::cString> mSelected;
    cKQ4PropertyValue<kucs::cString> mFocused;
    std::unordered_map<const QAction*, const cMenuItemFromModel*> mEntries;
};
