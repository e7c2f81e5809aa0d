// cKCInterfaceODObject: a KovInterface value. It refers to a component and to the
// connectable it exposes (the component or one of its interfaces) and resolves the names
// after the dot on demand: interfaces, public signals and public slots.
#pragma once

#include "ckcinterfaceodtype.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_sl/core/cabstractundefinedhandler.h"
#include "kov_sl/objects/cgenericobject.h"

namespace kcs {
class cAbstractComponent;
}

/// Owns its type instance (and with it its method scope, whose undefined-name handler it
/// is); borrows type manager, binding, component and connectable. Invariant: component and
/// connectable are both set or both null; they go null when the module manager removes the
/// component, and sigRemoved tells the slot invocators made from the object.
class cKCInterfaceODObject : public ksl::cGenericObject,
                             public ksl::cAbstractUndefinedHandler,
                             public krmi::cConnectable {
public:
    /// An empty object, connected to the removal signal of the host's module manager.
    cKCInterfaceODObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    cKCInterfaceODObject(const cKCInterfaceODObject& other);
    cKCInterfaceODObject& operator=(const cKCInterfaceODObject&) = delete;
    ~cKCInterfaceODObject() override;

    /// Emitted when the object loses its component; ignored while unconnected.
    krmi::localSignal0<piVoid> sigRemoved;

    /// Refers to component, exposing connection (the component itself or an interface).
    void bindComponent(kcs::cAbstractComponent& component, krmi::cConnectable& connection);
    /// Takes other's component and connection.
    void assign(const cKCInterfaceODObject& other);
    /// The component; the assertion "mpComponent != 0" when there is none.
    [[nodiscard]] kcs::cAbstractComponent& component() const;
    [[nodiscard]] kcs::cAbstractComponent* hasComponent() const noexcept { return mpComponent; }
    [[nodiscard]] krmi::cConnectable* connection() const noexcept { return mpConnection; }

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    /// Whether a component is held.
    [[nodiscard]] bool isTrue() const override;

    /// An interface of that name (a new KovInterface object), else a public signal of that
    /// name (a new cSignal object); else a runtime error. Without a component "$KTR$The
    /// managed component does not exist anymore!".
    kstd::tSharedObject<ksl::cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;
    /// A slot invocator for the public slot of that name, or null.
    kstd::tSharedObject<ksl::cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;

private:
    void connectRemoval();
    piVoid sltComponentRemoved(kcs::cAbstractComponent& component);
    [[nodiscard]] cKSLKovCoreBinding& binding() const { return mType.binding(); }

    cKCInterfaceODType mType;
    kcs::cAbstractComponent* mpComponent = nullptr;
    krmi::cConnectable* mpConnection = nullptr;
};
