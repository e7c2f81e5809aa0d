// The component "LptPort" loaded from its library, on the port simulator: address names,
// the slot and signal table, the poll's signals, flags and log messages, writes to the
// data register, the refusal of unknown ports, and the end of the poll with the component.
#include "inpout32.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/std/cruntimeexception.h"
#include "lptporttesthelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kovlpt::cLoadedPort;
using kovlpt::cSimulator;
using kovtest::exceptionText;
using tStrings = std::vector<std::string>;

namespace {

std::string str(const kucs::cString& s) {
    const kstd::cAsciiString a = s.ascii('?');
    return std::string(a.c_str(), a.length());
}

/// One simulator with a loop-back plug for the whole suite (the port library keeps the
/// socket it found first); every test starts with all registers 0 and a new component.
class cLptPortTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        spSimulator = std::make_unique<cSimulator>(tStrings{"--loopback"});
    }
    static void TearDownTestSuite() { spSimulator.reset(); }

    void SetUp() override {
        ASSERT_TRUE(sim().ready());
        ASSERT_EQ(sim().request(kinpout::SimOp::Write, 0x378, 0), 0);
        ASSERT_EQ(sim().request(kinpout::SimOp::Write, 0x37A, 0), 0);
        sim().setStatus(0);
        ASSERT_NE(port.poll(), nullptr);
    }

    static cSimulator& sim() { return *spSimulator; }

    /// Sets the status pins, runs one poll and returns the events it caused.
    tStrings pollWithStatus(std::uint8_t status) {
        sim().setStatus(status);
        port.events.events.clear();
        port.runPoll();
        return port.events.events;
    }

    kucs::cString convert(const char* text) {
        return port.callText<kucs::cString>("convertAddress", text);
    }

    static std::unique_ptr<cSimulator> spSimulator;
    cLoadedPort port;
};

std::unique_ptr<cSimulator> cLptPortTest::spSimulator;

} // namespace

TEST_F(cLptPortTest, PublishesItsSlotsAndSignalsWithTheirTypes) {
    struct cSlot {
        const char* name;
        const char* parameters;
        const char* result;
    };
    const cSlot slots[] = {
        {"setAddress", "const cString&", "piVoid"},
        {"suggestAddress", "piInt64", "cString"},
        {"convertAddress", "const cString&", "cString"},
        {"out", "piInt64", "piVoid"},
        {"in", "", "piInt64"},
        {"hasBusyChanged", "", "piBool"},
        {"getLastBusy", "", "piBool"},
        {"hasStateChanged", "", "piBool"},
        {"getLastState", "", "piInt64"},
    };
    for (const cSlot& s : slots) {
        SCOPED_TRACE(s.name);
        const krmi::cPublicSlot& slot = port.component().findPublicSlot(s.name);
        EXPECT_EQ(slot.paramTypeNames(), s.parameters);
        EXPECT_EQ(slot.returnTypeName(), s.result);
        EXPECT_EQ(slot.description(), "");
    }
    EXPECT_EQ(port.component().info().name(), "LptPort");
    EXPECT_EQ(port.component().info().description(), "Parllel port interface for Kov.");
    for (const char* name : {"sigBusyChanged", "sigStateChanged"})
        EXPECT_NO_THROW(static_cast<void>(port.component().findSignal(name))) << name;
}

TEST_F(cLptPortTest, ConvertAddressGivesHexadecimalAddresses) {
    const std::pair<const char*, const char*> cases[] = {
        {"LPT1", "378"},
        {"lpt1", "378"}, // any case
        {"LPT2", "278"},
        {"LPT3", "3bc"},
        {"LPT4", "378"}, // other numbers: the first port
        {"LPT", "378"},  // no number reads as 0
        {"First PCI LPT port", "bc00"},
        {"first pci", "bc00"},
        {"2F8", "2f8"},
        {"0BC00", "bc00"},
        {"no port", "378"}, // not hexadecimal: the first port
        {"", ""},
    };
    for (const auto& [text, address] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(str(convert(text)), address);
    }
}

TEST_F(cLptPortTest, LptFollowedByNoNumberFailsInConvertAndSetAddress) {
    try {
        static_cast<void>(convert("LPTx"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_NE(exceptionText(e).find('x'), std::string::npos) << exceptionText(e);
    }
    EXPECT_THROW(port.callText<piVoid>("setAddress", "lpt1a"), kstd::cRuntimeException);
}

TEST_F(cLptPortTest, SuggestAddressNamesFourPorts) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "LPT1"}, {1, "LPT2"}, {2, "LPT3"}, {3, "First PCI LPT port"}, {4, ""}, {-1, ""},
    };
    for (const auto& [index, name] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(str(port.call<kucs::cString>("suggestAddress", index)), name);
    }
}

TEST_F(cLptPortTest, StatusChangesEmitStateThenBusyAndLogTheState) {
    EXPECT_EQ(pollWithStatus(0), tStrings{}) << "status 0 at start is no change";
    EXPECT_EQ(pollWithStatus(0x80), (tStrings{"log State changed 128", "state", "busy"}));
    EXPECT_EQ(pollWithStatus(0x80), tStrings{});
    EXPECT_EQ(pollWithStatus(0x40), (tStrings{"log State changed 64", "state"}));
    EXPECT_EQ(pollWithStatus(0), (tStrings{"log State changed 0", "state", "busy"}));
}

