// cRetiredProtocols: bridge connections that their owner has let go of, kept until a work
// of the main queue deletes them, so that none is deleted while it handles a frame.
#pragma once

#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

#include <memory>
#include <vector>

/// Owns the retired protocols and the work that deletes them at its next run (on the main
/// work queue). The owner of the protocols must outlive nothing here: destroying this
/// object deletes what is left at once (the owner's own destruction is no frame handler).
class cRetiredProtocols : public krmi::cConnectable {
public:
    explicit cRetiredProtocols(const char* workName) {
        mWork.setName(workName);
        mWork.sigAction.connect(krmi::slotCall(*this, &cRetiredProtocols::sltDelete), 1);
        kpi::schedule(mWork);
    }
    cRetiredProtocols(const cRetiredProtocols&) = delete;
    cRetiredProtocols& operator=(const cRetiredProtocols&) = delete;
    ~cRetiredProtocols() override { mWork.stop(); }

    /// Takes protocol over (an empty pointer is ignored), detaches owner's slots from it and
    /// plans its deletion.
    void retire(std::unique_ptr<cBridgeProtocol> protocol, const krmi::cConnectable& owner) {
        if (!protocol)
            return;
        (void)protocol->sigInvalid.disconnect(owner);
        mRetired.push_back(std::move(protocol));
        mWork.start();
    }

private:
    piVoid sltDelete() {
        // Swapped out first: a destructor may retire further protocols.
        std::vector<std::unique_ptr<cBridgeProtocol>> doomed;
        doomed.swap(mRetired);
        doomed.clear();
        return {};
    }

    std::vector<std::unique_ptr<cBridgeProtocol>> mRetired;
    kpi::cWork mWork;
};
