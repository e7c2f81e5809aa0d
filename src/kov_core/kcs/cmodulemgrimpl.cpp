// The module manager's works: the component-management run with its passes (announcing,
// recalculating, taking out in dependency order, breaking removal cycles), the unloading
// of unused class loaders, removeAllComponentsNow and the idle tick.
#include "kov_core/kcs/cmodulemgrimpl.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tvalueguard.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kcs {

namespace {

constexpr const char* cModuleMgrImplModule = "kov_core/kcs/cmodulemgr";
constexpr unsigned int cIdleInterval = 4000;

using tComponents = kstd::tPtrList<cManagedComponent>;

/// Whether the record at it was marked to be taken out at the end of a pass.
bool markedForErasure(const tComponents::iterator& it) {
    return it.node().node()->isMarkedEraseLater();
}

/// The trace line written when referencing is marked for removal.
void traceMarkReferencing(const cAbstractComponent& referencing) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cModuleMgrImplModule, __LINE__)
        << "cModuleMgr: Mark referencing component for removal... ("
        << referencing.location().toString() << ")"
        << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

/// The index key of an address.
std::uint64_t addressKey(const cComponentAddr& address) noexcept {
    return (static_cast<std::uint64_t>(address.queueID()) << 32) | address.moduleID();
}

} // namespace

