// The plug-in lcUnitDemo loaded from its file: its component and module description, the
// scan query, its parameters, and the demo chip it runs in this process without them:
// identity, state, control codes, the reports of an action, property sets and resources.
#include "demotesthelpers.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/cruntimeexception.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::bytes;
using kovtest::text;

/// A host connected to the plug-in's in-process device.
class cDemoPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(plugin.device(), nullptr);
        host.connect(*plugin.device());
    }

    /// The recorded reports from index from on.
    [[nodiscard]] std::vector<std::string> reportsFrom(std::size_t from) const {
        return {host.calls.begin() + static_cast<std::ptrdiff_t>(from), host.calls.end()};
    }

    std::int64_t control(std::uint64_t code) {
        cByteArray data;
        return host.edIOCTL(code, data);
    }

    kovtest::cLoadedDemoPlugin plugin;
    kovtest::cDemoHost host;
};

TEST_F(cDemoPluginTest, NamesItselfAndAnswersTheScanQuery) {
    EXPECT_EQ(text(plugin.component().info().name()), "lcUnitDemo");
    EXPECT_FALSE(plugin.component().info().description().empty());
    cByteArray icon;
    kucs::cString script;
    piVoid result;
    ksa::cReferenceFrame frame;
    frame.addRef(icon, true, true).addRef(script, true, true).addRef(result, true, false);
    plugin.component().invokeIndirectSlot("sltEDInfo", frame);
    EXPECT_EQ(text(icon).rfind("/* XPM */", 0), 0u);
    EXPECT_EQ(text(script.ascii('?')), "lcUnitDemo.ksl");
}

TEST_F(cDemoPluginTest, RunsTheChipInProcessWithoutParameters) {
    kstd::cAsciiString type, serial, custom;
    host.edGetDeviceInfo(type, serial, custom);
    EXPECT_EQ(text(type) + "-" + text(serial) + "-" + text(custom), "Demo-0-");
    std::uint64_t flags = 7;
    kucs::cLIMessage message;
    std::uint32_t progress = 0;
    host.edRequestProgUnitState(flags, message, progress);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(text(message.key()), "Ready");
    EXPECT_EQ(progress, 100u);
    EXPECT_EQ(host.edGetActionState(kstd::cAsciiString("unknown")), 0u);
}

TEST_F(cDemoPluginTest, ReportsAnActionInOrderAndEndsIt) {
    struct cCase {
        const char* name;
        std::uint64_t control; // 0: none before the start
        bool cancel;
        std::uint64_t end;
    };
    const cCase cases[] = {
        {"success", 0, false, 2},
        {"failure asked for", 256, false, 3},
        {"cancelled", 0, true, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.control != 0) {
            EXPECT_EQ(control(c.control), 0);
        }
        const kstd::cAsciiString doc(c.name);
        const std::size_t from = host.calls.size();
        host.edActionStart(doc, kstd::cAsciiString("module"), 5, kstd::cAsciiString("erase"),
                           cByteArray());
        const std::string d = c.name;
        EXPECT_EQ(reportsFrom(from),
                  (std::vector<std::string>{
                      "edHandleReceiveActionState " + d + " 1",
                      "edHandleProgUnitStateChanged 1 Running \"%action%\" 0",
                      "message  Demo device starts \"%action%\".",
                      "message " + d + " Action \"%action%\" started."}));
        EXPECT_EQ(host.edGetActionState(doc), 1u);
        if (c.cancel)
            host.edActionCancel(doc, kstd::cAsciiString("now"));
        ASSERT_TRUE(kovtest::driveUntil([&] { return host.calls.size() == from + 6; }));
        EXPECT_EQ(host.calls[from + 4], "edHandleProgUnitStateChanged 0 Ready 100");
        EXPECT_EQ(host.calls[from + 5],
                  "edHandleReceiveActionState " + d + " " + std::to_string(c.end));
        EXPECT_EQ(host.edGetActionState(doc), c.end);
    }
}

