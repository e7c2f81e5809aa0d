// The component side of a bridge connection: component records out and in, proxies, slot
// invocations of the peer and the NPI connectors of remote signal connections.
#include "kov_cc/kov_bridge/bridge/cbridgecomponentsupport.h"

#include "kov_cc/kov_bridge/bridge/cbridgenpilocalsignalremoteslotconnector.h"
#include "kov_cc/kov_bridge/bridge/cbridgenpilocalslotremotesignalconnector.h"
#include "kov_cc/kov_bridge/bridge/cbridgenpiobjectids.h"
#include "kov_cc/kov_bridge/bridge/cbridgepeer.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponentinterface.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/creferenceframe.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

std::size_t hashText(const kstd::cAsciiString& text) {
    return std::hash<std::string_view>()(std::string_view(text.c_str(), text.length()));
}

/// Hash of all four fields that cComponentLocation::operator== compares.
struct cLocationHash {
    std::size_t operator()(const kcs::cComponentLocation& location) const {
        std::size_t h = hashText(location.hostName());
        h = h * 31 + hashText(location.localId());
        h = h * 31 + location.pid();
        h = h * 31 + location.address().moduleID();
        return h * 31 + location.address().queueID();
    }
};

using tLocationSet = std::unordered_set<kcs::cComponentLocation, cLocationHash>;

/// A new connector of npiId at the end of list (which owns it) and in index; neither
/// changes when that fails.
template <class T>
T& appendConnector(kstd::tPtrList<T>& list, std::unordered_map<unsigned int, T*>& index,
                   unsigned int npiId) {
    kstd::tAutoPtr<T> connector(new T(npiId));
    T* const added = connector.get();
    index.emplace(npiId, added);
    try {
        list.guardedInsert(list.end(), connector);
    } catch (...) {
        index.erase(npiId);
        throw;
    }
    return *added;
}

} // namespace

cBridgeComponentSupport::cBridgeComponentSupport(kcs::cModuleMgr& mgr,
                                                 kcs::cAbstractComponent& bridgeComponent,
                                                 cBridgePeer& peer)
    : mMgr(mgr), mBridgeComponent(bridgeComponent), mPeer(peer),
      mpObjectIds(std::make_unique<cBridgeNPIObjectIds>()) {
    sigShutdown.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mNPISlotCalls.setGuardMode(kstd::tPtrList<cBridgeNPILocalSlotRemoteSignalConnector>::DeleteObject);
    mNPISignals.setGuardMode(kstd::tPtrList<cBridgeNPILocalSignalRemoteSlotConnector>::DeleteObject);
}

cBridgeComponentSupport::~cBridgeComponentSupport() = default;

void cBridgeComponentSupport::createComponentList(ksa::cAbstractSerializer& s) {
    for (const kcs::cManagedComponent* entry : mMgr.components()) {
        const kcs::cAbstractComponent& component = entry->component();
        if (component.explicitLocal() || !component.isLocal() || component.toRemove())
            continue;
        addComponentInfo(component, s);
    }
}

void cBridgeComponentSupport::addComponentInfo(const kcs::cAbstractComponent& component,
                                               ksa::cAbstractSerializer& s) {
    ksa::cContext record(s.newContext(nullptr));
    component.location() >> s;
    component.address() >> s;
    component.info() >> s;
    const kstd::tAutoPtr<kstd::tPtrList<kcs::cAbstractInterface>> interfaces =
        component.interfaces();
    for (const kcs::cAbstractInterface* iface : *interfaces) {
        s.store(true);
        iface->store(s);
    }
    s.store(false);
    record.release();
}

void cBridgeComponentSupport::handleRemoteComponentList(ksa::cAbstractDeserializer& d) {
    tLocationSet received;
    while (!d.eoc()) {
        ksa::cContext record(d.getContext(nullptr));
        kcs::cComponentLocation location;
        location << d;
        kcs::cComponentAddr address;
        address << d;
        location.setAddress(address);
        received.insert(location);
        // A location the manager has already (a proxy of an earlier list) stays as it is.
        if (!mMgr.exists(location))
            addRemoteComponent(location, d);
        record.release();
    }

    // One pass over the known locations: keep the received ones, drop each other one once.
    std::vector<kcs::cComponentLocation> dropped;
    tLocationSet droppedSet;
    kstd::tList<kcs::cComponentLocation> kept;
    for (const kcs::cComponentLocation& location : mKnownLocations) {
        if (received.count(location) != 0)
            kept.insert(kept.end(), location);
        else if (droppedSet.insert(location).second)
            dropped.push_back(location);
    }
    mKnownLocations.swap(kept);
    for (const kcs::cComponentLocation& location : dropped)
        sigRemoveOnCLExchange(location);
}

