// The menu item data.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"

#include "kovqt4/src/q4assist/ckq4exceptions.h"

cKQ4KMVMenuViewItemData::cKQ4KMVMenuViewItemData(QMenu* parentMenu, QWidget* parentWidget,
                                                 kucs::cLILocale& locale,
                                                 const kio::cSearchPaths* paths)
    : cKQ4KMVAbstractMVIData(locale, paths), mpParentMenu(parentMenu),
      mpParentWidget(parentWidget) {}

cKQ4KMVMenuViewItemData::cKQ4KMVMenuViewItemData(const cKQ4KMVMenuViewItemData& other) = default;

cKQ4KMVMenuViewItemData::~cKQ4KMVMenuViewItemData() = default;

cKQ4KMVMenuViewItemData& cKQ4KMVMenuViewItemData::menuData() { return *this; }

QMenu& cKQ4KMVMenuViewItemData::parentMenu() const {
    if (mpParentMenu == nullptr)
        cKQ4Exceptions::throwNoParentMenu();
    return *mpParentMenu;
}

QWidget& cKQ4KMVMenuViewItemData::parentWidget() const {
    if (mpParentWidget == nullptr)
        cKQ4Exceptions::throwNoParentWidget();
    return *mpParentWidget;
}
