// cBridgeRMINPISignal: on the end that connected a local slot to a remote signal, the record
// of one such connection: which slot of the target the remote emissions call.
#pragma once

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/std/casciistring.h"

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa
namespace krmi {
class cAbstractSlotCall;
}

/// Keyed by (interface index, signal name, remote location) within the slot-call connector
/// that owns it. Borrows its target and the target's slot; it is attached to the target
/// (notifySignalAttached) exactly while it holds a slot, so the target's destruction clears
/// it. Never emitted.
class cBridgeRMINPISignal : public krmi::cAbstractSignal {
public:
    /// An unconnected record.
    cBridgeRMINPISignal(unsigned int interfaceIndex, const kstd::cAsciiString& signalName,
                        const kcs::cComponentLocation& location);
    cBridgeRMINPISignal(const cBridgeRMINPISignal&) = delete;
    cBridgeRMINPISignal& operator=(const cBridgeRMINPISignal&) = delete;
    /// Detaches from the target when it holds a slot.
    ~cBridgeRMINPISignal() override;

    /// As disconnect(object); returns whether the record was cleared.
    bool notifyConnectableDestroyed(krmi::cConnectable& object) override;
    /// Binds the record to target's public slot slotName (replacing an earlier binding); a
    /// target without that slot leaves the record without slot. The mode is not used.
    void connect(krmi::cConnectable& target, const kstd::cAsciiString& slotName,
                 SlotResolving mode) override;
    /// Clears the binding when object is the target and a slot is held; returns whether it
    /// did.
    bool disconnect(const krmi::cConnectable& object) override;
    /// Writes a note to the debug output; nothing else.
    void addParameterInfo(krmi::cPublicSignal& record) override;

    /// True when (interfaceIndex, signalName, location) is this record's key.
    [[nodiscard]] bool hasKey(unsigned int interfaceIndex, const kstd::cAsciiString& signalName,
                              const kcs::cComponentLocation& location) const;
    /// True when the record's slot name equals slotName.
    [[nodiscard]] bool hasSlotName(const kstd::cAsciiString& slotName) const {
        return mSlotName == slotName;
    }
    /// Calls the slot (when held) with the arguments from in and the results into out.
    void invokeSlot(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const;

private:
    /// Clears target, slot and slot name, detaching from the target when a slot was held.
    void unbind() noexcept;

    unsigned int mInterfaceIndex;
    kstd::cAsciiString mSignalName;
    kcs::cComponentLocation mLocation;
    kstd::cAsciiString mSlotName;
    const krmi::cAbstractSlotCall* mpSlot = nullptr;
    krmi::cConnectable* mpTarget = nullptr;
};
