// cProgUnitManagerInterface: the host side of the programmer-device interface. It owns the
// host's request signals, receives the device's reports through its slots and makes every
// connection between the two sides by name.
// Parallel to cprogunitproviderinterface.h on purpose: each side declares its own rows of the
// contract; the resource part they share is in cprogunitresourceslots.h.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/ifprogunit/cprogunitresourceslots.h"
#include "lib_progunit/ifprogunit/progunittypes.h"

#include <cstdint>

/// Host side, interface type 0 of "ProgUnitInterface". Owns its 14 request signals
/// (published on itself; the five resource signals are the base's) and its nine slot records;
/// holds nothing else. Derived classes implement the nine handlers (five of them declared by
/// cProgUnitResourceSlots) that the slots call with their arguments unchanged.
/// Requests that may be emitted while nothing is connected: all but edGetActionState and
/// the resource signals of request, check, changed, send and fetch, which throw
/// krmi::cUnconnectedSignalException then. Main work queue only.
class cProgUnitManagerInterface : public cProgUnitResourceSlots {
public:
    /// Published signals, in declaration order.
    krmi::signal3<piVoid, kstd::cAsciiString&, kstd::cAsciiString&, kstd::cAsciiString&>
        edGetDeviceInfo;
    krmi::signal3<piVoid, std::uint64_t&, kucs::cLIMessage&, std::uint32_t&> edRequestProgUnitState;
    krmi::signal2<std::int64_t, std::uint64_t, cByteArray&> edIOCTL;
    krmi::signal5<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, std::uint64_t,
                  const kstd::cAsciiString&, const cByteArray&>
        edActionStart;
    krmi::signal2<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&> edActionCancel;
    krmi::signal1<std::uint64_t, const kstd::cAsciiString&> edGetActionState;
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, cByteArray&>
        sigResourceIOCTL;
    krmi::signal2<piVoid, const kstd::cAsciiString&, cByteArray&> edPropertiesRequest;
    krmi::signal2<piVoid, const kstd::cAsciiString&, const cByteArray&> edPropertiesStore;

    /// Publishes the signals, sets their invocation behaviours and registers the slots.
    cProgUnitManagerInterface();
    ~cProgUnitManagerInterface() override;

    /// A new host-side description: type 0, "ProgUnitInterface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// Makes the 23 connections with deviceSide, in the contract's row order: each request
    /// signal to the device slot of its row, then each device signal to this side's slot,
    /// every slot resolved now. A missing slot or signal throws "Incompatible interface!"
    /// (cProgUnitExceptions::throwIncompatibleInterface) with the framework's error below
    /// it; connections made before stay. Connecting twice connects every row twice.
    void connect(kcs::cAbstractInterface& deviceSide) override;
    /// Writes a note to the debug output; every connection stays.
    void disconnect() override;

    // The handlers that the other slots call, in slot order.
    virtual void edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                            const std::uint64_t& iState) = 0;
    /// baMessage holds one binary-serialized log-message record.
    virtual void edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                        const cByteArray& baMessage) = 0;
    /// iProgress in percent.
    virtual void edHandleProgUnitStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                              std::uint32_t iProgress) = 0;
    /// An empty name: the device's identity may have changed.
    virtual void edHandlePropertiesChanged(const kstd::cAsciiString& sPropertiesName) = 0;

private:
    piVoid sltPropertiesChanged(const kstd::cAsciiString& sPropertiesName);
    piVoid sltReceiveActionState(const kstd::cAsciiString& sDocId, const std::uint64_t& iState);
    piVoid sltReceiveMessage(const kstd::cAsciiString& sDocId, const cByteArray& baMessage);
    piVoid sltProgUnitStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                   std::uint32_t iProgress);
};
