// cKCSignalType and cKCSignalObject: the script type "cSignal", whose values stand for one
// public signal of a component; its method "connect" runs a script function on every
// emission of the signal.
#pragma once

#include "ckcscripttype.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cgenericobject.h"

class cKSLKovCoreBinding;
namespace kcs {
class cAbstractComponent;
}
namespace krmi {
class cPublicSignal;
}

/// Type id 120, name "cSignal"; not registered with the interpreter (scripts cannot make
/// signals). Each instance owns a method scope ("KCSignalScope") with "connect". Borrows the
/// binding.
class cKCSignalType : public cKCScriptType {
public:
    cKCSignalType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    cKCSignalType(const cKCSignalType& other);
    cKCSignalType& operator=(const cKCSignalType&) = delete;
    ~cKCSignalType() override;

    /// Bug "$KTR$cKCSignalType::create called! Signals not suppoorted in function
    /// arguments.".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// Runtime error "$KTR$Creating cSignal by user is not supported yet.".
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    [[nodiscard]] cKSLKovCoreBinding& binding() const noexcept { return *mpBinding; }

private:
    void buildScope();

    ksl::cTypeManager* mpTypeMgr;
    cKSLKovCoreBinding* mpBinding;
};

/// A cSignal value. Owns its type instance; borrows the binding, the connectable the
/// signal was found on, the component and the public signal. Component and public signal go
/// null together when the module manager removes the component.
class cKCSignalObject : public ksl::cGenericObject, public krmi::cConnectable {
public:
    /// Unbound; connected to the removal signal of the host's module manager.
    cKCSignalObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding,
                    krmi::cConnectable& owner);
    cKCSignalObject(const cKCSignalObject& other);
    cKCSignalObject& operator=(const cKCSignalObject&) = delete;
    ~cKCSignalObject() override;

    /// Emitted when the object loses its component; ignored while unconnected.
    krmi::localSignal0<piVoid> sigRemoved;

    /// Stands for signal of component; the name becomes "<context>::<signal name>".
    void bindSignal(kcs::cAbstractComponent& component, krmi::cPublicSignal& signal);
    /// The public signal; "$KTR$The signal \"%name%\" is not valid anymore!" without one.
    [[nodiscard]] krmi::cPublicSignal& publicSignal() const;
    [[nodiscard]] const kstd::cAsciiString& signalName() const noexcept { return mSignalName; }
    [[nodiscard]] cKSLKovCoreBinding& binding() const noexcept { return mType.binding(); }

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    /// Always false.
    [[nodiscard]] bool isTrue() const override;

private:
    void connectRemoval();
    piVoid sltComponentRemoved(kcs::cAbstractComponent& component);

    cKCSignalType mType;
    krmi::cConnectable* mpOwner;
    kcs::cAbstractComponent* mpComponent = nullptr;
    krmi::cPublicSignal* mpSignal = nullptr;
    kstd::cAsciiString mSignalName;
};

namespace ksl {

/// "connect(function)": connects the signal to the script function of that name.
class cMthKovSignalConnect : public cAbstractFunction {
public:
    explicit cMthKovSignalConnect(cTypeManager& typeMgr);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl
