// The dialog item data: where element widgets go, and the element names they take.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"

#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QBoxLayout>
#include <QWidget>

cKQ4KMVDialogViewItemData::cKQ4KMVDialogViewItemData(cKQ4AppWidget& dialogRoot,
                                                     QWidget* parentWidget,
                                                     QBoxLayout* parentLayout,
                                                     kucs::cLILocale& locale,
                                                     const kio::cSearchPaths* paths)
    : cKQ4KMVAbstractMVIData(locale, paths), mDialogRoot(dialogRoot), mpParentWidget(parentWidget),
      mpParentLayout(parentLayout) {}

cKQ4KMVDialogViewItemData::cKQ4KMVDialogViewItemData(const cKQ4KMVDialogViewItemData& other) =
    default;

cKQ4KMVDialogViewItemData::~cKQ4KMVDialogViewItemData() = default;

cKQ4KMVDialogViewItemData& cKQ4KMVDialogViewItemData::dialogData() { return *this; }

QWidget& cKQ4KMVDialogViewItemData::parentWidget() const {
    if (mpParentWidget == nullptr)
        cKQ4Exceptions::throwNoParentWidget();
    return *mpParentWidget;
}

void cKQ4KMVDialogViewItemData::setParentWidget(QWidget* widget) noexcept {
    mpParentWidget = widget;
    mpParentLayout = nullptr;
}

QBoxLayout& cKQ4KMVDialogViewItemData::parentLayout() const {
    if (mpParentLayout == nullptr)
        cKQ4Exceptions::throwNoParentLayout();
    return *mpParentLayout;
}

void cKQ4KMVDialogViewItemData::setParentLayout(QBoxLayout* layout) {
    mpParentLayout = layout;
    if (layout != nullptr && mDebugInfo.length() != 0) {
        layout->setObjectName(qstr(mDebugInfo));
        mDebugInfo.clear();
    }
}

QTabWidget& cKQ4KMVDialogViewItemData::parentTabWidget() const {
    if (mpParentTabWidget == nullptr)
        cKQ4Exceptions::throwNoParentTabWidget();
    return *mpParentTabWidget;
}

QSplitter& cKQ4KMVDialogViewItemData::parentSplitter() const {
    if (mpParentSplitter == nullptr)
        cKQ4Exceptions::throwNoParentSplitter();
    return *mpParentSplitter;
}

void cKQ4KMVDialogViewItemData::addViewElement(QWidget* widget) {
    parentLayout().addWidget(widget, 0, Qt::Alignment());
    addViewGroup(widget);
}

void cKQ4KMVDialogViewItemData::addViewGroup(QWidget* widget) {
    if (widget != nullptr && mDebugInfo.length() != 0) {
        widget->setObjectName(qstr(mDebugInfo));
        mDebugInfo.clear();
    }
}
