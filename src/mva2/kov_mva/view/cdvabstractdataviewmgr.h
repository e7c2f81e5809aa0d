// kmva::cDVAbstractDataViewMgr: the data-view manager of an application. It owns the root
// model "/" below which the registered top-level models hang and carries the four signals
// on which views retry their lookups when models come and go.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace kcs {
class cComponentAddr;
class cModuleMgr;
} // namespace kcs

namespace kmva {

/// Owns the root model "/" (mode 3, so additions to it are silent); the models below it
/// belong to their components and must end before the manager. The module manager is
/// borrowed. The four signals have invocation behaviour 1; data models emit them.
class cDVAbstractDataViewMgr : public krmi::cConnectable {
public:
    /// Something new can be found: a model registered, a sub-model or node added.
    krmi::localSignal0<piVoid> sigSomethingNew;
    /// A model ends, or a sub-model or node left a model.
    krmi::localSignal0<piVoid> sigSomethingRemoved;
    /// The model that was registered or added.
    krmi::localSignal1<piVoid, cDMDataModel&> sigModelNew;
    /// The model being destroyed, or the parent that a sub-model left.
    krmi::localSignal1<piVoid, const cDMDataModel&> sigModelRemoved;

    /// The root "/" knows this manager (without delayed registration); suppress GUI false.
    explicit cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr);
    /// The same; the address is not kept.
    cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address);
    cDVAbstractDataViewMgr(const cDVAbstractDataViewMgr&) = delete;
    cDVAbstractDataViewMgr& operator=(const cDVAbstractDataViewMgr&) = delete;
    /// removeAllModelViews(), then the members.
    ~cDVAbstractDataViewMgr() override;

    [[nodiscard]] kcs::cModuleMgr& moduleMgr() const noexcept { return mMgr; }
    /// The root model "/".
    [[nodiscard]] cDMDataModel& root() noexcept { return mRoot; }
    [[nodiscard]] const cDMDataModel& root() const noexcept { return mRoot; }
    /// Read by the manager's users before they show anything; the manager ignores it.
    [[nodiscard]] bool isSuppressGUI() const noexcept { return mSuppressGUI; }
    void setSuppressGUI(bool suppress) noexcept { mSuppressGUI = suppress; }

protected:
    /// Clears the root (cDMDataModel::clear): it forgets the top-level models silently.
    void removeAllModelViews();

private:
    kcs::cModuleMgr& mMgr;
    cDMDataModel mRoot;
    bool mSuppressGUI = false;
};

} // namespace kmva
