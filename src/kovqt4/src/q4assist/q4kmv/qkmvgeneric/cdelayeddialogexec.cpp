// cDelayedDialogExec: a form run modally from the main work queue after the current event.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/cdelayeddialogexec.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

cDelayedDialogExec::cDelayedDialogExec(kmva::cDVAbstractDataViewMgr& mgr,
                                       const kucs::cString& formFile, kucs::cLILocale& locale,
                                       const kmva::cDVDataViewArgList& args,
                                       const kio::cSearchPaths& paths)
    : mMgr(mgr), mFormFile(formFile), mArgList(args) {
    mLocale.link(&locale);
    mSearchPaths.add(paths);
    // The action runs through the work's own error handling (sigActionError).
    sigAction.connect(krmi::slotCall(*this, &cDelayedDialogExec::sltRun), 1);
    setName("cDelayedDialogExec");
}

cDelayedDialogExec::~cDelayedDialogExec() = default;

void cDelayedDialogExec::launch(kmva::cDVAbstractDataViewMgr& mgr, const kucs::cString& formFile,
                                kucs::cLILocale& locale, const kmva::cDVDataViewArgList& args,
                                const kio::cSearchPaths& paths) {
    kstd::tAutoPtr<kpi::cWork> work(new cDelayedDialogExec(mgr, formFile, locale, args, paths));
    const kstd::tSharedObject<kpi::cWork> handle = kpi::schedule(work);
    handle->start();
}

piVoid cDelayedDialogExec::sltRun() {
    static_cast<void>(
        mMgr.executeForm(mFormFile, mLocale, mArgList, nullptr, &mSearchPaths, nullptr));
    return {};
}
