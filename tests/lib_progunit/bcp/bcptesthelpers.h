// Helpers of the BCP tests: environment settings set for one test, and a plain datagram
// socket on loopback that plays the devices' side.
#pragma once

#include "../../support/scopedenv.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace kovtest {

/// A plain datagram socket bound to 127.0.0.1 and a port the system chose.
class cUdpPeer {
public:
    cUdpPeer() {
        mFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &length);
        mPort = ntohs(a.sin_port);
    }
    ~cUdpPeer() { ::close(mFd); }
    cUdpPeer(const cUdpPeer&) = delete;
    cUdpPeer& operator=(const cUdpPeer&) = delete;

    [[nodiscard]] unsigned int port() const { return mPort; }
    [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(mPort); }

    void sendTo(unsigned int port, const std::string& data) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(mFd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    /// The next datagram and its sender's port, waiting at most ms; nothing when none came.
    [[nodiscard]] std::optional<std::pair<std::string, unsigned int>> receive(int ms) const {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, ms) != 1)
            return std::nullopt;
        char buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            ::recvfrom(mFd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        return std::make_pair(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0),
                              static_cast<unsigned int>(ntohs(from.sin_port)));
    }

private:
    int mFd = -1;
    unsigned int mPort = 0;
};

} // namespace kovtest
