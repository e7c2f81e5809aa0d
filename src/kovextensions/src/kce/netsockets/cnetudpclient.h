// knet::cNetUdpClient: the client of a "udpb" address: its connection is the datagram
// socket bound to the address, usable as soon as connect() returns.
#pragma once

#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/pi/cwork.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

#include <memory>

namespace kstd {
class cAbstractException;
}

namespace knet {

/// Owns its copy of the address, the connection until connection() hands it over, the
/// failure of the last bind and a work that announces the end of connect() through
/// sigConnected at the next round.
class cNetUdpClient final : public kce::cNetAbstractClient {
public:
    cNetUdpClient(const cNetIPv4Address& address, kpi::cWorkQueue* queue);
    ~cNetUdpClient() override;

    /// Binds a datagram socket to the address at once (ms is not needed: nothing waits);
    /// a failure is kept for connection() and poll(). Announced at the next round.
    void connect(unsigned int ms) override;
    [[nodiscard]] bool isConnected() const override;
    /// The bound connection, once; afterwards empty. After a failed bind throws "Unable to
    /// connect to <address>!" with the bind error as cause.
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> connection() override;
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    /// Nothing when bound; throws the bind failure, or "no connection attempt" before
    /// connect().
    void poll() override;

private:
    piVoid sltAnnounce();

    cNetIPv4Address mAddress;
    bool mConnected = false;
    bool mAttempted = false;
    std::unique_ptr<kstd::cAbstractException> mpFailure;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    kpi::cWork mAnnounceWork;
};

} // namespace knet
