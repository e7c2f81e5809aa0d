// The programmer-device interface: the host side wires the 23 connections of the contract in
// row order against a device side, and every row carries its arguments and answers.
#include "../kov_core/rmi/signaltesthelpers.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"
#include "progunittesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovtest::bytes;
using kovtest::chainTexts;
using kovtest::cPartialDevice;
using kovtest::cRecordingDevice;
using kovtest::cRecordingHost;
using kovtest::text;

namespace {

/// The name each row needs on the device side: the slot of rows 1 to 14, the signal of rows
/// 15 to 23, in the contract's row order.
const char* const cDeviceNames[] = {
    "sltHandleDeviceInfoRequest", "sltHandleIOCTL",
    "sltHandleActionStart",       "sltHandleActionCancel",
    "sltHandleGetActionState",    "sltReturnDeviceState",
    "sltResourceRequest",         "sltResourceCheck",
    "sltResourceChanged",         "sltResourceReceive",
    "sltResourceFetch",           "sltHandleResourceIOCTL",
    "sltHandlePropertiesRequest", "sltHandlePropertiesStore",
    "sigResourceRequest",         "sigResourceCheck",
    "sigResourceChanged",         "sigResourceSend",
    "sigResourceFetch",           "sigPropertiesChanged",
    "sigSendActionState",         "sigSendMessage",
    "sigDeviceStateChanged",
};
constexpr int cRows = 23;

/// Emits every row once, the host's requests with the device slot's name as resource name,
/// and returns the numbers (1 to 23) of the rows whose receiver was called.
std::vector<int> reachedRows(cRecordingHost& host, cPartialDevice& device) {
    kstd::cAsciiString a, b, c;
    kstd::cAsciiString doc("d");
    cByteArray ba;
    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 0;
    bool bo = false;
    const kstd::cAsciiString none;
    auto name = [](int row) { return kstd::cAsciiString(cDeviceNames[row - 1]); };
    std::vector<int> reached;
    for (int row = 1; row <= cRows; ++row) {
        const std::size_t before = device.calls.size() + host.calls.size();
        try {
            switch (row) {
            case 1:
                host.edGetDeviceInfo(a, b, c);
                break;
            case 2:
                host.edIOCTL(1, ba);
                break;
            case 3:
                host.edActionStart(doc, none, 0, none, ba);
                break;
            case 4:
                host.edActionCancel(doc, none);
                break;
            case 5:
                host.edGetActionState(doc);
                break;
            case 6:
                host.edRequestProgUnitState(flags, msg, progress);
                break;
            case 7:
                host.sigResourceRequest(doc, name(row), ba);
                break;
            case 8:
                host.sigResourceCheck(doc, bo, name(row), ba);
                break;
            case 9:
                host.sigResourceChanged(doc, name(row), ba);
                break;
            case 10:
                host.sigResourceSend(doc, name(row), ba);
                break;
            case 11:
                host.sigResourceFetch(doc, name(row), ba);
                break;
            case 12:
                host.sigResourceIOCTL(doc, name(row), ba);
                break;
            case 13:
                host.edPropertiesRequest(none, ba);
                break;
            case 14:
                host.edPropertiesStore(none, ba);
                break;
            case 15:
                device.sigResourceRequest(doc, none, ba);
                break;
            case 16:
                device.sigResourceCheck(doc, bo, none, ba);
                break;
            case 17:
                device.sigResourceChanged(doc, none, ba);
                break;
            case 18:
                device.sigResourceSend(doc, none, ba);
                break;
            case 19:
                device.sigResourceFetch(doc, none, ba);
                break;
            case 20:
                device.sigPropertiesChanged(none);
                break;
            case 21:
                device.sigSendActionState(doc, flags);
                break;
            case 22:
                device.sigSendMessage(doc, ba);
                break;
            case 23:
                device.sigDeviceStateChanged(flags, msg, progress);
                break;
            }
        } catch (const krmi::cUnconnectedSignalException&) {
            // Rows 5 and 7 to 11 throw while unconnected: not reached.
        }
        if (device.calls.size() + host.calls.size() > before)
            reached.push_back(row);
    }
    return reached;
}

std::vector<int> firstRows(int count) {
    std::vector<int> rows;
    for (int row = 1; row <= count; ++row)
        rows.push_back(row);
    return rows;
}

} // namespace

