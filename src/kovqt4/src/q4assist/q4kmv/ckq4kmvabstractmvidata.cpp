// The item data base: locale, search paths and the typed accessors that refuse.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvidata.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"

cKQ4KMVAbstractMVIData::cKQ4KMVAbstractMVIData(kucs::cLILocale& locale,
                                               const kio::cSearchPaths* paths)
    : mLocale(locale) {
    if (paths != nullptr)
        mSearchPaths = *paths;
}

cKQ4KMVAbstractMVIData::cKQ4KMVAbstractMVIData(const cKQ4KMVAbstractMVIData& other) = default;

cKQ4KMVAbstractMVIData::~cKQ4KMVAbstractMVIData() = default;

cKQ4KMVDialogViewItemData& cKQ4KMVAbstractMVIData::dialogData() {
    cKQ4Exceptions::throwUnsupportedItemData();
}

cKQ4KMVMenuViewItemData& cKQ4KMVAbstractMVIData::menuData() {
    cKQ4Exceptions::throwUnsupportedItemData();
}

cKQ4KMVToolbarViewItemData& cKQ4KMVAbstractMVIData::toolBarData() {
    cKQ4Exceptions::throwUnsupportedItemData();
}

void cKQ4KMVAbstractMVIData::tryFindResource(const kucs::cString&) {
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "cKQ4KMVAbstractMVIData::tryFindResource - try to find a resource.\n"
        << kpi::cAbstractOut::clearDebugMessage();
    cKQ4Exceptions::throwTryFindResourceDeprecated();
}
