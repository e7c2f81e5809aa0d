// The tab box and the view container of dialog forms.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4pagecontaineritemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "mva2/kov_mva/view/std/cdvstdviewcontainerproperties.h"

#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace {

using kmva::cDVStdViewContainerProperties;

/// The container widget; owns the widget properties that act on it.
class cKQ4PageContainer : public QTabWidget {
public:
    cKQ4PageContainer(QWidget* parent, bool tabs) : QTabWidget(parent) {
        if (!tabs) {
            tabBar()->hide();
            setDocumentMode(true);
        }
    }

    std::unique_ptr<cKQ4BasicWidgetProperties> widgetProperties;
};

cKQ4StaticItemFactory::cTraits containerTraits(bool tabs) {
    return {1,
            1,
            false,
            "Groups",
            tabs ? "Tab Box" : "View Container",
            tabs ? "TabBox" : "ViewContainer"};
}

} // namespace

cKQ4PageContainerItemFactory::cKQ4PageContainerItemFactory(ksa::cReferenceFrame& frame, bool tabs)
    : cKQ4StaticItemFactory(frame, containerTraits(tabs)), mTabs(tabs) {}

cKQ4PageContainerItemFactory::~cKQ4PageContainerItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4PageContainerItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new cDVStdViewContainerProperties(mTabs ? cDVStdViewContainerProperties::TabBox
                                                : cDVStdViewContainerProperties::ViewContainer));
}

void cKQ4PageContainerItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr& mgr,
                                          kmva::cDVDataViewArgList& args,
                                          ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVDialogViewItemData& item = data.dialogData();
    cDVStdViewContainerProperties container(mTabs ? cDVStdViewContainerProperties::TabBox
                                                  : cDVStdViewContainerProperties::ViewContainer);
    container.load(properties);
    auto* const widget = new cKQ4PageContainer(&item.parentWidget(), mTabs);
    placeWidget(item, *widget);
    widget->widgetProperties = std::make_unique<cKQ4BasicWidgetProperties>(
        *widget, mgr, args, item.liLocale(), container, nullptr);
    item.setParentWidget(widget);
    item.setParentTabWidget(widget);
    item.setParentSplitter(nullptr);
}

void cKQ4PageContainerItemFactory::fixupViewData(cKQ4KMVAbstractMVIData& data,
                                                 ksa::cAbstractDeserializer& properties) const {
    QTabWidget* const tabs = data.dialogData().hasParentTabWidget();
    if (tabs == nullptr)
        return;
    cDVStdViewContainerProperties container(mTabs ? cDVStdViewContainerProperties::TabBox
                                                  : cDVStdViewContainerProperties::ViewContainer);
    container.load(properties);
    const std::int64_t page = container.mDefaultPage.value();
    if (page >= 0 && page < tabs->count())
        tabs->setCurrentIndex(static_cast<int>(page));
}
