// kmva::cDVForm: deploying and running a form through the application's data-view manager,
// and recording how it closed.
#include "mva2/kov_mva/view/cdvform.h"

#include "kov_core/io/cpath.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

namespace kmva {

/// What the handle shows and how the last cycle ended; the slots the forms reach.
class cDVForm::cImpl : public krmi::cConnectable {
public:
    explicit cImpl(cDVDataViewArgList& global) : args(&global) {}

    /// Gives a non-empty title to the deployed and the running form.
    piVoid sltApplyTitle() {
        if (title.key().empty())
            return {};
        if (cDVFormBase* form = deployed.get())
            form->setTitle(title);
        if (running)
            running->setTitle(title);
        return {};
    }

    /// The running form is up: its close requests end the handle's cycle from now on.
    piVoid sltWatchRunning() {
        if (running)
            running->sigCloseRequested.connect(krmi::slotCall(*this, &cImpl::sltRunningClosed), 1);
        return {};
    }

    /// The running form requested close with code; a form of an earlier run is ignored.
    piVoid sltRunningClosed(unsigned int code) {
        if (running == nullptr)
            return {};
        closeCode = code;
        closed = true;
        return {};
    }

    /// The deployed form requested close with code.
    piVoid sltNotifyFormClosed(unsigned int code) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "sltNotifyFormClosed(piSize i): " << code << " / " << file << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
        closeCode = code;
        closed = true;
        return {};
    }

    unsigned int stdDialog = 0;
    kucs::cString file;
    kucs::cLIMessage title;
    kstd::tSharedObject<cDVFormBase> deployed;
    cDVFormBase* running = nullptr;
    cDVDataViewArgList* args;
    std::unique_ptr<cDVDataViewArgList> ownList;
    kio::cSearchPaths searchPaths;
    bool closed = false;
    unsigned int closeCode = 0;
};

cDVForm::cDVForm()
    : mpImpl(std::make_unique<cImpl>(cDVAbstractAppServices::ofSystem().globalKMVArgList())) {
    sigShown.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigShown.connect(krmi::slotCall(*mpImpl, &cImpl::sltApplyTitle), 1);
    sigShown.connect(krmi::slotCall(*mpImpl, &cImpl::sltWatchRunning), 1);
}

cDVForm::~cDVForm() = default;

void cDVForm::loadFromFile(const kucs::cString& file) {
    // Form files are named relative to the forms root; the name must stay below it.
    const kio::cPath parsed(file, true);
    const kucs::cString normalized = parsed.path();
    const bool climbs = normalized.length() >= 3 && normalized[0] == '.' && normalized[1] == '.' &&
                        normalized[2] == '/';
    if (parsed.isAbsolute() || climbs)
        cMVAExceptions::throwFormFileOutsideRoots(file);
    mpImpl->file = file;
}

void cDVForm::loadStdDialog(unsigned int dialog) { mpImpl->stdDialog = dialog; }

void cDVForm::deploy(const kstd::cAsciiString& place) { deployInto(nullptr, place); }

void cDVForm::deploy(cDVFormBase& form, const kstd::cAsciiString& place) {
    deployInto(&form, place);
}

void cDVForm::deploy(cDVForm& other, const kstd::cAsciiString& place) {
    // Held here: closing this handle's form below must not end the provider.
    kstd::tSharedObject<cDVFormBase> provider = other.mpImpl->deployed;
    cDVFormBase* form = provider.get();
    if (!form)
        form = other.mpImpl->running;
    if (!form)
        cMVAExceptions::throwUndeployedDockProvider();
    deployInto(form, place);
}

