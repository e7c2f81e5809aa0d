// cDelayedDialogExec: the work with which an element widget opens a form after the current
// event, so that a modal form runs its own event loop outside the widget's Qt signal.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kmva {
class cDVAbstractDataViewMgr;
}

/// A single task on the main work queue, shared between the queue and nobody else: it is
/// dropped after it has run. Borrows the manager and the caller's locale, which must outlive
/// the work and the form it runs (the application's and a form's locale do); owns the form
/// file name, a locale of its own whose fallback is the caller's, a copy of the caller's
/// arguments and search paths of its own. Main work queue only.
class cDelayedDialogExec : public kpi::cWork, public krmi::cConnectable {
public:
    cDelayedDialogExec(const cDelayedDialogExec&) = delete;
    cDelayedDialogExec& operator=(const cDelayedDialogExec&) = delete;
    ~cDelayedDialogExec() override;

    /// Plans a work that, at the queue's next pass, runs the form file modally through
    /// mgr.executeForm with its own locale, argument list and search paths (no form pointer,
    /// no shown signal) and ignores the close code. The manager's errors leave through the
    /// work's error handling. Errors of the allocation pass on; nothing is planned then.
    static void launch(kmva::cDVAbstractDataViewMgr& mgr, const kucs::cString& formFile,
                       kucs::cLILocale& locale, const kmva::cDVDataViewArgList& args,
                       const kio::cSearchPaths& paths);

private:
    cDelayedDialogExec(kmva::cDVAbstractDataViewMgr& mgr, const kucs::cString& formFile,
                       kucs::cLILocale& locale, const kmva::cDVDataViewArgList& args,
                       const kio::cSearchPaths& paths);

    /// The work's action: executeForm.
    piVoid sltRun();

    kmva::cDVAbstractDataViewMgr& mMgr;
    kucs::cString mFormFile;
    kucs::cLILocale mLocale;
    kmva::cDVDataViewArgList mArgList;
    kio::cSearchPaths mSearchPaths;
};
