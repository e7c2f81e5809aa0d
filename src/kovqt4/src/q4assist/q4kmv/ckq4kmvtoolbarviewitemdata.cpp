// The tool-bar item data.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"

#include "kovqt4/src/q4assist/ckq4exceptions.h"

cKQ4KMVToolbarViewItemData::cKQ4KMVToolbarViewItemData(QWidget* parentWidget,
                                                       kucs::cLILocale& locale,
                                                       const kio::cSearchPaths* paths)
    : cKQ4KMVAbstractMVIData(locale, paths), mpParentWidget(parentWidget) {}

cKQ4KMVToolbarViewItemData::cKQ4KMVToolbarViewItemData(const cKQ4KMVToolbarViewItemData& other) =
    default;

cKQ4KMVToolbarViewItemData::~cKQ4KMVToolbarViewItemData() = default;

cKQ4KMVToolbarViewItemData& cKQ4KMVToolbarViewItemData::toolBarData() { return *this; }

QWidget& cKQ4KMVToolbarViewItemData::parentWidget() const {
    if (mpParentWidget == nullptr)
        cKQ4Exceptions::throwNoParentWidget();
    return *mpParentWidget;
}

QToolBar& cKQ4KMVToolbarViewItemData::toolBar() const {
    if (mpToolBar == nullptr)
        cKQ4Exceptions::throwNoParentToolBar();
    return *mpToolBar;
}
