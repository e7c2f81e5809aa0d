// The module manager's works: the component-management run with its passes (announcing,
// recalculating, taking out in dependency order, breaking removal cycles), the unloading
// of unused class loaders, removeAllComponentsNow and the idle tick.
#include "kov_core/kcs/cmodulemgrimpl.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tvalueguard.h"

namespace kcs {

namespace {

constexpr const char* cModule = "kov_core/kcs/cmodulemgr";
constexpr unsigned int cIdleInterval = 4000;

using tSlot = krmi::cDirectLocalSlotCall0<cModuleMgrImpl, piVoid>;
using tComponents = kstd::tPtrList<cManagedComponent>;

/// Whether the record at it was marked to be taken out at the end of a pass.
bool markedForErasure(const tComponents::iterator& it) {
    return it.node().node()->isMarkedEraseLater();
}

/// The trace line written when referencing is marked for removal.
void traceMarkReferencing(const cAbstractComponent& referencing) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cModule, __LINE__) << "cModuleMgr: Mark referencing component for removal... ("
                                        << referencing.location().toString() << ")"
                                        << "\n"
                                        << kpi::cAbstractOut::clearDebugMessage();
}

/// Takes every record marked for erasure out of the list, then deletes them in list order,
/// so no dying component is listed while it is destroyed.
void eraseMarked(tComponents& components) {
    tComponents taken;
    taken.setGuardMode(tComponents::DeleteObject);
    tComponents::iterator it = components.begin();
    while (it != components.end()) {
        tComponents::iterator current = it;
        ++it;
        if (markedForErasure(current))
            taken.guardedInsert(taken.end(), components.take(current));
    }
    taken.clear();
}

} // namespace

cModuleMgrImpl::cModuleMgrImpl(cModuleMgr& owner)
    : mOwner(owner), mWorkQueue(kpi::system().workQueue),
      mCoreExtensions(kpi::system().coreExtensionMgr) {
    mComponents.setGuardMode(tComponents::DeleteObject);
    mClassLoaders.setGuardMode(kstd::tPtrList<kpi::cAbstractClassLoader>::DeleteObject);
    mManagementWork.setName("ComponentManagement");
    mIdleWork.setName("ComapatIdle");
    mManagementWork.sigAction.connect(tSlot(*this, &cModuleMgrImpl::sltManagement), 1);
    mIdleWork.sigAction.connect(tSlot(*this, &cModuleMgrImpl::sltIdle), 1);
    mWorkQueue.addJob(mManagementWork);
    mWorkQueue.addJob(mIdleWork);
    mIdleWork.start(cIdleInterval, kpi::cWork::Periodic);
}

cModuleMgrImpl::~cModuleMgrImpl() { teardown(); }

void cModuleMgrImpl::teardown() noexcept {
    if (mTornDown)
        return;
    mTornDown = true;
    mWorkQueue.removeJob(mManagementWork);
    mWorkQueue.removeJob(mIdleWork);
    // Components first: their destructors give their loaders' references back.
    while (!mComponents.empty()) {
        tComponents::iterator first = mComponents.begin();
        kstd::tAutoPtr<cManagedComponent> record = mComponents.take(first);
    }
    kstd::tPtrList<kpi::cAbstractClassLoader>::iterator it = mClassLoaders.begin();
    while (it != mClassLoaders.end()) {
        kstd::tPtrList<kpi::cAbstractClassLoader>::iterator current = it;
        ++it;
        if (*current && !(*current)->isUnused()) {
            // Objects of the library still live elsewhere: leave it loaded for them.
            kpi::cAbstractClassLoader* const inUse = mClassLoaders.take(current).release();
            (void)inUse;
        }
    }
    mClassLoaders.clear();
}

void cModuleMgrImpl::planManagement() {
    if (!mTornDown)
        mManagementWork.start(0, kpi::cWork::SingleTask);
}

void cModuleMgrImpl::removeAllComponentsNow() {
    if (mPassDepth > 0)
        cKCSExceptions::throwRemoveAllDuringManagement();
    for (cManagedComponent* record : mComponents) {
        if (record)
            record->component().removeLater();
    }
    while (!mComponents.empty()) {
        // Components added meanwhile (by a destructor) go as well, so the loop ends.
        for (cManagedComponent* record : mComponents) {
            if (record && !record->component().toRemove())
                record->component().removeLater();
        }
        pass(false);
    }
}

