// cBridgeClientInterface: the published interface "ClientBridge" of the bridge client: it
// connects to a bridge server, runs the bridge connection and, with net watch, retries and
// reconnects.
#pragma once

#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_cc/kov_bridge/client/cretiredprotocols.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <memory>

namespace kce {
class cNetAbstractClient;
}
namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs
class cBridgeProtocol;

/// Owns the network client of the current target and the current protocol (which owns the
/// TCP connection). A dropped protocol is deleted by a later work, never while it handles a
/// frame. sigConnection reports true when a connection came up and false when an attempt
/// failed or a connection went (lost, dropped by disconnect or by a new connect).
/// Single-threaded on the main work queue.
class cBridgeClientInterface : public kcs::cAbstractInterface {
public:
    /// Publishes the seven slots of "ClientBridge"; plans its works (not started).
    explicit cBridgeClientInterface(kcs::cModuleMgr& mgr);
    ~cBridgeClientInterface() override;

    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    /// Drops the current connection and client, then connects to address (IPv4 text; no
    /// port or port 0: 1235). A parse error passes to the caller, which finds the client
    /// idle.
    piVoid sltConnect(const kstd::cAsciiString& address, bool netWatch);
    /// Drops the connection (sigConnection false when one was up) and the client; a held
    /// client also clears net watch.
    piVoid sltDisconnect();
    /// The connect time-out of the next attempts.
    piVoid setConnectTimeOut(unsigned int ms);
    /// Net watch on or off and its interval; starts or stops nothing.
    piVoid setNetWatch(bool enable, unsigned int intervalMs);
    /// A protocol is held and valid.
    bool isConnected();
    /// The address of the last connect.
    kucs::cString getConnectAddress();
    /// An announced proxy deployed by this client's bridge component has an interface of
    /// that name on that side (provider true: type 1).
    bool hasComponentWithInterface(const kucs::cString& name, bool provider);

    void setBridgeComponent(kcs::cAbstractComponent& component) noexcept {
        mpBridgeComponent = &component;
    }
    [[nodiscard]] cBridgeSettings& settings() noexcept { return mSettings; }
    [[nodiscard]] bool netWatch() const noexcept { return mNetWatch; }

    /// The connection state as described above; may stay unconnected.
    krmi::localSignal1<piVoid, bool> sigConnection;

private:
    piVoid sltConnected();
    piVoid sltTimeout();
    piVoid sltProtocolInvalid();
    piVoid sltCleanup();
    piVoid sltInitiate();
    /// Retires the protocol; true when one was held.
    bool dropProtocol();

    kstd::tAutoPtr<kce::cNetAbstractClient> mpClient;
    std::unique_ptr<cBridgeProtocol> mpProtocol;
    kcs::cModuleMgr* mpModuleMgr;
    kcs::cAbstractComponent* mpBridgeComponent = nullptr;
    bool mNetWatch = false;
    unsigned int mNetWatchInterval = 1000;
    kpi::cWork mCleanupWork;
    kpi::cWork mInitiatorWork;
    kstd::cAsciiString mAddressType = "ipv4";
    kstd::cAsciiString mConnectAddress;
    bool mEverConnected = false;
    cBridgeSettings mSettings;
    cRetiredProtocols mRetired{"bridge client protocol deletion"};
};
