// cBridgeSettings: defaults and the labelled and unlabelled forms of writing and reading.
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

TEST(cBridgeSettingsTest, DefaultsAreTheDocumentedTimeouts) {
    const cBridgeSettings s;
    EXPECT_EQ(s.flushTxTimeout(), 1000U);
    EXPECT_EQ(s.transactionAnswerTimeout(), 2000U);
    EXPECT_EQ(s.connectTimeout(), 1000U);
    EXPECT_EQ(s.maxPayload(), 16U * 1024U * 1024U);
    EXPECT_TRUE(s.sharedSecret().empty());
    EXPECT_TRUE(s.allowedUsers().empty());
    EXPECT_EQ(s.frameTimeout(), 30000U);
    EXPECT_EQ(s.maxHeldPayload(), 256U * 1024U * 1024U);
}

TEST(cBridgeSettingsTest, MissingLabelsKeepTheirValues) {
    ksa::cSerializeBinary w;
    w.setPreferNoLabels(false);
    {
        ksa::cContext c(w.newContext(nullptr));
        w.newLabel("connectTimeout");
        w.store(250U);
        w.newLabel("sharedSecret");
        w.store(kstd::cAsciiString("s3cret"));
        w.newLabel("maxHeldPayload");
        w.store(4096U);
        c.release();
    }
    tByteArray bytes;
    w.swapData(bytes);
    ksa::cDeserializeBinary r{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    r.setPreferNoLabels(false);
    ksa::cContext c(r.getContext(nullptr));
    cBridgeSettings s;
    s << r;
    EXPECT_EQ(s.flushTxTimeout(), 1000U);
    EXPECT_EQ(s.transactionAnswerTimeout(), 2000U);
    EXPECT_EQ(s.connectTimeout(), 250U);
    EXPECT_EQ(std::string(s.sharedSecret().c_str()), "s3cret");
    EXPECT_EQ(s.maxHeldPayload(), 4096U);
}

// The binary format prefers no labels: the values follow in field order.
TEST(cBridgeSettingsTest, RoundTripNeverWritesTheSecret) {
    cBridgeSettings s;
    s.setConnectTimeout(7);
    s.setMaxPayload(4096);
    s.setSharedSecret("hidden");
    ksa::cSerializeBinary w;
    {
        ksa::cContext c(w.newContext(nullptr));
        s >> w;
        c.release();
    }
    tByteArray bytes;
    w.swapData(bytes);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()).find("hidden"), std::string::npos);
    ksa::cDeserializeBinary r{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    ksa::cContext c(r.getContext(nullptr));
    cBridgeSettings back;
    back << r;
    EXPECT_EQ(back.connectTimeout(), 7U);
    EXPECT_EQ(back.maxPayload(), 4096U);
    EXPECT_TRUE(back.sharedSecret().empty());
}

} // namespace
