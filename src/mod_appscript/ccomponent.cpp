// The application-script component: starting, cleaning up and cancelling scripts.
#define KOV_QNSCRIPT_FULL 0
#include "mod_appscript/ccomponent.h"

#include "mod_lcscriptkit/qnscript/cqnscriptbuiltins.h"
#include "tree_view_binding/ckvstreeviewtype.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/cwqdebug.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include <algorithm>

namespace kapp {

namespace {
constexpr const char* cSourceFile = "mod_appscript/ccomponent.cpp";
} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mModel(mgr, "AppScript", kmva::cDMDataModel::RegisterAtRoot),
      mScriptModel(mgr, "scr", kmva::cDMDataModel::RegisterAtRoot) {
    using tSelf = cComponent;
    if (!mgr.app().supportsDataViewManagement()) {
        kucs::cLIMessage message;
        message << "$KTR$AppScript-Component: Unable to work without view manager support.";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    mpViewMgr = &mgr.app().dataViewMgr();
    moduleInfo().setName("Kov model based application exit.");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Provides application exit capability.");
    mCancel.properties().setEnabled(false);
    mModel.addNode(mExecute);
    mModel.addNode(mCancel);
    mModel.addNode(mShowDebugInfo);
    mExecute.sigValueChanged().connect(krmi::slotCall(*this, &tSelf::sltExecute), 1);
    mCancel.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltCancel), 1);
    mShowDebugInfo.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltShowDebugInfo), 1);
    mModel.setComponent(*this);
    mScriptModel.setComponent(*this);
}

cComponent::~cComponent() {
    mScripts.clear();
    mCancelled.clear();
}

piVoid cComponent::sltExecute(const kucs::cString& text) {
    using tSelf = cComponent;
    auto script = std::make_unique<ksl::cKSLScript>("AppScript");
    script->sigError.connect(krmi::slotCall(*this, &tSelf::sltError), 1);
    script->sigFinished.connect(krmi::slotCall(*this, &tSelf::sltFinished), 1);
    cAbstractKovApp& app = moduleMgr().app();
    auto* mva = new cMVA2KSLBinding(*this, *mpViewMgr, app.liLocale(), app.globalKMVArgList(),
                                    mScriptModel);
    script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mva));
    kio::cSearchPaths paths;
    paths.addPath(kucs::cString("."));
    script->registerBinding(
        kstd::tAutoPtr<ksl::cAbstractBinding>(new cKSLKovCoreBinding(*this, paths)));
    const kstd::cAsciiString code = text.ascii('?');
    script->reset(kstd::tConstArrayRef<char>(code, 0, code.length()));
    ksl::cInterpreter& interpreter = script->interpreter();
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
        new cKVSTreeViewType(typeMgr, mva->mva2ksl())));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cBuiltInFunctionKTR(typeMgr)));
    script->schedule(kpi::system().workQueue);
    mScripts.push_back(std::move(script));
    updateCancel();
    return {};
}

piVoid cComponent::sltFinished() {
    planCleanup();
    return {};
}

piVoid cComponent::sltError(const kstd::cAbstractException* e) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to execute application script!";
    kstd::cRuntimeException error(message, nullptr, 0);
    if (e != nullptr)
        error.link(*e);
    moduleMgr().app().sigException(error);
    planCleanup();
    return {};
}

void cComponent::planCleanup(unsigned int ms) {
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltCleanup), ms,
                        "AppScript - manage scripts.");
}

piVoid cComponent::sltCleanup() {
    // A script may be inside a nested loop of the queue: it must outlive that loop.
    if (kpi::system().workQueue.level() >= 2) {
        planCleanup(100);
        return {};
    }
    mCancelled.clear();
    std::erase_if(mScripts, [](const std::unique_ptr<ksl::cKSLScript>& s) {
        return s->isFinished() || s->isError();
    });
    updateCancel();
    return {};
}

piVoid cComponent::sltCancel() {
    // The cancelling write may come from one of the scripts itself: stop them now, delete
    // them later.
    for (std::unique_ptr<ksl::cKSLScript>& script : mScripts) {
        script->stop();
        mCancelled.push_back(std::move(script));
    }
    mScripts.clear();
    updateCancel();
    if (!mCancelled.empty())
        planCleanup();
    return {};
}

void cComponent::updateCancel() { mCancel.properties().setEnabled(!mScripts.empty()); }

piVoid cComponent::sltShowDebugInfo() {
    const kstd::cAsciiString graph = kpi::cWqDebug::dot(nullptr);
    kpi::debugLine(cSourceFile, __LINE__, graph.c_str());
    kpi::debugLine(cSourceFile, __LINE__,
                   "dot -T xlib      <return>,  paste contents above and press Ctrl+D");
    return {};
}

} // namespace kapp