void cBridgeComponentSupport::addRemoteComponent(const kcs::cComponentLocation& location,
                                                 ksa::cAbstractDeserializer& d) {
    kcs::cModuleInfo info;
    info << d;
    kstd::cAsciiString context(mPeer.peerAddressName());
    context += ".";
    context += info.context();
    info.setContext(context);

    ksa::cReferenceFrame parameters;
    kstd::tAutoPtr<cBridgeRemoteComponent> proxy(
        new cBridgeRemoteComponent(mMgr, parameters, mBridgeComponent, location, info));
    proxy->sigSubmitSignalConnectionRequest.connect(
        krmi::slotCall(mPeer, &cBridgePeer::rmiSltSubmitSignalConnectionRequest), 1);
    proxy->sigSubmitSignalDisconnectionRequest.connect(
        krmi::slotCall(mPeer, &cBridgePeer::rmiSltSubmitSignalDisconnectionRequest), 1);
    proxy->sigSubmitSlotCall.connect(krmi::slotCall(mPeer, &cBridgePeer::rmiSltSubmitSlotCall), 1);
    proxy->sigSubmitSASlotCall.connect(krmi::slotCall(mPeer, &cBridgePeer::rmiSltSubmitSASlotCall),
                                       1);
    proxy->sigRemoteComponentManuallyDestroyed.connect(
        krmi::slotCall(mPeer, &cBridgePeer::sltRemoteComponentManuallyDestroyed), 1);
    sigShutdown.connect(krmi::slotCall(*proxy, &cBridgeRemoteComponent::sltShutdown), 1);
    sigRemoveOnCLExchange.connect(
        krmi::slotCall(*proxy, &cBridgeRemoteComponent::sltRemoveOnCLExchange), 1);

    unsigned int index = 0;
    bool more = false;
    d.load(more);
    while (more) {
        kstd::tAutoPtr<kcs::cAbstractInterface> iface(new cBridgeRemoteComponentInterface);
        iface->setIndex(index);
        iface->load(d, proxy->rmi());
        proxy->addRemoteInterface(iface);
        ++index;
        d.load(more);
    }

    // Known before it is added, and forgotten again when adding fails: a proxy of this
    // connection is never unknown, and the list is not copied per proxy.
    mKnownLocations.insert(mKnownLocations.end(), location);
    try {
        mMgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(proxy.release()),
                          mBridgeComponent.address());
    } catch (...) {
        mKnownLocations.erase(mKnownLocations.last());
        throw;
    }
}

void cBridgeComponentSupport::shutdownService() {
    sigShutdown();
    mKnownLocations.clear();
}

void cBridgeComponentSupport::rmiInvokeSlot(unsigned int, const kcs::cComponentLocation& location,
                                            unsigned int interfaceIndex,
                                            const kstd::cAsciiString& slotName,
                                            ksa::cAbstractDeserializer& d,
                                            ksa::cAbstractSerializer& s) {
    const kcs::cAbstractComponent& component = mMgr.findComponent(location);
    const kcs::cAbstractInterface& iface = component.interface(interfaceIndex);
    ksa::cContext arguments(d.getContext(nullptr));
    ksa::cContext results(s.newContext(nullptr));
    iface.invokeIndirectRemoteSlot(slotName, d, s);
    arguments.release();
    results.release();
}

void cBridgeComponentSupport::rmiInvokeSlot(unsigned int, unsigned int npiId,
                                            const kstd::cAsciiString& slotName,
                                            ksa::cAbstractDeserializer& d,
                                            ksa::cAbstractSerializer& s) {
    cBridgeNPILocalSlotRemoteSignalConnector* const connector = findNPISlotCall(npiId);
    if (connector == nullptr)
        cBridgeRemoteExceptions::throwNoSuchNPI(slotName);
    ksa::cContext arguments(d.getContext(nullptr));
    ksa::cContext results(s.newContext(nullptr));
    connector->invokeSlot(slotName, d, s);
    arguments.release();
    results.release();
}

void cBridgeComponentSupport::rmiInvokeConnection(unsigned int,
                                                  const kcs::cComponentLocation& location,
                                                  unsigned int interfaceIndex,
                                                  const kstd::cAsciiString& signalName,
                                                  unsigned int npiId,
                                                  const kstd::cAsciiString& slotName) {
    kcs::cAbstractComponent& component = mMgr.findComponent(location);
    kcs::cAbstractInterface& iface = component.getInterface(interfaceIndex);
    cBridgeNPILocalSignalRemoteSlotConnector& connector = codNPISlotInterface(npiId);
    connector.addRemoteSlot(mPeer, slotName);
    iface.findSignal(signalName).connect(connector, slotName, krmi::cAbstractSignal::Resolving);
}

unsigned int cBridgeComponentSupport::npiIdOf(krmi::cConnectable& target) {
    return mpObjectIds->idOf(target);
}

unsigned int cBridgeComponentSupport::hasNpiId(const krmi::cConnectable& target) const {
    return mpObjectIds->hasId(target);
}

cBridgeNPILocalSignalRemoteSlotConnector&
cBridgeComponentSupport::codNPISlotInterface(unsigned int npiId) {
    if (const auto found = mNPISignalIndex.find(npiId); found != mNPISignalIndex.end())
        return *found->second;
    return appendConnector(mNPISignals, mNPISignalIndex, npiId);
}

cBridgeNPILocalSlotRemoteSignalConnector&
cBridgeComponentSupport::codNPISlotCall(unsigned int npiId) {
    if (cBridgeNPILocalSlotRemoteSignalConnector* const found = findNPISlotCall(npiId))
        return *found;
    return appendConnector(mNPISlotCalls, mNPISlotCallIndex, npiId);
}

cBridgeNPILocalSlotRemoteSignalConnector*
cBridgeComponentSupport::findNPISlotCall(unsigned int npiId) {
    const auto found = mNPISlotCallIndex.find(npiId);
    return found == mNPISlotCallIndex.end() ? nullptr : found->second;
}
