// krmi::cAbstractRMIFactory: makes the proxies through which a connectable reaches the
// public slots and signals of a peer in another process.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace krmi {

class cAbstractSignal;
class cAbstractSlotCall;
class cConnectable;

/// Interface of the component bridge's proxy factory; holds no state here.
class cAbstractRMIFactory {
public:
    cAbstractRMIFactory() = default;
    cAbstractRMIFactory(const cAbstractRMIFactory&) = default;
    cAbstractRMIFactory& operator=(const cAbstractRMIFactory&) = default;
    virtual ~cAbstractRMIFactory();

    /// A new proxy slot call on owner whose two call forms reach the peer's slot.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractSlotCall> createSlotCall(cConnectable& owner) = 0;
    /// A proxy signal of the peer object with this index; it belongs to the factory's side
    /// and stays valid as long as the record that refers to it.
    [[nodiscard]] virtual cAbstractSignal& createSignal(unsigned int index) = 0;
};

} // namespace krmi
