// The demo device's own actions against the host's buffer sender and fetcher, with the chip
// in this process and in the demo device process on the loopback interface: "program"
// writes the host's buffer into the chip, "verify" compares them byte by byte, "read" ends
// once the host has fetched the chip back; control code 259 corrupts one chip byte.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../lib_progunit/demodevice/demotesthelpers.h"
#include "../../support/testpaths.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "transfertesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using kovtransfer::tBytes;
using kovtransfer::text;

namespace {

const kstd::cAsciiString cDoc("doc/7");

/// The host side: answers the device's buffer requests with a buffer sender over the
/// document's buffer, fetches the chip back with a buffer fetcher, and keeps action states
/// and message texts.
class cActionHost : public kovtransfer::cHostSide {
public:
    explicit cActionHost(cVMMPhysical& buffer) : mBuffer(buffer) {}

    [[nodiscard]] bool hasRequest() const { return !mPending.empty(); }

    /// Sends every part of the queued requests.
    void pump() {
        while (!mPending.empty()) {
            std::unique_ptr<cResourceBufferSend> sender = std::move(mPending.front());
            mPending.erase(mPending.begin());
            kovtransfer::cPartRecorder parts(*sender);
            while (!sender->isFinished()) {
                sender->sendPart(cDoc);
                sigResourceSend(cDoc, sender->identifier(), parts.parts.back());
            }
        }
    }

    /// Fetches [0, size) of the chip into target as the document resource control would;
    /// returns the number of exchanges.
    unsigned int fetch(cVMMPhysical& target, std::uint32_t size, std::uint32_t blockSize) {
        cResourceBufferFetchSend fetcher(kstd::cAsciiString("ReadBack"), 0, size, 5, target,
                                         blockSize);
        fetcher.sigResourceFetch.connect(krmi::slotCall(*this, &cActionHost::sltFetch), 1);
        unsigned int exchanges = 0;
        while (!fetcher.isFinished()) {
            fetcher.sendPart(cDoc);
            ++exchanges;
        }
        return exchanges;
    }

    std::vector<std::uint64_t> states;
    std::vector<std::string> messages;

    void edHandleResourceRequest(const kstd::cAsciiString& sDocId, const kstd::cAsciiString& name,
                                 const cByteArray& ba) override {
        requests.push_back(text(sDocId) + " " + text(name));
        mPending.push_back(std::make_unique<cResourceBufferSend>(name, 0, ba, mBuffer, 0x20000));
    }
    void edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                    const std::uint64_t& state) override {
        if (sDocId == cDoc)
            states.push_back(state);
    }
    void edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                const cByteArray& record) override {
        if (sDocId == cDoc)
            messages.push_back(kovtransfer::messageText(record));
    }

    std::vector<std::string> requests;

private:
    piVoid sltFetch(const kstd::cAsciiString& doc, const kstd::cAsciiString& name, tBytes& b) {
        sigResourceFetch(doc, name, b);
        return {};
    }

    cVMMPhysical& mBuffer;
    std::vector<std::unique_ptr<cResourceBufferSend>> mPending;
};

/// The chip in this process (false) or in the demo device process (true).
cDemoProgUnit* makeDevice(bool process, std::unique_ptr<kovtest::cDemoProcess>& proc) {
    if (!process)
        return new cDemoProgUnit(kstd::cAsciiString(), 1000);
    kovtest::loadNetExtension();
    proc = std::make_unique<kovtest::cDemoProcess>("S1", "C1");
    return new cDemoProgUnit(kstd::cAsciiString(proc->address.c_str()), 5000);
}

/// A host buffer, the demo device and the host connected to it.
class cDemoActionTest : public ::testing::TestWithParam<bool> {
protected:
    cDemoActionTest() : device(makeDevice(GetParam(), process)) {
        std::mt19937 rng(5);
        std::vector<char> image(300000);
        for (char& c : image)
            c = static_cast<char>(rng());
        buffer.setBlock(0x100, image.data(), static_cast<std::uint32_t>(image.size()));
        buffer.setBlock(0x3FF0000, "end", 3);
        host.connect(*device);
    }

    void SetUp() override {
        if (GetParam()) {
            ASSERT_FALSE(process->address.empty()) << "the demo device process did not start";
        }
    }

    /// Runs action to its end; returns the states it reported.
    std::vector<std::uint64_t> run(const char* action) {
        host.states.clear();
        host.edActionStart(cDoc, kstd::cAsciiString(), 0, kstd::cAsciiString(action), cByteArray());
        kovtest::driveUntil([&] { return host.hasRequest() || host.states.size() >= 2; });
        host.pump();
        kovtest::driveUntil([&] { return host.states.size() >= 2; });
        return host.states;
    }

    void corrupt(std::uint32_t address) {
        ksa::cSerializeBinary s;
        s.store(static_cast<unsigned int>(address));
        cByteArray data;
        s.swapData(data);
        ASSERT_EQ(host.edIOCTL(259, data), 0);
    }

    std::unique_ptr<kovtest::cDemoProcess> process;
    std::unique_ptr<cDemoProgUnit> device;
    cVMMPhysical buffer{static_cast<char>(0xFF)};
    cActionHost host{buffer};
};

