// The host's IPv4 interfaces through getifaddrs.
#include "kovextensions/src/kce/netsockets/cnetipcapinfo.h"

#include "kovextensions/src/kce/netsockets/cnetipv4address.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"

#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace knet {

namespace {

/// The IPv4 number of a socket address.
std::uint32_t numberOf(const sockaddr* address) {
    sockaddr_in in{};
    std::memcpy(&in, address, sizeof in);
    return cNetIPv4Address::numberOf(in.sin_addr);
}

} // namespace

cNetIPCapInfo::cNetIPCapInfo() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        const std::uint32_t address = numberOf(i->ifa_addr);
        std::uint32_t broadcast = 0;
        if ((i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr &&
            i->ifa_broadaddr->sa_family == AF_INET)
            broadcast = numberOf(i->ifa_broadaddr);
        else if (i->ifa_netmask)
            broadcast = address | ~numberOf(i->ifa_netmask);
        else
            broadcast = address;
        mInterfaces.push_back({address, broadcast});
    }
    ::freeifaddrs(list);
}

cNetIPCapInfo::~cNetIPCapInfo() = default;

unsigned int cNetIPCapInfo::interfaceCount() const {
    return static_cast<unsigned int>(mInterfaces.size());
}

unsigned int cNetIPCapInfo::interfaceAddress(unsigned int index) const { return at(index).address; }

unsigned int cNetIPCapInfo::broadcastAddress(unsigned int index) const {
    return at(index).broadcast;
}

const cNetIPCapInfo::cInterface& cNetIPCapInfo::at(unsigned int index) const {
    if (index >= mInterfaces.size())
        cNetSocketExceptions::throwInterfaceIndex(index, interfaceCount());
    return mInterfaces[index];
}

} // namespace knet
