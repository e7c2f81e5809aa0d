// The component base: address and location, removal marks, local required components,
// interface dependencies and the exception prototypes rebuilt for remote peers.
#include "kov_core/kcs/cabstractcomponent.h"

#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"

namespace kcs {

namespace {

constexpr const char* cAbstractComponentModule = "kov_core/kcs/cabstractcomponent";

/// Writes text as one trace message of the debug output.
void trace(unsigned int line, const char* text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cAbstractComponentModule, line) << text << "\n"
                                                     << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cAbstractComponent::cAbstractComponent(cModuleMgr& mgr) : mMgr(mgr) {
    mExceptionPrototypes.setGuardMode(kstd::tPtrList<kstd::cAbstractException>::DeleteObject);
}

cAbstractComponent::cAbstractComponent(cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cAbstractModule(frame), mMgr(mgr) {
    mExceptionPrototypes.setGuardMode(kstd::tPtrList<kstd::cAbstractException>::DeleteObject);
}

cAbstractComponent::~cAbstractComponent() = default;

bool cAbstractComponent::isPlugIn() const { return false; }

bool cAbstractComponent::isComponent() const { return true; }

kstd::cAsciiString cAbstractComponent::isSpecific() const { return kstd::cAsciiString(); }

bool cAbstractComponent::explicitLocal() const { return false; }

unsigned int cAbstractComponent::fixedQueueID() const { return 1; }

unsigned int cAbstractComponent::fixedModuleID() const { return 0; }

bool cAbstractComponent::isLocal() const { return true; }

void cAbstractComponent::notifyComponentRegistered() {}

void cAbstractComponent::notifyShortlyRemove() {}

bool cAbstractComponent::applicationCloseAdvisable(cAbstractKovApp&) { return true; }

const kstd::tPtrVector<cInterfaceDep>& cAbstractComponent::interfaceDeps() const {
    return mInterfaceDeps;
}

bool cAbstractComponent::delayAnnouncement() const { return false; }

void cAbstractComponent::removeLater() {
    mToRemove = true;
    mMgr.componentChanged(*this);
}

void cAbstractComponent::addLocalRequiredComponent(cAbstractComponent* component) {
    if (!component)
        return;
    mLocalRequired.insert(mLocalRequired.end(), component);
    mMgr.requirementAdded(*this, *component);
    modifyComponentDep();
}

bool cAbstractComponent::requiresComponent(const cAbstractComponent* component) const {
    for (const cAbstractComponent* required : mLocalRequired) {
        if (required == component)
            return true;
    }
    return false;
}

kstd::tAutoPtr<kstd::cAbstractException>
cAbstractComponent::tryCreateRegisteredException(const kstd::cAsciiString& typeName,
                                                 ksa::cAbstractDeserializer&) {
    for (const kstd::cAbstractException* prototype : mExceptionPrototypes) {
        if (prototype && prototype->typeName() == typeName)
            return kstd::tAutoPtr<kstd::cAbstractException>(prototype->createObject());
    }
    return kstd::tAutoPtr<kstd::cAbstractException>();
}

void cAbstractComponent::registerRemoteException(
    kstd::tAutoPtr<kstd::cAbstractException> prototype) {
    if (prototype)
        mExceptionPrototypes.guardedInsert(mExceptionPrototypes.end(), prototype);
}

void cAbstractComponent::modifyComponentDep() {
    mComponentDepModified = true;
    mMgr.componentChanged(*this);
}

void cAbstractComponent::modifyInterfaceDep() {
    mInterfaceDepModified = true;
    mMgr.componentChanged(*this);
}

void cAbstractComponent::setComponentID(unsigned int id) {
    mAddress = cComponentAddr(fixedQueueID(), id);
    if (isLocal())
        mLocation.setAddress(mAddress);
}

void cAbstractComponent::addInterfaceDep(cInterfaceDep* dep) {
    mInterfaceDeps.append(dep);
    modifyInterfaceDep();
    trace(__LINE__, "cAbstractComponent::addInterfaceDep...");
}

void cAbstractComponent::removeInterfaceDep(cInterfaceDep* dep) {
    for (unsigned int i = mInterfaceDeps.size(); i > 0; --i) {
        if (mInterfaceDeps[i - 1] == dep)
            mInterfaceDeps.remove(i - 1, kstd::tPtrVector<cInterfaceDep>::DontNotify);
    }
    modifyInterfaceDep();
}

void cAbstractComponent::recalcInterfaceDeps() {
    // By index: a recalculation may make or destroy dependencies of this component.
    for (unsigned int i = 0; i < mInterfaceDeps.size(); ++i) {
        trace(__LINE__, "cAbstractComponent::Recalcing deps...");
        if (cInterfaceDep* const dep = mInterfaceDeps[i])
            dep->recalc();
    }
}

} // namespace kcs
