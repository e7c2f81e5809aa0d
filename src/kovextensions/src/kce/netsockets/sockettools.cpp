// POSIX socket helpers of the network extension.
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace knet {

unsigned int bytesAvailable(int fd) noexcept {
    int count = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<unsigned int>(count);
}

int takeSocketError(int fd) noexcept {
    int error = 0;
    socklen_t length = sizeof error;
    if (fd < 0)
        return 0;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

int setSocketOption(int fd, int level, int name, int value) noexcept {
    return ::setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : errno;
}

void closeDescriptor(int& fd) noexcept {
    if (fd >= 0)
        ::close(fd); // the descriptor is gone even when close reports an error
    fd = -1;
}

in_addr broadcastAddressFor(in_addr bound) noexcept {
    in_addr result{};
    result.s_addr = htonl(INADDR_BROADCAST);
    if (bound.s_addr == htonl(INADDR_ANY))
        return result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_netmask)
            continue;
        sockaddr_in address{};
        sockaddr_in mask{};
        std::memcpy(&address, i->ifa_addr, sizeof address);
        std::memcpy(&mask, i->ifa_netmask, sizeof mask);
        if (address.sin_addr.s_addr != bound.s_addr)
            continue;
        result.s_addr = bound.s_addr | ~mask.sin_addr.s_addr;
        break;
    }
    ::freeifaddrs(list);
    return result;
}

} // namespace knet
