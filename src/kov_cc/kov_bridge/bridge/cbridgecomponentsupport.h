// cBridgeComponentSupport: the component side of one bridge connection: the local component
// list it sends, the proxies it builds from the peer's list, the slot invocations it serves
// and the tables of remote signal connections (NPI connectors).
#pragma once

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa
namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs

class cBridgePeer;
class cBridgeNPILocalSlotRemoteSignalConnector;
class cBridgeNPILocalSignalRemoteSlotConnector;
class cBridgeNPIObjectIds;

/// Owned by its connection, whose cBridgePeer face it borrows, as it borrows the module manager
/// and the bridge component. The proxies it creates belong to the module manager; it keeps only
/// their locations. Owns both NPI connector lists and the NPI id table.
///
/// NPI ids are a per-connection counter (1, 2, ...), never object addresses: an object gets
/// its id on its first remote signal connection (npiIdOf) and keeps it while it lives; a
/// later object, even at the same address, gets a new one.
class cBridgeComponentSupport {
public:
    /// Nothing is sent or read here.
    cBridgeComponentSupport(kcs::cModuleMgr& mgr, kcs::cAbstractComponent& bridgeComponent,
                            cBridgePeer& peer);
    cBridgeComponentSupport(const cBridgeComponentSupport&) = delete;
    cBridgeComponentSupport& operator=(const cBridgeComponentSupport&) = delete;
    /// Frees the connectors of both NPI lists; the proxies stay with the module manager.
    virtual ~cBridgeComponentSupport();

    /// Writes the body of a component-list packet: one record per local component that is
    /// neither explicitly local, nor a proxy, nor marked for removal, in the module
    /// manager's order.
    void createComponentList(ksa::cAbstractSerializer& s);
    /// Reads the peer's list (reader on the first record, up to the end of its context):
    /// adds a proxy for every new location and drops the proxies of this connection whose
    /// location the list no longer names. A reader error passes; the proxies of the records
    /// read before stay.
    void handleRemoteComponentList(ksa::cAbstractDeserializer& d);
    /// Marks every proxy of this connection invalid and for removal and forgets their
    /// locations; the NPI connectors stay.
    void shutdownService();

    /// Serves a slot invocation of the peer: calls the slot slotName of interface
    /// interfaceIndex of the component at location with the arguments read from an unnamed
    /// context of d and writes the results into an unnamed context of s. Throws the module
    /// manager's no-such-module error, the interface range error, or what the slot throws.
    void rmiInvokeSlot(unsigned int transactionId, const kcs::cComponentLocation& location,
                       unsigned int interfaceIndex, const kstd::cAsciiString& slotName,
                       ksa::cAbstractDeserializer& d, ksa::cAbstractSerializer& s);
    /// Delivers a remote emission to the local slots connected under npiId: every record
    /// of the id's slot-call connector with that slot name calls its slot, the contexts
    /// rewound before each call. An id without connector throws cRuntimeException "The
    /// given interface (NPI) does not exists for slot "<slot>!"".
    void rmiInvokeSlot(unsigned int transactionId, unsigned int npiId,
                       const kstd::cAsciiString& slotName, ksa::cAbstractDeserializer& d,
                       ksa::cAbstractSerializer& s);
    /// Serves a signal connection request of the peer: connects signal signalName of
    /// interface interfaceIndex of the component at location, by slot name, to a new remote
    /// slot slotName of the signal connector of npiId. Throws the no-such-module, range or
    /// no-such-signal error.
    void rmiInvokeConnection(unsigned int transactionId, const kcs::cComponentLocation& location,
                             unsigned int interfaceIndex, const kstd::cAsciiString& signalName,
                             unsigned int npiId, const kstd::cAsciiString& slotName);
    /// The NPI id of target on this connection, given on first request and kept while
    /// target lives.
    [[nodiscard]] unsigned int npiIdOf(krmi::cConnectable& target);
    /// The NPI id target has on this connection, or 0 when it has none.
    [[nodiscard]] unsigned int hasNpiId(const krmi::cConnectable& target) const;
    /// The signal connector (owning end) of npiId, created and appended when missing.
    cBridgeNPILocalSignalRemoteSlotConnector& codNPISlotInterface(unsigned int npiId);
    /// The slot-call connector (connecting end) of npiId, created and appended when
    /// missing.
    cBridgeNPILocalSlotRemoteSignalConnector& codNPISlotCall(unsigned int npiId);

    /// Emitted by shutdownService; ignored while unconnected.
    krmi::localSignal0<piVoid> sigShutdown;
    /// Emitted once for every location a list exchange drops; raises the unconnected-signal
    /// error while no proxy is connected.
    krmi::localSignal1<piVoid, const kcs::cComponentLocation&> sigRemoveOnCLExchange;

private:
    /// Writes the record of component.
    void addComponentInfo(const kcs::cAbstractComponent& component, ksa::cAbstractSerializer& s);
    /// Reads the rest of a record whose location is new and adds its proxy.
    void addRemoteComponent(const kcs::cComponentLocation& location, ksa::cAbstractDeserializer& d);
    /// The slot-call connector of npiId, or null.
    [[nodiscard]] cBridgeNPILocalSlotRemoteSignalConnector* findNPISlotCall(unsigned int npiId);

    kcs::cModuleMgr& mMgr;
    kcs::cAbstractComponent& mBridgeComponent;
    cBridgePeer& mPeer;
    kstd::tList<kcs::cComponentLocation> mKnownLocations;
    kstd::tPtrList<cBridgeNPILocalSlotRemoteSignalConnector> mNPISlotCalls;
    kstd::tPtrList<cBridgeNPILocalSignalRemoteSlotConnector> mNPISignals;
    /// The connectors of both lists by NPI id, so a lookup does not walk the list.
    std::unordered_map<unsigned int, cBridgeNPILocalSlotRemoteSignalConnector*> mNPISlotCallIndex;
    std::unordered_map<unsigned int, cBridgeNPILocalSignalRemoteSlotConnector*> mNPISignalIndex;
    std::unique_ptr<cBridgeNPIObjectIds> mpObjectIds;
};
