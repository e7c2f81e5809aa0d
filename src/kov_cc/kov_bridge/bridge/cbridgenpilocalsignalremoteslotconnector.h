// cBridgeNPILocalSignalRemoteSlotConnector: on the end that owns a signal the peer connected
// to, the local stand-in for one target object of the peer (one NPI id).
#pragma once

#include "kov_core/rmi/cconnectable.h"

namespace kstd {
class cAsciiString;
}

class cBridgePeer;

/// A connectable whose public slots are cBridgeRMINPISlotCall objects (owned through their
/// records); the local signals are connected to them by slot name. Owned by the
/// connection's component support; its destruction detaches those signals.
class cBridgeNPILocalSignalRemoteSlotConnector : public krmi::cConnectable {
public:
    explicit cBridgeNPILocalSignalRemoteSlotConnector(unsigned int npiId);
    ~cBridgeNPILocalSignalRemoteSlotConnector() override;

    [[nodiscard]] unsigned int npiID() const noexcept { return mNpiId; }
    /// Registers a remote slot slotName that forwards calls to peer, unless one of that name
    /// is registered already.
    void addRemoteSlot(cBridgePeer& peer, const kstd::cAsciiString& slotName);

private:
    unsigned int mNpiId;
};
