// The module manager: ids, adding, lookups, whole-list operations, remote exceptions and
// the application object. The works and the passes live in cmodulemgrimpl.cpp.
#include "kov_core/kcs/cmodulemgr.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgrimpl.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <utility>
#include <vector>

template class krmi::tLocalSignalBase<piVoid, kcs::cAbstractComponent&>;
template class krmi::tLocalSignal<piVoid, kcs::cAbstractComponent&>;
template class krmi::tLocalSignalBase<piVoid, const kcs::cComponentLocation&>;
template class krmi::tLocalSignal<piVoid, const kcs::cComponentLocation&>;

namespace kcs {

cModuleMgr::cModuleMgr(const kce::cCoreExtensionMgr&) {
    sigIdle.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigComponentAdded.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigComponentRegistered.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigComponentRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigComponentDepsModified.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigInterfaceDepsRecalculated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpImpl = std::make_unique<cModuleMgrImpl>(*this);
}

cModuleMgr::~cModuleMgr() {
    // While the implementation is still whole: components (and their dependencies, which
    // reach back here) go before the loaders of their libraries.
    mpImpl->teardown();
}

void cModuleMgr::registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader> loader) {
    if (!loader)
        return;
    mpImpl->mClassLoaders.guardedInsert(mpImpl->mClassLoaders.end(), loader);
    ++mpImpl->mUncheckedLoaders;
}

cAbstractComponent& cModuleMgr::addComponent(kstd::tAutoPtr<cAbstractComponent> component,
                                             const cComponentAddr& deployedBy) {
    return addRecord(std::make_unique<cManagedComponent>(component), deployedBy);
}

cAbstractComponent& cModuleMgr::addComponent(cAbstractComponent& component,
                                             const cComponentAddr& deployedBy) {
    return addRecord(std::make_unique<cManagedComponent>(component), deployedBy);
}

cAbstractComponent& cModuleMgr::addRecord(std::unique_ptr<cManagedComponent> record,
                                          const cComponentAddr& deployedBy) {
    cAbstractComponent& component = record->component();
    const unsigned int fixed = component.fixedModuleID();
    unsigned int id = 0;
    if (fixed == 0) {
        id = mpImpl->mLastComponentID + 1;
    } else {
        // A fixed id equal to the counter is free only while no listed component has it.
        if (fixed < mpImpl->mLastComponentID)
            cKCSExceptions::throwComponentIdNotUnique(fixed);
        if (fixed == mpImpl->mLastComponentID) {
            for (const cManagedComponent* listed : mpImpl->mComponents) {
                if (listed && listed->component().address().valid() &&
                    listed->component().address().moduleID() == fixed)
                    cKCSExceptions::throwComponentIdNotUnique(fixed);
            }
        }
        id = fixed;
    }
    // A component listed already (added again by reference) moves to its new address.
    mpImpl->unindexAddress(component);
    component.setComponentID(id);
    mpImpl->indexAddress(component);
    component.setDeployedBy(deployedBy);
    mpImpl->list(kstd::tAutoPtr<cManagedComponent>(record.release()));
    mpImpl->mLastComponentID = id;
    handleComponentIterationLater();
    sigComponentAdded(component);
    return component;
}

cAbstractComponent& cModuleMgr::findComponent(const cComponentAddr& address) const {
    cAbstractComponent* const found = hasComponent(address);
    if (!found)
        cKCSExceptions::throwNoSuchModule(address);
    return *found;
}

cAbstractComponent& cModuleMgr::findComponent(const cComponentLocation& location) const {
    cAbstractComponent* const found = hasComponent(location);
    if (!found)
        cKCSExceptions::throwNoSuchModule(location);
    return *found;
}

cAbstractComponent& cModuleMgr::findComponent(const kstd::cAsciiString& context) const {
    cAbstractComponent* const found = hasComponent(context);
    if (!found)
        cKCSExceptions::throwNoSuchModule(context);
    return *found;
}

cAbstractComponent& cModuleMgr::findComponent(const krmi::cConnectable& object) const {
    for (cManagedComponent* record : mpImpl->mComponents) {
        if (record && record->component().hasInterface(object))
            return record->component();
    }
    cKCSExceptions::throwNoPublicInterface(object);
}

