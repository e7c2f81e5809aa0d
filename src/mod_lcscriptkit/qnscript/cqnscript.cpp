// The script host: its bindings, relays and the construction of buffer objects on demand.
#include "mod_lcscriptkit/qnscript/cqnscript.h"

#include "mod_lcscriptkit/qnscript/cqnscriptbuiltins.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/systembytes.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/core/cscope.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "lib_vmmksl/ksltypes/ckvsvmmtypes.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"
#if KOV_QNSCRIPT_FULL
#include "ftp/libftpkslbinding/cftpkslbinding.h"
#include "telnet/telnetkslbinding/ctelnetkslbinding.h"
#endif

inline namespace KOV_QNSCRIPT_NS {

namespace {

constexpr const char* cSourceFile = "cqnscript.cpp";

/// The host's own binding: print, KTR, typeName (full) and the two buffer types; re-emits
/// what "print" says on its own signal.
class cQNScriptBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    krmi::localSignal1<piVoid, const kucs::cLIMessage&> sigMessage;

    cQNScriptBinding(ksl::cKSLScript& script, cMVA2KSLBinding& mva)
        : mpScript(&script), mpMVA(&mva) {
        sigMessage.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }

    void bind(ksl::cInterpreter& interpreter) override {
        ksl::cTypeManager& typeMgr = interpreter.typeMgr();
        auto* print = new ksl::cBuiltInFunctionPrint(typeMgr);
        print->sigMessage.connect(krmi::slotCall(*this, &cQNScriptBinding::sltMessage), 1);
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(print));
        interpreter.addFunction(
            kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cBuiltInFunctionKTR(typeMgr)));
#if KOV_QNSCRIPT_FULL
        interpreter.addFunction(
            kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cBuiltInFunctionTypeName(typeMgr)));
#endif
        cMVA2KSL& core = mpMVA->mva2ksl();
        interpreter.addType(
            kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cKVSVMMPhysicalType(typeMgr, core)));
        interpreter.addType(
            kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cKVSVMMLogicalType(typeMgr, core)));
    }
    void unbind() override {}

private:
    piVoid sltMessage(const kucs::cLIMessage& message) {
        sigMessage(message);
        return {};
    }

    ksl::cKSLScript* mpScript;
    cMVA2KSLBinding* mpMVA;
};

} // namespace

/// Owns the model "Script" and the script (which owns its bindings).
class cQNScript::cImpl : public krmi::cConnectable {
public:
    cImpl(cQNScript& owner, kcs::cAbstractComponent& host, kmva::cDMDataModel* parent,
          const tText& text, const kucs::cString& file, const ksl::cScriptLimits& limits);
    ~cImpl() override {
        // The script (and its bindings) before the model they use.
        mpScript.reset();
    }

private:
    piVoid sltFinished() {
        mpScript->suspendInfinite();
        mOwner.sigFinished();
        mpScript->resumeAllInfiniteSuspends();
        return {};
    }
    piVoid sltMessage(const kucs::cLIMessage& message) {
        mpScript->suspendInfinite();
        mOwner.sigMessage(message);
        mpScript->resumeAllInfiniteSuspends();
        return {};
    }
    piVoid sltError(const kstd::cAbstractException* e) {
        mpScript->suspendForever();
        mOwner.sigError(e);
        return {};
    }
    kstd::tSharedObject<ksl::cAbstractObject> sltConstructOnDemand(kmva::cAbstractNodeUI& node);

    kcs::cAbstractComponent* mpHost;
    kcs::cModuleMgr* mpModuleMgr;
    cQNScript& mOwner;
    kucs::cString mFolder;
    kmva::cDMDataModel mModel;
    std::unique_ptr<ksl::cKSLScript> mpScript;
    cMVA2KSLBinding* mpMVA = nullptr;
};

