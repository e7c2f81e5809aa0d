// The demo device's frame protocol: frames split and joined by the network, the length
// limit checked before a payload is buffered, and the headers a frame may carry.
#include "../progunittesthelpers.h"
#include "demodevice/cdemoframe.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::text;

std::string frameOf(const std::string& payload) {
    return kovtest::text(demoFrame(kovtest::bytes(payload)));
}

/// The payloads the reader takes from stream fed in chunks of the given size.
std::vector<std::string> split(const std::string& stream, std::size_t chunk) {
    cDemoFrameReader reader;
    std::vector<std::string> payloads;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const std::string part = stream.substr(at, chunk);
        reader.append(part.data(), static_cast<unsigned int>(part.size()));
        tDemoBytesView payload;
        while (reader.next(payload)) {
            std::string text;
            for (unsigned int i = 0; i < payload.size(); ++i)
                text += payload[i];
            payloads.push_back(text);
        }
    }
    EXPECT_EQ(reader.pending(), 0u);
    return payloads;
}

TEST(cDemoFrameReaderTest, TakesFramesHoweverTheStreamIsCut) {
    const std::string stream =
        frameOf("first") + frameOf("") + frameOf(std::string(300, 'x')) + frameOf("last");
    const std::vector<std::string> expected = {"first", "", std::string(300, 'x'), "last"};
    // One byte at a time cuts every length prefix; the whole stream joins every frame.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{64}, stream.size()}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(split(stream, chunk), expected);
    }
}

TEST(cDemoFrameReaderTest, RefusesAnOversizedLengthBeforeItsPayload) {
    struct cCase {
        const char* name;
        std::uint32_t length;
        bool refused;
    };
    const cCase cases[] = {
        {"at the limit", cDemoFrameLimit, false},
        {"one above", cDemoFrameLimit + 1, true},
        {"largest prefix", 0xFFFFFFFFu, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        char prefix[4];
        ksa::le::putU32(prefix, c.length);
        cDemoFrameReader reader;
        reader.append(prefix, 4);
        tDemoBytesView payload;
        if (!c.refused) {
            EXPECT_FALSE(reader.next(payload)); // waits for the payload
            continue;
        }
        try {
            (void)reader.next(payload);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(text(e.toMessage()), "Demo device frame of " + std::to_string(c.length) +
                                               " bytes exceeds the limit of " +
                                               std::to_string(cDemoFrameLimit) + " bytes!");
        }
        // The stream stays refused, also when good frames follow.
        const std::string good = frameOf("ok");
        reader.append(good.data(), static_cast<unsigned int>(good.size()));
        EXPECT_THROW((void)reader.next(payload), kstd::cRuntimeException);
    }
}

TEST(cDemoFrameTest, RefusesToBuildAFrameAboveTheLimit) {
    cByteArray payload;
    payload.appendElements(cDemoFrameLimit + 1);
    EXPECT_THROW((void)demoFrame(payload), kstd::cRuntimeException);
}

TEST(cDemoHeaderTest, ReadsOnlyTheKindsAndRowsOfTheProtocol) {
    struct cCase {
        const char* name;
        unsigned int kind;
        unsigned int row;
        bool valid;
    };
    const cCase cases[] = {
        {"first call", 0, 1, true},
        {"last call", 0, 14, true},
        {"answer", 1, 5, true},
        {"first report", 2, 21, true},
        {"last report", 2, 24, true},
        {"call row 0", 0, 0, false},
        {"call of a report row", 0, 21, false},
        {"answer of a report row", 1, 22, false},
        {"report of a call row", 2, 3, false},
        {"report row 25", 2, 25, false},
        {"unknown kind", 3, 1, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        ksa::cSerializeBinary s;
        s.newLabel("Kind").store(c.kind);
        s.newLabel("Seq").store(7U);
        s.newLabel("Row").store(c.row);
        ksa::cDeserializeBinary d{tDemoBytesView(s.ownData(), 0)};
        if (c.valid) {
            const cDemoHeader header = demoReadHeader(d);
            EXPECT_EQ(static_cast<unsigned int>(header.kind), c.kind);
            EXPECT_EQ(header.seq, 7u);
            EXPECT_EQ(static_cast<unsigned int>(header.row), c.row);
        } else {
            EXPECT_THROW((void)demoReadHeader(d), kstd::cRuntimeException);
        }
    }
}

TEST(cDemoHeaderTest, RefusesAPayloadWithoutHeader) {
    const std::vector<std::string> payloads = {"", "garbage", std::string(12, '\0')};
    for (const std::string& p : payloads) {
        const cByteArray bytes = kovtest::bytes(p);
        ksa::cDeserializeBinary d{tDemoBytesView(bytes, 0)};
        try {
            (void)demoReadHeader(d);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(text(e.toMessage()), "Demo device frame is malformed: no readable header!");
        }
    }
}

} // namespace
