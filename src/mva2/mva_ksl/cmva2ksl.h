// cMVA2KSL: the core of the model/view script binding for one interpreter. It fills the
// interpreter with the binding's global functions, answers undefined names that are form
// parameters and keeps the model stack in which scripts create their model nodes.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/cabstractundefinedhandler.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <memory>

namespace kcs {
class cAbstractComponent;
} // namespace kcs
namespace kucs {
class cLILocale;
class cLIMessage;
} // namespace kucs
namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
class cDVFormBase;
} // namespace kmva
namespace ksl {
class cAbstractObject;
class cInterpreter;
} // namespace ksl

/// Borrows the interpreter, the data-view manager, the locale, the argument list and the
/// root model (the creator keeps them alive longer than the core); owns its function
/// slots, its search paths and the models it created. Invariant: every model on the stack
/// is alive while the core lives (created ones are owned by the stack or the closed list).
class cMVA2KSL : public ksl::cAbstractUndefinedHandler {
public:
    class cMVAFunctions;

    /// Emitted when calling the close or focus handler of a script form fails.
    krmi::localSignal0<piVoid> sigHandlerFailed;
    /// Emitted with every form that createForm has deployed.
    krmi::localSignal1<piVoid, kmva::cDVFormBase&> sigFormCreated;
    /// Asked before a deployed form whose close ends the script (exit on close) closes; a
    /// slot that sets the flag to false keeps the form open and the script running.
    krmi::localSignal1<piVoid, bool&> sigExitRequest;
    /// Asked for a script object of a node kind this binding cannot wrap; a connected slot
    /// returns one or an empty object (empty also without a slot).
    krmi::localSignal1<kstd::tSharedObject<ksl::cAbstractObject>, kmva::cAbstractNodeUI&>
        sigTryConstructOnDemand;

    /// Fills interpreter (global functions, undefined-name handler); its errors leave the
    /// constructor with nothing of the core left behind.
    cMVA2KSL(ksl::cInterpreter& interpreter, kmva::cDVAbstractDataViewMgr& viewMgr,
             kucs::cLILocale& locale, kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);
    /// The same for a component: model lookups use the component's address.
    cMVA2KSL(kcs::cAbstractComponent& component, ksl::cInterpreter& interpreter,
             kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);
    /// The same for a script that runs for form.
    cMVA2KSL(kstd::tSharedObject<kmva::cDVFormBase> form, ksl::cInterpreter& interpreter,
             kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);
    cMVA2KSL(const cMVA2KSL&) = delete;
    cMVA2KSL& operator=(const cMVA2KSL&) = delete;
    /// Releases the model stack (deleting the models the core created, newest first).
    ~cMVA2KSL() override;

    [[nodiscard]] kmva::cDMDataModel& rootModel() noexcept { return mRoot; }
    /// The model on top of the model stack; the root model while the stack is empty.
    [[nodiscard]] kmva::cDMDataModel& currentScriptModel() noexcept;
    /// Selects the sub-model name of the current script model (provider: the component's
    /// address, else 0:0); when there is none, creates a model name under the root model
    /// and selects that. Model errors pass through.
    void addAndSelectModel(const kstd::tConstArrayRef<char>& name);
    /// Selects the model that the form parameter text resolves to; kstd::cRuntimeException
    /// "No such model descripted by view parameter %x%!" when none.
    void selectModelByParameter(const kstd::tConstArrayRef<char>& text);
    /// Drops the model selected last, so that the one before (the root model at the
    /// bottom) is current again; a model the core created stays alive until the core ends.
    /// Nothing happens on an empty stack.
    void closeModel();
    /// The node name in the current script model (no path), or null.
    [[nodiscard]] kmva::cAbstractNodeUI* hasNode(const kstd::tConstArrayRef<char>& name);
    [[nodiscard]] ksl::cInterpreter& interpreter() noexcept { return mInterpreter; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& viewMgr() noexcept { return mViewMgr; }
    [[nodiscard]] kucs::cLILocale& locale() noexcept { return mLocale; }
    [[nodiscard]] kmva::cDVDataViewArgList& viewArgList() noexcept { return mArgs; }
    /// The search paths for form files and their translations; empty for a new core.
    [[nodiscard]] kio::cSearchPaths& uiSearchPaths() noexcept { return mUISearchPaths; }
    /// The form the core was made for; empty for other cores.
    [[nodiscard]] const kstd::tSharedObject<kmva::cDVFormBase>& form() const noexcept {
        return mForm;
    }
    /// The component the core was made for, or null.
    [[nodiscard]] kcs::cAbstractComponent* component() const noexcept { return mpComponent; }
    /// A new Model object on model (data of the data-view manager and model).
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject> newModelObject(kmva::cDMDataModel& model);
    /// Busy cursor below 100 (negative included), the normal cursor from 100 on; the text
    /// is not shown.
    void setGlobalProgress(int progress, const kucs::cLIMessage& text);

private:
    cMVA2KSL(kcs::cAbstractComponent* component, kstd::tSharedObject<kmva::cDVFormBase> form,
             ksl::cInterpreter& interpreter, kmva::cDVAbstractDataViewMgr& viewMgr,
             kucs::cLILocale& locale, kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);

    /// An undefined name that is a form parameter: a Model object on the parameter's model
    /// (the one bound to it, else the one its model name and location find below the view
    /// manager's root); empty when there is none or the name is no parameter.
    /// kstd::cRuntimeException "The view parameter "%prm%" is not set!" for an unset one.
    kstd::tSharedObject<ksl::cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;
    /// Always empty.
    kstd::tSharedObject<ksl::cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;
    void setupInterpreter();
    void pushModel(kstd::tSharedObject<kmva::cDMDataModel> model);

    kcs::cAbstractComponent* mpComponent;
    kstd::tSharedObject<kmva::cDVFormBase> mForm;
    ksl::cInterpreter& mInterpreter;
    kmva::cDVAbstractDataViewMgr& mViewMgr;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList& mArgs;
    std::unique_ptr<cMVAFunctions> mpFunctions;
    kstd::tVector<kstd::tSharedObject<kmva::cDMDataModel>> mModelStack;
    /// Created models that closeModel took off the stack; they live as long as the core.
    kstd::tVector<kstd::tSharedObject<kmva::cDMDataModel>> mClosedModels;
    kmva::cDMDataModel& mRoot;
    kio::cSearchPaths mUISearchPaths;
};