cAbstractComponent* cModuleMgr::hasComponent(const cComponentAddr& address) const {
    return mpImpl->byAddress(address);
}

cAbstractComponent* cModuleMgr::hasComponent(const cComponentLocation& location) const {
    for (cManagedComponent* record : mpImpl->mComponents) {
        if (record && record->component().location() == location)
            return &record->component();
    }
    return nullptr;
}

cAbstractComponent* cModuleMgr::hasComponent(const kstd::cAsciiString& context) const {
    for (cManagedComponent* record : mpImpl->mComponents) {
        if (record && record->component().info().context() == context)
            return &record->component();
    }
    return nullptr;
}

bool cModuleMgr::exists(const cComponentLocation& location) const {
    return hasComponent(location) != nullptr;
}

cModuleMgr::tComponents& cModuleMgr::components() noexcept { return mpImpl->mComponents; }

const cModuleMgr::tComponents& cModuleMgr::components() const noexcept {
    return mpImpl->mComponents;
}

void cModuleMgr::componentsReferencedBy(const cAbstractComponent& component,
                                        kstd::tList<cAbstractComponent*>& out) const {
    mpImpl->requiring(component, out);
}

bool cModuleMgr::applicationCloseAdvisable(cAbstractKovApp& app) {
    // The components deployed last (documents, editors) ask first; the settings, deployed
    // first, are asked once the others agreed. The first refusal ends the quit: nobody
    // else is asked about a quit that does not happen.
    // A question runs the event loop, in which a component may go: each is asked only while
    // it is still there (found again by its address, not through a record that may be gone).
    std::vector<std::pair<cComponentAddr, const cAbstractComponent*>> asked;
    for (cManagedComponent* record : mpImpl->mComponents)
        if (record)
            asked.emplace_back(record->component().address(), &record->component());
    for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
        cAbstractComponent* const component = hasComponent(it->first);
        if (component == it->second && !component->applicationCloseAdvisable(app))
            return false;
    }
    return true;
}

void cModuleMgr::submitShortlyRemove() {
    for (cManagedComponent* record : mpImpl->mComponents) {
        if (record)
            record->component().notifyShortlyRemove();
    }
}

void cModuleMgr::removeComponent(const cComponentAddr& address) {
    findComponent(address).removeLater();
    handleComponentIterationLater();
}

void cModuleMgr::removeAllComponentsNow() { mpImpl->removeAllComponentsNow(); }

void cModuleMgr::handleComponentIterationLater() { mpImpl->planManagement(); }

void cModuleMgr::componentChanged(const cAbstractComponent& component) {
    mpImpl->markDirty(component);
    handleComponentIterationLater();
}

void cModuleMgr::requirementAdded(const cAbstractComponent& component,
                                  const cAbstractComponent& required) {
    mpImpl->addRequirement(component, required);
}

kstd::tAutoPtr<kstd::cAbstractException>
cModuleMgr::createRemoteException(const cComponentLocation& location,
                                  const kstd::cAsciiString& typeName,
                                  ksa::cAbstractDeserializer& d) {
    kstd::tAutoPtr<kstd::cAbstractException> created;
    for (cManagedComponent* record : mpImpl->mComponents) {
        if (!record)
            continue;
        created = record->component().tryCreateRegisteredException(typeName, d);
        if (created)
            break;
    }
    if (!created) {
        kucs::cLIMessage message;
        message << "$KTR$Unknown remote exception of type %type%!" << typeName;
        created.reset(new kstd::cRuntimeException(message, nullptr, 0));
    }
    created->setRemoteInfo(location);
    return created;
}

void cModuleMgr::setApp(cAbstractKovApp& app) noexcept { mpImpl->mpApp = &app; }

cAbstractKovApp& cModuleMgr::app() {
    if (!mpImpl->mpApp)
        cKCSExceptions::throwNoApplicationObject();
    return *mpImpl->mpApp;
}

const cAbstractKovApp& cModuleMgr::app() const {
    if (!mpImpl->mpApp)
        cKCSExceptions::throwNoApplicationObject();
    return *mpImpl->mpApp;
}

const kce::cCoreExtensionMgr& cModuleMgr::coreExtensions() const noexcept {
    return mpImpl->mCoreExtensions;
}

} // namespace kcs
