// The parameter fetcher: requests, assembly of the device's replies and the checks of
// Length and Offset, which come from outside.
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamfetchsend.h"
#include "transfertesthelpers.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"

#include <gtest/gtest.h>

using kovtransfer::cPartReader;
using kovtransfer::cPartRecorder;
using kovtransfer::cReplyWriter;
using kovtransfer::str;
using kovtransfer::tBytes;

namespace {

tBytes reply(std::uint32_t length, std::uint32_t offset, bool last, const std::string& data,
             std::uint32_t progress = 0) {
    cReplyWriter w(cTransferHeader("ResourceParam", "p", "fetchsend", 1, progress, "", "", ""));
    // The device may order the fields freely.
    w.s.newLabel("LastPart").store(last);
    w.s.newLabel("Offset").store(static_cast<unsigned int>(offset));
    w.s.newLabel("Length").store(static_cast<unsigned int>(length));
    return w.finish("ParamData", kovtransfer::bytesOf(data));
}

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 13 + (i >> 11));
    return s;
}

} // namespace

TEST(cResourceParamFetchSendTest, AssemblesThreeReplies) {
    const std::string value = pattern(300000);
    cResourceParamFetchSend fetcher("p", 1, 131072);
    cPartRecorder rec(fetcher);
    rec.replies = {reply(300000, 0, false, value.substr(0, 131072), 43),
                   reply(300000, 131072, false, value.substr(131072, 131072), 87),
                   reply(300000, 262144, true, value.substr(262144), 100)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fetcher.isFinished());
        fetcher.sendPart("d");
    }
    EXPECT_TRUE(fetcher.isFinished());
    EXPECT_EQ(fetcher.progress(), 100u);
    EXPECT_EQ(str(fetcher.data()), value);
    EXPECT_EQ(fetcher.checksum(), cCrc16().update(value.data(), value.size()));
    ASSERT_EQ(rec.requests.size(), 3u);
    for (const tBytes& request : rec.requests) {
        cPartReader r(request);
        EXPECT_EQ(r.header.progress(), 0u);
        EXPECT_EQ(kovtransfer::text(r.header.transferType()), "fetchsend");
        EXPECT_EQ(r.meta<unsigned int>("DataBlockSize"), 131072u);
    }
    fetcher.sendPart("d"); // finished: no further request
    EXPECT_EQ(rec.requests.size(), 3u);
}

TEST(cResourceParamFetchSendTest, AnEmptyValueFinishesWithEmptyData) {
    cResourceParamFetchSend fetcher("p", 1, 131072);
    cPartRecorder rec(fetcher);
    rec.replies = {reply(0, 0, true, "")};
    fetcher.sendPart("d");
    EXPECT_TRUE(fetcher.isFinished());
    EXPECT_EQ(fetcher.data().length(), 0u);
}

TEST(cResourceParamFetchSendTest, RefusesRepliesThatBreakTheAnnouncedLength) {
    struct Case {
        const char* name;
        std::vector<tBytes> replies;
        bool bug; // the size errors are bugs, an incomplete end a runtime error
    };
    const std::string a = pattern(100);
    const Case cases[] = {
        {"another Length later", {reply(300, 0, false, a), reply(400, 100, false, a)}, true},
        {"Offset plus data past Length", {reply(150, 0, false, a), reply(150, 100, true, a)}, true},
        {"first part past Length", {reply(50, 0, false, a)}, true},
        {"Offset near 2^32", {reply(100, 0xFFFFFFF0u, false, a)}, true},
        {"LastPart before the end", {reply(300, 0, true, a)}, false},
        // A part far ahead of the received bytes would make the host allocate for nothing.
        {"part behind a gap", {reply(0xFFFFFFFFu, 0xFFFFFF00u, false, a)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cResourceParamFetchSend fetcher("p", 1, 131072);
        cPartRecorder rec(fetcher);
        rec.replies.assign(c.replies.begin(), c.replies.end());
        for (std::size_t i = 0; i + 1 < c.replies.size(); ++i)
            fetcher.sendPart("d");
        const std::uint32_t before = fetcher.data().length();
        if (c.bug)
            EXPECT_THROW(fetcher.sendPart("d"), kstd::cBugException);
        else
            EXPECT_THROW(fetcher.sendPart("d"), kstd::cRuntimeException);
        EXPECT_EQ(fetcher.data().length(), before); // nothing of the refused reply stored
        EXPECT_FALSE(fetcher.isFinished());
    }
}

TEST(cResourceParamFetchSendTest, AReplyWithoutItsFieldsFailsWithTheDeserializersError) {
    cResourceParamFetchSend fetcher("p", 1, 131072);
    cPartRecorder rec(fetcher);
    cReplyWriter w(cTransferHeader("ResourceParam", "p", "fetchsend", 1, 0, "", "", ""));
    w.s.newLabel("Length").store(10u);
    rec.replies = {w.finish("ParamData", tBytes())};
    EXPECT_THROW(fetcher.sendPart("d"), kstd::cAbstractException);
    EXPECT_FALSE(fetcher.isFinished());
}
