// The UDP datagram socket: binding, whole datagrams in, broadcasts out.
#include "kovextensions/src/kce/netsockets/cnetudpsocket.h"

#include "kovextensions/src/kce/netsockets/cnetipcapinfo.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/cnetudpsettings.h"
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace knet {

namespace {

constexpr unsigned int cMaxDatagram = 65507;

/// Closes fd and throws the error of operation for address.
[[noreturn]] void failOpen(int& fd, const char* operation, int code,
                           const cNetIPv4Address& address) {
    closeDescriptor(fd);
    cNetSocketExceptions::throwSocketError(operation, code, address.toString(1));
}

/// The broadcast destinations at port for a socket bound to local.
std::vector<sockaddr_in> destinationsFor(const sockaddr_in& local) {
    std::vector<sockaddr_in> result;
    if (const std::optional<sockaddr_in> chosen = cNetUdpSettings::destination(local.sin_port)) {
        result.push_back(*chosen);
        return result;
    }
    sockaddr_in destination = local;
    if (local.sin_addr.s_addr == htonl(INADDR_ANY)) {
        const cNetIPCapInfo interfaces;
        for (unsigned int i = 0; i < interfaces.interfaceCount(); ++i) {
            destination.sin_addr = cNetIPv4Address::addressOf(interfaces.broadcastAddress(i));
            bool known = false; // two addresses of one network share their broadcast
            for (const sockaddr_in& d : result)
                known = known || d.sin_addr.s_addr == destination.sin_addr.s_addr;
            if (!known)
                result.push_back(destination);
        }
        if (!result.empty())
            return result;
    }
    destination.sin_addr = broadcastAddressFor(local.sin_addr);
    result.push_back(destination);
    return result;
}

} // namespace

std::vector<kstd::cAsciiString> cNetUdpSocket::sendTargets() const {
    std::vector<kstd::cAsciiString> targets;
    targets.reserve(mDestinations.size());
    for (const sockaddr_in& d : mDestinations)
        targets.push_back(cNetIPv4Address(cNetIPv4Address::Kind::Datagram, d).toString(1));
    return targets;
}

kstd::tAutoPtr<cNetUdpSocket> cNetUdpSocket::open(const cNetIPv4Address& address) {
    sockaddr_in local = address.toSockAddr();
    local.sin_port = cNetUdpSettings::localPort(local.sin_port);
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        cNetSocketExceptions::throwSocketError("socket", errno, address.toString(1));
    // A named port is shared by the programs that use the protocol. An ephemeral one is not:
    // with the option set, the kernel may hand out a port that another sharing socket holds,
    // and that socket would then take the answers meant for this one.
    if (local.sin_port != 0)
        if (const int code = setSocketOption(fd, SOL_SOCKET, SO_REUSEADDR, 1))
            failOpen(fd, "setsockopt", code, address);
    if (const int code = setSocketOption(fd, SOL_SOCKET, SO_BROADCAST, 1))
        failOpen(fd, "setsockopt", code, address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        failOpen(fd, "bind", errno, address);
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        failOpen(fd, "getsockname", errno, address);
    const cNetIPv4Address bound(cNetIPv4Address::Kind::Datagram, local);
    std::vector<sockaddr_in> destinations;
    try {
        destinations = destinationsFor(local);
    } catch (...) {
        closeDescriptor(fd);
        throw;
    }
    return kstd::tAutoPtr<cNetUdpSocket>(new cNetUdpSocket(fd, bound, std::move(destinations)));
}

cNetUdpSocket::cNetUdpSocket(int fd, const cNetIPv4Address& bound,
                             std::vector<sockaddr_in> destinations)
    : cNetFdSocket(fd, bound, false), mDestinations(std::move(destinations)) {}

cNetUdpSocket::~cNetUdpSocket() = default;

unsigned int cNetUdpSocket::maxSendSize() const { return cMaxDatagram; }

bool cNetUdpSocket::receive(tByteArray& data, kce::cNetAbstractAddress* from) {
    if (descriptor() < 0)
        return false;
    ssize_t size = -1;
    do {
        // The length of the next datagram, which stays queued.
        size = ::recv(descriptor(), nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        receiveFailed(errno);
        return false;
    }
    char empty = 0;
    data.setSize(static_cast<unsigned int>(size));
    char* const target = size > 0 ? data.data() : &empty;
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    ssize_t got = -1;
    do {
        got = ::recvfrom(descriptor(), target, static_cast<size_t>(size), MSG_DONTWAIT,
                         reinterpret_cast<sockaddr*>(&sender), &length);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        data.clear();
        receiveFailed(errno);
        return false;
    }
    if (got < size)
        data.setSize(static_cast<unsigned int>(got));
    setSender(from, sender);
    return true;
}

unsigned int cNetUdpSocket::receive(char* buffer, unsigned int size,
                                    kce::cNetAbstractAddress* from) {
    if (descriptor() < 0 || size == 0)
        return 0;
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    ssize_t got = -1;
    do {
        got = ::recvfrom(descriptor(), buffer, size, MSG_DONTWAIT,
                         reinterpret_cast<sockaddr*>(&sender), &length);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return receiveFailed(errno);
    if (got > 0)
        setSender(from, sender);
    return static_cast<unsigned int>(got);
}

bool cNetUdpSocket::canRead() const {
    pollfd watch{descriptor(), POLLIN, 0};
    return descriptor() >= 0 && ::poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN);
}

unsigned int cNetUdpSocket::send(const char* data, unsigned int size) {
    if (descriptor() < 0)
        return 0;
    if (size > cMaxDatagram)
        size = cMaxDatagram;
    while (mNextDestination < mDestinations.size()) {
        const sockaddr_in& to = mDestinations[mNextDestination];
        const ssize_t sent = ::sendto(descriptor(), data, size, MSG_NOSIGNAL | MSG_DONTWAIT,
                                      reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS))
            return 0;
        if (sent < 0)
            setPendingError("sendto", errno); // this network refused; the others still get it
        ++mNextDestination;
    }
    mNextDestination = 0;
    return size;
}

unsigned int cNetUdpSocket::receiveFailed(int code) {
    if (code != EAGAIN && code != EWOULDBLOCK)
        setPendingError("recvfrom", code);
    return 0;
}

} // namespace knet
