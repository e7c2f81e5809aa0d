// cProgUnitProviderInterface: the device side of the programmer-device interface, the base
// of every programmer device. It owns the device's report signals and receives the host's
// requests through its slots; the host side makes every connection.
// Parallel to cprogunitmanagerinterface.h on purpose: each side declares its own rows of the
// contract; the resource part they share is in cprogunitresourceslots.h.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/ifprogunit/cprogunitresourceslots.h"
#include "lib_progunit/ifprogunit/progunittypes.h"

#include <cstdint>

/// Device side, interface type 1 of "ProgUnitInterface". Owns its nine report signals
/// (published on itself; the five resource signals are the base's) and its 14 slot records;
/// holds nothing else. A device derives from it and implements the 14 handlers (five of them
/// declared by cProgUnitResourceSlots) that the slots call with their arguments unchanged.
/// Reports of action state, messages, state changes and the resource request, check,
/// changed and send messages go nowhere while no host is connected; sigResourceFetch and
/// sigPropertiesChanged then throw krmi::cUnconnectedSignalException. Main work queue only.
class cProgUnitProviderInterface : public cProgUnitResourceSlots {
public:
    /// Report signals, in declaration order.
    krmi::signal2<piVoid, const kstd::cAsciiString&, const std::uint64_t&> sigSendActionState;
    krmi::signal2<piVoid, const kstd::cAsciiString&, const cByteArray&> sigSendMessage;
    krmi::signal3<piVoid, std::uint64_t, const kucs::cLIMessage&, std::uint32_t>
        sigDeviceStateChanged;
    krmi::signal1<piVoid, const kstd::cAsciiString&> sigPropertiesChanged;

    /// Sets the invocation behaviours, registers the slots and publishes the signals.
    cProgUnitProviderInterface();
    /// Emits the interface signal with this object, then the signals go.
    ~cProgUnitProviderInterface() override;

    /// A new device-side description: type 1, "ProgUnitInterface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// Tells the host that the property set sPropertiesName changed (empty: the identity
    /// may have changed). Throws krmi::cUnconnectedSignalException without a host.
    void edSubmitPropertiesChanged(const kstd::cAsciiString& sPropertiesName);

    /// Does nothing: the host side makes every connection.
    void connect(kcs::cAbstractInterface& hostSide) override;
    /// Does nothing.
    void disconnect() override;

    // The handlers that the other slots call, in slot order.
    /// Writes the device type, its serial or id and its custom string.
    virtual void edHandleDeviceInfoRequest(kstd::cAsciiString& sType, kstd::cAsciiString& sSerial,
                                           kstd::cAsciiString& sCustom) = 0;
    /// Writes the device-state triple (flags, message, progress in percent).
    virtual void edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                           std::uint32_t& iProgress) = 0;
    /// A device-specific control call; baData carries arguments in and results out.
    virtual std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) = 0;
    virtual void edHandleActionStart(const kstd::cAsciiString& sDocId,
                                     const kstd::cAsciiString& sProviderModuleName,
                                     std::uint64_t iProviderCheckSum,
                                     const kstd::cAsciiString& sActionName,
                                     const cByteArray& baActionParams) = 0;
    virtual void edHandleActionCancel(const kstd::cAsciiString& sDocId,
                                      const kstd::cAsciiString& rsCancelCondition) = 0;
    /// The action state of the document: 0 none, 1 running, 2 finished, 3 failed.
    virtual std::uint64_t edHandleGetActionState(const kstd::cAsciiString& sDocId) = 0;
    /// A resource-specific control call; ba carries arguments in and results out.
    virtual void edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                                       const kstd::cAsciiString& sResourceName, cByteArray& ba) = 0;
    /// Fills baProperties with the property set sPropertiesName.
    virtual void edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                           cByteArray& baProperties) = 0;
    /// Stores baProperties as the property set sPropertiesName.
    virtual void edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                         const cByteArray& baProperties) = 0;

private:
    piVoid sltHandleDeviceInfoRequest(kstd::cAsciiString& sType, kstd::cAsciiString& sSerial,
                                      kstd::cAsciiString& sCustom);
    piVoid sltReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                std::uint32_t& iProgress);
    std::int64_t sltHandleIOCTL(std::uint64_t iCode, cByteArray& baData);
    piVoid sltHandleActionStart(const kstd::cAsciiString& sDocId,
                                const kstd::cAsciiString& sProviderModuleName,
                                std::uint64_t iProviderCheckSum,
                                const kstd::cAsciiString& sActionName,
                                const cByteArray& baActionParams);
    piVoid sltHandleActionCancel(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& rsCancelCondition);
    std::uint64_t sltHandleGetActionState(const kstd::cAsciiString& sDocId);
    piVoid sltHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                                  const kstd::cAsciiString& sResourceName, cByteArray& ba);
    piVoid sltHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                      cByteArray& baProperties);
    piVoid sltHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                    const cByteArray& baProperties);
};
