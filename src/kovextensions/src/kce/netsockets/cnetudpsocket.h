// knet::cNetUdpSocket: a datagram socket bound to a local address, which receives every
// datagram arriving there and sends its datagrams as broadcasts.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kovextensions/src/kce/netsockets/cnetfdsocket.h"

#include <netinet/in.h>
#include <vector>

namespace knet {

/// A bound, non-blocking datagram socket with broadcast allowed. Each send is one datagram
/// to the bound port at the broadcast address of the bound address's network (see
/// broadcastAddressFor); a socket bound to the any-address names no network, so its
/// datagram goes to the broadcast address of every IPv4 interface that was up when it was
/// opened (cNetIPCapInfo; the limited broadcast when there is none). peer() is the bound
/// address (with the port the system chose for port 0).
class cNetUdpSocket final : public cNetFdSocket {
public:
    /// A socket bound to address, with address reuse (several sockets may share a port and
    /// each gets the broadcasts) and broadcast on. Failures throw
    /// cNetSocketExceptions::throwSocketError and leave nothing open.
    [[nodiscard]] static kstd::tAutoPtr<cNetUdpSocket> open(const cNetIPv4Address& address);
    ~cNetUdpSocket() override;

    /// 65507, the largest IPv4 datagram payload: each send is one datagram.
    [[nodiscard]] unsigned int maxSendSize() const override;
    /// The next datagram, whole (an empty datagram gives true with no bytes); from gets the
    /// sender.
    bool receive(tByteArray& data, kce::cNetAbstractAddress* from) override;
    /// The next datagram into buffer; bytes beyond size are dropped with it.
    unsigned int receive(char* buffer, unsigned int size, kce::cNetAbstractAddress* from) override;
    /// A datagram waits.
    [[nodiscard]] bool canRead() const override;
    /// Sends one datagram of size bytes to each destination. A datagram the system refuses
    /// is dropped (reported as taken) and its error waits for raiseError(); 0 when the system
    /// has no room now, and the next call with the same bytes goes on with the destinations
    /// not served yet.
    unsigned int send(const char* data, unsigned int size) override;

    /// Where send goes, in order (never empty).
    [[nodiscard]] const std::vector<sockaddr_in>& destinations() const noexcept {
        return mDestinations;
    }
    /// The destinations as "a.b.c.d:port".
    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const override;

private:
    cNetUdpSocket(int fd, const cNetIPv4Address& bound, std::vector<sockaddr_in> destinations);

    /// Notes a receive failure other than "nothing now"; always 0.
    unsigned int receiveFailed(int code);

    std::vector<sockaddr_in> mDestinations;
    /// The first destination the current datagram has not reached yet.
    std::size_t mNextDestination = 0;
};

} // namespace knet
