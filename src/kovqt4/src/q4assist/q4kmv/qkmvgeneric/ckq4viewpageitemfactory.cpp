// The pages of the page containers of dialog forms.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4viewpageitemfactory.h"

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdviewpageproperties.h"

#include <QPointer>
#include <QTabWidget>

namespace {

/// A page: keeps its tab text translated with the form's locale.
class cKQ4ViewPage : public QWidget, public krmi::cConnectable {
public:
    cKQ4ViewPage(QTabWidget& tabs, kucs::cLILocale& locale, const kucs::cString& label)
        : QWidget(&tabs), mpTabs(&tabs), mLocale(locale), mLabel(label) {
        locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cKQ4ViewPage::sltLanguageChanged),
                                        1);
    }

    /// The tab text in the current language.
    [[nodiscard]] QString tabText() const { return qstrTranslated(mLocale, mLabel); }

private:
    piVoid sltLanguageChanged() {
        if (mpTabs) {
            const int index = mpTabs->indexOf(this);
            if (index >= 0)
                mpTabs->setTabText(index, tabText());
        }
        return {};
    }

    QPointer<QTabWidget> mpTabs;
    kucs::cLILocale& mLocale;
    kucs::cString mLabel;
};

} // namespace

cKQ4ViewPageItemFactory::cKQ4ViewPageItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {0, 1, false, "Groups", "View Page", "ViewPage"}) {}

cKQ4ViewPageItemFactory::~cKQ4ViewPageItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4ViewPageItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cDVStdViewPageProperties);
}

void cKQ4ViewPageItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr&,
                                     kmva::cDVDataViewArgList&,
                                     ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVDialogViewItemData& item = data.dialogData();
    kmva::cDVStdViewPageProperties page;
    page.load(properties);
    QTabWidget& tabs = item.parentTabWidget();
    auto* const widget = new cKQ4ViewPage(tabs, item.liLocale(), page.mLabel.value());
    cKQ4BasicWidgetProperties::applyLayoutHints(*widget, page.mHLayout.value(),
                                                page.mVLayout.value());
    tabs.addTab(widget, widget->tabText());
    item.addViewGroup(widget);
    item.setParentWidget(widget);
    item.setParentTabWidget(nullptr);
    item.setParentSplitter(nullptr);
}