cModuleMgrImpl::cModuleMgrImpl(cModuleMgr& owner)
    : mOwner(owner), mWorkQueue(kpi::system().workQueue),
      mCoreExtensions(kpi::system().coreExtensionMgr) {
    mComponents.setGuardMode(tComponents::DeleteObject);
    mClassLoaders.setGuardMode(kstd::tPtrList<kpi::cAbstractClassLoader>::DeleteObject);
    mManagementWork.setName("ComponentManagement");
    mIdleWork.setName("ComapatIdle");
    mManagementWork.sigAction.connect(krmi::slotCall(*this, &cModuleMgrImpl::sltManagement), 1);
    mIdleWork.sigAction.connect(krmi::slotCall(*this, &cModuleMgrImpl::sltIdle), 1);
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
        if (!mListed.empty() && mListed.begin()->second.position == first)
            unindex(mListed.begin()->first);
        kstd::tAutoPtr<cManagedComponent> record = mComponents.take(first);
    }
    mDirty.clear();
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
    // Only the dirty records: a clean one gives a pass nothing to do. Records are only
    // marked during the walk, so positions stay valid; records appended or made dirty
    // meanwhile further down the list are visited too, as in a walk over the whole list.
    for (auto d = mDirty.begin(); d != mDirty.end();) {
        const tComponents::iterator it = mListed.at(*d).position;
        if (markedForErasure(it) || !*it) {
            ++d;
            continue;
        }
        cAbstractComponent& c = (*it)->component();
        if (c.toRemove()) {
            requiring(c, referencing);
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
        if (announcing && !c.toRemove() && !markedForErasure(it)) {
            bool delayed = false;
            if (!c.announced()) {
                if (c.delayAnnouncement()) {
                    mManagementWork.start(0, kpi::cWork::SingleTask);
                    delayed = true;
                } else {
                    try {
                        mOwner.sigComponentRegistered(c);
                        c.setAnnounced();
                        c.notifyComponentRegistered();
                    } catch (...) {
                        // A component that fails its announcement is taken out by the next
                        // run.
                        c.removeLater();
                        throw;
                    }
                }
            }
            if (!delayed) {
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
        }
        d = isClean(c) && !mForeign.contains(*d) ? mDirty.erase(d) : std::next(d);
    }
    bool tookOut = false;
    for (const std::uint64_t seq : mDirty) {
        if (markedForErasure(mListed.at(seq).position)) {
            tookOut = true;
            break;
        }
    }
    if (!tookOut)
        breakRemovalCycle(announcing);
    eraseMarked();
}

void cModuleMgrImpl::breakRemovalCycle(bool announcing) {
    // Every component to remove is in the dirty set until it is erased.
    kstd::tList<cAbstractComponent*> referencing;
    bool anyMarked = false;
    for (const std::uint64_t seq : mDirty) {
        cAbstractComponent& c = *mListed.at(seq).component;
        if (!c.toRemove())
            continue;
        anyMarked = true;
        requiring(c, referencing);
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
    // A slot of the signal may mark or append components further down: they go as well,
    // as in a walk over the list (inserting keeps the set's positions valid).
    for (const std::uint64_t seq : mDirty) {
        const cListed& listed = mListed.at(seq);
        if (!listed.component->toRemove())
            continue;
        if (announcing)
            mOwner.sigComponentRemoved(*listed.component);
        listed.position.eraseLater();
    }
}

bool cModuleMgrImpl::isClean(const cAbstractComponent& c) const noexcept {
    return !c.toRemove() && c.announced() && !c.interfaceDepModified() && !c.componentDepModified();
}

void cModuleMgrImpl::eraseMarked() {
    tComponents taken;
    taken.setGuardMode(tComponents::DeleteObject);
    for (auto d = mDirty.begin(); d != mDirty.end();) {
        tComponents::iterator position = mListed.at(*d).position;
        if (!markedForErasure(position)) {
            ++d;
            continue;
        }
        const std::uint64_t seq = *d;
        d = mDirty.erase(d);
        unindex(seq);
        taken.guardedInsert(taken.end(), mComponents.take(position));
    }
    if (!taken.empty())
        mLoadersMayBeUnused = true;
    taken.clear();
}

void cModuleMgrImpl::list(kstd::tAutoPtr<cManagedComponent> record) {
    cAbstractComponent& c = record->component();
    const std::uint64_t seq = mNextSeq++;
    const tComponents::iterator end = mComponents.end();
    mComponents.guardedInsert(end, record);
    tComponents::iterator position = mComponents.end();
    --position;
    cListed& listed =
        mListed.emplace(seq, cListed{position, &c, addressKey(c.address()), {}}).first->second;
    mSeqs.emplace(&c, seq);
    mByAddress[listed.addressKey].emplace(seq, &c);
    for (const cAbstractComponent* required : c.localRequiredComponents()) {
        if (mRequiredBy[required].insert(seq).second)
            listed.required.push_back(required);
    }
    if (&c.moduleMgr() != &mOwner)
        mForeign.insert(seq);
    mDirty.insert(seq);
}

void cModuleMgrImpl::unindex(std::uint64_t seq) {
    const auto listed = mListed.find(seq);
    if (listed == mListed.end())
        return;
    const auto seqs = mSeqs.equal_range(listed->second.component);
    for (auto s = seqs.first; s != seqs.second; ++s) {
        if (s->second == seq) {
            mSeqs.erase(s);
            break;
        }
    }
    const auto byAddress = mByAddress.find(listed->second.addressKey);
    if (byAddress != mByAddress.end()) {
        byAddress->second.erase(seq);
        if (byAddress->second.empty())
            mByAddress.erase(byAddress);
    }
    for (const cAbstractComponent* required : listed->second.required) {
        const auto by = mRequiredBy.find(required);
        if (by == mRequiredBy.end())
            continue;
        by->second.erase(seq);
        if (by->second.empty())
            mRequiredBy.erase(by);
    }
    mForeign.erase(seq);
    mDirty.erase(seq);
    mListed.erase(listed);
}

void cModuleMgrImpl::markDirty(const cAbstractComponent& component) {
    const auto seqs = mSeqs.equal_range(&component);
    for (auto s = seqs.first; s != seqs.second; ++s)
        mDirty.insert(s->second);
}

void cModuleMgrImpl::addRequirement(const cAbstractComponent& component,
                                    const cAbstractComponent& required) {
    const auto seqs = mSeqs.equal_range(&component);
    for (auto s = seqs.first; s != seqs.second; ++s) {
        if (mRequiredBy[&required].insert(s->second).second)
            mListed.at(s->second).required.push_back(&required);
    }
}

void cModuleMgrImpl::unindexAddress(const cAbstractComponent& component) {
    const auto seqs = mSeqs.equal_range(&component);
    for (auto s = seqs.first; s != seqs.second; ++s) {
        const auto byAddress = mByAddress.find(mListed.at(s->second).addressKey);
        if (byAddress == mByAddress.end())
            continue;
        byAddress->second.erase(s->second);
        if (byAddress->second.empty())
            mByAddress.erase(byAddress);
    }
}

void cModuleMgrImpl::indexAddress(const cAbstractComponent& component) {
    const std::uint64_t key = addressKey(component.address());
    const auto seqs = mSeqs.equal_range(&component);
    for (auto s = seqs.first; s != seqs.second; ++s) {
        mListed.at(s->second).addressKey = key;
        mByAddress[key].emplace(s->second, mListed.at(s->second).component);
    }
}

cAbstractComponent* cModuleMgrImpl::byAddress(const cComponentAddr& address) const {
    const auto found = mByAddress.find(addressKey(address));
    if (found == mByAddress.end())
        return nullptr;
    // Listed components all have valid addresses; the check keeps the list's answer for
    // any other.
    for (const auto& [seq, c] : found->second) {
        if (c->address() == address)
            return c;
    }
    return nullptr;
}

void cModuleMgrImpl::requiring(const cAbstractComponent& component,
                               kstd::tList<cAbstractComponent*>& out) const {
    out.clear();
    std::vector<std::uint64_t> seqs;
    if (const auto by = mRequiredBy.find(&component); by != mRequiredBy.end())
        seqs.assign(by->second.begin(), by->second.end());
    if (!mForeign.empty()) {
        // Their requirements are reported to their own manager: ask them.
        for (const std::uint64_t seq : mForeign) {
            if (mListed.at(seq).component->requiresComponent(&component))
                seqs.push_back(seq);
        }
        std::sort(seqs.begin(), seqs.end());
        seqs.erase(std::unique(seqs.begin(), seqs.end()), seqs.end());
    }
    for (const std::uint64_t seq : seqs)
        out.insert(out.end(), mListed.at(seq).component);
}

void cModuleMgrImpl::unloadUnusedClassLoaders() {
    using tLoaders = kstd::tPtrList<kpi::cAbstractClassLoader>;
    tLoaders unused;
    unused.setGuardMode(tLoaders::DeleteObject);
    tLoaders::iterator it = mClassLoaders.end();
    if (mLoadersMayBeUnused) {
        it = mClassLoaders.begin();
    } else {
        for (std::uint32_t i = 0; i < mUncheckedLoaders; ++i)
            --it;
    }
    mLoadersMayBeUnused = false;
    mUncheckedLoaders = 0;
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
