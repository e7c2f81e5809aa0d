// cBridgeServerInterface: the published interface "ServerBridge" of the bridge server: it
// listens for bridge clients and runs one bridge connection for each.
#pragma once

#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_cc/kov_bridge/client/cretiredprotocols.h"
#include "kov_core/kce/net++/cnetlocalpeers.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kce {
class cNetAbstractAddress;
class cNetAbstractConnection;
class cNetAbstractServer;
} // namespace kce
namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs
namespace kstd {
class cAbstractException;
}
class cBridgeProtocol;
class cBridgePayloadBudget;

/// Owns the listening server and one protocol per accepted connection. A protocol leaves
/// the list when a clean-up finds it invalid or when the service stops; it is deleted by a
/// later work, never while it handles a frame. Peers are served as the protocol decides:
/// with the settings' shared secret after they prove it, without one only from loopback, and
/// there only when the peer runs as the host's user or one the settings allow (others are
/// closed at once, with a debug line). Single-threaded on the main work queue.
class cBridgeServerInterface : public kcs::cAbstractInterface {
public:
    /// Publishes "startService", "stopService", "setConnectionTimeOut" and
    /// "numConnections"; listens nowhere yet.
    explicit cBridgeServerInterface(kcs::cModuleMgr& mgr);
    ~cBridgeServerInterface() override;

    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    /// Listens on address (IPv4 text with port; port 0 lets the system choose), replacing
    /// the server before; connections stay. A non-loopback address without a shared secret
    /// and an unknown user among the settings' allowed users throw before anything listens;
    /// parse and listen errors pass to the caller.
    piVoid startService(const kstd::cAsciiString& address);
    /// Stops listening and drops every connection.
    piVoid stopService();
    /// Stores ms; nothing uses it.
    piVoid setConnectionTimeOut(unsigned int ms);
    /// The connections whose protocol is valid.
    std::int64_t numConnections();

    /// The address really listened on (with the chosen port), or null when stopped.
    [[nodiscard]] const kce::cNetAbstractAddress* listenAddress() const;
    void setBridgeComponent(kcs::cAbstractComponent& component) noexcept {
        mpBridgeComponent = &component;
    }
    [[nodiscard]] cBridgeSettings& settings() noexcept { return mSettings; }
    /// The payload memory all connections hold now, in bytes.
    [[nodiscard]] std::size_t heldPayload() const noexcept;

private:
    piVoid sltNewConnection(const kce::cNetAbstractAddress& peer);
    piVoid sltConnectionInvalidated(kce::cNetAbstractConnection& connection);
    piVoid sltProtocolInvalid();
    piVoid sltConnectionError(kce::cNetAbstractConnection& connection,
                              const kstd::cAbstractException& error);
    piVoid sltCleanup();

    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    std::vector<std::unique_ptr<cBridgeProtocol>> mConnections;
    kcs::cModuleMgr* mpModuleMgr;
    kcs::cAbstractComponent* mpBridgeComponent = nullptr;
    unsigned int mConnectionTimeOut = 1000;
    kstd::cAsciiString mAddressType = "ipv4";
    cBridgeSettings mSettings;
    /// The users served without a shared secret, from the settings at startService.
    kce::cNetLocalPeers mPeers;
    /// The payloads all connections receive, against the settings' maxHeldPayload (as of
    /// startService); shared with the protocols, which may outlive this object in a work.
    std::shared_ptr<cBridgePayloadBudget> mpPayloadBudget;
    kpi::cWork mCleanupWork;
    cRetiredProtocols mRetired{"bridge server protocol deletion"};
};
