// The script binding of the model/view architecture: one core per interpreter.
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

cMVA2KSLBinding::cMVA2KSLBinding(kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                                 kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root)
    : mViewMgr(viewMgr), mLocale(locale), mArgs(args), mRoot(root) {
    sigTryConstructOnDemand.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cMVA2KSLBinding::cMVA2KSLBinding(kcs::cAbstractComponent& component,
                                 kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                                 kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root)
    : cMVA2KSLBinding(viewMgr, locale, args, root) {
    mpComponent = &component;
}

cMVA2KSLBinding::cMVA2KSLBinding(kstd::tSharedObject<kmva::cDVFormBase> form,
                                 kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                                 kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root)
    : cMVA2KSLBinding(viewMgr, locale, args, root) {
    mForm = std::move(form);
}

cMVA2KSLBinding::~cMVA2KSLBinding() { mpCore.reset(); }

void cMVA2KSLBinding::bind(ksl::cInterpreter& interpreter) {
    unbind();
    std::unique_ptr<cMVA2KSL> core;
    if (mpComponent)
        core =
            std::make_unique<cMVA2KSL>(*mpComponent, interpreter, mViewMgr, mLocale, mArgs, mRoot);
    else if (mForm)
        core = std::make_unique<cMVA2KSL>(mForm, interpreter, mViewMgr, mLocale, mArgs, mRoot);
    else
        core = std::make_unique<cMVA2KSL>(interpreter, mViewMgr, mLocale, mArgs, mRoot);
    core->sigTryConstructOnDemand.connect(
        krmi::slotCall(*this, &cMVA2KSLBinding::sltTryConstructOnDemand), 1);
    mpCore = std::move(core);
}

void cMVA2KSLBinding::unbind() { mpCore.reset(); }

kio::cSearchPaths& cMVA2KSLBinding::uiSearchPaths() {
    if (!mpCore)
        cMVAKSLExceptions::throwNotBound("searchPath");
    return mpCore->uiSearchPaths();
}

cMVA2KSL& cMVA2KSLBinding::mva2ksl() {
    if (!mpCore)
        cMVAKSLExceptions::throwNotBound("mva2ksl");
    return *mpCore;
}

kstd::tSharedObject<ksl::cAbstractObject>
cMVA2KSLBinding::sltTryConstructOnDemand(kmva::cAbstractNodeUI& node) {
    return sigTryConstructOnDemand(node);
}