piVoid cModuleMgrImpl::sltManagement() {
    if (!mNotBusy) {
        // Started by a nested loop of the queue inside a running pass: come back later.
        mManagementWork.start(0, kpi::cWork::SingleTask);
        return {};
    }
    const kstd::tValueGuard<bool> restoreNotBusy(mNotBusy);
    mNotBusy = false;
    pass(true);
    unloadUnusedClassLoaders();
    return {};
}

piVoid cModuleMgrImpl::sltIdle() {
    mOwner.sigIdle();
    return {};
}

void cModuleMgrImpl::pass(bool announcing) {
    const kstd::tValueGuard<std::uint32_t> depth(mPassDepth);
    ++mPassDepth;
    kstd::tList<cAbstractComponent*> referencing;
    // Records are only marked during the walk, so positions stay valid; components appended
    // meanwhile are visited too.
    for (tComponents::iterator it = mComponents.begin(); it != mComponents.end(); ++it) {
        if (markedForErasure(it) || !*it)
            continue;
        cAbstractComponent& c = (*it)->component();
        if (c.toRemove()) {
            mOwner.componentsReferencedBy(c, referencing);
            if (referencing.empty()) {
                if (announcing)
                    mOwner.sigComponentRemoved(c);
                it.eraseLater();
            } else {
                for (cAbstractComponent* r : referencing) {
                    traceMarkReferencing(*r);
                    r->removeLater();
                }
            }
        }
        if (!announcing || c.toRemove() || markedForErasure(it))
            continue;
        if (!c.announced()) {
            if (c.delayAnnouncement()) {
                mManagementWork.start(0, kpi::cWork::SingleTask);
                continue;
            }
            try {
                mOwner.sigComponentRegistered(c);
                c.setAnnounced();
                c.notifyComponentRegistered();
            } catch (...) {
                // A component that fails its announcement is taken out by the next run.
                c.removeLater();
                throw;
            }
        }
        if (c.interfaceDepModified()) {
            c.recalcInterfaceDeps();
            mOwner.sigInterfaceDepsRecalculated(c.location());
            c.resetInterfaceDepModification();
        }
        if (c.componentDepModified()) {
            mOwner.sigComponentDepsModified();
            c.resetComponentDepModification();
        }
    }
    bool tookOut = false;
    for (tComponents::iterator it = mComponents.begin(); it != mComponents.end(); ++it)
        tookOut = tookOut || markedForErasure(it);
    if (!tookOut)
        breakRemovalCycle(announcing);
    eraseMarked(mComponents);
}

void cModuleMgrImpl::breakRemovalCycle(bool announcing) {
    kstd::tList<cAbstractComponent*> referencing;
    bool anyMarked = false;
    for (cManagedComponent* record : mComponents) {
        if (!record || !record->component().toRemove())
            continue;
        anyMarked = true;
        mOwner.componentsReferencedBy(record->component(), referencing);
        // A free component goes with the next pass; one required by a component that is
        // not marked has to wait for it.
        if (referencing.empty())
            return;
        for (const cAbstractComponent* r : referencing) {
            if (!r->toRemove())
                return;
        }
    }
    if (!anyMarked)
        return;
    for (tComponents::iterator it = mComponents.begin(); it != mComponents.end(); ++it) {
        if (!*it || !(*it)->component().toRemove())
            continue;
        if (announcing)
            mOwner.sigComponentRemoved((*it)->component());
        it.eraseLater();
    }
}

void cModuleMgrImpl::unloadUnusedClassLoaders() {
    using tLoaders = kstd::tPtrList<kpi::cAbstractClassLoader>;
    tLoaders unused;
    unused.setGuardMode(tLoaders::DeleteObject);
    tLoaders::iterator it = mClassLoaders.begin();
    while (it != mClassLoaders.end()) {
        tLoaders::iterator current = it;
        ++it;
        if (*current && (*current)->isUnused())
            unused.guardedInsert(unused.end(), mClassLoaders.take(current));
    }
    // Deleting a loader unloads its library.
    unused.clear();
}

} // namespace kcs
