// The extension as the core-extension manager finds it: the names it serves, the address
// objects it makes and their values.
#include "kov_core/kce/cunsupportedextensionexception.h"
#include "kov_core/kce/net++/cnetabstractipv4address.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tvector.h"
#include "nettesthelpers.h"

namespace {

using namespace kovnet;

TEST(cNetSocketsExtensionTest, ServesIpv4AndUdpbInAnyCase) {
    const kce::cCoreExtensionMgr& mgr = kpi::system().coreExtensionMgr;
    kstd::tVector<kstd::cAsciiString> names;
    mgr.provides(kce::cAbstractCoreExtension::NetAddress, names);
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0], "IPV4");
    EXPECT_EQ(names[1], "UDPB");

    struct cCase {
        const char* name;
        const char* type;
    };
    const cCase cases[] = {
        {"ipv4", "TcpIpv4"}, {"IPv4", "TcpIpv4"}, {"udpb", "UdpbIpv4"}, {"UDPB", "UdpbIpv4"}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kstd::tAutoPtr<kce::cNetAbstractAddress> address = mgr.createNetAddress(c.name);
        EXPECT_EQ(address->addrType(), c.type);
        // A new address is the loopback address without port, so an unset server stays local.
        EXPECT_EQ(address->toString(1), "127.0.0.1:0");
    }
    EXPECT_THROW((void)mgr.createNetAddress("ipv6"), kce::cUnsupportedExtensionException);
}

TEST(cNetSocketsExtensionTest, AddressKeepsNumberAndPortThroughClone) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> address = makeAddress("ipv4", "192.168.0.1:80");
    unsigned int number = 0;
    unsigned int extra = 0;
    kce::cNetAbstractIPv4Address* ipv4 = dynamic_cast<kce::cNetAbstractIPv4Address*>(address.get());
    ASSERT_NE(ipv4, nullptr);
    ipv4->getIPv4(number, extra);
    EXPECT_EQ(number, 192U | 168U << 8 | 0U << 16 | 1U << 24);
    EXPECT_EQ(address->ipAddress().port(), 80U);

    kstd::tAutoPtr<kce::cNetAbstractAddress> copy = address->clone();
    address->ipAddress().setPort(81);
    EXPECT_EQ(copy->toString(1), "192.168.0.1:80");
    EXPECT_EQ(copy->addrType(), "TcpIpv4");
    EXPECT_EQ(address->toString(1), "192.168.0.1:81");

    // An out-of-range port is refused and leaves the address as it was.
    EXPECT_THROW(address->ipAddress().setPort(65536), kstd::cRuntimeException);
    EXPECT_THROW(ipv4->setIPv4(0, 70000), kstd::cRuntimeException);
    EXPECT_EQ(address->toString(1), "192.168.0.1:81");
}

} // namespace
