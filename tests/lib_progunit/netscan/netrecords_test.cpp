// The records of the network scan: the UDP v1 codec and reply reader, the BCP device record
// and the network device item with its row and script names. Answers are untrusted: every
// bad field must be refused before it reaches a row or a script name.
#include "../progunittesthelpers.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cudpvorta5deviceitem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1packet.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1reply.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using kovtest::text;

std::string bytes(const cUDPv1Packet& p) {
    return std::string(p.bytes().data(), p.bytes().size());
}

std::string le(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

/// A reply packet: the length field (value not checked), then the given items.
std::string packet(const std::string& items) { return le(0) + items; }
std::string pairItem(std::uint32_t v, const std::string& t) {
    return "\x0B" + le(v) + le(static_cast<std::uint32_t>(t.size())) + t;
}
std::string stringItem(const std::string& t) {
    return "\x07" + le(static_cast<std::uint32_t>(t.size())) + t;
}
std::string numberItem(std::uint32_t v) { return std::string(1, '\0') + le(v); }

TEST(cUDPv1PacketTest, WritesTheRequestAndReadsBackEveryItem) {
    cUDPv1Packet request;
    request.addString("key");
    request.finish();
    EXPECT_EQ(bytes(request), std::string("\x0C\x00\x00\x00\x07\x03\x00\x00\x00key", 12));

    cUDPv1Packet w;
    w.addPair(7, "p");
    w.addNumber(0x01020304);
    w.addString("");
    w.finish();
    const std::string b = bytes(w);
    cUDPv1Packet r(b.data(), static_cast<std::uint32_t>(b.size()));
    std::uint32_t n = 0;
    kstd::cAsciiString t("keep");
    EXPECT_FALSE(r.readString(t)); // wrong tag: nothing moves, nothing changes
    EXPECT_EQ(r.position(), 4U);
    EXPECT_EQ(text(t), "keep");
    ASSERT_TRUE(r.readPair(n, t));
    EXPECT_EQ(n, 7U);
    EXPECT_EQ(text(t), "p");
    ASSERT_TRUE(r.readNumber(n));
    EXPECT_EQ(n, 0x01020304U);
    ASSERT_TRUE(r.readString(t));
    EXPECT_EQ(text(t), "");
    EXPECT_EQ(r.position(), b.size());
    EXPECT_FALSE(r.readNumber(n));
}

TEST(cUDPv1PacketTest, LengthsBeyondThePacketFailWithoutMoving) {
    const std::string cases[] = {
        "\x07" + le(0xFFFFFFFFU) + "abc",  // would overflow an offset sum
        "\x07" + le(4) + "abc",            // one byte short
        "\x07" + le(3),                    // text missing
        std::string("\x07\x03\x00", 3),    // length cut
        "\x0B" + le(1) + le(0xFFFFFFFCU),  // pair text beyond the end
    };
    for (const std::string& item : cases) {
        SCOPED_TRACE(item.size());
        const std::string b = packet(item);
        cUDPv1Packet r(b.data(), static_cast<std::uint32_t>(b.size()));
        std::uint32_t n = 0;
        kstd::cAsciiString t("keep");
        EXPECT_FALSE(r.readString(t));
        EXPECT_FALSE(r.readPair(n, t));
        EXPECT_EQ(text(t), "keep");
        EXPECT_EQ(r.position(), 4U);
    }
}

TEST(cUDPv1ReplyTest, ReadsOnlyPairThenStringReplies) {
    struct cCase {
        const char* what;
        std::string datagram;
        bool accepted;
    };
    const cCase cases[] = {
        {"pair and text", packet(pairItem(1, "dev") + stringItem("MAC: 1")), true},
        {"trailing bytes", packet(pairItem(1, "d") + stringItem("x") + "\x07\xFF"), true},
        {"number and string only", packet(pairItem(1, "d") + stringItem("x") + numberItem(1) +
                                              stringItem("y")),
         true},
        {"three further items", packet(pairItem(1, "d") + stringItem("x") + numberItem(1) +
                                           numberItem(2) + stringItem("y")),
         false},
        {"pair missing", packet(stringItem("MAC: 02:4B:7E:F0:00:00")), false},
        {"text missing", packet(pairItem(1, "d")), false},
        {"too short", std::string("\x0C\x00", 2), false},
        {"length only", le(4), false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cUDPv1Reply reply;
        EXPECT_EQ(reply.read(c.datagram.data(), static_cast<std::uint32_t>(c.datagram.size())),
                  c.accepted);
    }
}

TEST(cUDPv1ReplyTest, TakesTheMacAndItsModelFromTheText) {
    struct cCase {
        const char* text;
        bool sound;
        const char* mac;
        std::uint32_t model;
    };
    const cCase cases[] = {
        {"ID: 1234 MAC: 02:4B:7E:E8:10:20", true, "02:4B:7E:E8:10:20", 1},
        {"MAC:02:4B:7E:F0:01:02", true, "02:4B:7E:F0:01:02", 2},
        {"  ID:5MAC:02:4B:7E:F0:01:02  ", true, "02:4B:7E:F0:01:02", 2},
        {"MAC: 2:4b:7e:e9:0:0", true, "2:4b:7e:e9:0:0", 1}, // numbers, not texts
        {"MAC: 02:4B:7E:EF:00:00", true, "02:4B:7E:EF:00:00", 1},
        {"MAC: 02:4B:7E:F1:00:00", true, "02:4B:7E:F1:00:00", 3},
        {"MAC: 02:4B:7E:F6:00:00", true, "02:4B:7E:F6:00:00", 3},
        {"MAC: 02:4B:7E:F7:00:00", true, "02:4B:7E:F7:00:00", 0},
        {"MAC: 02:4B:7E:E7:00:00", true, "02:4B:7E:E7:00:00", 0},
        {"MAC: 02:4B:7F:F0:00:00", true, "02:4B:7F:F0:00:00", 0},
        {"MAC: 02:4B", true, "02:4B", 0}, // missing words read as 0
        {"MAC: 1000000002:4B:7E:F0", true, "1000000002:4B:7E:F0", 2}, // low 32 bits
        {"ID: 77", true, "", 1},
        {"ID: MAC: 02:4B:7E:F0:00:00", true, "", 1}, // "MAC:" is the id
        {"MAC:", true, "", 1},
        {"MAC: 11 MAC: 02:4B:7E:F0:00:00", true, "02:4B:7E:F0:00:00", 2}, // the later one
        {"MAC: 02:4B:7E:G0:00:00", false, "", 0},
        {"MAC: 02-4B-7E-F0-00-00", false, "", 0},
        {"MAC: 02:4B:7E:F0:00:00/../x", false, "", 0},
        {"MAC: 000000000000000000000000000000000", false, "", 0}, // 33 characters
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cUDPv1Reply reply;
        reply.text = c.text;
        ASSERT_EQ(reply.parse(), c.sound);
        if (!c.sound)
            continue;
        EXPECT_EQ(text(reply.mac), c.mac);
        EXPECT_EQ(reply.model(), c.model);
    }
}

TEST(cBCPDeviceItemTest, SplitsTheRecordAndCollapsesEmptyFields) {
    struct cCase {
        const char* text;
        const char* fields; // type|serial|mac|firmware|custom
    };
    const cCase cases[] = {
        {"fv1;vorta5p;S1;02:4B:7E:F0:00:01;4.10;x;Lab", "vorta5p|S1|02:4B:7E:F0:00:01|4.10|Lab"},
        {"fv1;vorta5p;;02:4B:7E:F0:00:01", "vorta5p|02:4B:7E:F0:00:01|||"},
        {";;fv1;a;b;c;d;e;f;g;h", "a|b|c|d|f"},
        {"fv10;a;b;c", "||||"},
        {"fv1", "||||"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        const cBCPDeviceItem item(c.text, "10.0.0.9");
        EXPECT_EQ(text(item.type()) + "|" + text(item.serial()) + "|" + text(item.mac()) + "|" +
                      text(item.firmware()) + "|" + text(item.custom()),
                  c.fields);
        EXPECT_EQ(text(item.address()), "10.0.0.9");
    }
    const cBCPDeviceItem s1("fv1;vorta5p;S1;02;4.10;x;Lab", "a");
    const cBCPDeviceItem s2("fv1;vorta5p;S2;02;4.10;y;Lab", "a");
    EXPECT_TRUE(s1 == s2); // serial and extra are not compared
    cBCPDeviceItem copy = s1;
    EXPECT_EQ(text(copy.serial()), "S1");
    EXPECT_FALSE(copy == cBCPDeviceItem("fv1;vorta5p;S1;02;4.10;x;Lab", "b"));
    EXPECT_FALSE(copy == cBCPDeviceItem("fv1;vorta5p;S1;02;4.10;x;Lab2", "a"));
}

TEST(cBCPDeviceItemTest, RefusesFieldsOutsideTheirSets) {
    const std::string longText(65, 'a');
    struct cCase {
        std::string text;
        bool sound;
    };
    const cCase cases[] = {
        {"fv1;vorta5p;S1;02:4B:7E:F0:00:01;4.10;x;Lab (1)", true},
        {"fv1;Demo;A1;00-00-00-00-00-00;1.0;127.0.0.1:4000;-", true},
        {"fv1;vorta5p;S1;02:4B:7E:F0:00:0G;4.10;x;Lab", false}, // MAC not hexadecimal
        {"fv1;vorta5p;S1;02:4B;../4;x;Lab", false},              // firmware into a path
        {"fv1;vorta5p;S1;02:4B;4/0;x;Lab", false},
        {"fv1;vorta/5p;S1;02:4B;4.1;x;Lab", false},
        {"fv1;vorta5p;S 1;02:4B;4.1;x;Lab", false}, // a blank would end a BCP target
        {"fv1;vorta5p;S1;02:4B;4.1;x;" + longText, false},
        {"fv1;vorta5p;S1;02:4B;4.1;x;L\tab", false},
        {"fv1;vorta5p;S1;02:4B;4.1;x\x7F;Lab", false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cBCPDeviceItem(c.text.c_str(), "1.2.3.4").isSound(), c.sound);
    }
}

TEST(cUDPVorta5ItemTest, EqualsOnModelFirmwareMacAndAddress) {
    const cUDPVorta5Item a(2, "4.00", 0, "m", "1.2.3.4", "S1", "c1");
    EXPECT_TRUE(a == cUDPVorta5Item(2, "4.00", 1, "m", "1.2.3.4", "S2", "c2"));
    EXPECT_FALSE(a == cUDPVorta5Item(1, "4.00", 0, "m", "1.2.3.4", "S1", "c1"));
    EXPECT_FALSE(a == cUDPVorta5Item(2, "4.01", 0, "m", "1.2.3.4", "S1", "c1"));
    EXPECT_FALSE(a == cUDPVorta5Item(2, "4.00", 0, "n", "1.2.3.4", "S1", "c1"));
    EXPECT_FALSE(a == cUDPVorta5Item(2, "4.00", 0, "m", "1.2.3.5", "S1", "c1"));
    cUDPVorta5Item copy(0, "", 0, "", "", "", "");
    copy = a;
    EXPECT_EQ(copy.model(), 2U);
    EXPECT_EQ(text(copy.serial()), "S1");
    EXPECT_EQ(text(copy.custom()), "c1");
}

/// A device tree with the network scan's top row.
class cUDPVorta5DeviceItemTest : public ::testing::Test {
protected:
    cUDPVorta5DeviceItemTest()
        : node(kstd::cAsciiString("devices")), top(node.object().root().addRow()) {}

    std::string cells(unsigned int row) const {
        const cTreeView::cRow& r = top.child(row);
        std::string all;
        for (unsigned int i = 0; i < r.itemCount(); ++i)
            all += (i ? "|" : "") + text(r.item(i).text());
        return all;
    }

    tTreeViewNode node;
    cTreeView::cRow& top;
};

TEST_F(cUDPVorta5DeviceItemTest, DerivesNameRowAndScriptNames) {
    struct cCase {
        std::uint32_t model;
        std::int32_t state;
        const char* firmware;
        const char* custom;
        const char* connect;
        const char* row;
    };
    const cCase cases[] = {
        {3, 0, "4.10", "", "NetV5FUnknownFw4Connect.ksl", "Vorta5-F|10.0.0.2|S1"},
        {2, 0, "4.00", "Lab", "NetV5PUnknownFw4Connect.ksl", "Lab (Vorta5-P)|10.0.0.2|S1"},
        {0, 1, "3", "", "NetV5MClaimedFw3Connect.ksl", "Vorta5-M|10.0.0.2|S1"},
        {1, 2, "", "", "NetV5DIdleFwConnect.ksl", "Vorta5-D|10.0.0.2|S1"},
        {7, 3, "1.0", "", "NetFw1Connect.ksl", "Unkown|10.0.0.2|S1"},
        {2, -1, "4.00", "%s%$KTR$x", "NetV5PFw4Connect.ksl", "%s%$KTR$x (Vorta5-P)|10.0.0.2|S1"},
    };
    const std::regex plainName("[A-Za-z0-9]+\\.ksl");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.connect);
        const unsigned int row = top.childCount();
        const cUDPVorta5Item record(c.model, c.firmware, c.state, "02:4B:7E:F0:00:00",
                                    "10.0.0.2", "S1", c.custom);
        const cUDPVorta5DeviceItem item(&node, &top, record);
        EXPECT_EQ(text(item.connectScript()), c.connect);
        std::string identify = c.connect;
        identify.replace(identify.find("Connect"), 7, "Identify");
        EXPECT_EQ(text(item.identScript()), identify);
        EXPECT_TRUE(std::regex_match(text(item.connectScript()), plainName));
        EXPECT_TRUE(std::regex_match(text(item.identScript()), plainName));
        EXPECT_EQ(text(item.autoConnectScript()), "NetAuto.ksl");
        EXPECT_EQ(text(item.disconnectScript()), "");
        ASSERT_EQ(top.childCount(), row + 1);
        EXPECT_EQ(cells(row), c.row); // device texts are values, never message keys
        const std::string name = c.row;
        EXPECT_EQ(text(item.key()), name.substr(0, name.find('|')) + "-S1-" + c.custom);
        EXPECT_EQ(text(item.address()), "10.0.0.2");
        EXPECT_EQ(text(item.connectAddress()), "10.0.0.2");
        EXPECT_EQ(text(item.edSerial()), "S1");
    }
}

TEST_F(cUDPVorta5DeviceItemTest, RefusesABadRecordBeforeItsRow) {
    const cUDPVorta5Item records[] = {
        {2, "/4", 0, "", "10.0.0.2", "", ""},
        {2, "4.00", 0, "", "10.0.0.2", "S 1", ""},
        {2, "4.00", 0, "", "10.0.0.2", "", "new\nline"},
    };
    for (const cUDPVorta5Item& record : records) {
        EXPECT_THROW(cUDPVorta5DeviceItem(&node, &top, record), kstd::cAbstractException);
        EXPECT_EQ(top.childCount(), 0U);
    }
}

} // namespace
