// kmva::cDelayedSubmit: the work that submits a node's value and/or properties later, from
// the main work queue, for views that must not announce a change while they are inside a
// notification or a user-interface callback.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

#include <cstdint>

namespace kmva {

/// A single-task work that runs the submits of mask on its node once. Holds the
/// transaction (keeping it alive) and borrows the node, which it forgets when the node
/// reports itself invalid. Owned by the main work queue once scheduled.
class cDelayedSubmit : public kpi::cWork, public krmi::cConnectable {
public:
    /// Bit 0: submit the value.
    static constexpr std::uint32_t cValue = 1;
    /// Bit 1: submit the properties.
    static constexpr std::uint32_t cProperties = 2;

    /// Not started; watches node's sigInvalid; named "Delayed node submit <node name>".
    cDelayedSubmit(cAbstractNodeUI& node, std::uint32_t mask);
    /// The same, submitting with a watch on transaction.
    cDelayedSubmit(cAbstractNodeUI& node, std::uint32_t mask,
                   const cAbstractNodeUI::tTransactionHandle& transaction);
    /// Releases the transaction; the connection to the node ends.
    ~cDelayedSubmit() override;

    /// The node still to be submitted, or null once it became invalid.
    [[nodiscard]] cAbstractNodeUI* node() const noexcept { return mpNode; }
    [[nodiscard]] std::uint32_t mask() const noexcept { return mMask; }

    /// Makes a work for node (mask, transaction may be empty), hands it to the main work
    /// queue and starts it: it runs once at a later turn of the queue.
    static void schedule(cAbstractNodeUI& node, std::uint32_t mask,
                         const cAbstractNodeUI::tTransactionHandle& transaction);

private:
    /// The work's action: unless the node is gone, a trace line on the debug output, then
    /// the value submit (bit 0) and the properties submit (bit 1), each with a watch on the
    /// transaction when one is held. A failing submit leaves through the work's error
    /// handling; the properties submit then does not run.
    piVoid sltRun();
    piVoid sltNodeInvalid(const cAbstractNodeUI& node);

    cAbstractNodeUI::tTransactionHandle mTransaction;
    cAbstractNodeUI* mpNode;
    std::uint32_t mMask;
};

} // namespace kmva
