// The simulator back end: blocking exchanges with a receive and send time-out, so that a
// stalled or vanished simulator gives an error and never a hang.
#include "csimclient.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace kinpout {

cSimClient::~cSimClient() { drop(); }

void cSimClient::drop() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

int cSimClient::connect() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (mPath.empty() || mPath.size() >= sizeof address.sun_path)
        return -ENAMETOOLONG;
    std::memcpy(address.sun_path, mPath.c_str(), mPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -errno;
    const timeval limit{1, 0};
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        return -error;
    }
    mFd = fd;
    return 0;
}

int cSimClient::exchange(const tSimRequest& request) {
    if (mFd < 0) {
        if (const int failed = connect(); failed < 0)
            return failed;
    }
    if (::send(mFd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        const int error = errno != 0 ? errno : EIO;
        drop();
        return -error;
    }
    tSimReply reply{};
    std::size_t got = 0;
    while (got < reply.size()) {
        const ssize_t n = ::recv(mFd, reply.data() + got, reply.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A time-out leaves the late reply in the stream: start afresh next time.
        const int error = n == 0 ? ECONNRESET : (errno == EAGAIN ? ETIMEDOUT : errno);
        drop();
        return -error;
    }
    return reply[0] != 0 ? -static_cast<int>(reply[0]) : reply[1];
}

} // namespace kinpout
