// cBridgeNPILocalSlotRemoteSignalConnector: on the end that connected local slots to remote
// signals, the records of one target object (one NPI id).
#pragma once

#include "kov_core/std/tptrlist.h"

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa
namespace kcs {
class cComponentLocation;
}

class cBridgeRMINPISignal;

/// Owns one record per connected remote signal, in creation order, at most one per key
/// (interface index, signal name, remote location). Owned by the connection's component
/// support; lives as long as it.
class cBridgeNPILocalSlotRemoteSignalConnector {
public:
    explicit cBridgeNPILocalSlotRemoteSignalConnector(unsigned int npiId);
    cBridgeNPILocalSlotRemoteSignalConnector(const cBridgeNPILocalSlotRemoteSignalConnector&) =
        delete;
    cBridgeNPILocalSlotRemoteSignalConnector&
    operator=(const cBridgeNPILocalSlotRemoteSignalConnector&) = delete;
    ~cBridgeNPILocalSlotRemoteSignalConnector();

    [[nodiscard]] unsigned int npiID() const noexcept { return mNpiId; }
    /// The record of the key, created and appended when missing. Linear in the records.
    cBridgeRMINPISignal& codSignal(const kstd::cAsciiString& signalName,
                                   unsigned int interfaceIndex,
                                   const kcs::cComponentLocation& location);
    /// Calls the slot of every record whose slot name is slotName, in record order, with in
    /// and out rewound to the start of their current contexts before each call. A slot's
    /// exception passes; the records after it are not called.
    void invokeSlot(const kstd::cAsciiString& slotName, ksa::cAbstractDeserializer& in,
                    ksa::cAbstractSerializer& out);

private:
    unsigned int mNpiId;
    kstd::tPtrList<cBridgeRMINPISignal> mSignals;
};
