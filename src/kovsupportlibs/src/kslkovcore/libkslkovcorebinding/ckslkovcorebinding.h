// cKSLKovCoreBinding: the framework-core script binding. Scripts load, find, locate and
// remove components, call their public slots and interfaces (KovInterface), run script
// functions on component signals (cSignal) and use timers (Timer).
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cabstractbinding.h"

#include <memory>
#include <vector>

namespace kcs {
class cAbstractComponent;
}
namespace kucs {
class cString;
}
namespace ksl {
class cAbstractObject;
class cInterpreter;
} // namespace ksl

/// Borrows the host component (whose module manager it searches and on whose behalf it
/// loads) and the bound interpreter; owns a copy of the search paths, the list of
/// components its scripts loaded (not the components: the module manager owns them) and the
/// connectable that owns the script functions connected to component signals. Main work
/// queue only.
///
/// Invariant: a listed component is still managed (the manager's removal signal takes it out
/// of the list).
class cKSLKovCoreBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    /// Keeps host and a copy of paths; connects to the removal signal of host's module
    /// manager.
    cKSLKovCoreBinding(kcs::cAbstractComponent& host, const kio::cSearchPaths& paths);
    cKSLKovCoreBinding(const cKSLKovCoreBinding&) = delete;
    cKSLKovCoreBinding& operator=(const cKSLKovCoreBinding&) = delete;
    /// unbind().
    ~cKSLKovCoreBinding() override;

    /// Keeps interpreter and adds the seven built-in functions and the types KovInterface
    /// and Timer to it. The component list stays.
    void bind(ksl::cInterpreter& interpreter) override;
    /// Marks every listed component for removal (first loaded first), empties the list,
    /// drops the script functions connected to component signals (they belong to the
    /// interpreter that goes) and forgets the interpreter.
    void unbind() override;

    [[nodiscard]] kcs::cAbstractComponent& component() const noexcept { return mHost; }
    [[nodiscard]] const kio::cSearchPaths& searchPaths() const noexcept { return mSearchPaths; }
    /// The bound interpreter; the assertion "mpInterpreterRef != 0" while unbound.
    [[nodiscard]] ksl::cInterpreter& interpreter() const;
    /// The connectable that owns the connections of component signals to script functions
    /// of the bound interpreter (one registered slot per connect).
    [[nodiscard]] krmi::cConnectable& signalTarget() const noexcept { return *mpSignalTarget; }

    /// Loads the component library name (found in the search paths only) for the host,
    /// with parameter (may be null) serialized into its parameter frame, lists the
    /// component and returns it. A name that is empty, absolute or holds ".." or "\" is
    /// refused, as is one that no search folder holds; loader errors pass.
    kcs::cAbstractComponent&
    loadComponent(const kucs::cString& name,
                  const kstd::tSharedObject<ksl::cAbstractObject>& parameter);
    /// Appends component to the list.
    void notifyComponentLoadedByScript(kcs::cAbstractComponent& component);
    /// Removes every entry of component; nothing when it is not listed.
    void removeComponentFromListToRemove(kcs::cAbstractComponent& component);

private:
    piVoid sltComponentRemoved(kcs::cAbstractComponent& component);

    ksl::cInterpreter* mpInterpreterRef = nullptr;
    kcs::cAbstractComponent& mHost;
    kio::cSearchPaths mSearchPaths;
    std::vector<kcs::cAbstractComponent*> mLoaded;
    std::unique_ptr<krmi::cConnectable> mpSignalTarget;
};
