// The Form script object: delayed deploy and close on the main work queue, the modal run,
// the form parameters and the close and focus handlers.
#include "mva2/mva_ksl/types/ui/ckvsformobject.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/cinterpreter.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/ui/ckvsformtype.h"
#include "mva2/mva_ksl/types/ui/cscriptformprivate.h"

#include <string>

cKVSFormObject::cKVSFormObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core, Type kind,
                               cKVSFormType& type)
    : cAbstractKVSObject(typeMgr, core), mpCore(&core), mKind(kind), mpType(&type),
      mpArgs(std::make_unique<kmva::cDVDataViewArgList>(core.viewArgList(),
                                                        kmva::cDVDataViewArgList::CopyOnWrite)) {}

cKVSFormObject::cKVSFormObject(const cKVSFormObject& other)
    : cAbstractKVSObject(other), cConnectable(), mpCore(other.mpCore), mKind(other.mKind),
      mpType(other.mpType), mCloseHandler(other.mCloseHandler), mFocusHandler(other.mFocusHandler),
      mFileName(other.mFileName), mTranslationBase(other.mTranslationBase), mDock(other.mDock),
      mDockObject(other.mDockObject),
      mpArgs(std::make_unique<kmva::cDVDataViewArgList>(*other.mpArgs,
                                                        kmva::cDVDataViewArgList::CopyOnWrite)),
      mForm(other.mForm), miPending(other.miPending), mExitOnClose(other.mExitOnClose),
      mClosed(other.mClosed), miReturnCode(other.miReturnCode) {}

cKVSFormObject::~cKVSFormObject() = default;

ksl::cAbstractObject* cKVSFormObject::createCopy() const { return new cKVSFormObject(*this); }

ksl::cAbstractObject* cKVSFormObject::createTmpCopy() const { return new cKVSFormObject(*this); }

ksl::cAbstractType& cKVSFormObject::type() { return *mpType; }

const ksl::cAbstractType& cKVSFormObject::type() const { return *mpType; }

kmva::cAbstractNodeUI& cKVSFormObject::model() {
    kucs::cLIMessage message;
    message << "$KTR$cKVSFormObject::model() called!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cKVSFormObject::setFileName(const kucs::cString& file, const kucs::cString& translationBase) {
    cKSLFormDeployment::checkUIName(file);
    cKSLFormDeployment::checkUIName(translationBase);
    mFileName = file;
    mTranslationBase =
        translationBase.empty() ? kio::cFileInfo(file).toPath().path() : translationBase;
}

void cKVSFormObject::setTitle(const kucs::cLIMessage& title) {
    mTitle = title;
    if (mForm)
        mForm->setTitle(mTitle);
    if (mpExecuting)
        mpExecuting->setTitle(mTitle);
}

void cKVSFormObject::showForm() {
    if (mForm)
        mForm->showForm();
}

void cKVSFormObject::addModelParam(const kucs::cString& path, const kucs::cString& name) {
    const kstd::cAsciiString text = path.ascii('?');
    const std::string s(text.c_str(), text.length());
    const std::size_t dot = s.find('.');
    const kstd::cAsciiString first(s.substr(0, dot).c_str());
    const kstd::cAsciiString rest(dot == std::string::npos ? "" : s.substr(dot + 1).c_str());
    const kmva::cDVDataViewArgList::cArgument* const found =
        mpCore->viewArgList().tryFindParameter(first);
    if (!found) {
        kucs::cLIMessage message;
        message << "$KTR$Unable to resolve model path \"%path%\"!" << text;
        kstd::cRuntimeException error(message, nullptr, 0);
        kucs::cLIMessage causeMessage;
        causeMessage << "$KTR$Modelview parameter \"%prm%\" is not defined!" << first;
        error.link(kstd::cRuntimeException(causeMessage, nullptr, 0));
        throw error;
    }
    kstd::cAsciiString model = found->modelName();
    if (!rest.empty()) {
        model += '.';
        model += rest;
    }
    mpArgs->addParameter(
        kmva::cDVDataViewArgList::cArgument(name.ascii('?'), found->location(), model));
}

void cKVSFormObject::setParameter(const kucs::cString& name, const kucs::cString& path) {
    const kstd::cAsciiString key = name.ascii('?');
    if (kmva::cDMDataModel* model =
            mpCore->rootModel().tryFindModel(path.ascii('?'), kcs::cComponentAddr(0, 0)))
        mpArgs->setParameter(key, *model);
    else
        mpArgs->unsetParameter(key);
}

