// cBasicViewMgr: the data-view manager of the application without a GUI. It keeps the root
// model and resolves model paths like every data-view manager, but can run no forms.
#pragma once

#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kcs {
class cComponentAddr;
class cModuleMgr;
} // namespace kcs

/// Overrides none of the toolkit operations: every form and standard-dialog operation
/// refuses with the base's kstd::cBugException "... - not implemented!", and the cursor
/// shape is ignored. Main work queue only.
class cBasicViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    /// The manager on mgr for the component at address.
    cBasicViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address);
    ~cBasicViewMgr() override;
};
