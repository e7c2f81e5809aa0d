// kcs::cModuleMgr: the module manager, the registry of all components of one application:
// it owns the components and the class loaders of the component libraries, gives the ids,
// finds components and tells about them through its signals.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"

#include <memory>

class cAbstractKovApp;

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace ksa {
class cAbstractDeserializer;
}
namespace krmi {
class cConnectable;
}
namespace kce {
class cCoreExtensionMgr;
}
namespace kpi {
class cAbstractClassLoader;
}

namespace kcs {

class cAbstractComponent;
class cComponentAddr;
class cComponentLocation;
class cManagedComponent;
class cModuleMgrImpl;

} // namespace kcs

namespace krmi {
extern template class tLocalSignalBase<piVoid, kcs::cAbstractComponent&>;
extern template class tLocalSignal<piVoid, kcs::cAbstractComponent&>;
extern template class tLocalSignalBase<piVoid, const kcs::cComponentLocation&>;
extern template class tLocalSignal<piVoid, const kcs::cComponentLocation&>;
} // namespace krmi

namespace kcs {

/// Owns the component records (in the order of adding; a record owns its component or only
/// refers to it) and the registered class loaders (in registration order), through its
/// implementation. Components are announced, recalculated and removed by the manager's
/// component-management work on the main work queue of kpi::system(); the manager also
/// runs an idle tick there. Not copyable. Single-threaded: every operation runs on the
/// main work queue's thread. Invariant: no two listed components were given the same id
/// by the manager.
class cModuleMgr {
public:
    using tComponents = kstd::tPtrList<cManagedComponent>;
    using tComponentSignal = krmi::localSignal1<piVoid, cAbstractComponent&>;

    /// The six signals (none raises an error when emitted unconnected), then the
    /// implementation, which adds the management and the idle work to the main work queue
    /// and starts the idle work. coreExtensions is not kept (see coreExtensions()).
    explicit cModuleMgr(const kce::cCoreExtensionMgr& coreExtensions);
    cModuleMgr(const cModuleMgr&) = delete;
    cModuleMgr& operator=(const cModuleMgr&) = delete;
    /// Takes both works off the queue, deletes all component records (and with them the
    /// owned components), then all class loaders (unloading their libraries).
    virtual ~cModuleMgr();

    /// Appends loader to the class loaders; the manager owns it from then on and deletes it
    /// in the first management run that finds it unused. An empty pointer is ignored.
    void registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader> loader);

    /// Adds component, owned by the manager from then on: gives it its id (fixedModuleID()
    /// 0: the next one; else exactly that one), sets the deployer, lists it, plans the
    /// management work (which announces it) and emits sigComponentAdded. A refused id
    /// throws kstd::cRuntimeException "Component id (<id>) not unique!" and lists nothing;
    /// the component is then deleted with the auto pointer. Returns the component.
    cAbstractComponent& addComponent(kstd::tAutoPtr<cAbstractComponent> component,
                                     const cComponentAddr& deployedBy);
    /// The same, but the caller keeps the ownership.
    cAbstractComponent& addComponent(cAbstractComponent& component,
                                     const cComponentAddr& deployedBy);

    /// The first listed component with that address; none throws cNoSuchModuleException.
    /// Components marked for removal count until they are taken out (all lookups). By
    /// address: O(1) expected; the other keys walk the list.
    [[nodiscard]] cAbstractComponent& findComponent(const cComponentAddr& address) const;
    /// The first listed component at that location; none throws cNoSuchModuleException.
    [[nodiscard]] cAbstractComponent& findComponent(const cComponentLocation& location) const;
    /// The first listed component whose module context equals context (case-sensitive);
    /// none throws cNoSuchModuleException.
    [[nodiscard]] cAbstractComponent& findComponent(const kstd::cAsciiString& context) const;
    /// The first listed component that provides object as one of its interfaces; none
    /// throws cNoPublicInterfaceException.
    [[nodiscard]] cAbstractComponent& findComponent(const krmi::cConnectable& object) const;
    /// As findComponent, null when none matches.
    [[nodiscard]] cAbstractComponent* hasComponent(const cComponentAddr& address) const;
    [[nodiscard]] cAbstractComponent* hasComponent(const cComponentLocation& location) const;
    [[nodiscard]] cAbstractComponent* hasComponent(const kstd::cAsciiString& context) const;
    /// Whether a component is listed at that location.
    [[nodiscard]] bool exists(const cComponentLocation& location) const;

