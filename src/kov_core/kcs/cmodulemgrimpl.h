// kcs::cModuleMgrImpl: the state behind the module manager (components, class loaders, ids,
// application) and its two works: the component-management work, which announces,
// recalculates and takes out components and unloads unused libraries, and the idle tick.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>

class cAbstractKovApp;

namespace kce {
class cCoreExtensionMgr;
}
namespace kpi {
class cAbstractClassLoader;
class cWorkQueue;
} // namespace kpi

namespace kcs {

class cManagedComponent;
class cModuleMgr;

/// Owns the component records (each deletes an owned component with it) and the class
/// loaders; refers to its owner, the main work queue, the core-extension manager and the
/// application (none owned). Its works are members, added to the queue by reference.
/// A pass marks the records it takes out and erases them only at its end, so positions
/// of the components list stay valid while a pass walks it.
class cModuleMgrImpl : public krmi::cConnectable {
public:
    /// Names both works, binds their actions, adds them to the main work queue and starts
    /// the idle work (periodic, 4000 ms).
    explicit cModuleMgrImpl(cModuleMgr& owner);
    cModuleMgrImpl(const cModuleMgrImpl&) = delete;
    cModuleMgrImpl& operator=(const cModuleMgrImpl&) = delete;
    /// teardown(), if not done yet.
    ~cModuleMgrImpl() override;

    /// Takes the management and the idle work off the queue, deletes every component record
    /// (and the owned components), then every unused class loader. A loader still in use
    /// is given up without deleting it, so its library stays loaded for the objects alive.
    void teardown() noexcept;

    /// Plans the management work at once (nothing while tearing down).
    void planManagement();
    /// Marks every component for removal and takes them all out with passes without
    /// announcing. Called while a pass runs it throws (the running walk holds positions).
    void removeAllComponentsNow();

private:
    friend class cModuleMgr;

    /// The management run: one pass with announcing, then the unloading of unused loaders.
    /// A run started while another runs only plans itself again.
    piVoid sltManagement();
    /// Emits the owner's sigIdle.
    piVoid sltIdle();
    /// One walk over the components (see the class comment); announcing off emits nothing,
    /// announces nothing and recalculates nothing.
    void pass(bool announcing);
    /// After a pass that took nothing out: when every component still marked for removal
    /// is required only by marked components and by at least one (a cycle), marks them all
    /// for erasure in list order (emitting sigComponentRemoved when announcing).
    void breakRemovalCycle(bool announcing);
    /// Deletes the class loaders no object uses any more, in list order.
    void unloadUnusedClassLoaders();

    cModuleMgr& mOwner;
    kpi::cWorkQueue& mWorkQueue;
    kce::cCoreExtensionMgr& mCoreExtensions;
    /// "ComponentManagement": single task, planned on demand.
    kpi::cWork mManagementWork;
    /// "ComapatIdle": periodic, 4000 ms.
    kpi::cWork mIdleWork;
    /// False while the management work runs.
    bool mNotBusy = true;
    /// In the order of adding; owns the records.
    kstd::tPtrList<cManagedComponent> mComponents;
    /// In the order of registration; owns the loaders.
    kstd::tPtrList<kpi::cAbstractClassLoader> mClassLoaders;
    /// The highest id given so far.
    std::uint32_t mLastComponentID = 1;
    cAbstractKovApp* mpApp = nullptr;
    /// The passes running (a pass can run inside another only through a nested queue loop
    /// that removeAllComponentsNow refuses).
    std::uint32_t mPassDepth = 0;
    bool mTornDown = false;
};

} // namespace kcs
