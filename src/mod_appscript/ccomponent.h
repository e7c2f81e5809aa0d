// The application-script component (DMAppMacro): runs script text written into its node
// "AppScript.Execute", several side by side, and cancels them all on "AppScript.Cancel".
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ckslscript.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <memory>
#include <vector>

namespace kmva {
class cDVAbstractDataViewMgr;
}
namespace ksa {
class cReferenceFrame;
}

namespace kapp {

/// Owns the models "AppScript" (nodes "Execute", "Cancel", "ShowDebugInfo") and "scr" (root
/// model of the scripts' model/view bindings) and the running scripts. "Cancel" is enabled
/// exactly while a script is listed. Scripts are deleted only by the work "AppScript - manage
/// scripts.", never inside their own signals: "Cancel" stops them and hands them to it.
class cComponent : public kcs::cAbstractComponent {
public:
    /// Fails with "AppScript-Component: Unable to work without view manager support." when
    /// the application has no data-view management.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cComponent() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] std::size_t scriptCount() const noexcept { return mScripts.size(); }

private:
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    piVoid sltExecute(const kucs::cString& text);
    piVoid sltCancel();
    piVoid sltShowDebugInfo();
    piVoid sltFinished();
    piVoid sltError(const kstd::cAbstractException* e);
    piVoid sltCleanup();
    void planCleanup(unsigned int ms = 0);
    void updateCancel();

    kmva::cDVAbstractDataViewMgr* mpViewMgr = nullptr;
    kmva::cDMDataModel mModel;
    tStringNode mExecute{"Execute"};
    tCommandNode mCancel{"Cancel"};
    tCommandNode mShowDebugInfo{"ShowDebugInfo"};
    kmva::cDMDataModel mScriptModel;
    std::vector<std::unique_ptr<ksl::cKSLScript>> mScripts;
    // Cancelled scripts, stopped and waiting for the cleanup work.
    std::vector<std::unique_ptr<ksl::cKSLScript>> mCancelled;
};

} // namespace kapp
