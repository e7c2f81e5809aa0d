// Network addresses: the IPv4 text form in both directions, the IP-address queries, and
// addresses made through the core-extension manager by a network address extension.
#include "../exceptiontext.h"
#include "cnettestfakes.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/cgenericextension.h"
#include "kov_core/kce/cnetabstractaddressextension.h"
#include "kov_core/kce/cunsupportedextensionexception.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractipv4address.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using kovtest::cStoredIPv4;

/// An address that is no IP address.
class cPlainAddress : public kce::cNetAbstractAddress {
public:
    [[nodiscard]] kstd::cAsciiString addrType() const override { return "plain"; }
    cNetAbstractAddress& fromString(const kstd::cAsciiString&) override { return *this; }
    [[nodiscard]] kstd::cAsciiString toString(int) const override { return "plain"; }
    [[nodiscard]] bool isLoopback() const override { return false; }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractClient> createClient(kpi::cWorkQueue*) override {
        return {};
    }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractServer> createServer(kpi::cWorkQueue*) override {
        return {};
    }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractAddress> clone() const override {
        return kstd::tAutoPtr<kce::cNetAbstractAddress>(new cPlainAddress);
    }
};

std::string text(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

unsigned int numberOf(const cStoredIPv4& a) {
    unsigned int number = 0;
    unsigned int extra = 0;
    a.getIPv4(number, extra);
    return number;
}

/// A network address extension serving "IPV4"; remembers the name it was given.
class cFakeNetExtension : public kce::cNetAbstractAddressExtension {
public:
    [[nodiscard]] kstd::cAsciiString description() const override { return "fake network"; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override {
        return name == "IPV4";
    }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractAddress>
    createAddress(const kstd::cAsciiString& name) const override {
        lastName = name;
        return kstd::tAutoPtr<kce::cNetAbstractAddress>(new cStoredIPv4);
    }

    mutable kstd::cAsciiString lastName;

private:
    kstd::cBuildInfo mBuildInfo;
};

/// An encoder-kind extension that claims every name.
class cServingAll : public kce::cGenericExtension {
public:
    cServingAll() : kce::cGenericExtension("serves all", EnDec) {}
    [[nodiscard]] bool supports(const kstd::cAsciiString&) const override { return true; }
};

} // namespace

TEST(cNetAbstractIPv4AddressTest, ReadsDottedTextWithOptionalPortAndWritesItBack) {
    struct cCase {
        const char* input;
        unsigned int number;
        unsigned int port;
        const char* withPort; // toString(1)
    };
    const cCase cases[] = {
        {"192.168.0.1:80", 0x0100A8C0u, 80, "192.168.0.1:80"}, // first part in the low byte
        {"10.0.0.1", 0x0100000Au, 0, "10.0.0.1:0"},
        {"10.0.0.1:0", 0x0100000Au, 0, "10.0.0.1:0"},
        {"10.0.0.1.5", 0x0100000Au, 0, "10.0.0.1:0"}, // text after the fourth part ignored
        {"255.255.255.255:65535", 0xFFFFFFFFu, 65535, "255.255.255.255:65535"},
        {"0.0.0.0:1235", 0u, 1235, "0.0.0.0:1235"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.input);
        cStoredIPv4 address;
        EXPECT_EQ(&address.fromString(c.input), &address);
        EXPECT_EQ(numberOf(address), c.number);
        EXPECT_EQ(address.port(), c.port);
        EXPECT_EQ(text(address.toString(1)), c.withPort);
        EXPECT_EQ(text(address.toString(0)),
                  std::string(c.withPort).substr(0, std::string(c.withPort).find(':')));
        EXPECT_EQ(text(address.toString(2)), text(address.toString(0))) << "other bits ignored";
    }
    EXPECT_EQ(text(cStoredIPv4().addrType()), "TcpIpv4");
}

TEST(cNetAbstractIPv4AddressTest, LoopbackIsTheWhole127Network) {
    const struct {
        const char* text;
        bool loopback;
    } cases[] = {
        {"127.0.0.1:1235", true},
        {"127.255.255.254", true}, // any address of 127.0.0.0/8, not only 127.0.0.1
        {"0.0.0.0", false},        // the any-address reaches other hosts
        {"1.0.0.127", false},      // 127 in the last part: byte order matters
        {"128.0.0.1", false},
        {"192.168.0.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cStoredIPv4(c.text).isLoopback(), c.loopback);
    }
}

TEST(cNetAbstractIPv4AddressTest, RefusesMalformedTextAndKeepsItsValue) {
    struct cCase {
        const char* input;
        const char* message;
    };
    const cCase cases[] = {
        {"10.0.0.256", "IP number part (256) is not in range of 0..255!"},
        {"10.0.0.1:65536", "Given port number (65536) is not in range of 0..65535"},
        {"10.0.0", "Expecting an unsigned decimal number!"},
        {"", "Expecting an unsigned decimal number!"},
        {"10.0.0.1:", "Expecting port number!"},
        {"4294967297.0.0.1", "IP number part (4294967297) is not in range of 0..255!"},
        {"-1.0.0.1", "IP number part (-1) is not in range of 0..255!"},
        {"10.0.0.1:-5", "Given port number (-5) is not in range of 0..65535"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.input);
        cStoredIPv4 address;
        address.fromString("1.2.3.4:5");
        try {
            address.fromString(c.input);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
        }
        EXPECT_EQ(text(address.toString(1)), "1.2.3.4:5");
        EXPECT_EQ(address.sets, 1);
    }
    cStoredIPv4 address;
    EXPECT_THROW(address.fromString("10.x.0.1"), kstd::cAbstractException) << "no number";
}

TEST(cNetAbstractAddressTest, OnlyIPAddressesAnswerAsIPAddress) {
    cStoredIPv4 ip;
    kce::cNetAbstractAddress& asBase = ip;
    EXPECT_EQ(asBase.isIPAddress(), &ip);
    EXPECT_EQ(&asBase.ipAddress(), &ip);

    const cPlainAddress plain;
    EXPECT_EQ(plain.isIPAddress(), nullptr);
    try {
        (void)plain.ipAddress();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Network address type is not an ip address!");
    }
}

TEST(cCoreExtensionMgrTest, CreatesNetAddressesThroughTheNetworkExtension) {
    kce::cCoreExtensionMgr mgr;
    try {
        (void)mgr.createNetAddress("ipv4");
        ADD_FAILURE() << "no exception";
    } catch (const kce::cUnsupportedExtensionException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No netwok address of type \"ipv4\" found!");
        EXPECT_FALSE(e.otherExtensionsFound());
    }

    // An extension of another kind is never taken, even for a name it serves.
    mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cServingAll));
    ASSERT_NE(mgr.hasExtension("ipv4"), nullptr);
    EXPECT_EQ(mgr.hasExtension("ipv4")->extensionType(), kce::cAbstractCoreExtension::EnDec);
    auto* extension = new cFakeNetExtension;
    mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(extension));
    EXPECT_EQ(extension->extensionType(), kce::cAbstractCoreExtension::NetAddress);

    kstd::tAutoPtr<kce::cNetAbstractAddress> address = mgr.createNetAddress("iPv4");
    ASSERT_TRUE(address.get());
    EXPECT_EQ(text(address->addrType()), "TcpIpv4");
    EXPECT_EQ(text(extension->lastName), "iPv4") << "the name is handed on unchanged";

    try {
        (void)mgr.createNetAddress("udpb");
        ADD_FAILURE() << "no exception";
    } catch (const kce::cUnsupportedExtensionException& e) {
        EXPECT_EQ(text(e.className()), "netwok address");
        EXPECT_EQ(text(e.extensionName()), "udpb");
        EXPECT_TRUE(e.otherExtensionsFound());
    }
}
