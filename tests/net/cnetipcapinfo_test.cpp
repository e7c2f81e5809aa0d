// The host's IPv4 interfaces as the extension reports them, and "udpb" sockets bound to the
// any-address, which broadcast on each of them.
#include "kov_core/kce/cnetabstractaddressextension.h"
#include "kov_core/kce/net++/cnetabstractipcapinfo.h"
#include "kov_core/std/cruntimeexception.h"
#include "nettesthelpers.h"

#include <poll.h>

namespace {

using namespace kovnet;

kstd::tAutoPtr<kce::cNetAbstractIPCapInfo> createCapInfo() {
    const auto* extension = dynamic_cast<const kce::cNetAbstractAddressExtension*>(
        kpi::system().coreExtensionMgr.hasExtension("IPV4"));
    EXPECT_NE(extension, nullptr);
    return extension ? extension->createIPCapInfo() : kstd::tAutoPtr<kce::cNetAbstractIPCapInfo>();
}

/// The IPv4 number of dotted text as the addresses hold it (first part lowest).
unsigned int numberOf(const char* text) {
    in_addr a{};
    ::inet_pton(AF_INET, text, &a);
    const auto* b = reinterpret_cast<const unsigned char*>(&a.s_addr);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned int>(b[3]) << 24;
}

TEST(cNetIPCapInfoTest, ListsTheLoopbackInterfaceWithItsNetworkBroadcast) {
    kstd::tAutoPtr<kce::cNetAbstractIPCapInfo> info = createCapInfo();
    ASSERT_TRUE(info);
    bool loopback = false;
    for (unsigned int i = 0; i < info->interfaceCount(); ++i) {
        const unsigned int address = info->interfaceAddress(i);
        const unsigned int broadcast = info->broadcastAddress(i);
        // The broadcast address keeps the network part and sets the host bits.
        EXPECT_EQ(address | broadcast, broadcast) << i;
        if (address == numberOf("127.0.0.1")) {
            loopback = true;
            EXPECT_EQ(broadcast, numberOf("127.255.255.255"));
        }
    }
    EXPECT_TRUE(loopback);

    const unsigned int count = info->interfaceCount();
    try {
        (void)info->broadcastAddress(count);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "IP interface index " + std::to_string(count) +
                                                 " is out of range (" + std::to_string(count) +
                                                 " interfaces)!");
    }
}

TEST(cNetIPCapInfoTest, AnyAddressDatagramReachesTheLoopbackBroadcast) {
    // A port for both ends: the listener on the loopback broadcast address, the "udpb"
    // socket on the any-address with the same port.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(probe);
    const unsigned int port = ntohs(a.sin_port);

    const int listener = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::inet_pton(AF_INET, "127.255.255.255", &a.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

    kstd::tAutoPtr<kce::cNetAbstractClient> client =
        makeAddress("udpb", "0.0.0.0:" + std::to_string(port))->createClient(nullptr);
    client->connect(100);
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = client->connection();
    connection->schedule(nullptr);
    connection->send(bytesOf("to every network"));
    EXPECT_FALSE(connection->isTxBusy());

    pollfd p{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1) << "nothing arrived on 127.255.255.255";
    char buffer[64] = {};
    const ssize_t n = ::recv(listener, buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "to every network");
    ::close(listener);
}

TEST(cNetAddressTest, LoopbackOfExtensionAddresses) {
    const struct {
        const char* type;
        const char* text;
        bool loopback;
    } cases[] = {
        {"ipv4", "127.0.0.1:1235", true},
        {"ipv4", "0.0.0.0:1235", false},
        {"udpb", "127.1.2.3", true},
        {"udpb", "10.0.0.127", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        EXPECT_EQ(makeAddress(c.type, c.text)->isLoopback(), c.loopback);
        EXPECT_EQ(makeAddress(c.type, c.text)->clone()->isLoopback(), c.loopback);
    }
}

} // namespace
