// cUDPScanVorta5: one run of the network scan: the UDP v1 discovery for about three seconds,
// then the BCP device scan for about three seconds, each device reported as a cUDPVorta5Item.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <memory>
#include <vector>

class cUDPVorta5Item;

/// The network scan. Owns the part that runs (at most one UDP connection is open at a time).
/// States: 0 first step due, 1 UDP v1 running, 2 UDP v1 ended, 3 BCP running, 4 BCP ended,
/// 5 finished (also after a failing step). Main work queue only.
class cUDPScanVorta5 : public krmi::cConnectable {
public:
    class cImplUDPv1;
    class cImplBCP;

    /// Emitted once for every new record of a part (may stay unconnected).
    krmi::localSignal1<piVoid, const cUDPVorta5Item&> sigFound;

    /// State 0, no parts.
    cUDPScanVorta5();
    /// Deletes the parts that exist (their connections close with them).
    ~cUDPScanVorta5() override;

    /// State 0, no send targets; the first step runs as the work "Delayed Next Step" in the next
    /// queue round. Its errors are not delegated: they go to the work machinery.
    void start();
    /// True in state 5; false for a scan built but not started.
    [[nodiscard]] bool isFinished() const noexcept { return mState == 5; }
    /// The current state (0 to 5).
    [[nodiscard]] unsigned int state() const noexcept { return mState; }
    /// Where the parts started so far sent their requests ("a.b.c.d:port"), each once, in
    /// the order they were first used.
    [[nodiscard]] const std::vector<kstd::cAsciiString>& sendTargets() const noexcept {
        return mTargets;
    }

    /// The step of the current state; a failing step sets state 5 and throws on.
    piVoid sltNextStep();
    piVoid sltUDPv1Finished();
    piVoid sltBCPFinished();

private:
    void scheduleStep();
    /// Appends the targets not listed yet.
    void addTargets(const std::vector<kstd::cAsciiString>& targets);

    unsigned int mState = 0;
    std::vector<kstd::cAsciiString> mTargets;
    std::unique_ptr<cImplUDPv1> mpUDPv1;
    std::unique_ptr<cImplBCP> mpBCP;
};
