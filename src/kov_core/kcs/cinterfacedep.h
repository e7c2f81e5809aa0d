// kcs::cInterfaceDep: a component's need for an interface of another component. It watches
// the module manager and binds its own interface to the first component that offers the
// wanted contract, or to one chosen explicitly.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmatcheddependency.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tlist.h"

#include <cstdint>

namespace kcs {

class cAbstractComponent;
class cAbstractInterface;
class cModuleMgr;

} // namespace kcs

namespace krmi {
extern template class tLocalSignalBase<piVoid, const kcs::cComponentAddr&>;
extern template class tLocalSignal<piVoid, const kcs::cComponentAddr&>;
} // namespace krmi

namespace kcs {

/// A wanted interface description, the own interface (not owned, may be null) and a
/// selection algorithm. Refers to its owning component (may be null) and module manager,
/// neither owned; must be destroyed before both. States: unmatched (matched() false),
/// matched (own interface connected to the match) and stale (matched() true but the
/// matched component was removed; address() throws) until the next recalculation.
/// Single-threaded; its slots run inside the module manager's management work.
class cInterfaceDep : public krmi::cConnectable {
public:
    /// How the dependency chooses its match; other values make recalculation do nothing.
    enum selectionAlgo : std::uint32_t {
        saUseExplicit = 0,   ///< only setExplicit makes a match
        saUseFirstBest = 1,  ///< the first allowed component offering the contract
        saUseInteractive = 2 ///< not supported: recalculation throws
    };

    /// A dependency of owner on desc: connects to owner's manager's registered and removed
    /// signals and lists itself with owner (marking owner's interface dependencies
    /// modified, so the next management run recalculates it once owner is announced).
    cInterfaceDep(cAbstractComponent& owner, const cInterfaceDesc& desc,
                  cAbstractInterface* ownInterface, selectionAlgo selection);
    /// The same without an owner, watching mgr.
    cInterfaceDep(cModuleMgr& mgr, const cInterfaceDesc& desc, cAbstractInterface* ownInterface,
                  selectionAlgo selection);
    /// Takes itself off its owner's list; the own interface is not disconnected and
    /// sigUnmatched is not emitted.
    ~cInterfaceDep() override;

    /// Recalculates against every listed component of the manager, in list order (marked
    /// and unannounced ones and the owner included); an exception ends the walk.
    void recalc();
    /// Drops the match, switches to explicit selection and matches the component at
    /// location with its first interface of the other side (possible and excluded
    /// locations do not apply). An unknown location throws cNoSuchModuleException and
    /// leaves the dependency unmatched.
    void setExplicit(const cComponentLocation& location);
    /// With true appends location to the possible locations: first best then matches only
    /// components on one of their hosts. With false throws the unsupported-operation error
    /// and changes nothing.
    void addPossibleLocation(const cComponentLocation& location, bool usePredictable);
    /// Whether a match was made and not dropped yet.
    [[nodiscard]] bool matched() const noexcept { return mMatchedState == 1; }
    /// The matched component's address; cUnmatchedInterfaceException when the match is not
    /// valid.
    [[nodiscard]] const cComponentAddr& address() const;

    /// Emitted with the matched component's address when a match is made (the match is
    /// already recorded then); no error when unconnected.
    krmi::localSignal1<piVoid, const cComponentAddr&> sigMatched;
    /// Emitted when a match is dropped; no error when unconnected.
    krmi::localSignal0<piVoid> sigUnmatched;

private:
    /// Connects the slots and sets the signals' invocation behaviour.
    void attach();

    piVoid sltComponentRegistered(cAbstractComponent& component);
    piVoid sltComponentRemoved(cAbstractComponent& component);

    void recalc(cAbstractComponent& component);
    void recalcUseExcplicit(cAbstractComponent& component);
    void recalcUseFirstBest(cAbstractComponent& component);
    void recalcUseInteractive(cAbstractComponent& component);
    /// Invalidates the match, disconnects the own interface, emits sigUnmatched when a
    /// match was made, state 0.
    void invalidateMatch();
    /// Connects the own interface to iface, records component's location (state 1), emits
    /// sigMatched. On failure undoes it (disconnecting a connected own interface, state 0)
    /// and passes the exception on.
    void makeMatch(cAbstractComponent& component, cAbstractInterface& iface);
    [[nodiscard]] bool validateMatch(const cMatchedDependency& match) const;
    /// component's first interface that matches the wanted description, or null.
    [[nodiscard]] cAbstractInterface*
    hasPotentialyMatchingInterface(cAbstractComponent& component) const;
    /// The same, unless component's location is excluded or not on a possible host.
    [[nodiscard]] cAbstractInterface* hasMatchingInterface(cAbstractComponent& component) const;

    cAbstractComponent* mpComponent;
    cModuleMgr* mpModuleMgr;
    cInterfaceDesc mDesc;
    kstd::tList<cComponentLocation> mPossibleLocations;
    kstd::tList<cComponentLocation> mExcludedLocations;
    selectionAlgo mSelection;
    std::uint32_t mMatchedState = 0;
    cMatchedDependency mMatch;
    cAbstractInterface* mpOwnInterface;
};

} // namespace kcs
