// cServer: the remote-control server. Accepts clients on its address and keeps one
// cAppScriptConnection per client until the client goes.
#pragma once

#include "mod_remotecontrol/cappscriptconnection.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"

#include <memory>
#include <vector>

namespace kcs {
class cAbstractComponent;
}

namespace krd {

/// Owns the network server and the connections; borrows the host component. Connections
/// that are gone are removed by the work "remote control server cleanup work", never inside
/// their own signals.
class cServer : public krmi::cConnectable {
public:
    explicit cServer(kcs::cAbstractComponent& host);
    ~cServer() override;

    /// Stops, then listens on address (must not be null) on the main work queue.
    void listen(kstd::tAutoPtr<kce::cNetAbstractAddress> address);
    /// Drops the network server and every connection with its script.
    void stop();
    /// The address listened on (the port the system chose for port 0), or null.
    [[nodiscard]] const kce::cNetAbstractAddress* address() const;
    [[nodiscard]] std::size_t connectionCount() const noexcept { return mConnections.size(); }

private:
    piVoid sltNewConnection(const kce::cNetAbstractAddress& peer);
    piVoid sltConnectionClosed();
    piVoid sltCleanup();

    kcs::cAbstractComponent* mpHost;
    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    std::vector<std::shared_ptr<cAppScriptConnection>> mConnections;
};

} // namespace krd
