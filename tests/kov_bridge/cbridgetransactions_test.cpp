// cBridgeProtocol transactions against a scripted peer: request frames byte by byte,
// transaction ids, remote exceptions, serving the peer's requests, the time-outs and the
// nesting limit.
#include "bridgetesthelpers.h"
#include "kov_core/kcs/crmiexception.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kovbridge {
namespace {

using kstd::cRuntimeException;
using tBody = std::function<void(ksa::cSerializeBinary&)>;

/// A frame of type whose body the writer produces (type id 4 values, contexts, strings).
std::string frameOf(unsigned int type, const tBody& body) {
    ksa::cSerializeBinary w;
    body(w);
    return frame(type, bytesOf(w));
}

/// An unnamed context with what fill writes.
void context(ksa::cSerializeBinary& w, const tBody& fill = {}) {
    ksa::cContext c(w.newContext(nullptr));
    if (fill)
        fill(w);
    c.release();
}

/// A successful answer to a slot invocation: an empty result context.
std::string okAnswer(unsigned int tid) {
    return frameOf(5, [tid](ksa::cSerializeBinary& w) {
        w.store(tid);
        context(w);
    });
}

/// A failed answer carrying the chain of one runtime exception "remote failed".
std::string failedAnswer(unsigned int tid) {
    return frameOf(7, [tid](ksa::cSerializeBinary& w) {
        w.store(tid);
        kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$remote failed", nullptr, 0)
            .storeRecursive(w);
    });
}

/// Settings with the answer time-out ms, read as the components read theirs.
cBridgeSettings withAnswerTimeout(unsigned int ms) {
    ksa::cSerializeBinary w;
    w.store(1000U);
    w.store(ms);
    tByteArray bytes;
    w.swapData(bytes);
    ksa::cDeserializeBinary r{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    cBridgeSettings settings;
    settings << r;
    return settings;
}

kcs::cComponentLocation remoteLocation() {
    kcs::cComponentLocation location;
    location.setAddress(kcs::cComponentAddr(1, 42));
    return location;
}

class cBridgeTransactionTest : public cBridgeTest {
protected:
    /// A local component listed by the module manager, as the peer addresses it.
    cHostComponent& addHost() {
        cHostComponent& host = *new cHostComponent(mgr);
        mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(&host), kcs::cComponentAddr(1, 1));
        return host;
    }
};

TEST_F(cBridgeTransactionTest, RequestsCarryCountingIdsFromOne) {
    cEnd end(mgr);
    const kcs::cComponentLocation location = remoteLocation();
    end.state.arrivals.push_back(okAnswer(1));
    end.state.arrivals.push_back(frameOf(5, [](ksa::cSerializeBinary& w) { w.store(2U); }));
    ksa::cReferenceFrame arguments;
    end.protocol->rmiSltSubmitSlotCall(location, 3, "sltX", arguments);
    EXPECT_EQ(end.takeSent(), frameOf(4, [&](ksa::cSerializeBinary& w) {
                  w.store(1U);
                  location >> w;
                  w.store(3U);
                  w.store(kstd::cAsciiString("sltX"));
                  context(w);
              }));
    kovtest::cCounter target;
    end.protocol->rmiSltSubmitSignalConnectionRequest(location, 3, "sigY", target, "slt");
    EXPECT_EQ(end.takeSent(), frameOf(8, [&](ksa::cSerializeBinary& w) {
                  w.store(2U);
                  location >> w;
                  w.store(3U);
                  w.store(kstd::cAsciiString("sigY"));
                  w.store(1U); // the first NPI id of the connection
                  w.store(kstd::cAsciiString("slt"));
              }));
}

// A type-7 answer raises kcs::cRMIException with the operation's message and the remote
// chain as its cause, for each kind of request.
TEST_F(cBridgeTransactionTest, FailedAnswersRaiseTheRemoteChain) {
    struct cCase {
        const char* name;
        std::function<void(cBridgeProtocol&)> request;
        const char* message;
    };
    const kcs::cComponentLocation location = remoteLocation();
    kovtest::cCounter target;
    ksa::cReferenceFrame arguments;
    const cCase cases[] = {
        {"slot call",
         [&](cBridgeProtocol& p) { p.rmiSltSubmitSlotCall(location, 3, "sltX", arguments); },
         "Unable to call slot \"sltX\" on interface 3!"},
        {"signal connection",
         [&](cBridgeProtocol& p) {
             p.rmiSltSubmitSignalConnectionRequest(location, 3, "sigY", target, "slt");
         },
         "Unable to connect signal \"sigY\" to interface 3!"},
        {"NPI slot call", [&](cBridgeProtocol& p) { p.rmiSubmitNPISlotCall(9, "sltZ", arguments); },
         "Unable to call slot \"sltZ\" on interface key 9!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEnd end(mgr);
        end.state.arrivals.push_back(failedAnswer(1));
        try {
            c.request(*end.protocol);
            ADD_FAILURE() << "no error";
        } catch (const kcs::cRMIException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(std::string(e.history()->typeName().c_str()), "cRuntimeException");
            EXPECT_EQ(causeText(e), "remote failed");
        }
    }
}

TEST_F(cBridgeTransactionTest, UnknownRemoteClassArrivesAsRuntimeException) {
    cEnd end(mgr);
    end.state.arrivals.push_back(frameOf(7, [](ksa::cSerializeBinary& w) {
        w.store(1U);
        // The record of a class the factory does not list, laid out as runtime ones are.
        w.store(true);
        w.store(kstd::cAsciiString("cFooException"));
        w.store(1U);
        w.store(false);
        kucs::cLIMessage() << "$KTR$foo broke" >> w;
        w.store(false);
    }));
    ksa::cReferenceFrame arguments;
    try {
        end.protocol->rmiSltSubmitSlotCall(remoteLocation(), 0, "sltX", arguments);
        FAIL() << "no error";
    } catch (const kcs::cRMIException& e) {
        EXPECT_EQ(causeText(e), "Remote exception cFooException: foo broke");
    }
}

TEST_F(cBridgeTransactionTest, ServedSlotInvocationIsAnswered) {
    cHostComponent& host = addHost();
    cEnd end(mgr);
    end.deliver(frameOf(4, [&](ksa::cSerializeBinary& w) {
        w.store(5U);
        host.location() >> w;
        w.store(0U);
        w.store(kstd::cAsciiString("sltPing"));
        context(w);
    }));
    EXPECT_EQ(host.tick.pings, 1U);
    const std::string sent = end.takeSent();
    ASSERT_GE(sent.size(), 32U);
    EXPECT_EQ(sent.substr(8, 8), u32(5));
    EXPECT_EQ(sent.substr(16, 16), u32(5) + u32(5));
}

// A failed request is answered with type 7 and the chain right behind the transaction id,
// whether it failed before or after the result context was opened.
TEST_F(cBridgeTransactionTest, ServedFailureHoldsTheChainBehindTheId) {
    struct cCase {
        const char* name;
        bool known;            ///< address the listed host
        const char* slot;      ///< slot name asked for
        const char* firstType; ///< class of the first chain element
    };
    const cCase cases[] = {
        {"no component at the location", false, "sltPing", "cNoSuchModuleException"},
        {"no such slot", true, "sltMissing", "cNoSuchSlotException"},
    };
    cHostComponent& host = addHost();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEnd end(mgr);
        end.deliver(frameOf(4, [&](ksa::cSerializeBinary& w) {
            w.store(6U);
            (c.known ? host.location() : remoteLocation()) >> w;
            w.store(0U);
            w.store(kstd::cAsciiString(c.slot));
            context(w);
        }));
        const std::string sent = end.takeSent();
        ASSERT_GT(sent.size(), 32U);
        EXPECT_EQ(sent.substr(8, 8), u32(7));
        tByteArray payload;
        payload.append(sent.data() + 16, static_cast<unsigned int>(sent.size() - 16));
        ksa::cDeserializeBinary r{ksa::cDeserializeBinary::tConstByteRef(payload, 0)};
        unsigned int type = 0;
        unsigned int tid = 0;
        bool more = false;
        kstd::cAsciiString first;
        r.load(type);
        r.load(tid);
        r.load(more);
        r.load(first);
        EXPECT_EQ(tid, 6U);
        EXPECT_TRUE(more);
        EXPECT_EQ(std::string(first.c_str()), c.firstType);
    }
}

// A disconnection request is answered: type 5 when the signal exists, else type 7.
TEST_F(cBridgeTransactionTest, ServedDisconnectionIsAnswered) {
    cHostComponent& host = addHost();
    const struct {
        const char* signal;
        unsigned int type;
    } cases[] = {{"sigTick", 5}, {"sigMissing", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        cEnd end(mgr);
        end.deliver(frameOf(9, [&](ksa::cSerializeBinary& w) {
            w.store(8U);
            host.location() >> w;
            w.store(0U);
            w.store(kstd::cAsciiString(c.signal));
            remoteLocation() >> w;
            w.store(0U);
        }));
        const std::string sent = end.takeSent();
        ASSERT_GE(sent.size(), 32U);
        EXPECT_EQ(sent.substr(16, 16), u32(c.type) + u32(8));
        if (c.type == 5) {
            EXPECT_EQ(sent, u32(16) + u32(5) + u32(5) + u32(8)) << "32 bytes";
        }
    }
}

// Connecting a local slot to a remote signal delivers the peer's NPI invocations to it; a
// disconnection stops them on this end and is sent with the target's component and index.
TEST_F(cBridgeTransactionTest, DisconnectionStopsRemoteEmissionsHere) {
    cHostComponent& host = addHost();
    cEnd end(mgr);
    const kcs::cComponentLocation location = remoteLocation();
    const std::string ping = frameOf(6, [](ksa::cSerializeBinary& w) {
        w.store(30U);
        w.store(1U); // the NPI id of the target
        w.store(kstd::cAsciiString("sltPing"));
        context(w);
    });
    end.state.arrivals.push_back(frameOf(5, [](ksa::cSerializeBinary& w) { w.store(1U); }));
    end.protocol->rmiSltSubmitSignalConnectionRequest(location, 2, "sigRemote", host.tick,
                                                      "sltPing");
    end.deliver(ping);
    EXPECT_EQ(host.tick.pings, 1U);
    end.takeSent();

    end.state.arrivals.push_back(frameOf(5, [](ksa::cSerializeBinary& w) { w.store(2U); }));
    end.protocol->rmiSltSubmitSignalDisconnectionRequest(location, 2, "sigRemote", host.tick);
    EXPECT_EQ(end.takeSent(), frameOf(9, [&](ksa::cSerializeBinary& w) {
                  w.store(2U);
                  location >> w;
                  w.store(2U);
                  w.store(kstd::cAsciiString("sigRemote"));
                  host.location() >> w;
                  w.store(host.tick.index());
              }));
    end.deliver(ping);
    EXPECT_EQ(host.tick.pings, 1U);
}

TEST_F(cBridgeTransactionTest, AnswerWithoutRequestIsDropped) {
    cEnd end(mgr);
    end.deliver(okAnswer(77));
    EXPECT_EQ(end.takeSent(), "");
    EXPECT_FALSE(end.protocol->invalid());
}

TEST_F(cBridgeTransactionTest, SilenceEndsTheWait) {
    const cBridgeSettings settings = withAnswerTimeout(20);
    cEnd end(mgr, settings);
    ksa::cReferenceFrame arguments;
    try {
        end.protocol->rmiSltSubmitSlotCall(remoteLocation(), 0, "sltX", arguments);
        FAIL() << "no error";
    } catch (const cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Bridge timeout while transaction 1!");
    }
    // The late answer finds no wait and is dropped.
    end.deliver(okAnswer(1));
    EXPECT_FALSE(end.protocol->invalid());
}

TEST_F(cBridgeTransactionTest, InvalidProtocolFailsTheWaitAtOnce) {
    cEnd end(mgr);
    EXPECT_THROW(end.deliver(hex("04000000 00000000 04000000 0a000000")), cRuntimeException);
    ksa::cReferenceFrame arguments;
    try {
        end.protocol->rmiSltSubmitSlotCall(remoteLocation(), 0, "sltX", arguments);
        FAIL() << "no error";
    } catch (const cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Bridge problem while transaction 1!");
        EXPECT_EQ(causeText(e), "bridge connection became invalid unexpectedly");
    }
    EXPECT_NE(end.takeSent(), "") << "the request was sent";
}

/// A socket whose peer keeps talking: whenever it is read and 5 ms have passed since the
/// last frame, an ignored bridge-info frame arrives.
class cChattySocket : public kovtest::cFakeSocket {
public:
    explicit cChattySocket(kovtest::cSocketState& state) : cFakeSocket(state), mState(state) {}
    using cFakeSocket::receive;
    unsigned int receive(char* buffer, unsigned int size, kce::cNetAbstractAddress* from) override {
        const auto now = std::chrono::steady_clock::now();
        if (mState.arrivals.empty() && now - mLast >= std::chrono::milliseconds(5)) {
            mState.arrivals.push_back(frame(3, u32(0)));
            mLast = now;
        }
        return cFakeSocket::receive(buffer, size, from);
    }

private:
    kovtest::cSocketState& mState;
    std::chrono::steady_clock::time_point mLast{};
};

TEST_F(cBridgeTransactionTest, ChattyPeerStillMeetsTheDeadline) {
    // The answer time-out is far above the peer's 5 ms rhythm, so that a loaded machine
    // that stalls the test for a while still sees a chatty peer, not a silent one.
    const cBridgeSettings settings = withAnswerTimeout(250);
    kovtest::cSocketState state;
    cHostComponent component(mgr);
    cBridgeProtocol protocol(
        mgr, component,
        kstd::tAutoPtr<kce::cNetAbstractConnection>(new kce::cNetAbstractConnection(
            kstd::tAutoPtr<kce::cNetAbstractSocket>(new cChattySocket(state)))),
        settings);
    protocol.setLoopbackPeer(true);
    ksa::cReferenceFrame arguments;
    try {
        protocol.rmiSltSubmitSlotCall(remoteLocation(), 0, "sltX", arguments);
        FAIL() << "no error";
    } catch (const cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Bridge transaction 1 exceeded its deadline of 2500 milliseconds!");
    }
}

/// Starts a new request from inside every frame received while it waits, as a served
/// request whose slot calls the peer again would; records how each attempt ended.
class cNestingCaller : public krmi::cConnectable {
public:
    explicit cNestingCaller(cBridgeProtocol& protocol) : mProtocol(protocol) {}
    piVoid slt(kce::cNetAbstractConnection&, const tByteArray&) {
        if (mRunning)
            return {};
        mRunning = true;
        ksa::cReferenceFrame arguments;
        try {
            mProtocol.rmiSltSubmitSlotCall(remoteLocation(), 0, "sltX", arguments);
        } catch (const kstd::cAbstractException& e) {
            outcomes.push_back(kovtest::exceptionText(e));
        }
        mRunning = false;
        return {};
    }
    std::vector<std::string> outcomes;

private:
    cBridgeProtocol& mProtocol;
    bool mRunning = false;
};

TEST_F(cBridgeTransactionTest, WaitsNestAtMostSixteenDeep) {
    const cBridgeSettings settings = withAnswerTimeout(5);
    cEnd end(mgr, settings);
    // Each level's wait reads one frame, whose handling starts the next level.
    for (int i = 0; i < 20; ++i)
        end.state.arrivals.push_back(frame(3, u32(0)));
    std::vector<std::unique_ptr<cNestingCaller>> callers;
    for (int i = 0; i < 20; ++i) {
        callers.push_back(std::make_unique<cNestingCaller>(*end.protocol));
        end.connection->sigDataReceived.connect(
            krmi::slotCall(*callers.back(), &cNestingCaller::slt), 1);
    }
    try {
        end.connection->tryTransfer();
    } catch (const kstd::cAbstractException&) {
        // The outer waits fail once the inner ones did; what matters is below.
    }
    std::vector<std::string> all;
    for (const auto& c : callers)
        all.insert(all.end(), c->outcomes.begin(), c->outcomes.end());
    EXPECT_NE(
        std::find(all.begin(), all.end(), "Bridge transactions nested too deeply (16 waits)!"),
        all.end());
    const std::string sent = end.takeSent();
    EXPECT_NE(sent.find(frameOf(4,
                                [](ksa::cSerializeBinary& w) {
                                    w.store(16U);
                                    remoteLocation() >> w;
                                    w.store(0U);
                                    w.store(kstd::cAsciiString("sltX"));
                                    context(w);
                                })),
              std::string::npos);
}

} // namespace
} // namespace kovbridge
