// Peer authentication of the bridge: two ends with a shared secret exchange challenges and
// answers in type-3 frames before any component list; a peer that fails is closed first.
#include "bridgetesthelpers.h"
#include "kov_cc/kov_bridge/bridge/cbridgeauth.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kovbridge {
namespace {

const std::string cEmptyList = frame(2);

cBridgeSettings withSecret(const char* secret) {
    cBridgeSettings settings;
    settings.setSharedSecret(secret);
    return settings;
}

/// Everything both ends sent, and the errors their frame handling raised.
struct cExchange {
    std::string sentByA;
    std::string sentByB;
    std::vector<std::string> errors;
};

/// Carries what each end sends to the other until both are quiet (or closed).
cExchange shuttle(cEnd& a, cEnd& b) {
    cExchange x;
    for (int round = 0; round < 10; ++round) {
        const std::string fromA = a.takeSent();
        const std::string fromB = b.takeSent();
        if (fromA.empty() && fromB.empty())
            break;
        x.sentByA += fromA;
        x.sentByB += fromB;
        for (auto [to, bytes] : {std::pair{&b, fromA}, std::pair{&a, fromB}}) {
            if (bytes.empty() || to->connection->isInvalid())
                continue;
            try {
                to->deliver(bytes);
            } catch (const kstd::cAbstractException& e) {
                x.errors.push_back(causeText(e));
            }
        }
    }
    return x;
}

using cBridgeAuthTest = cBridgeTest;

TEST_F(cBridgeAuthTest, SharedSecretServesBothEndsAndListsFollow) {
    cEnd a(mgr, withSecret("s3cret"), false);
    cEnd b(mgr, withSecret("s3cret"), false);
    a.protocol->mngEnvisage();
    b.protocol->mngEnvisage();
    EXPECT_FALSE(a.protocol->peerServed());
    const cExchange x = shuttle(a, b);
    EXPECT_TRUE(x.errors.empty());
    EXPECT_TRUE(a.protocol->peerServed());
    EXPECT_TRUE(b.protocol->peerServed());
    // Challenge, answer, then the list: each end's stream ends with its list.
    for (const std::string* sent : {&x.sentByA, &x.sentByB}) {
        ASSERT_GT(sent->size(), cEmptyList.size());
        EXPECT_EQ(sent->substr(8, 8), u32(3)) << "a bridge-info frame comes first";
        EXPECT_EQ(sent->substr(sent->size() - cEmptyList.size()), cEmptyList);
        EXPECT_EQ(sent->find("s3cret"), std::string::npos) << "the secret never travels";
    }
    // From now on requests are served.
    a.deliver(hex("04000000 00000000 04000000 01000000"));
    EXPECT_EQ(a.takeSent(), cEmptyList);
}

// Peers that fail are closed before any list goes out, whatever they try.
TEST_F(cBridgeAuthTest, FailingPeersAreClosedBeforeAnyList) {
    struct cCase {
        const char* name;
        cBridgeSettings peer;
        bool peerLoopback;
    };
    const cCase cases[] = {
        {"other secret", withSecret("other"), false},
        {"no secret, sends its list at once", cBridgeSettings(), true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEnd a(mgr, withSecret("s3cret"), false);
        cEnd b(mgr, c.peer, c.peerLoopback);
        a.protocol->mngEnvisage();
        b.protocol->mngEnvisage();
        const cExchange x = shuttle(a, b);
        EXPECT_FALSE(x.errors.empty());
        EXPECT_FALSE(a.protocol->peerServed());
        EXPECT_TRUE(a.connection->isInvalid());
        EXPECT_TRUE(a.protocol->invalid());
        EXPECT_EQ(x.sentByA.find(cEmptyList), std::string::npos);
    }
}

TEST_F(cBridgeAuthTest, CraftedFramesBeforeTheAnswerAreRefused) {
    struct cCase {
        const char* name;
        std::string bytes;
        const char* cause;
    };
    const std::string challenge(32, 'c');
    const cCase cases[] = {
        {"list request", hex("04000000 00000000 04000000 01000000"),
         "Bridge peer 127.0.0.1:4711 is not served: packet type 1 refused!"},
        {"large frame", u32(257) + u32(3),
         "Bridge frame announces 257 bytes, more than the limit of 256!"},
        {"answer without a challenge", frame(3, u32(2) + std::string(40, '\0')),
         "Problem handling remote bridge info!"},
        {"bare bridge info", hex("04000000 00000000 04000000 03000000"),
         "Problem handling remote bridge info!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEnd a(mgr, withSecret("s3cret"), false);
        a.protocol->mngEnvisage();
        a.takeSent();
        try {
            a.deliver(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(causeText(e), c.cause);
        }
        EXPECT_TRUE(a.connection->isInvalid());
        EXPECT_EQ(a.takeSent(), "");
    }
}

TEST(cBridgeAuthUnitTest, ReflectedChallengeAndWrongAnswersFail) {
    cBridgeAuth a("s3cret");
    cBridgeAuth b("s3cret");
    cBridgeAuth other("other");
    EXPECT_THROW((void)a.answer(a.challenge()), kstd::cRuntimeException) << "reflected";
    const cBridgeAuth::tByteArray fromB = b.answer(a.challenge());
    EXPECT_FALSE(a.verify(fromB)) << "no peer challenge yet";
    (void)a.answer(b.challenge());
    EXPECT_TRUE(a.verify(fromB));
    EXPECT_FALSE(a.verify(other.answer(a.challenge())));
    EXPECT_THROW((void)a.answer(b.challenge()), kstd::cRuntimeException) << "second challenge";
}

} // namespace
} // namespace kovbridge
