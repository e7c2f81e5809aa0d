// cBridgeProtocol: frames byte by byte, dispatch, packet errors, receive states, the
// component-list triggers and the peers served without a secret.
#include "bridgetesthelpers.h"
#include "kov_cc/kov_bridge/bridge/cbridgepayloadbudget.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kovbridge {
namespace {

using kstd::cRuntimeException;

/// The frame of an empty component list: N = 8, payload type id 4 and the type 2.
const std::string cEmptyList = hex("04000000 08000000 04000000 02000000 04000000 02000000");
/// The bare list request.
const std::string cBareRequest = hex("04000000 00000000 04000000 01000000");

using cBridgeProtocolTest = cBridgeTest;

TEST_F(cBridgeProtocolTest, BareListRequestIsAnsweredWithTheList) {
    cEnd end(mgr);
    EXPECT_EQ(end.takeSent(), "");
    end.deliver(cBareRequest);
    EXPECT_EQ(end.takeSent(), cEmptyList);
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvHeader);
    EXPECT_FALSE(end.protocol->invalid());
}

TEST_F(cBridgeProtocolTest, EnvisageSendsTheListToALoopbackPeer) {
    cEnd end(mgr);
    EXPECT_EQ(end.protocol->peerAddressName(), kstd::cAsciiString("127.0.0.1:4711"));
    end.protocol->mngEnvisage();
    EXPECT_EQ(end.takeSent(), cEmptyList);
}

TEST_F(cBridgeProtocolTest, WithoutSecretAnOtherPeerIsClosedUnserved) {
    cEnd end(mgr, cBridgeSettings(), false);
    end.protocol->mngEnvisage();
    EXPECT_EQ(end.takeSent(), "");
    EXPECT_TRUE(end.protocol->invalid());
    EXPECT_TRUE(end.connection->isInvalid());
    EXPECT_GE(end.state.closes, 1);
}

TEST_F(cBridgeProtocolTest, UnservedPeerAskingForTheListIsClosed) {
    cEnd end(mgr, cBridgeSettings(), false);
    try {
        end.deliver(cBareRequest);
        FAIL() << "no error";
    } catch (const cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Invalid data packet received!");
        EXPECT_EQ(causeText(e), "Bridge peer 127.0.0.1:4711 is not served: packet type 1 refused!");
    }
    EXPECT_EQ(end.takeSent(), "");
    EXPECT_TRUE(end.connection->isInvalid());
}

TEST_F(cBridgeProtocolTest, HeaderTypeTenInvalidatesTwiceAndStopsHandling) {
    cEnd end(mgr);
    try {
        end.deliver(hex("04000000 00000000 04000000 0a000000"));
        FAIL() << "no error";
    } catch (const cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Invalid data packet received!");
        EXPECT_EQ(causeText(e), "cBridgeProtocol: packet error occured.");
    }
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvInvalid);
    EXPECT_EQ(end.invalids.calls, 2U);
    EXPECT_TRUE(end.protocol->invalid());
    // Nothing more is handled: a list request gets no answer.
    end.deliver(cBareRequest);
    EXPECT_EQ(end.takeSent(), "");
}

// Frames that fail: each leaves state 2 and raises "Invalid data packet received!" with the
// cause shown.
TEST_F(cBridgeProtocolTest, BadFramesArePacketErrors) {
    struct cCase {
        const char* name;
        std::string bytes;
        const char* cause; ///< "" when the reader's own error is the cause
    };
    const cCase cases[] = {
        {"type 0 in a bare header", hex("04000000 00000000 04000000 00000000"),
         "Invalid / unsupported management frame type!"},
        {"payload opening with an unknown type", u32(8) + u32(4) + u32(12),
         "Invalid / unsupported management frame type!"},
        {"length above the limit", u32(16U * 1024U * 1024U + 1U) + u32(2),
         "Bridge frame announces 16777217 bytes, more than the limit of 16777216!"},
        {"header without type ids", hex("08000000 00000000 04000000 01000000"), ""},
        {"payload too short for its type", u32(2) + u32(4) + hex("0400"), ""},
        {"slot invocation cut short", frame(4, u32(1)),
         "Problem handling remote slot invocation request!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEnd end(mgr);
        try {
            end.deliver(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Invalid data packet received!");
            if (*c.cause)
                EXPECT_EQ(causeText(e), c.cause);
            else
                EXPECT_NE(e.history(), nullptr);
        }
        EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvInvalid);
        EXPECT_EQ(end.takeSent(), "");
    }
}

TEST_F(cBridgeProtocolTest, PayloadLimitIsASetting) {
    cBridgeSettings settings;
    settings.setMaxPayload(64);
    cEnd end(mgr, settings);
    // 64 bytes pass (an ignored bridge-info frame), 65 do not.
    end.deliver(u32(64) + u32(3) + u32(3) + std::string(56, '\0'));
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvHeader);
    EXPECT_THROW(end.deliver(u32(65) + u32(3)), cRuntimeException);
}