void cKVSFormObject::setParameter(const kucs::cString& name, cKSLModelTypeObject& model) {
    mpArgs->setParameter(name.ascii('?'), model.model());
}

void cKVSFormObject::delayedDeploy(const kstd::cAsciiString& dock, bool show) {
    delayedDeploy(dock, kstd::tSharedObject<ksl::cAbstractObject>(), show);
}

void cKVSFormObject::delayedDeploy(const kstd::cAsciiString& dock,
                                   kstd::tSharedObject<ksl::cAbstractObject> dockObject, bool show) {
    if (mForm && miPending == 0)
        return;
    mClosed = false;
    miReturnCode = 0;
    mDock = dock;
    mDockObject = dockObject;
    miPending = show ? 1 : 2;
    plan();
}

void cKVSFormObject::delayedClose() {
    miPending = 3;
    plan();
}

void cKVSFormObject::plan() {
    (void)kpi::schedule(krmi::slotCall(*this, &cKVSFormObject::sltProcessDelayedOperation), 0,
                        "delayed kslmva deploy");
}

void cKVSFormObject::resumeScript() {
    ksl::cInterpreter& interpreter = mpCore->interpreter();
    interpreter.sigResumeAll();
    if (mExitOnClose)
        interpreter.exitRequest();
}

void cKVSFormObject::exec() {
    const unsigned int code = cKSLFormDeployment::executeForm(*mpCore, mFileName, mTranslationBase,
                                                              mpArgs.get(), mpExecuting);
    miReturnCode = code;
    mClosed = true;
    resumeScript();
}

piVoid cKVSFormObject::sltProcessDelayedOperation() {
    const int pending = miPending;
    if (pending == 1 || pending == 2) {
        kstd::tSharedObject<kmva::cDVFormBase> made;
        try {
            made = cKSLFormDeployment::createForm(*mpCore, mFileName, mTranslationBase, mDock,
                                                  mDockObject, mpArgs.get(), pending == 1);
        } catch (...) {
            // The request is over: isBusy() must not stay true after a failure.
            miPending = 0;
            mDockObject = kstd::tSharedObject<ksl::cAbstractObject>();
            throw;
        }
        if (!mTitle.key().empty())
            made->setTitle(mTitle);
        made->sigCloseRequested.connect(krmi::slotCall(*this, &cKVSFormObject::sltBeforeFormClose),
                                        1);
        made->sigCloseRequest.connect(krmi::slotCall(*this, &cKVSFormObject::sltCloseRequest), 1);
        made->sigFocused.connect(krmi::slotCall(*this, &cKVSFormObject::sltFormFocused), 1);
        if (pending == 1)
            made->showForm();
        mForm = made;
        mDockObject = kstd::tSharedObject<ksl::cAbstractObject>();
    } else if (pending == 3) {
        mClosed = true;
        miReturnCode = 2;
        if (mForm) {
            kstd::tSharedObject<kmva::cDVFormBase> closing;
            closing.swap(mForm);
            // Closed by the script: the form's own close notification is not ours any more.
            closing->sigCloseRequested.disconnect(*this);
            closing->sigCloseRequest.disconnect(*this);
            closing->sigFocused.disconnect(*this);
            closing->requestClose(0);
        }
        if (mpExecuting)
            mpExecuting->requestClose(0);
        resumeScript();
    }
    miPending = 0;
    return piVoid();
}

void cKVSFormObject::injectHandler(const kstd::cAsciiString& name) {
    if (name.empty() || isHandlerLocked())
        return;
    try {
        (void)mpCore->interpreter().injectFunctionCall(
            name, kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>>(),
            kstd::tSharedObject<ksl::cAbstractObject>());
    } catch (...) {
        mpCore->sigHandlerFailed();
        throw;
    }
}

piVoid cKVSFormObject::sltBeforeFormClose(unsigned int code) {
    mClosed = true;
    miReturnCode = code;
    if (mExitOnClose) {
        // A paused script must run again to see the exit.
        resumeScript();
        return piVoid();
    }
    injectHandler(mCloseHandler);
    return piVoid();
}

piVoid cKVSFormObject::sltCloseRequest(bool& allow) {
    if (mExitOnClose)
        mpCore->sigExitRequest(allow);
    return piVoid();
}

piVoid cKVSFormObject::sltFormFocused(const kmva::cDVFormBase&) {
    injectHandler(mFocusHandler);
    return piVoid();
}