/// Equal content of a and b over [0, size), compared in pieces.
bool sameBytes(cVMMPhysical& a, cVMMPhysical& b, std::uint32_t size) {
    constexpr std::uint32_t piece = 1U << 20;
    std::vector<char> x(piece), y(piece);
    for (std::uint32_t at = 0; at < size; at += piece) {
        const std::uint32_t n = std::min(piece, size - at);
        a.getBlock(at, x.data(), n);
        b.getBlock(at, y.data(), n);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

TEST_P(cDemoActionTest, ProgramsVerifiesAndReadsTheChipBack) {
    using tStates = std::vector<std::uint64_t>;
    EXPECT_EQ(run("program"), (tStates{1, 2}));
    EXPECT_EQ(host.requests, std::vector<std::string>{"doc/7 Flash"});
    EXPECT_EQ(run("verify"), (tStates{1, 2}));

    host.states.clear();
    host.edActionStart(cDoc, kstd::cAsciiString(), 0, kstd::cAsciiString("read"), cByteArray());
    EXPECT_FALSE(kovtest::driveUntil([&] { return host.states.size() >= 2; },
                                     std::chrono::milliseconds(50)))
        << "read ends only with the fetch";
    cVMMPhysical readBack(static_cast<char>(0xFF));
    // 300003 bytes in pages, at most 128 KiB per reply, and the closing empty reply.
    EXPECT_GE(host.fetch(readBack, 0x4000000, 0x20000), 4u);
    ASSERT_TRUE(kovtest::driveUntil([&] { return host.states.size() >= 2; }));
    EXPECT_EQ(host.states, (tStates{1, 2}));
    EXPECT_TRUE(sameBytes(readBack, buffer, 0x4000000));
}

TEST_P(cDemoActionTest, VerifyFindsACorruptedByteAndFails) {
    ASSERT_EQ(run("program"), (std::vector<std::uint64_t>{1, 2}));
    const std::uint8_t original = static_cast<std::uint8_t>(buffer.getByte(0x1234));
    corrupt(0x1234);
    host.messages.clear();
    EXPECT_EQ(run("verify"), (std::vector<std::uint64_t>{1, 3}));
    char expected[96];
    std::snprintf(expected, sizeof expected,
                  "Verify failed at 0x00001234: expected 0x%02X, found 0x%02X.", original,
                  static_cast<unsigned>(static_cast<std::uint8_t>(~original)));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), expected);

    // Programming again mends it.
    EXPECT_EQ(run("program"), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(run("verify"), (std::vector<std::uint64_t>{1, 2}));
}

TEST_P(cDemoActionTest, AByteErasedOnTheHostButWrittenOnTheChipFailsVerify) {
    ASSERT_EQ(run("program"), (std::vector<std::uint64_t>{1, 2}));
    // A chip byte beyond everything the host holds.
    corrupt(0x3FFFFF0);
    EXPECT_EQ(run("verify"), (std::vector<std::uint64_t>{1, 3}));
}

TEST_P(cDemoActionTest, ACancelEndsAWaitingActionWithState3) {
    // The action's result says why as a message, which the host shows in its language.
    kucs::cLILocale german;
    german.loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    for (const char* action : {"program", "read"}) {
        SCOPED_TRACE(action);
        host.states.clear();
        host.edActionStart(cDoc, kstd::cAsciiString(), 0, kstd::cAsciiString(action), cByteArray());
        host.edActionCancel(cDoc, kstd::cAsciiString("ActionStop"));
        ASSERT_TRUE(kovtest::driveUntil([&] { return host.states.size() >= 2; }));
        EXPECT_EQ(host.states, (std::vector<std::uint64_t>{1, 3}));
        host.pump(); // parts of a cancelled program still arrive and end nothing
        cByteArray reply;
        host.sigResourceIOCTL(cDoc, kstd::cAsciiString("ActionResult"), reply);
        ksa::cDeserializeBinary in{kstd::tAutoPtr<cByteArray>(new cByteArray(reply))};
        in.setPreferNoLabels(false);
        kucs::cLIMessage why;
        ASSERT_TRUE(in.tryFindLabel(kstd::cAsciiString("mResult")));
        why << in;
        EXPECT_EQ(kovtest::utf8(german.translate(why)), "Die Aktion wurde abgebrochen.");
    }
}

TEST_P(cDemoActionTest, RefusesFetchRequestsOutsideABufferFetch) {
    const auto request = [](const char* type, bool init, std::uint32_t size) {
        kovtransfer::cReplyWriter w(cTransferHeader(type, "ReadBack", "fetchsend", 9, 0, "", "",
                                                    ""));
        w.s.newLabel("InitPart").store(init);
        if (init) {
            w.s.newLabel("DataBlockSize").store(0x20000u);
            w.s.newLabel("Offset").store(0xFFFFFF00u);
            w.s.newLabel("Size").store(size);
            w.s.newLabel("SenderVersionList");
            ksa::cContext list(w.s.newContext(nullptr));
            list.release();
        }
        w.s.newLabel("BufferUnInitializedValue").store(static_cast<unsigned char>(0xFF));
        return w.finish(nullptr, tBytes());
    };
    struct cCase {
        const char* what;
        tBytes bytes;
    };
    const cCase cases[] = {
        {"a parameter", request("ResourceParam", true, 0x10)},
        {"no first request", request("ResourceBuffer", false, 0)},
        {"window beyond 4 GiB", request("ResourceBuffer", true, 0x101)},
        {"empty window", request("ResourceBuffer", true, 0)},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        tBytes bytes = c.bytes;
        EXPECT_THROW(host.sigResourceFetch(cDoc, kstd::cAsciiString("ReadBack"), bytes),
                     kstd::cAbstractException);
    }
}

INSTANTIATE_TEST_SUITE_P(InProcessAndOverLoopback, cDemoActionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Process") : std::string("InProcess");
                         });