TEST(cProgUnitManagerInterfaceTest, DescriptionsMatchTheOtherSideOnly) {
    const cRecordingHost host;
    const cRecordingDevice device;
    EXPECT_TRUE(host.matches(cProgUnitProviderInterface::desc()));
    EXPECT_TRUE(device.matches(cProgUnitManagerInterface::desc()));
    EXPECT_FALSE(host.matches(cProgUnitManagerInterface::desc()));
    EXPECT_FALSE(device.matches(cProgUnitProviderInterface::desc()));
    const kcs::cInterfaceDesc newer(kcs::cInterfaceDesc::itProvider, "ProgUnitInterface", "x", 2,
                                    "");
    EXPECT_TRUE(host.matches(newer));
    const kcs::cInterfaceDesc other(kcs::cInterfaceDesc::itProvider, "OtherInterface", "x", 1, "");
    EXPECT_FALSE(host.matches(other));
    EXPECT_EQ(text(cProgUnitManagerInterface::desc().description()),
              "Provides an end device interface.");
    EXPECT_EQ(cProgUnitProviderInterface::desc().version(), 1u);
}

TEST(cProgUnitManagerInterfaceTest, ConnectsAllRowsInOrderAndStopsAtTheFirstMissingName) {
    {
        SCOPED_TRACE("nothing missing");
        cRecordingHost host;
        cPartialDevice device("");
        host.connect(device);
        EXPECT_EQ(reachedRows(host, device), firstRows(cRows));
    }
    for (int row = 1; row <= cRows; ++row) {
        SCOPED_TRACE(cDeviceNames[row - 1]);
        cRecordingHost host;
        cPartialDevice device(cDeviceNames[row - 1]);
        try {
            host.connect(device);
            ADD_FAILURE() << "connect accepted a device side without the name";
        } catch (const kstd::cRuntimeException& e) {
            const std::vector<std::string> chain = chainTexts(e);
            ASSERT_EQ(chain.size(), 3u);
            EXPECT_EQ(chain[0], "Incompatible interface!");
            EXPECT_EQ(chain[1], "Try update firmware on device!");
            EXPECT_NE(chain[2].find(cDeviceNames[row - 1]), std::string::npos) << chain[2];
            EXPECT_EQ(e.sourceFileName(), std::string());
            EXPECT_EQ(e.history()->sourceFileName(), std::string());
        }
        // The rows before the failing one stay connected, the others are not made.
        EXPECT_EQ(reachedRows(host, device), firstRows(row - 1));
    }
}

TEST(cProgUnitManagerInterfaceTest, RequestsCarryArgumentsAndAnswersToTheDevice) {
    cRecordingHost host;
    cRecordingDevice device;
    device.type = "T";
    device.serial = "S";
    device.custom = "C";
    device.flags = 5;
    device.progress = 40;
    device.ioctlResult = -7;
    device.actionState = 2;
    device.checkAnswer = true;
    host.connect(device);

    kstd::cAsciiString type, serial, custom;
    host.edGetDeviceInfo(type, serial, custom);
    EXPECT_EQ(text(type) + text(serial) + text(custom), "TSC");

    cByteArray data = bytes("in");
    EXPECT_EQ(host.edIOCTL(9, data), -7);
    EXPECT_EQ(text(data), "out");

    const kstd::cAsciiString doc("doc1");
    host.edActionStart(doc, "prov", 77, "program", bytes("p"));
    host.edActionCancel(doc, "now");
    EXPECT_EQ(host.edGetActionState(doc), 2u);

    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 0;
    host.edRequestProgUnitState(flags, msg, progress);
    EXPECT_EQ(flags, 5u);
    EXPECT_EQ(text(msg.key()), "ready");
    EXPECT_EQ(progress, 40u);

    kstd::cAsciiString checkedDoc("doc1");
    bool upToDate = false;
    host.sigResourceCheck(checkedDoc, upToDate, "buf", bytes("c"));
    EXPECT_TRUE(upToDate);
    cByteArray fetched;
    host.sigResourceFetch(doc, "buf", fetched);
    EXPECT_EQ(text(fetched), "fetched");
    cByteArray ioctl = bytes("r");
    host.sigResourceIOCTL(doc, "buf", ioctl);
    EXPECT_EQ(text(ioctl), "ioctl");
    cByteArray props;
    host.edPropertiesRequest("set", props);
    EXPECT_EQ(text(props), "props");
    host.edPropertiesStore("set", bytes("v"));

    const std::vector<std::string> expected = {
        "edHandleDeviceInfoRequest",
        "edHandleIOCTL 9 in",
        "edHandleActionStart doc1 prov 77 program p",
        "edHandleActionCancel doc1 now",
        "edHandleGetActionState doc1",
        "edHandleReturnDeviceState",
        "edHandleResourceCheck doc1 buf c",
        "edHandleResourceFetch doc1 buf ",
        "edHandleResourceIOCTL doc1 buf r",
        "edHandlePropertiesRequest set",
        "edHandlePropertiesStore set v",
    };
    EXPECT_EQ(device.calls, expected);
}