TEST_F(cLptPortTest, FlagsStaySetUntilTheirGetSlot) {
    EXPECT_FALSE(port.call<bool>("hasStateChanged"));
    EXPECT_FALSE(port.call<bool>("hasBusyChanged"));
    pollWithStatus(0x80);
    pollWithStatus(0x40); // a second change before the get leaves the flag set
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_TRUE(port.call<bool>("hasStateChanged"));
        EXPECT_TRUE(port.call<bool>("hasBusyChanged"));
    }
    EXPECT_EQ(port.call<std::int64_t>("getLastState"), 0x40);
    EXPECT_FALSE(port.call<bool>("hasStateChanged"));
    EXPECT_TRUE(port.call<bool>("hasBusyChanged"));
    EXPECT_TRUE(port.call<bool>("getLastBusy"));
    EXPECT_FALSE(port.call<bool>("hasBusyChanged"));
    EXPECT_EQ(port.call<std::int64_t>("getLastState"), 0x40);
}

TEST_F(cLptPortTest, FailedLogWriteLeavesThePollBeforeItsSignalsButKeepsTheState) {
    port.app.globalKMVArgList().unsetParameter("log");
    sim().setStatus(0x80);
    port.events.events.clear();
    EXPECT_ANY_THROW(port.runPoll());
    EXPECT_EQ(port.events.events, tStrings{});
    EXPECT_TRUE(port.call<bool>("hasStateChanged"));
    EXPECT_FALSE(port.call<bool>("hasBusyChanged"));
    // The next poll does not report the same state again; busy follows now.
    port.runPoll();
    EXPECT_EQ(port.events.events, tStrings{"busy"});
}

TEST_F(cLptPortTest, OutWritesTheLowByteToTheDataRegister) {
    port.call<piVoid>("out", std::int64_t{0x1FF});
    EXPECT_EQ(sim().read(0x378), 0xFF);
    // The loop-back plug: data bits 0-4 come back as status bits 3-7.
    EXPECT_EQ(port.call<std::int64_t>("in"), 0xF8);
    port.call<piVoid>("out", std::int64_t{0x12});
    EXPECT_EQ(sim().read(0x378), 0x12);
    EXPECT_EQ(port.call<std::int64_t>("in"), 0x90);
}

TEST_F(cLptPortTest, SetAddressReachesOnlyTheKnownPorts) {
    for (const char* text : {"2F8", "0", "", "FFFF", "378378"}) {
        SCOPED_TRACE(text);
        try {
            port.callText<piVoid>("setAddress", text);
            ADD_FAILURE() << "accepted";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_NE(exceptionText(e).find("which is no parallel port"), std::string::npos)
                << exceptionText(e);
        }
        // Still the first port.
        sim().setStatus(0x21);
        EXPECT_EQ(port.call<std::int64_t>("in"), 0x21);
    }
    // A known port that the simulator does not serve: a clear error from "in" and "out".
    port.callText<piVoid>("setAddress", "LPT2");
    try {
        static_cast<void>(port.call<std::int64_t>("in"));
        ADD_FAILURE() << "read an absent port";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "LptPort in: port 279 failed: No such device or address!");
    }
    EXPECT_THROW(port.call<piVoid>("out", std::int64_t{1}), kstd::cRuntimeException);
    port.callText<piVoid>("setAddress", "378");
    sim().setStatus(0x22);
    EXPECT_EQ(port.call<std::int64_t>("in"), 0x22);
}

TEST_F(cLptPortTest, PollLeavesTheQueueWithTheComponent) {
    kpi::cWork* poll = port.poll();
    EXPECT_TRUE(poll->isStarted());
    port.remove();
    ASSERT_FALSE(port.present());
    EXPECT_EQ(kovlpt::pollWorks(), std::vector<kpi::cWork*>{});
    kovtest::cManualMainQueue::process();
}

TEST_F(cLptPortTest, PortLibraryServesOnlyTheRegistersOfKnownPorts) {
    struct cCase {
        unsigned short port;
        int read;  // the read's result
        int write; // the result of writing 0x5A
    };
    const cCase cases[] = {
        {0x378, 0x5A, 0},         // data, read back
        {0x379, 0xD0, -EPERM},    // status: read-only, the plug shows data bits 0-4
        {0x37A, 0x5A, 0},         // control
        {0x37B, -EPERM, -EPERM},  // past the port's registers
        {0x2F8, -EPERM, -EPERM},  // no parallel port
        {0x0080, -EPERM, -EPERM}, // a system port
        {0x278, -ENXIO, -ENXIO},  // a known port the simulator does not hold
        {0xBC02, -ENXIO, -ENXIO},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(inpoutWrite(c.port, 0x5A), c.write);
        EXPECT_EQ(inpoutRead(c.port), c.read);
    }
    EXPECT_EQ(sim().request(static_cast<kinpout::SimOp>('x'), 0x378, 0), -EINVAL);
}
