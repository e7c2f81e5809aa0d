// Interface dependencies: watching the module manager, choosing a match (first best or
// explicit) and binding the own interface to it.
#include "kov_core/kcs/cinterfacedep.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"

template class krmi::tLocalSignalBase<piVoid, const kcs::cComponentAddr&>;
template class krmi::tLocalSignal<piVoid, const kcs::cComponentAddr&>;

namespace kcs {

namespace {

/// Whether list holds a location equal to location (all four fields).
bool holds(const kstd::tList<cComponentLocation>& list, const cComponentLocation& location) {
    for (const cComponentLocation& entry : list) {
        if (entry == location)
            return true;
    }
    return false;
}

} // namespace

cInterfaceDep::cInterfaceDep(cAbstractComponent& owner, const cInterfaceDesc& desc,
                             cAbstractInterface* ownInterface, selectionAlgo selection)
    : mpComponent(&owner), mpModuleMgr(&owner.moduleMgr()), mDesc(desc), mSelection(selection),
      mpOwnInterface(ownInterface) {
    attach();
    owner.addInterfaceDep(this);
}

cInterfaceDep::cInterfaceDep(cModuleMgr& mgr, const cInterfaceDesc& desc,
                             cAbstractInterface* ownInterface, selectionAlgo selection)
    : mpComponent(nullptr), mpModuleMgr(&mgr), mDesc(desc), mSelection(selection),
      mpOwnInterface(ownInterface) {
    attach();
}

cInterfaceDep::~cInterfaceDep() {
    if (mpComponent)
        mpComponent->removeInterfaceDep(this);
}

void cInterfaceDep::attach() {
    mpModuleMgr->sigComponentRegistered.connect(
        krmi::slotCall(*this, &cInterfaceDep::sltComponentRegistered), 1);
    mpModuleMgr->sigComponentRemoved.connect(
        krmi::slotCall(*this, &cInterfaceDep::sltComponentRemoved), 1);
    sigMatched.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigUnmatched.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

void cInterfaceDep::recalc() {
    // Positions stay valid while slots append components; records are erased only at the
    // end of a management pass.
    for (cManagedComponent* record : mpModuleMgr->components()) {
        if (record)
            recalc(record->component());
    }
}

void cInterfaceDep::setExplicit(const cComponentLocation& location) {
    invalidateMatch();
    mSelection = saUseExplicit;
    cAbstractComponent& component = mpModuleMgr->findComponent(location);
    if (cAbstractInterface* const iface = hasPotentialyMatchingInterface(component))
        makeMatch(component, *iface);
}

void cInterfaceDep::addPossibleLocation(const cComponentLocation& location, bool usePredictable) {
    if (!usePredictable)
        kstd::cSTDExceptions::throwUnsupportedOperation(
            "cInterfaceDep::addPossibleLocation(useUnpredictable)");
    mPossibleLocations.insert(mPossibleLocations.end(), location);
}

const cComponentAddr& cInterfaceDep::address() const { return mMatch.location().address(); }

piVoid cInterfaceDep::sltComponentRegistered(cAbstractComponent& component) {
    recalc(component);
    return {};
}

piVoid cInterfaceDep::sltComponentRemoved(cAbstractComponent& component) {
    if (mMatch.valid() && mMatch.location() == component.location()) {
        mMatch.invalidate();
        if (mpComponent)
            mpComponent->modifyInterfaceDep();
    }
    return {};
}

void cInterfaceDep::recalc(cAbstractComponent& component) {
    switch (mSelection) {
    case saUseExplicit:
        recalcUseExcplicit(component);
        break;
    case saUseFirstBest:
        recalcUseFirstBest(component);
        break;
    case saUseInteractive:
        recalcUseInteractive(component);
        break;
    default:
        break;
    }
}

void cInterfaceDep::recalcUseExcplicit(cAbstractComponent&) {
    if (mMatchedState == 1 && !validateMatch(mMatch))
        invalidateMatch();
}

void cInterfaceDep::recalcUseFirstBest(cAbstractComponent& component) {
    if (mMatchedState == 1) {
        if (validateMatch(mMatch))
            return;
        invalidateMatch();
    }
    cAbstractInterface* const iface = hasMatchingInterface(component);
    if (!iface)
        return;
    try {
        makeMatch(component, *iface);
    } catch (...) {
        // A candidate whose binding failed is never tried again by first best.
        mExcludedLocations.insert(mExcludedLocations.end(), component.location());
        throw;
    }
}

void cInterfaceDep::recalcUseInteractive(cAbstractComponent&) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cInterfaceDep::saUseInteractive");
}

void cInterfaceDep::invalidateMatch() {
    mMatch.invalidate();
    if (mpOwnInterface)
        mpOwnInterface->disconnect();
    if (mMatchedState == 1)
        sigUnmatched();
    mMatchedState = 0;
}

void cInterfaceDep::makeMatch(cAbstractComponent& component, cAbstractInterface& iface) {
    bool connected = false;
    try {
        if (mpOwnInterface) {
            mpOwnInterface->connect(iface);
            connected = true;
        }
        // Recorded before the emission, so slots can ask address().
        mMatch.set(component.location());
        mMatchedState = 1;
        sigMatched(component.address());
    } catch (...) {
        mMatch.invalidate();
        mMatchedState = 0;
        if (connected)
            mpOwnInterface->disconnect();
        throw;
    }
}

bool cInterfaceDep::validateMatch(const cMatchedDependency& match) const { return match.valid(); }

cAbstractInterface*
cInterfaceDep::hasPotentialyMatchingInterface(cAbstractComponent& component) const {
    return component.hasMatchingInterface(mDesc);
}

cAbstractInterface* cInterfaceDep::hasMatchingInterface(cAbstractComponent& component) const {
    cAbstractInterface* const candidate = hasPotentialyMatchingInterface(component);
    if (!candidate)
        return nullptr;
    const cComponentLocation& location = component.location();
    if (holds(mExcludedLocations, location))
        return nullptr;
    if (mPossibleLocations.empty())
        return candidate;
    for (const cComponentLocation& possible : mPossibleLocations) {
        if (possible.hostName() == location.hostName())
            return candidate;
    }
    return nullptr;
}

} // namespace kcs
