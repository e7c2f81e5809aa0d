// cBridgePeer: what the component side of a bridge connection asks of the connection: the
// peer's name and the requests it sends to the peer. Lets the proxies and the NPI connectors
// reach the connection without knowing the protocol behind it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa
namespace kcs {
class cAbstractComponent;
class cComponentLocation;
} // namespace kcs

/// One bridge connection as its component support sees it. A connectable, so the proxies'
/// signals connect to the slots below; each request costs one virtual call. Implemented by
/// cBridgeProtocol, which owns the component support and so outlives it.
class cBridgePeer : public krmi::cConnectable {
public:
    /// The peer's address with its port ("127.0.0.1:4711"); empty without a connection.
    [[nodiscard]] virtual const kstd::cAsciiString& peerAddressName() const noexcept = 0;

    /// Slot: calls the slot slotName of interface index of the remote component at location
    /// with the arguments of frame; the alterable values of frame are loaded from the answer.
    virtual piVoid rmiSltSubmitSlotCall(const kcs::cComponentLocation& location, unsigned int index,
                                        const kstd::cAsciiString& slotName,
                                        ksa::cReferenceFrame& frame) = 0;
    /// Slot: as rmiSltSubmitSlotCall with the arguments left in reader; the results go to
    /// writer.
    virtual piVoid rmiSltSubmitSASlotCall(const kcs::cComponentLocation& location,
                                          unsigned int index, const kstd::cAsciiString& slotName,
                                          ksa::cAbstractDeserializer& reader,
                                          ksa::cAbstractSerializer& writer) = 0;
    /// Delivers an emission to the peer's slot slotName of the target with NPI id npiId; the
    /// alterable values of frame are loaded from the answer.
    virtual void rmiSubmitNPISlotCall(unsigned int npiId, const kstd::cAsciiString& slotName,
                                      ksa::cReferenceFrame& frame) = 0;
    /// Slot: connects the remote signal signalName of interface index at location to the
    /// slot slotName of target.
    virtual piVoid rmiSltSubmitSignalConnectionRequest(const kcs::cComponentLocation& location,
                                                       unsigned int index,
                                                       const kstd::cAsciiString& signalName,
                                                       krmi::cConnectable& target,
                                                       const kstd::cAsciiString& slotName) = 0;
    /// Slot: disconnects target from the remote signal signalName of interface index at
    /// location.
    virtual piVoid rmiSltSubmitSignalDisconnectionRequest(const kcs::cComponentLocation& location,
                                                          unsigned int index,
                                                          const kstd::cAsciiString& signalName,
                                                          const krmi::cConnectable& target) = 0;
    /// Slot: a remote component proxy of this connection was destroyed by hand.
    virtual piVoid
    sltRemoteComponentManuallyDestroyed(const kcs::cAbstractComponent& component) = 0;
};
