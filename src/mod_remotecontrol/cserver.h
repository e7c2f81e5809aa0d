// cServer: the remote-control server. Accepts clients on its address and keeps one
// cAppScriptConnection per client until the client goes.
#pragma once

#include "mod_remotecontrol/cappscriptconnection.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/kce/net++/cnetlocalpeers.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kcs {
class cAbstractComponent;
}

namespace krd {

/// What the component's settings tell the server.
struct cServerSettings {
    /// The default of maxHeldText: 64 MiB.
    static constexpr std::size_t cDefaultMaxHeldText = 64U * 1024U * 1024U;

    /// The users whose connections are served: the host's own and those named.
    kce::cNetLocalPeers peers;
    /// The most memory all connections together may hold for script text, in bytes.
    std::size_t maxHeldText = cDefaultMaxHeldText;
    /// The longest a script may run, in milliseconds; 0: no limit.
    unsigned int scriptTimeLimit = 0;
    /// The memory all values of one script may hold together, in bytes; 0: no limit.
    std::uint64_t scriptMemoryLimit = std::uint64_t(1) << 30;
};

/// Owns the network server, the connections and the budget of their script text; borrows the
/// host component. Serves only peers on this machine that run as one of the users of the
/// settings; any other is closed at once, with a debug line. Connections that are gone are
/// removed by the work "remote control server cleanup work", never inside their own signals.
class cServer : public krmi::cConnectable {
public:
    explicit cServer(kcs::cAbstractComponent& host, const cServerSettings& settings = {});
    ~cServer() override;

    /// Stops, then listens on address (must not be null) on the main work queue.
    void listen(kstd::tAutoPtr<kce::cNetAbstractAddress> address);
    /// Listens on address like listen(); when that fails (the port is taken), the server stays
    /// stopped and the failure goes to the debug output and, once the application's log is
    /// there, to the log as an error: the host starts without remote control. False then.
    bool listenOrReport(kstd::tAutoPtr<kce::cNetAbstractAddress> address);
    /// Drops the network server and every connection with its script.
    void stop();
    /// The address listened on (the port the system chose for port 0), or null.
    [[nodiscard]] const kce::cNetAbstractAddress* address() const;
    [[nodiscard]] std::size_t connectionCount() const noexcept { return mConnections.size(); }
    /// The memory all connections hold for script text now, in bytes.
    [[nodiscard]] std::size_t heldText() const noexcept { return mTextBudget.held(); }

private:
    piVoid sltNewConnection(const kce::cNetAbstractAddress& peer);
    piVoid sltConnectionClosed();
    piVoid sltCleanup();
    piVoid sltReport();

    kcs::cAbstractComponent* mpHost;
    kce::cNetLocalPeers mPeers;
    /// Declared before the connections, whose readers it outlives.
    cRemoteTextBudget mTextBudget;
    unsigned int mScriptTimeLimit;
    std::uint64_t miScriptMemoryLimit;
    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    std::vector<std::shared_ptr<cAppScriptConnection>> mConnections;
    /// The failure listenOrReport has still to put into the log, and the work that tries.
    kucs::cLIMessage mReport;
    unsigned int miReportTries = 0;
    kstd::tSharedObject<kpi::cWork> mpReportWork;
};

} // namespace krd
