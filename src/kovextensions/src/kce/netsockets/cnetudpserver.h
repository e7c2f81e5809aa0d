// knet::cNetUdpServer: the server of a "udpb" address. Datagrams have no peers to accept
// one by one, so its one connection is the datagram socket bound to the address.
#pragma once

#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/cwork.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

namespace knet {

/// Owns its copy of the address, the bound connection until accept() hands it over and a
/// work that announces it through sigNewConnection (with the bound address) at the next
/// round after listen().
class cNetUdpServer final : public kce::cNetAbstractServer {
public:
    cNetUdpServer(const cNetIPv4Address& address, kpi::cWorkQueue* queue);
    ~cNetUdpServer() override;

    /// Binds a datagram socket to the address (see cNetUdpSocket::open); failures throw.
    /// Listening twice throws "Server already listens on ...".
    void listen() override;
    /// The bound address (with the port the system chose) once listening.
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    /// The bound connection, once; afterwards throws "No connection waits ...".
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> accept() override;
    [[nodiscard]] bool hasPendingConnection() const override;

private:
    piVoid sltAnnounce();

    cNetIPv4Address mAddress;
    bool mListening = false;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    kpi::cWork mAnnounceWork;
};

} // namespace knet