TEST_F(cDemoPluginTest, RefusesASecondActionWhileOneRunsNamingNoDocumentId) {
    // Document ids are the host's inner names: the device's texts never show them.
    const kstd::cAsciiString running("12/17/2026/18/29/15/root/vm/document0");
    host.edActionStart(running, kstd::cAsciiString("m"), 0, kstd::cAsciiString("erase"),
                       cByteArray());
    std::uint64_t flags = 0;
    kucs::cLIMessage state;
    std::uint32_t progress = 0;
    host.edRequestProgUnitState(flags, state, progress);
    EXPECT_EQ(text(state), "Running \"erase\"");
    struct cCase {
        const char* doc;
        const char* refusal;
    };
    const cCase cases[] = {
        {"12/17/2026/18/29/15/root/vm/document1",
         "Demo device failed call 3: Demo device is already running \"erase\" for another "
         "document!"},
        {"12/17/2026/18/29/15/root/vm/document0",
         "Demo device failed call 3: Demo device is already running \"erase\" for this "
         "document!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.doc);
        try {
            host.edActionStart(kstd::cAsciiString(c.doc), kstd::cAsciiString("m"), 0,
                               kstd::cAsciiString("read"), cByteArray());
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(text(e.toMessage()), c.refusal);
        }
    }
    EXPECT_EQ(host.edGetActionState(kstd::cAsciiString("12/17/2026/18/29/15/root/vm/document1")),
              0u);
    ASSERT_TRUE(kovtest::driveUntil([&] { return host.edGetActionState(running) == 2; }));
}

TEST_F(cDemoPluginTest, RunsItsControlCodes) {
    struct cCase {
        std::uint64_t code;
        std::int64_t result;
        std::vector<std::string> reports;
    };
    const cCase cases[] = {
        {1, 0, {"message  Demo device %serial% identifies itself."}},
        {257, 0, {"edHandleProgUnitStateChanged 0 Ready 100"}},
        {2, -1, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.code);
        const std::size_t from = host.calls.size();
        EXPECT_EQ(control(c.code), c.result);
        EXPECT_EQ(reportsFrom(from), c.reports);
    }
}

TEST_F(cDemoPluginTest, KeepsPropertySetsAndAnswersResourceCallsOfItsOwn) {
    cByteArray properties = bytes("stale");
    host.edPropertiesRequest(kstd::cAsciiString("speed"), properties);
    EXPECT_EQ(text(properties), "");
    host.edPropertiesStore(kstd::cAsciiString("speed"), bytes("fast"));
    host.edPropertiesRequest(kstd::cAsciiString("speed"), properties);
    EXPECT_EQ(text(properties), "fast");

    kstd::cAsciiString doc("doc");
    bool upToDate = true;
    host.sigResourceCheck(doc, upToDate, kstd::cAsciiString("buffer"), bytes("crc"));
    EXPECT_FALSE(upToDate);
    EXPECT_EQ(text(doc), "doc");
    // A fetch request the chip cannot read fails the call; the bytes stay.
    cByteArray fetched = bytes("stale");
    EXPECT_THROW(host.sigResourceFetch(doc, kstd::cAsciiString("buffer"), fetched),
                 kstd::cRuntimeException);
    EXPECT_EQ(text(fetched), "stale");
    cByteArray control = bytes("in");
    host.sigResourceIOCTL(doc, kstd::cAsciiString("buffer"), control);
    EXPECT_EQ(text(control), "in");
}

TEST(cDemoPluginParametersTest, OpensNoSocketUntilTheFirstRequest) {
    kovtest::loadNetExtension();
    // Nobody listens on port 1 of the loopback interface.
    kovtest::cLoadedDemoPlugin plugin(kovtest::demoParameters("127.0.0.1:1", 2000), true);
    ASSERT_NE(plugin.device(), nullptr);
    kovtest::cDemoHost host;
    host.connect(*plugin.device());
    kstd::cAsciiString type, serial, custom;
    try {
        host.edGetDeviceInfo(type, serial, custom);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(text(e.toMessage()), "Demo device at 127.0.0.1:1 is not reachable!");
    }
}

TEST(cDemoPluginParametersTest, RefusesBadParameters) {
    ksa::cSerializeBinary wrongType;
    wrongType.newLabel("Address").store(5U);
    const std::vector<cByteArray> records = {kovtest::demoParameters("127.0.0.1:1", 0),
                                             wrongType.ownData()};
    for (const cByteArray& record : records)
        EXPECT_THROW(kovtest::cLoadedDemoPlugin(record, true), kstd::cRuntimeException);
}

} // namespace
