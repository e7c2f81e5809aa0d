// A loopback port held for a test or benchmark peer: bound, never listening, so no other
// program takes it until the holder releases it for its own server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace kovtest {

/// A port of 127.0.0.1 held (bound with address reuse, not listening) until release() or
/// destruction. Throws std::runtime_error when no port can be bound.
class cReservedPort {
public:
    cReservedPort() {
        mFd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(mFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (::bind(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
            release();
            throw std::runtime_error("no loopback port");
        }
        mPort = ntohs(a.sin_port);
    }
    ~cReservedPort() { release(); }
    cReservedPort(const cReservedPort&) = delete;
    cReservedPort& operator=(const cReservedPort&) = delete;

    [[nodiscard]] unsigned int port() const { return mPort; }
    /// "127.0.0.1:<port>".
    [[nodiscard]] std::string text() const { return "127.0.0.1:" + std::to_string(mPort); }
    /// Listens on the port (a server of the test that takes it for good); false on failure.
    bool listen() { return mFd >= 0 && ::listen(mFd, 1) == 0; }
    void release() {
        if (mFd >= 0)
            ::close(mFd);
        mFd = -1;
    }

private:
    int mFd = -1;
    unsigned int mPort = 0;
};

} // namespace kovtest
