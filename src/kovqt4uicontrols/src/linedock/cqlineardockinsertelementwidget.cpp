// The linear dock: dialog forms inserted side by side or stacked.
#include "kovqt4uicontrols/src/linedock/cqlineardockinsertelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "mva2/kov_mva/view/cdvforminfo.h"
#include "mva2/kov_mva/view/std/cdvstddockviewproperties.h"

#include <QBoxLayout>

cQLinearDockInsertElementWidget::cQLinearDockInsertElementWidget(
    QWidget* parent, cKQ4AppWidget& dialogRoot, kucs::cLILocale& locale,
    const kmva::cDVStdDockViewProperties& properties, kmva::cDVDataViewArgList& args,
    cKQ4KMVDataViewMgr& mgr, const kio::cSearchPaths& paths)
    : QWidget(parent), mDialogRoot(dialogRoot), mMgr(mgr), mArgs(args), mPaths(paths),
      mName(properties.mDockName.value()) {
    dialogRoot.sigDeployForm.connect(
        krmi::slotCall(*this, &cQLinearDockInsertElementWidget::sltDeployForm), 1);
    dialogRoot.sigCloseRequested.connect(
        krmi::slotCall(*this, &cQLinearDockInsertElementWidget::sltCloseRequested), 1);
    mpWidgetProperties.reset(
        new cKQ4BasicWidgetProperties(*this, mgr, mArgs, locale, properties, nullptr));
    if (properties.mApplicationWide())
        mgr.appBinding().abSigFindWidget().connect(
            krmi::slotCall(*this, &cQLinearDockInsertElementWidget::sltFindWidget), 1);
    if (properties.mDockOrientation() != 0)
        mpLayout = new QVBoxLayout;
    else
        mpLayout = new QHBoxLayout;
    mpLayout->setSpacing(0);
    mpLayout->setContentsMargins(0, 0, 0, 0);
    setLayout(mpLayout);
    notifyViewPropertiesChanged(nullptr);
}

cQLinearDockInsertElementWidget::~cQLinearDockInsertElementWidget() {
    detachAllSignals();
    for (const cPage& page : mPages)
        delete page.widget.data();
}

std::vector<cKQ4AppWidget*> cQLinearDockInsertElementWidget::pages() const {
    std::vector<cKQ4AppWidget*> out;
    out.reserve(mPages.size());
    for (const cPage& page : mPages)
        out.push_back(page.widget.data());
    return out;
}

const kstd::tSharedObject<cKQ4AppWidget>&
cQLinearDockInsertElementWidget::addPage(cKQ4AppWidget& page) {
    setUpdatesEnabled(false);
    mpLayout->addWidget(&page, 0, Qt::Alignment());
    setUpdatesEnabled(true);
    kstd::tSharedObject<cKQ4AppWidget> handle(page);
    // Every handle of a deleted page reads empty.
    connect(&page, &QObject::destroyed, this, [handle]() mutable { handle.invalidateObject(); });
    mPages.push_back({QPointer<cKQ4AppWidget>(&page), handle});
    return mPages.back().handle;
}

piVoid cQLinearDockInsertElementWidget::sltDeployForm(
    ksa::cAbstractDeserializer& form, kstd::tSharedObject<kmva::cDVFormBase>& result,
    const kstd::cAsciiString& place, kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
    const kio::cSearchPaths* paths, bool /*show*/) {
    if (place != mName)
        return {};
    const kmva::cDVFormInfo info(form);
    form.rewind();
    if (info.type() != kmva::cDVFormInfo::Dialog)
        return {};
    kstd::tAutoPtr<cKQ4AppWidget> page =
        cKQ4KMVDialogFactory(mMgr, paths != nullptr ? paths : &mPaths)
            .createDialog(this, args, form, &mDialogRoot);
    form.rewind();
    page->liLocale().setDebugName("LinearDockPageDialog");
    page->liLocale().link(&locale);
    // The elements showed their texts while the page's locale was still empty.
    page->liLocale().sigLocaleChanged();
    const kstd::tSharedObject<cKQ4AppWidget>& handle = addPage(*page);
    // The dock is the page's Qt parent from here on.
    (void)page.release();
    result = kstd::tSharedObject<kmva::cDVFormBase>(handle.sharedData(), handle.get());
    return {};
}

piVoid cQLinearDockInsertElementWidget::sltFindWidget(kcs::cAbstractComponent* /*component*/,
                                                      const kstd::cAsciiString& name,
                                                      kstd::tSharedObject<cKQ4AppWidget>& result) {
    if (name != mName)
        return {};
    result = addPage(*new cKQ4AppWidget(this));
    return {};
}

piVoid cQLinearDockInsertElementWidget::sltCloseRequested(unsigned int code) {
    // A page may close others as it goes: the list is walked by index, each page guarded.
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        if (cKQ4AppWidget* const page = mPages[i].widget.data())
            page->requestClose(code);
    }
    return {};
}

void cQLinearDockInsertElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* /*changed*/) {
    // The dock has no view property of its own to apply; the widget properties apply theirs.
}
