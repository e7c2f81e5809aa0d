// kcs::cModuleMgrImpl: the state behind the module manager (components, class loaders, ids,
// application) and its two works: the component-management work, which announces,
// recalculates and takes out components and unloads unused libraries, and the idle tick.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class cAbstractKovApp;

namespace kce {
class cCoreExtensionMgr;
}
namespace kpi {
class cAbstractClassLoader;
class cWorkQueue;
} // namespace kpi

namespace kcs {

class cAbstractComponent;
class cComponentAddr;
class cManagedComponent;
class cModuleMgr;

/// Owns the component records (each deletes an owned component with it) and the class
/// loaders; refers to its owner, the main work queue, the core-extension manager and the
/// application (none owned). Its works are members, added to the queue by reference.
/// A pass marks the records it takes out and erases them only at its end, so positions
/// of the components list stay valid while a pass walks it.
/// Indexes beside the list, kept in step with it by every add and erase (the list must
/// not be edited through components()): each record has a sequence number in list order;
/// records by address, records by the components they require, and the dirty set: every
/// record whose component has something for a pass to do (not announced, to remove,
/// modified dependencies). A pass visits only the dirty set, in list order, so n adds
/// with a run after each cost O(n log n) instead of O(n^2); a component reports its flag
/// changes through cModuleMgr. A component made with another manager reports there, so
/// its records stay dirty and are scanned for requirements.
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

    /// Appends record to the components list and indexes it (dirty). O(log n).
    void list(kstd::tAutoPtr<cManagedComponent> record);
    /// Puts the records of component in the dirty set. O(log n) per record.
    void markDirty(const cAbstractComponent& component);
    /// Indexes that component (listed or not) now requires required.
    void addRequirement(const cAbstractComponent& component, const cAbstractComponent& required);
    /// Takes the address entries of component's records out before its address changes.
    void unindexAddress(const cAbstractComponent& component);
    /// Puts the address entries of component's records back under its current address.
    void indexAddress(const cAbstractComponent& component);
    /// The first listed component with that address, null when none. O(1) expected.
    [[nodiscard]] cAbstractComponent* byAddress(const cComponentAddr& address) const;
    /// The listed components that require component, in list order.
    void requiring(const cAbstractComponent& component,
                   kstd::tList<cAbstractComponent*>& out) const;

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
    /// Deletes the class loaders no object uses any more, in list order. Looks at all of
    /// them only after a pass took components out; otherwise only at the ones registered
    /// since the last run (a loader loses its objects only when components are deleted).
    void unloadUnusedClassLoaders();
    /// Takes every record marked for erasure out of the list and the indexes, then deletes
    /// them in list order, so no dying component is listed while it is destroyed.
    void eraseMarked();
    /// Takes the record with sequence number seq out of the indexes (not out of the list).
    void unindex(std::uint64_t seq);
    /// Whether the pass has nothing to do for c.
    [[nodiscard]] bool isClean(const cAbstractComponent& c) const noexcept;

    /// A listed record: its position, its component and its index keys (kept here, so
    /// that taking it out never touches a component that may be dying).
    struct cListed {
        kstd::tPtrList<cManagedComponent>::iterator position;
        cAbstractComponent* component;
        std::uint64_t addressKey;
        std::vector<const cAbstractComponent*> required;
    };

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
    /// The loaders at the end of mClassLoaders not looked at by a run yet.
    std::uint32_t mUncheckedLoaders = 0;
    /// A pass deleted components since the last unloading: look at every loader.
    bool mLoadersMayBeUnused = false;
    /// The sequence number of the next record.
    std::uint64_t mNextSeq = 0;
    /// Every listed record by sequence number (list order).
    std::map<std::uint64_t, cListed> mListed;
    /// The sequence numbers of each listed component's records.
    std::unordered_multimap<const cAbstractComponent*, std::uint64_t> mSeqs;
    /// Records (sequence number, component) by address key (queue id, module id), in list
    /// order.
    std::unordered_map<std::uint64_t, std::map<std::uint64_t, cAbstractComponent*>> mByAddress;
    /// For each required component, the records whose component requires it (list order).
    std::unordered_map<const cAbstractComponent*, std::set<std::uint64_t>> mRequiredBy;
    /// Records of components made with another manager (always dirty).
    std::set<std::uint64_t> mForeign;
    /// Records a pass has to visit, in list order.
    std::set<std::uint64_t> mDirty;
    /// The highest id given so far.
    std::uint32_t mLastComponentID = 1;
    cAbstractKovApp* mpApp = nullptr;
    /// The passes running (a pass can run inside another only through a nested queue loop
    /// that removeAllComponentsNow refuses).
    std::uint32_t mPassDepth = 0;
    bool mTornDown = false;
};

} // namespace kcs
