// cDemoServer: the demo device process's service: a chip served on a loopback port to every
// host that connects, one frame link per host.
#pragma once

#include "demodevice/cdemochip.h"
#include "demodevice/cdemodispatch.h"
#include "demodevice/cdemolink.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

#include <memory>
#include <vector>

namespace kce {
class cNetAbstractAddress;
class cNetAbstractServer;
} // namespace kce

/// Owns the chip, the listening server and the links of the connected hosts. Calls of a
/// host are answered on its link; reports go to every connected host. Lost links are
/// dropped by a work at the next pass of the main queue; the action a lost host started is
/// cancelled, so that the next host finds the chip free.
class cDemoServer : public cDemoReportWriter, public cDemoLinkUser, public krmi::cConnectable {
public:
    /// Listens on 127.0.0.1:port (0: a port the system chooses) through the "ipv4" network
    /// address type, which a loaded network extension must provide.
    cDemoServer(const cDemoIdentity& identity, unsigned int port);
    cDemoServer(const cDemoServer&) = delete;
    cDemoServer& operator=(const cDemoServer&) = delete;
    ~cDemoServer() override;

    /// The address listened on, with the port.
    [[nodiscard]] kstd::cAsciiString address() const;

    void linkPayload(cDemoLink& link, tDemoBytes& payload) override;
    void linkLost(cDemoLink& link) override;

protected:
    void send(const tDemoBytes& frame) override;

private:
    piVoid sltNewConnection(const kce::cNetAbstractAddress& peer);
    piVoid sltDropLost();

    cDemoChip mChip;
    kstd::tAutoPtr<kce::cNetAbstractAddress> mpAddress;
    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    std::vector<std::unique_ptr<cDemoLink>> mLinks;
    /// The answer being written; its array is exchanged with the link's last transmission.
    tDemoBytes mAnswer;
    /// The link whose host started the running action; its loss cancels the action.
    const cDemoLink* mpActionHost = nullptr;
    kpi::cWork mDropLost;
};