void cDVForm::deployInto(cDVFormBase* provider, const kstd::cAsciiString& place) {
    cImpl& d = *mpImpl;
    if (d.deployed)
        close(2);
    d.closed = false;
    d.closeCode = 0;
    cDVAbstractAppServices& app = cDVAbstractAppServices::ofSystem();
    cDVAbstractDataViewMgr& mgr = app.dataViewMgr();
    kucs::cLILocale& locale = app.liLocale();
    kstd::tSharedObject<cDVFormBase> form;
    if (d.stdDialog != 0) {
        if (provider)
            cMVAExceptions::throwStdDialogInForm();
        form = mgr.deployStdDialog(d.stdDialog, place, locale, *d.args, &d.searchPaths);
    } else if (provider) {
        form = provider->deployForm(d.file, place, locale, *d.args, &d.searchPaths, true);
    } else {
        form = mgr.deployUI(nullptr, d.file, place, locale, *d.args, &d.searchPaths, true);
    }
    // The replaced form may live on in the toolkit layer; its later close is not ours.
    if (cDVFormBase* old = d.deployed.get())
        old->sigCloseRequested.disconnect(d);
    d.deployed = form;
    d.sltApplyTitle();
    if (cDVFormBase* deployed = d.deployed.get()) {
        deployed->sigCloseRequested.connect(krmi::slotCall(d, &cImpl::sltNotifyFormClosed), 1);
    }
}

unsigned int cDVForm::exec() {
    cImpl& d = *mpImpl;
    if (d.deployed || d.running)
        close(2);
    d.closed = false;
    d.closeCode = 0;
    cDVAbstractAppServices& app = cDVAbstractAppServices::ofSystem();
    cDVAbstractDataViewMgr& mgr = app.dataViewMgr();
    kucs::cLILocale& locale = app.liLocale();
    const unsigned int result =
        d.stdDialog != 0
            ? mgr.executeStdDialog(d.stdDialog, locale, *d.args, &d.running, &d.searchPaths,
                                   &sigShown)
            : mgr.executeForm(d.file, locale, *d.args, &d.running, &d.searchPaths, &sigShown);
    d.closed = true;
    d.closeCode = result;
    return result;
}

void cDVForm::close(unsigned int code) {
    // Held: a listener of the close may drop the handle's reference.
    kstd::tSharedObject<cDVFormBase> deployed = mpImpl->deployed;
    if (cDVFormBase* form = deployed.get())
        form->requestClose(code);
    if (cDVFormBase* form = mpImpl->running)
        form->requestClose(code);
}

void cDVForm::show() {
    if (cDVFormBase* form = mpImpl->deployed.get())
        form->showForm();
}

bool cDVForm::isClosed() const noexcept { return mpImpl->closed; }

unsigned int cDVForm::closeReturnValue() const noexcept { return mpImpl->closeCode; }

void cDVForm::setParameter(const kstd::cAsciiString& name, cDMDataModel& model) {
    cImpl& d = *mpImpl;
    if (!d.ownList) {
        d.ownList = std::make_unique<cDVDataViewArgList>();
        d.args = d.ownList.get();
    }
    (void)d.ownList->setParameter(name, model);
}

void cDVForm::setParameters(const cDVDataViewArgList& list) {
    cImpl& d = *mpImpl;
    cDVDataViewArgList copy(list);
    if (!d.ownList) {
        d.ownList = std::make_unique<cDVDataViewArgList>();
        d.args = d.ownList.get();
    }
    d.ownList->swap(copy);
}

cDVDataViewArgList& cDVForm::argList() noexcept { return *mpImpl->args; }

const cDVDataViewArgList& cDVForm::argList() const noexcept { return *mpImpl->args; }

void cDVForm::setTitle(const kucs::cLIMessage& title) {
    cImpl& d = *mpImpl;
    d.title = title;
    if (cDVFormBase* form = d.deployed.get())
        form->setTitle(d.title);
}

void cDVForm::dumpDialog(kstd::tArray<char>& bytes) {
    const cImpl& d = *mpImpl;
    if (d.stdDialog != 0)
        cMVAExceptions::throwStdDialogDump();
    if (d.file.empty())
        return;
    cDVAbstractAppServices::ofSystem().dataViewMgr().formFileToBinary(d.file, bytes, nullptr);
}

} // namespace kmva
