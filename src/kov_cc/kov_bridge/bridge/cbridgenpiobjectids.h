// cBridgeNPIObjectIds: the NPI ids of one bridge connection: a counter per connection that
// names each local object connected to a remote signal for as long as it lives.
#pragma once

#include "kov_core/rmi/cabstractsignal.h"

#include <cstdint>
#include <unordered_map>

/// Maps live objects to ids 1, 2, ... in the order of their first request; an id is never
/// given twice, so connectors keyed by the id of a destroyed object never reach a later
/// object at the same address. Attached to every object it names (as a signal that holds
/// nothing), which tells it of the object's destruction; it detaches from the living ones
/// when destroyed. Lookups cost O(1) expected.
class cBridgeNPIObjectIds : public krmi::cAbstractSignal {
public:
    cBridgeNPIObjectIds();
    cBridgeNPIObjectIds(const cBridgeNPIObjectIds&) = delete;
    cBridgeNPIObjectIds& operator=(const cBridgeNPIObjectIds&) = delete;
    ~cBridgeNPIObjectIds() override;

    /// The id of object, given now when it has none. After 2^32 - 1 ids
    /// kstd::cRuntimeException.
    [[nodiscard]] unsigned int idOf(krmi::cConnectable& object);
    /// The id of object, or 0 when it has none.
    [[nodiscard]] unsigned int hasId(const krmi::cConnectable& object) const;

    /// object is going away: forgets its id; returns whether it had one.
    bool notifyConnectableDestroyed(krmi::cConnectable& object) override;
    /// Not a signal one can connect: kstd::cBugException.
    void connect(krmi::cConnectable& target, const kstd::cAsciiString& slotName,
                 SlotResolving mode) override;
    /// Holds no slot calls: false.
    bool disconnect(const krmi::cConnectable& object) override;
    /// Not exported: kstd::cBugException.
    void addParameterInfo(krmi::cPublicSignal& record) override;

private:
    std::unordered_map<const krmi::cConnectable*, std::uint32_t> mIds;
    std::uint32_t mLastId = 0;
};
