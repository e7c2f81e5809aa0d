// kcs::cAbstractComponent: a long-lived module that belongs to a module manager, with its
// address, location, dependencies and lifecycle hooks; every component library derives its
// main class from it.
#pragma once

#include "kov_core/kcs/cabstractmodule.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tptrvector.h"

#include <cstdint>

class cAbstractKovApp;

namespace kstd {
class cAbstractException;
}

namespace kcs {

class cInterfaceDep;
class cModuleMgr;
class cModuleMgrImpl;

/// A component of the module manager it was made with (not owned). Owns its registered
/// exception prototypes; refers to (does not own) its local required components and its
/// interface dependencies, each of which belongs to whoever created it and takes itself
/// out of the list when destroyed, so it must be destroyed before the component.
/// Components are never deleted directly: removeLater() marks them and the manager's
/// management work takes them out. The to-remove and announced flags never go back to
/// false.
class cAbstractComponent : public cAbstractModule {
public:
    /// Invalid address and deployer, empty lists, all flags false; the location names this
    /// host and process with an empty local id and an invalid address.
    explicit cAbstractComponent(cModuleMgr& mgr);
    /// The same; the frame goes to the module base, unread.
    cAbstractComponent(cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    /// Deletes the registered prototypes; the interface dependencies are not deleted.
    ~cAbstractComponent() override;

    /// false.
    [[nodiscard]] bool isPlugIn() const override;
    /// true.
    [[nodiscard]] bool isComponent() const override;
    /// The empty text.
    [[nodiscard]] virtual kstd::cAsciiString isSpecific() const;
    /// Whether the component must not be offered to remote peers; false here.
    [[nodiscard]] virtual bool explicitLocal() const;
    /// The queue part of the address; 1 here.
    [[nodiscard]] virtual unsigned int fixedQueueID() const;
    /// 0 lets the module manager take the next free id; any other value asks for exactly
    /// that id. 0 here.
    [[nodiscard]] virtual unsigned int fixedModuleID() const;
    /// Whether the component lives in this process; only then setComponentID copies the
    /// address into the location. true here.
    [[nodiscard]] virtual bool isLocal() const;
    /// Called by the management work right after it announced the component; nothing here.
    virtual void notifyComponentRegistered();
    /// Called by cModuleMgr::submitShortlyRemove before all components go; nothing here.
    virtual void notifyShortlyRemove();
    /// Whether the application may close as far as this component is concerned; true here.
    [[nodiscard]] virtual bool applicationCloseAdvisable(cAbstractKovApp& app);
    /// The interface dependencies made for this component, in the order they were made.
    [[nodiscard]] virtual const kstd::tPtrVector<cInterfaceDep>& interfaceDeps() const;
    /// While true the management work leaves the component unannounced and runs again
    /// later; false here.
    [[nodiscard]] virtual bool delayAnnouncement() const;

    /// The module manager the component belongs to.
    [[nodiscard]] cModuleMgr& moduleMgr() const noexcept { return mMgr; }
    /// (queue id, component id); invalid until the manager added the component.
    [[nodiscard]] const cComponentAddr& address() const noexcept { return mAddress; }
    /// The address of the component that deployed this one; invalid when none.
    [[nodiscard]] const cComponentAddr& deployedBy() const noexcept { return mDeployedBy; }
    [[nodiscard]] const cComponentLocation& location() const noexcept { return mLocation; }
    [[nodiscard]] bool announced() const noexcept { return mAnnounced; }
    [[nodiscard]] bool toRemove() const noexcept { return mToRemove; }

    /// Marks the component for removal and plans the manager's management work, which
    /// takes it out once no other component requires it.
    void removeLater();
    /// Appends component (not owned) to the local required components, also when it is
    /// listed already, and marks the component dependencies modified. A null pointer is
    /// ignored.
    void addLocalRequiredComponent(cAbstractComponent* component);
    /// The components of this process this one uses; they are removed only after it.
    [[nodiscard]] const kstd::tList<cAbstractComponent*>& localRequiredComponents() const noexcept {
        return mLocalRequired;
    }
    /// Whether component is among the local required components. Named so because the
    /// plain verb is a keyword.
    [[nodiscard]] bool requiresComponent(const cAbstractComponent* component) const;

    /// A new, empty exception (owned by the caller) made from the first registered
    /// prototype whose typeName() equals typeName (case-sensitive); empty when none
    /// matches. d is not read: the caller loads the exception from it.
    [[nodiscard]] kstd::tAutoPtr<kstd::cAbstractException>
    tryCreateRegisteredException(const kstd::cAsciiString& typeName, ksa::cAbstractDeserializer& d);

protected:
    /// The location, writable (the component bridge fills that of its proxies).
    [[nodiscard]] cComponentLocation& componentLocation() noexcept { return mLocation; }
    /// Appends prototype, owned from then on, to the exception prototypes; an empty pointer
    /// is ignored.
    void registerRemoteException(kstd::tAutoPtr<kstd::cAbstractException> prototype);

    /// Sets the component-dependency flag and plans the management work.
    void modifyComponentDep();
    [[nodiscard]] bool componentDepModified() const noexcept { return mComponentDepModified; }
    void resetComponentDepModification() noexcept { mComponentDepModified = false; }
    /// Sets the interface-dependency flag and plans the management work.
    void modifyInterfaceDep();
    [[nodiscard]] bool interfaceDepModified() const noexcept { return mInterfaceDepModified; }
    void resetInterfaceDepModification() noexcept { mInterfaceDepModified = false; }
    /// Sets the announced flag.
    void setAnnounced() noexcept { mAnnounced = true; }

private:
    friend class cModuleMgr;
    friend class cModuleMgrImpl;
    friend class cInterfaceDep;

    /// The address becomes (fixedQueueID(), id), valid; a local component's location gets
    /// the same address.
    void setComponentID(unsigned int id);
    void setDeployedBy(const cComponentAddr& address) noexcept { mDeployedBy = address; }
    /// Appends dep (not owned) and marks the interface dependencies modified.
    void addInterfaceDep(cInterfaceDep* dep);
    /// Removes every entry of dep (not deleted) and marks the interface dependencies
    /// modified.
    void removeInterfaceDep(cInterfaceDep* dep);
    /// Recalculates every interface dependency in list order; an exception ends the walk.
    void recalcInterfaceDeps();

    cModuleMgr& mMgr;
    cComponentAddr mAddress;
    cComponentAddr mDeployedBy;
    kstd::tList<cAbstractComponent*> mLocalRequired;
    bool mComponentDepModified = false;
    cComponentLocation mLocation;
    bool mToRemove = false;
    bool mInterfaceDepModified = false;
    kstd::tPtrVector<cInterfaceDep> mInterfaceDeps;
    bool mAnnounced = false;
    kstd::tPtrList<kstd::cAbstractException> mExceptionPrototypes;
};

} // namespace kcs