// The payloads being received on all connections share one budget: a header whose payload
// does not fit closes its connection (without an error to the caller), the others go on.
/// Lets bytes arrive at end, whose protocol is expected to close the connection: the writing
/// half of the transfer then reports the closed connection, as it would to a work.
void deliverToClose(cEnd& end, const std::string& bytes) {
    EXPECT_THROW(end.deliver(bytes), kstd::cAbstractException);
    EXPECT_TRUE(end.protocol->invalid());
    EXPECT_TRUE(end.connection->isInvalid());
}

TEST_F(cBridgeProtocolTest, PayloadsOfAllConnectionsShareABudget) {
    const auto budget = std::make_shared<cBridgePayloadBudget>(1000);
    cEnd first(mgr);
    cEnd second(mgr);
    first.protocol->setPayloadBudget(budget);
    second.protocol->setPayloadBudget(budget);
    first.deliver(u32(600) + u32(3) + u32(3));
    EXPECT_EQ(budget->held(), 600U);
    deliverToClose(second, u32(600) + u32(3) + u32(3));
    EXPECT_EQ(budget->held(), 600U);
    // The first frame completes: its share goes back, and a new one fits.
    first.deliver(std::string(592, '\0'));
    EXPECT_EQ(budget->held(), 0U);
    EXPECT_FALSE(first.protocol->invalid());
    cEnd third(mgr);
    third.protocol->setPayloadBudget(budget);
    third.deliver(u32(900) + u32(3) + u32(3));
    EXPECT_EQ(budget->held(), 900U);
    EXPECT_FALSE(third.protocol->invalid());
    // A protocol that goes gives its share back.
    third.protocol.reset();
    EXPECT_EQ(budget->held(), 0U);
}

// A frame whose memory cannot be had ends its connection, never the host: a payload of
// 4 GiB - 16 passes the payload limit set to its largest, but no buffer of 32-bit size holds
// it.
TEST_F(cBridgeProtocolTest, AnAllocationFailureClosesOnlyItsConnection) {
    cBridgeSettings settings;
    settings.setMaxPayload(0xFFFFFFFFU);
    cEnd end(mgr, settings);
    deliverToClose(end, u32(0xFFFFFFF0U) + u32(3) + u32(3));
}

TEST_F(cBridgeProtocolTest, PayloadTypeDecidesTheDispatch) {
    cEnd end(mgr);
    // Header type 4, payload type 2: an empty component list, which is not answered.
    end.deliver(u32(8) + u32(4) + u32(2));
    EXPECT_EQ(end.takeSent(), "");
    // A bridge-info frame with payload is accepted and ignored.
    end.deliver(frame(3, u32(77)));
    EXPECT_EQ(end.takeSent(), "");
    EXPECT_FALSE(end.protocol->invalid());
}

TEST_F(cBridgeProtocolTest, FrameSplitAcrossArrivalsIsReassembled) {
    cEnd end(mgr);
    end.deliver(cBareRequest.substr(0, 5));
    EXPECT_EQ(end.takeSent(), "");
    end.deliver(cBareRequest.substr(5) + cBareRequest);
    EXPECT_EQ(end.takeSent(), cEmptyList + cEmptyList);
}

TEST_F(cBridgeProtocolTest, LocalComponentsTriggerTheList) {
    cEnd end(mgr);
    cHostComponent local(mgr);
    cHostComponent proxy(mgr, false);
    mgr.sigComponentAdded(proxy);
    EXPECT_EQ(end.takeSent(), "");
    mgr.sigComponentAdded(local);
    EXPECT_EQ(end.takeSent(), cEmptyList);
    // Removals are gathered into one list on the next round of the work queue.
    mgr.sigComponentRemoved(local);
    mgr.sigComponentRemoved(local);
    mgr.sigComponentRemoved(local);
    EXPECT_EQ(end.takeSent(), "");
    queue.process();
    EXPECT_EQ(end.takeSent(), cEmptyList);
}

TEST_F(cBridgeProtocolTest, PeerClosingCleansUpOnTheNextRound) {
    cEnd end(mgr);
    end.state.peerClosed = true;
    end.connection->tryTransfer();
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvCleanupPending);
    EXPECT_EQ(end.invalids.calls, 0U);
    queue.process();
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvShutDown);
    EXPECT_EQ(end.invalids.calls, 2U);
    // A proxy destroyed after the shutdown runs the cleanup again.
    end.protocol->sltRemoteComponentManuallyDestroyed(end.component);
    queue.process();
    EXPECT_EQ(end.protocol->rcvState(), cBridgeProtocol::rcvShutDown);
    EXPECT_EQ(end.invalids.calls, 4U);
}

} // namespace
} // namespace kovbridge
