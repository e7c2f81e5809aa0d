// The extension's IPv4 address: storage, socket-address conversion and the factories of
// clients and servers.
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kovextensions/src/kce/netsockets/cnettcpclient.h"
#include "kovextensions/src/kce/netsockets/cnettcpserver.h"
#include "kovextensions/src/kce/netsockets/cnetudpclient.h"
#include "kovextensions/src/kce/netsockets/cnetudpserver.h"

#include <cstring>

namespace knet {

namespace {

/// 127.0.0.1: first part in the lowest byte.
constexpr std::uint32_t cLoopback = 127u | (1u << 24);
constexpr unsigned int cMaxPort = 65535;

} // namespace

cNetIPv4Address::cNetIPv4Address(Kind kind) : mKind(kind), mNumber(cLoopback) {}

cNetIPv4Address::cNetIPv4Address(Kind kind, const sockaddr_in& address) : mKind(kind), mNumber(0) {
    setSockAddr(address);
}

cNetIPv4Address::~cNetIPv4Address() = default;

kstd::cAsciiString cNetIPv4Address::addrType() const {
    return mKind == Kind::Stream ? kce::cNetAbstractIPv4Address::addrType()
                                 : kstd::cAsciiString("UdpbIpv4");
}

kstd::tAutoPtr<kce::cNetAbstractClient> cNetIPv4Address::createClient(kpi::cWorkQueue* queue) {
    if (mKind == Kind::Stream)
        return kstd::tAutoPtr<kce::cNetAbstractClient>(new cNetTcpClient(*this, queue));
    return kstd::tAutoPtr<kce::cNetAbstractClient>(new cNetUdpClient(*this, queue));
}

kstd::tAutoPtr<kce::cNetAbstractServer> cNetIPv4Address::createServer(kpi::cWorkQueue* queue) {
    if (mKind == Kind::Stream)
        return kstd::tAutoPtr<kce::cNetAbstractServer>(new cNetTcpServer(*this, queue));
    return kstd::tAutoPtr<kce::cNetAbstractServer>(new cNetUdpServer(*this, queue));
}

kstd::tAutoPtr<kce::cNetAbstractAddress> cNetIPv4Address::clone() const {
    return kstd::tAutoPtr<kce::cNetAbstractAddress>(new cNetIPv4Address(*this));
}

void cNetIPv4Address::setPort(unsigned int port) {
    if (port > cMaxPort)
        kce::cNETExceptions::throwPortRange(port);
    mPort = port;
}

void cNetIPv4Address::setIPv4(unsigned int number, unsigned int port) {
    if (port > cMaxPort)
        kce::cNETExceptions::throwPortRange(port);
    mNumber = number;
    mPort = port;
}

void cNetIPv4Address::getIPv4(unsigned int& number, unsigned int& extra) const {
    number = mNumber;
    extra = mPort;
}

sockaddr_in cNetIPv4Address::toSockAddr() const noexcept {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(mPort));
    address.sin_addr = addressOf(mNumber);
    return address;
}

void cNetIPv4Address::setSockAddr(const sockaddr_in& address) noexcept {
    mNumber = numberOf(address.sin_addr);
    mPort = ntohs(address.sin_port);
}

std::uint32_t cNetIPv4Address::numberOf(const in_addr& address) noexcept {
    unsigned char bytes[4];
    std::memcpy(bytes, &address.s_addr, sizeof bytes);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

in_addr cNetIPv4Address::addressOf(std::uint32_t number) noexcept {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
        static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
    in_addr address{};
    std::memcpy(&address.s_addr, bytes, sizeof bytes);
    return address;
}

void setSender(kce::cNetAbstractAddress* from, const sockaddr_in& address) {
    if (!from)
        return;
    if (auto* own = dynamic_cast<cNetIPv4Address*>(from)) {
        own->setSockAddr(address);
        return;
    }
    if (auto* ipv4 = dynamic_cast<kce::cNetAbstractIPv4Address*>(from))
        ipv4->setIPv4(cNetIPv4Address::numberOf(address.sin_addr), ntohs(address.sin_port));
}

} // namespace knet