cQNScript::cImpl::cImpl(cQNScript& owner, kcs::cAbstractComponent& host,
                        kmva::cDMDataModel* parent, const tText& text,
                        const kucs::cString& file, const ksl::cScriptLimits& limits)
    : mpHost(&host), mpModuleMgr(&host.moduleMgr()), mOwner(owner),
      mFolder(file.length() != 0 ? kio::cFileInfo(file).path() : kucs::cString()),
      mModel(host.moduleMgr(), "Script", kmva::cDMDataModel::RegisterAtRoot),
      mpScript(std::make_unique<ksl::cKSLScript>(
          file.length() != 0 ? kucs::systemBytes(file).c_str() : "remote script")) {
    using tSelf = cQNScript::cImpl;
    if (parent != nullptr)
        parent->addModel(mModel);
    ksl::cKSLScript& script = *mpScript;
    script.sigFinished.connect(krmi::slotCall(*this, &tSelf::sltFinished), 1);
    script.sigError.connect(krmi::slotCall(*this, &tSelf::sltError), 1);

    kio::cSearchPaths paths;
    paths.addPath(kucs::cString("."));
#if KOV_QNSCRIPT_FULL
    paths.addPath(mFolder);
    paths.addPath(kucs::cString("lib/Components"));
#endif
    cAbstractKovApp& app = mpModuleMgr->app();
    auto* mva = new cMVA2KSLBinding(host, app.dataViewMgr(), app.liLocale(),
                                    app.globalKMVArgList(), mModel);
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mva));
    script.registerBinding(
        kstd::tAutoPtr<ksl::cAbstractBinding>(new cKSLKovCoreBinding(host, paths)));
#if KOV_QNSCRIPT_FULL
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cFTPKSLBinding()));
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cTelnetKSLBinding()));
#endif
    auto* own = new cQNScriptBinding(script, *mva);
    own->sigMessage.connect(krmi::slotCall(*this, &tSelf::sltMessage), 1);
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(own));
    script.setLimits(limits);
    script.reset(text);
#if KOV_QNSCRIPT_FULL
    script.interpreter().localIncludeSearchPaths().addPath(mFolder);
#endif
    mva->sigTryConstructOnDemand.connect(krmi::slotCall(*this, &tSelf::sltConstructOnDemand), 1);
#if KOV_QNSCRIPT_FULL
    mva->uiSearchPaths().addPath(mFolder);
#endif
    mpMVA = mva;
    script.schedule(kpi::system().workQueue);
}

kstd::tSharedObject<ksl::cAbstractObject>
cQNScript::cImpl::sltConstructOnDemand(kmva::cAbstractNodeUI& node) {
    const kstd::cAsciiString type = node.typeName();
    ksl::cTypeManager& typeMgr = mpScript->interpreter().typeMgr();
    cMVA2KSL& core = mpMVA->mva2ksl();
    cAbstractKVSObject* object = nullptr;
    ksl::cAbstractObject* made = nullptr;
    if (type == "cVMMPhysical") {
        auto* o = new cKVSVMMPhysicalObject(typeMgr, core, node);
        object = o;
        made = o;
    } else if (type == "cVMMLogical") {
        auto* o = new cKVSVMMLogicalObject(typeMgr, core, node);
        object = o;
        made = o;
    } else {
        kpi::debugLine(cSourceFile, __LINE__, "(Unsupported type (", type.c_str(), "!)");
        return kstd::tSharedObject<ksl::cAbstractObject>();
    }
    object->setNoKVSNoExactCopy(true);
    return kstd::tSharedObject<ksl::cAbstractObject>(kstd::tAutoPtr<ksl::cAbstractObject>(made));
}

#if KOV_QNSCRIPT_FULL
cQNScript::cQNScript(kcs::cAbstractComponent& host, kmva::cDMDataModel& parent, const tText& text,
                     const kucs::cString& scriptFile, const ksl::cScriptLimits& limits)
    : mpImpl(std::make_unique<cImpl>(*this, host, &parent, text, scriptFile, limits)) {
    initSignals();
}
#else
cQNScript::cQNScript(kcs::cAbstractComponent& host, const tText& text,
                     const ksl::cScriptLimits& limits)
    : mpImpl(std::make_unique<cImpl>(*this, host, nullptr, text, kucs::cString(), limits)) {
    initSignals();
}
#endif

void cQNScript::initSignals() {
    sigMessage.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigError.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cQNScript::~cQNScript() { mpImpl.reset(); }

} // inline namespace KOV_QNSCRIPT_NS