    /// The component records, in the order of adding. Adding appends; the management work
    /// erases records (which invalidates their positions). Walk it, never edit it: the
    /// manager's indexes follow only its own adds and erases.
    [[nodiscard]] tComponents& components() noexcept;
    [[nodiscard]] const tComponents& components() const noexcept;
    /// Clears out, then appends in list order every listed component that requires
    /// component (the component itself only when it requires itself). Cost: the number
    /// found, times log n.
    void componentsReferencedBy(const cAbstractComponent& component,
                                kstd::tList<cAbstractComponent*>& out) const;
    /// Asks the listed components, the last listed first, until one says false; true only
    /// when every one said true. An exception passes; the others are not asked.
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp& app);
    /// Calls notifyShortlyRemove() on every listed component, in list order.
    void submitShortlyRemove();
    /// Marks the component at address for removal and plans the management work; an
    /// unknown address throws cNoSuchModuleException and marks nothing.
    void removeComponent(const cComponentAddr& address);
    /// Marks every component for removal and takes them all out before it returns, without
    /// emitting any signal. Components that require each other in a cycle are taken out in
    /// list order once nothing else can go.
    void removeAllComponentsNow();
    /// Plans the management work for the next round of the main work queue; planning it
    /// again before it ran plans nothing more.
    void handleComponentIterationLater();

    /// A new, empty exception of type typeName made by the first listed component that
    /// registered such a prototype (the caller loads it from d); when none did, a
    /// kstd::cRuntimeException "Unknown remote exception of type <type>!". d is not read
    /// here. Either way marked as raised at location. Owned by the caller.
    [[nodiscard]] kstd::tAutoPtr<kstd::cAbstractException>
    createRemoteException(const cComponentLocation& location, const kstd::cAsciiString& typeName,
                          ksa::cAbstractDeserializer& d);

    /// Stores app (not owned).
    void setApp(cAbstractKovApp& app) noexcept;
    /// The stored application object; none throws kstd::cBugException "No application
    /// object set!".
    [[nodiscard]] cAbstractKovApp& app();
    [[nodiscard]] const cAbstractKovApp& app() const;
    /// The core-extension manager of kpi::system().
    [[nodiscard]] const kce::cCoreExtensionMgr& coreExtensions() const noexcept;

    /// Idle tick, every 4000 ms.
    krmi::localSignal0<piVoid> sigIdle;
    /// A component was added (emitted inside addComponent).
    tComponentSignal sigComponentAdded;
    /// A component was announced.
    tComponentSignal sigComponentRegistered;
    /// A component is being taken out.
    tComponentSignal sigComponentRemoved;
    /// The component dependencies of an announced component changed.
    krmi::localSignal0<piVoid> sigComponentDepsModified;
    /// The interface dependencies of an announced component (at the location) were
    /// recalculated.
    krmi::localSignal1<piVoid, const cComponentLocation&> sigInterfaceDepsRecalculated;

private:
    friend class cAbstractComponent;

    /// A flag of component changed: it goes into the next pass; plans the management work.
    void componentChanged(const cAbstractComponent& component);
    /// component now requires required.
    void requirementAdded(const cAbstractComponent& component, const cAbstractComponent& required);
    /// The common steps of both addComponent forms; record is appended when the id is
    /// accepted.
    cAbstractComponent& addRecord(std::unique_ptr<cManagedComponent> record,
                                  const cComponentAddr& deployedBy);

    std::unique_ptr<cModuleMgrImpl> mpImpl;
};

} // namespace kcs
