// The network scan on loopback: a plain datagram socket plays the devices of both discovery
// parts (the extension's settings send every request to it and bind the scan's ports to free
// ones), and the demo device process answers a whole search of the network scan method.
#include "../bcp/bcptesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanudp.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpscanvorta5.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace kovtest;
using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

const std::string cUDPv1Request("\x0C\x00\x00\x00\x07\x03\x00\x00\x00\x6B\x65\x79", 12);
const std::string cBCPRequest("\xCE\x01\x20", 3);

std::string le(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

/// A UDP v1 reply with the given text (length field as a device sets it).
std::string udpv1Reply(const std::string& text) {
    const std::string items = "\x0B" + le(1) + le(3) + "dev" + "\x07" +
                              le(static_cast<std::uint32_t>(text.size())) + text;
    return le(static_cast<std::uint32_t>(items.size() + 4)) + items;
}

std::string bcpAnswer(char status, const std::string& text) {
    return std::string(1, status) + "D1 " + text + std::string(1, '\0');
}

/// Keeps what the scan reports: "model firmware address serial custom".
struct cFoundLog : krmi::cConnectable {
    explicit cFoundLog(cUDPScanVorta5& scan) {
        scan.sigFound.connect(krmi::slotCall(*this, &cFoundLog::slt), 1);
    }
    piVoid slt(const cUDPVorta5Item& r) {
        found.push_back(std::to_string(r.model()) + " " + text(r.firmware()) + " " +
                        text(r.address()) + " " + text(r.serial()) + " " + text(r.custom()));
        return {};
    }
    std::vector<std::string> found;
};

/// Fails on every record it hears.
struct cRefusingReceiver : krmi::cConnectable {
    explicit cRefusingReceiver(cUDPScanVorta5& scan) {
        scan.sigFound.connect(krmi::slotCall(*this, &cRefusingReceiver::slt), 1);
    }
    piVoid slt(const cUDPVorta5Item&) {
        ++heard;
        throw kstd::cRuntimeException(kucs::cLIMessage(), nullptr, 0);
    }
    unsigned int heard = 0;
};

class cUDPScanVorta5Test : public ::testing::Test {
protected:
    void SetUp() override { loadNetExtension(); }

    cUdpPeer mPeer;
    cScopedEnv mDestination{"KOV_UDPB_DESTINATION", mPeer.address()};
    cScopedEnv mPorts{"KOV_UDPB_PORTS", "9000=0,9001=0"};
};

TEST_F(cUDPScanVorta5Test, RunsUDPv1ThenBCPAndReportsEachDeviceOnce) {
    cUDPScanVorta5 scan;
    cFoundLog log(scan);
    EXPECT_FALSE(scan.isFinished()); // built, not started
    const auto start = tClock::now();
    scan.start();
    EXPECT_FALSE(scan.isFinished());
    std::vector<tClock::duration> udpv1;
    std::vector<tClock::duration> bcp;
    ASSERT_TRUE(driveUntil(
        [&] {
            while (const auto r = mPeer.receive(0)) {
                const auto at = tClock::now() - start;
                if (r->first == cUDPv1Request) {
                    EXPECT_TRUE(bcp.empty()); // the parts never overlap
                    udpv1.push_back(at);
                    if (udpv1.size() > 1)
                        continue;
                    const unsigned int port = r->second;
                    for (const std::string& t :
                         {"ID: 9 MAC: 02:4B:7E:F0:00:01", "ID: 9 MAC: 02:4B:7E:F0:00:01", "ID: 77",
                          "MAC: 02:4B:7E:ZZ:00:01", "MAC: 02:4B:7E:F0:00:01;x"})
                        mPeer.sendTo(port, udpv1Reply(t));
                    // Lengths beyond the datagram; a too-short datagram.
                    mPeer.sendTo(port, le(12) + "\x0B" + le(1) + le(0xFFFFFFF0U) + "x");
                    mPeer.sendTo(port, le(99) + "\x0B" + le(1) + le(0) + "\x07" + le(0xFFFFFFFFU) +
                                           "MAC:");
                    mPeer.sendTo(port, "\x0C");
                    mPeer.sendTo(port, std::string()); // empty: no data at all
                } else if (r->first == cBCPRequest) {
                    bcp.push_back(at);
                    if (bcp.size() > 1)
                        continue;
                    const unsigned int port = r->second;
                    mPeer.sendTo(port, std::string());
                    for (const std::string& a :
                         {bcpAnswer('1', "fv1;VORTA5F;S1;02:4B:7E:F1:00:00;4.10;x;Lab"),
                          bcpAnswer('1', "fv1;VORTA5F;S2;02:4B:7E:F1:00:00;4.10;y;Lab"),
                          bcpAnswer('0', "fv1;vorta5m;S3;02:4B:7E:F1:00:00;4.10;x;Other"),
                          bcpAnswer('1', "fv1;vorta5;S4;;3.0"),
                          bcpAnswer('1', "fv1;vorta5p;S5;02:4B:7E:F0:00:0X;4.10;x;Lab"),
                          bcpAnswer('1', "fv1;vorta5p;S6;02:4B;../x;x;Lab")})
                        mPeer.sendTo(port, a);
                } else {
                    ADD_FAILURE() << "unexpected request of " << r->first.size() << " bytes";
                }
            }
            return scan.isFinished();
        },
        20s));
    EXPECT_GE(tClock::now() - start, 5000ms);
    EXPECT_EQ(scan.state(), 5U);
    ASSERT_EQ(udpv1.size(), 5U);
    EXPECT_GE(udpv1[0], 400ms); // none at once
    for (std::size_t i = 1; i < udpv1.size(); ++i)
        EXPECT_GE(udpv1[i] - udpv1[i - 1], 400ms) << i;
    ASSERT_EQ(bcp.size(), 6U);
    EXPECT_GE(bcp[0] - udpv1[4], 400ms);
    for (std::size_t i = 1; i < bcp.size(); ++i)
        EXPECT_GE(bcp[i] - bcp[i - 1], 400ms) << i;
    // "fv1;vorta5;S4;;3.0" collapses: the MAC field holds "3.0", not hexadecimal: dropped.
    EXPECT_EQ(log.found, (std::vector<std::string>{"2 4.00 127.0.0.1  ", "1 4.00 127.0.0.1  ",
                                                   "3 4.10 127.0.0.1 S1 Lab"}));
    EXPECT_FALSE(mPeer.receive(0));
}

TEST_F(cUDPScanVorta5Test, BCPTypesGiveModelsAndAFailingReceiverStopsNothing) {
    cUDPScanVorta5 scan;
    cFoundLog log(scan);
    cRefusingReceiver refusing(scan); // its errors stay in the receive slots
    scan.start();
    ASSERT_TRUE(driveUntil(
        [&] {
            while (const auto r = mPeer.receive(0)) {
                if (r->first == cUDPv1Request)
                    mPeer.sendTo(r->second, udpv1Reply("MAC: 02:4B:7E:F0:00:01"));
                if (r->first != cBCPRequest)
                    continue;
                for (const std::string& type : {"vorta5m", "Vorta5P", "vorta5f", "vorta5", ""})
                    mPeer.sendTo(r->second,
                                 bcpAnswer('1', "fv1;" + type + ";S;02:4B;" + "1.0;x;" + type));
            }
            return scan.isFinished();
        },
        20s));
    // The empty type collapses the record: its MAC field holds "1.0" and it is dropped.
    EXPECT_EQ(log.found,
              (std::vector<std::string>{"2 4.00 127.0.0.1  ", "0 1.0 127.0.0.1 S vorta5m",
                                        "2 1.0 127.0.0.1 S Vorta5P", "3 1.0 127.0.0.1 S vorta5f",
                                        "1 1.0 127.0.0.1 S vorta5"}));
    EXPECT_EQ(refusing.heard, 5U);
}

TEST_F(cUDPScanVorta5Test, AFailingStepFinishesTheScan) {
    const cScopedEnv bad("KOV_UDPB_PORTS", "9000=x");
    cUDPScanVorta5 scan;
    cFoundLog log(scan);
    scan.start();
    bool thrown = false;
    const auto deadline = tClock::now() + 5s;
    while (!thrown && tClock::now() < deadline) {
        try {
            kpi::system().workQueue.process();
        } catch (const kstd::cAbstractException& e) {
            EXPECT_NE(chainText(e).find("KOV_UDPB_PORTS is malformed"), std::string::npos);
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown); // not delegated: the error reaches the work machinery
    EXPECT_TRUE(scan.isFinished());
    EXPECT_TRUE(log.found.empty());
    EXPECT_FALSE(mPeer.receive(0));
}

TEST_F(cUDPScanVorta5Test, DeletingARunningScanLeavesNothingBehind) {
    {
        cUDPScanVorta5 scan;
        scan.start();
        ASSERT_TRUE(driveUntil([&] { return scan.state() == 1; }, 5s));
    }
    {
        cUDPScanVorta5 scan;
        scan.start(); // its first step is still due when it goes
    }
    // Its request work and connection went with it: no further request arrives.
    const auto until = tClock::now() + 1200ms;
    driveUntil([&] { return tClock::now() >= until; }, 2s);
    EXPECT_FALSE(mPeer.receive(0));
}

/// The demo device process answering both discovery parts on its discovery port.
class cScanUDPDemoTest : public ::testing::Test {
protected:
    cScanUDPDemoTest()
        : mPort(cUdpPeer().port()), // free a moment ago
          mDemo("N1", "Lab",
                {"--bcp-port", std::to_string(mPort), "--net-type", "vorta5p", "--mac",
                 "02:4B:7E:F0:00:01", "--firmware", "4.10"}),
          mDestination("KOV_UDPB_DESTINATION", "127.0.0.1:" + std::to_string(mPort)),
          node(kstd::cAsciiString("devices")), top(node.object().root().addRow()) {}
    void SetUp() override {
        loadNetExtension();
        ASSERT_FALSE(mDemo.address.empty());
    }

    std::vector<std::string> items(const cScanUDP& scan) const {
        std::vector<std::string> all;
        for (cAbstractEDItem* item : scan.items())
            all.push_back(text(item->name()) + " " + text(item->address()) + " " +
                          text(item->serial()) + " " + text(item->connectScript()) + " " +
                          text(item->identScript()));
        return all;
    }

    unsigned int mPort;
    cDemoProcess mDemo;
    cScopedEnv mDestination;
    cScopedEnv mPorts{"KOV_UDPB_PORTS", "9000=0,9001=0"};
    tTreeViewNode node;
    cTreeView::cRow& top;
};

TEST_F(cScanUDPDemoTest, ListsTheDemoDeviceOnceThoughBothPartsFindIt) {
    cScanUDP scan(&node, &top);
    EXPECT_TRUE(scan.isNetworkScan());
    EXPECT_FALSE(scan.isPluginScan());
    EXPECT_TRUE(scan.isFinished()); // no scanner
    scan.reset();
    EXPECT_TRUE(scan.isFinished()); // a scanner not started
    // The discovery finds the device first ("Vorta5-P", no serial); the device scan's fuller
    // record takes its place.
    const std::vector<std::string> expected = {
        "Lab (Vorta5-P) 127.0.0.1 N1 NetV5PUnknownFw4Connect.ksl NetV5PUnknownFw4Identify.ksl"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        scan.start();
        EXPECT_FALSE(scan.isFinished());
        EXPECT_EQ(top.childCount(), 0U); // the second start drops the first run's rows
        EXPECT_TRUE(scan.items().empty());
        ASSERT_TRUE(driveUntil([&] { return scan.isFinished(); }, 20s));
        EXPECT_EQ(items(scan), expected);
        ASSERT_EQ(top.childCount(), 1U);
        EXPECT_EQ(scan.itemForRow(top.child(0)), scan.items()[0]);
        EXPECT_EQ(text(top.child(0).item(0).text()), "Lab (Vorta5-P)");
    }
}

} // namespace