TEST(cProgUnitManagerInterfaceTest, ReportsCarryArgumentsAndAnswersToTheHost) {
    cRecordingHost host;
    cRecordingDevice device;
    host.connect(device);
    const kstd::cAsciiString doc("doc1");

    device.sigResourceRequest(doc, "buf", bytes("q"));
    kstd::cAsciiString checkedDoc("doc1");
    bool upToDate = false;
    device.sigResourceCheck(checkedDoc, upToDate, "buf", bytes("c"));
    EXPECT_TRUE(upToDate);
    device.sigResourceChanged(doc, "buf", bytes("x"));
    device.sigResourceSend(doc, "buf", bytes("part"));
    cByteArray fetched;
    device.sigResourceFetch(doc, "buf", fetched);
    EXPECT_EQ(text(fetched), "host data");
    device.edSubmitPropertiesChanged("set");
    const std::uint64_t state = 3;
    device.sigSendActionState(doc, state);
    device.sigSendMessage(doc, bytes("m"));
    std::uint64_t flags = 8;
    std::uint32_t progress = 50;
    device.sigDeviceStateChanged(flags, kucs::cLIMessage(kstd::cAsciiString("busy")), progress);

    const std::vector<std::string> expected = {
        "edHandleResourceRequest doc1 buf q",     "edHandleResourceCheck doc1 buf c",
        "edHandleResourceChanged doc1 buf x",     "edHandleResourceReceive doc1 buf part",
        "edHandleResourceFetch doc1 buf ",        "edHandlePropertiesChanged set",
        "edHandleReceiveActionState doc1 3",      "edHandleReceiveMessage doc1 m",
        "edHandleProgUnitStateChanged 8 busy 50",
    };
    EXPECT_EQ(host.calls, expected);
}

TEST(cProgUnitManagerInterfaceTest, UnconnectedEmitsThrowOnlyWhereTheContractSaysSo) {
    cRecordingHost host;
    cRecordingDevice device;
    const kstd::cAsciiString doc("d");
    cByteArray ba;
    kstd::cAsciiString type("keep"), serial, custom;

    // Ignored while unconnected: answers stay as they were, a result is 0.
    host.edGetDeviceInfo(type, serial, custom);
    EXPECT_EQ(text(type), "keep");
    EXPECT_EQ(host.edIOCTL(1, ba), 0);
    host.edActionStart(doc, doc, 0, doc, ba);
    host.edActionCancel(doc, doc);
    host.sigResourceIOCTL(doc, doc, ba);
    host.edPropertiesRequest(doc, ba);
    host.edPropertiesStore(doc, ba);
    device.sigSendActionState(doc, 1);
    device.sigSendMessage(doc, ba);
    device.sigDeviceStateChanged(0, kucs::cLIMessage(), 0);
    device.sigResourceRequest(doc, doc, ba);
    device.sigResourceSend(doc, doc, ba);

    EXPECT_THROW(host.edGetActionState(doc), krmi::cUnconnectedSignalException);
    EXPECT_THROW(host.sigResourceRequest(doc, doc, ba), krmi::cUnconnectedSignalException);
    EXPECT_THROW(host.sigResourceFetch(doc, doc, ba), krmi::cUnconnectedSignalException);
    EXPECT_THROW(device.sigResourceFetch(doc, doc, ba), krmi::cUnconnectedSignalException);
    EXPECT_THROW(device.edSubmitPropertiesChanged(""), krmi::cUnconnectedSignalException);
    EXPECT_TRUE(device.calls.empty());
}

TEST(cProgUnitManagerInterfaceTest, DisconnectKeepsTheConnectionsAndConnectingTwiceDoubles) {
    cRecordingHost host;
    cRecordingDevice device;
    host.connect(device);
    {
        kovtest::cCaptureDebugOut debug;
        host.disconnect();
        const std::string dashes(49, '-');
        EXPECT_NE(debug.text.find(dashes + "\n"), std::string::npos) << debug.text;
        EXPECT_NE(debug.text.find("cProgUnitManagerInterface::disconnect called.\n"),
                  std::string::npos);
        EXPECT_EQ(debug.text.rfind(dashes + "\n") + dashes.size() + 1, debug.text.size());
    }
    device.connect(host);
    device.disconnect();
    host.edActionCancel("d", "c");
    EXPECT_EQ(device.calls.size(), 1u);

    host.connect(device);
    device.actionState = 1;
    EXPECT_EQ(host.edGetActionState("d"), 1u);
    EXPECT_EQ(device.calls.size(), 3u);
    device.sigSendActionState("d", 2);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST(cProgUnitManagerInterfaceTest, DestroyingEitherSideEndsItsConnections) {
    cRecordingHost host;
    {
        cRecordingDevice device;
        host.connect(device);
    }
    EXPECT_THROW(host.edGetActionState("d"), krmi::cUnconnectedSignalException);
    cRecordingDevice device;
    {
        cRecordingHost shortLived;
        shortLived.connect(device);
    }
    EXPECT_THROW(device.edSubmitPropertiesChanged(""), krmi::cUnconnectedSignalException);
}
