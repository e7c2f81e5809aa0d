// A KovInterface value: copies, the component's removal, and the names resolved on demand.
#include "ckcinterfaceodobject.h"

#include "ckcsignaltype.h"
#include "ckovinterfaceslotinvocator.h"
#include "ckslkovcorebinding.h"
#include "ckslkovcoreexceptions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"

namespace {

constexpr const char* cKCInterfaceODObjectModule = "kslkovcore/ckcinterfaceodobject";

kstd::cAsciiString asciiName(const kstd::tConstArrayRef<char>& name) {
    kstd::cAsciiString text;
    text.appendProxy(name);
    return text;
}

} // namespace

cKCInterfaceODObject::cKCInterfaceODObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : ksl::cGenericObject(typeMgr), mType(typeMgr, binding) {
    mType.setUndefinedHandler(*this);
    connectRemoval();
}

cKCInterfaceODObject::cKCInterfaceODObject(const cKCInterfaceODObject& other)
    : ksl::cGenericObject(other), ksl::cAbstractUndefinedHandler(other), krmi::cConnectable(),
      mType(other.mType), mpComponent(other.mpComponent), mpConnection(other.mpConnection) {
    mType.setUndefinedHandler(*this);
    connectRemoval();
}

cKCInterfaceODObject::~cKCInterfaceODObject() = default;

void cKCInterfaceODObject::connectRemoval() {
    sigRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    binding().component().moduleMgr().sigComponentRemoved.connect(
        krmi::slotCall(*this, &cKCInterfaceODObject::sltComponentRemoved), 1);
}

void cKCInterfaceODObject::bindComponent(kcs::cAbstractComponent& component,
                                         krmi::cConnectable& connection) {
    mpComponent = &component;
    mpConnection = &connection;
}

void cKCInterfaceODObject::assign(const cKCInterfaceODObject& other) {
    mpComponent = other.mpComponent;
    mpConnection = other.mpConnection;
}

kcs::cAbstractComponent& cKCInterfaceODObject::component() const {
    KSTD_ASSERT(mpComponent != 0, cKCInterfaceODObjectModule);
    return *mpComponent;
}

ksl::cAbstractObject* cKCInterfaceODObject::createCopy() const {
    return new cKCInterfaceODObject(*this);
}

ksl::cAbstractObject* cKCInterfaceODObject::createTmpCopy() const {
    auto* copy = new cKCInterfaceODObject(*this);
    copy->setConst(false);
    copy->setTmp();
    return copy;
}

bool cKCInterfaceODObject::isTrue() const {
    return mpComponent != nullptr && mpConnection != nullptr;
}

piVoid cKCInterfaceODObject::sltComponentRemoved(kcs::cAbstractComponent& component) {
    if (&component != mpComponent)
        return {};
    mpComponent = nullptr;
    mpConnection = nullptr;
    sigRemoved();
    return {};
}

kstd::tSharedObject<ksl::cAbstractObject>
cKCInterfaceODObject::createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope&) {
    if (mpComponent == nullptr || mpConnection == nullptr)
        cKSLKovCoreExceptions::throwManagedComponentGone();
    const kstd::cAsciiString text = asciiName(name);
    if (kcs::cAbstractInterface* iface = mpComponent->tryFindInterface(text)) {
        auto* object = new cKCInterfaceODObject(typeMgr(), binding());
        kstd::tSharedObject<ksl::cAbstractObject> result{
            kstd::tAutoPtr<ksl::cAbstractObject>(object)};
        object->bindComponent(*mpComponent, *iface);
        return result;
    }
    if (const krmi::cConnectable::tPublicSignals* signals = mpConnection->hasPublicSignals()) {
        for (krmi::cPublicSignal* signal : *signals) {
            if (!signal->matchName(text))
                continue;
            auto* object = new cKCSignalObject(typeMgr(), binding(), *mpConnection);
            kstd::tSharedObject<ksl::cAbstractObject> result{
                kstd::tAutoPtr<ksl::cAbstractObject>(object)};
            object->bindSignal(*mpComponent, *signal);
            return result;
        }
    }
    cKSLKovCoreExceptions::throwNoSuchInterfaceOrSignal(text, mpComponent->info().context());
}

kstd::tSharedObject<ksl::cAbstractFunction>
cKCInterfaceODObject::createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope&) {
    if (mpComponent == nullptr || mpConnection == nullptr)
        cKSLKovCoreExceptions::throwManagedComponentGone();
    const krmi::cConnectable::tPublicSlots* slots = mpConnection->hasPublicSlots();
    if (slots == nullptr)
        return kstd::tSharedObject<ksl::cAbstractFunction>();
    const kstd::cAsciiString text = asciiName(name);
    for (const krmi::cPublicSlot* slot : *slots) {
        if (!slot->matchName(text))
            continue;
        auto* invocator = new ksl::cKovInterfaceSlotInvocator(typeMgr(), *slot);
        kstd::tSharedObject<ksl::cAbstractFunction> result{
            kstd::tAutoPtr<ksl::cAbstractFunction>(invocator)};
        sigRemoved.connect(
            krmi::slotCall(*invocator, &ksl::cKovInterfaceSlotInvocator::sltForgetSlot), 1);
        return result;
    }
    return kstd::tSharedObject<ksl::cAbstractFunction>();
}
