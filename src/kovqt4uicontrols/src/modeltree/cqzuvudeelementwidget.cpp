// The data-model tree form element: its view properties and the paths it reports.
#include "kovqt4uicontrols/src/modeltree/cqzuvudeelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

cQZUVudeElementWidget::cQZUVudeElementWidget(QWidget* parent, kucs::cLILocale& locale,
                                             const kmva::cQZUVudeViewProperties& properties,
                                             kmva::cDVDataViewArgList& args,
                                             kmva::cDVAbstractDataViewMgr& mgr)
    : cDMTWModelViewTreeWidget(parent, mgr, args, properties), mLocale(locale), mArgs(args) {
    args.sigParameterChanged.connect(
        krmi::slotCall(*this, &cQZUVudeElementWidget::sltArgumentsChanged), 1);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQZUVudeElementWidget::sltLanguageChanged), 1);
    mpWidgetProperties.reset(
        new cKQ4BasicWidgetProperties(*this, mgr, args, locale, properties, nullptr));
    mRootModelPath.bind(*this, mgr, args, properties.mRootModelPath, nullptr);
    mCaption.bind(*this, mgr, args, properties.mCaption, nullptr);
    mSelected.bind(*this, mgr, args, properties.mSelected, nullptr);
    mFocused.bind(*this, mgr, args, properties.mFocused, nullptr);
    mCollapseAll.set(*this, mgr, args, properties.mCollapseAll, nullptr);
    mExpandAll.set(*this, mgr, args, properties.mExpandAll, nullptr);
    notifyViewPropertiesChanged(nullptr);
    setEnabled(true);
}

cQZUVudeElementWidget::~cQZUVudeElementWidget() {
    detachAllSignals();
    dropRoot();
    mpWidgetProperties.reset(nullptr);
}

kstd::cAsciiString cQZUVudeElementWidget::rootPath() const {
    return mRootModelPath.value().ascii('?');
}

void cQZUVudeElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mRootModelPath.reports(changed))
        setRootModelPath(rootPath());
    const bool caption = mCaption.reports(changed);
    if (mSelected.reports(changed)) {
        kstd::cAsciiString argument;
        kstd::cAsciiString rest;
        kmva::cDVAbstractDataViewMgr::splitPath(rootPath(), argument, rest);
        kstd::cAsciiString path = argument;
        path += '.';
        path += mSelected.value().ascii('?');
        selectItemByPath(path);
    }
    if (changed != nullptr && changed == mCollapseAll.view())
        collapseAllItems();
    if (changed != nullptr && changed == mExpandAll.view())
        expandAllItems();
    if (caption)
        sltLanguageChanged();
}

piVoid cQZUVudeElementWidget::sltLanguageChanged() {
    setCaption(qstr(mLocale.translate(mCaption.value().ascii('?'))));
    return {};
}

piVoid cQZUVudeElementWidget::sltArgumentsChanged(const kmva::cDVDataViewArgList& /*args*/,
                                                  const kstd::cAsciiString& name) {
    if (name.empty() || name == rootArgumentName())
        setRootModelPath(rootPath());
    return {};
}

void cQZUVudeElementWidget::notifyModelPath(const kstd::cAsciiString& path, bool selected) {
    kstd::cAsciiString argument;
    kstd::cAsciiString rest;
    kmva::cDVAbstractDataViewMgr::splitPath(path, argument, rest);
    const kucs::cString value(rest.c_str());
    if (!selected) {
        if (mFocused.value() != value)
            mFocused.setValue(value);
        return;
    }
    const kucs::cString whole(path.c_str());
    if (mSelected.value() != whole && mSelected.value() != value)
        mSelected.setValue(value);
}
