// The gang setup record: round trip through the binary serializer, the empty gang, the
// partial loads of damaged records and swap.
#include "../progunittesthelpers.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangsetup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::keyList;
using kovtest::text;

std::vector<std::string> keysOf(const cGangSetup& setup) {
    std::vector<std::string> keys;
    for (const kstd::cAsciiString& key : setup.members())
        keys.push_back(text(key));
    return keys;
}

class cGangSetupRecordTest : public ::testing::Test {
protected:
    void readInto(cGangSetup& setup) {
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
        setup.load(reader);
    }

    ksa::cSerializeBinary writer;
};

TEST_F(cGangSetupRecordTest, StoresAndLoadsKeysInOrderIdAndCustom) {
    const cGangSetup stored("7", "Line-A", keyList({"A-1-x", "B-2-y"}));
    stored.store(writer);
    cGangSetup loaded("old", "old", keyList({"Z-9-z"}));
    readInto(loaded);
    EXPECT_EQ(keysOf(loaded), (std::vector<std::string>{"A-1-x", "B-2-y"}));
    EXPECT_EQ(text(loaded.id()), "7");
    EXPECT_EQ(text(loaded.custom()), "Line-A");
}

TEST_F(cGangSetupRecordTest, GangWithoutMembersLoadsAnEmptyList) {
    cGangSetup().store(writer);
    cGangSetup loaded("old", "old", keyList({"Z-9-z"}));
    readInto(loaded);
    EXPECT_TRUE(loaded.members().empty());
    EXPECT_TRUE(loaded.id().empty());
    EXPECT_TRUE(loaded.custom().empty());
}

TEST_F(cGangSetupRecordTest, MissingLabelsKeepWhatWasNotReadYet) {
    // Records written by hand with a label left out; what the load replaced before the
    // missing label stays replaced.
    struct Case {
        const char* name;
        bool withSetup, withId, withCustom;
        std::vector<std::string> keys;
        const char* id;
        const char* custom;
    } const cases[] = {
        {"no GangSetup", false, true, true, {"Old-0-"}, "old-id", "old-custom"},
        {"no ID", true, false, true, {"A-1-x"}, "old-id", "old-custom"},
        {"no Custom", true, true, false, {"A-1-x"}, "7", "old-custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ksa::cSerializeBinary out;
        if (c.withSetup) {
            out.newLabel("GangSetup");
            ksa::cContext context(out.newContext(nullptr));
            out.store(kstd::cAsciiString("A-1-x"));
            context.release();
        }
        if (c.withId)
            out.newLabel("ID").store(kstd::cAsciiString("7"));
        if (c.withCustom)
            out.newLabel("Custom").store(kstd::cAsciiString("Line-A"));
        cGangSetup setup("old-id", "old-custom", keyList({"Old-0-"}));
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(out.data(), 0));
        EXPECT_THROW(setup.load(reader), kstd::cRuntimeException);
        EXPECT_EQ(keysOf(setup), c.keys);
        EXPECT_EQ(text(setup.id()), c.id);
        EXPECT_EQ(text(setup.custom()), c.custom);
    }
}

TEST(cGangSetupTest, SwapExchangesAllFields) {
    cGangSetup a("1", "Line-A", keyList({"A-1-x", "B-2-y"}));
    cGangSetup b;
    a.swap(b);
    EXPECT_TRUE(a.members().empty());
    EXPECT_TRUE(a.id().empty());
    EXPECT_TRUE(a.custom().empty());
    EXPECT_EQ(keysOf(b), (std::vector<std::string>{"A-1-x", "B-2-y"}));
    EXPECT_EQ(text(b.id()), "1");
    EXPECT_EQ(text(b.custom()), "Line-A");
}

} // namespace
