// cVSVersion: text forms, comparison, arithmetic without carry, advancing by items, the
// length and range limits for untrusted input, and the version record.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kvs/libkvs/cvsitem.h"
#include "kvs/libkvs/cvsversion.h"
#include "kvstesthelpers.h"

#include <gtest/gtest.h>
#include <string>

using kvstest::message;
using kvstest::str;

namespace {

cVSVersion v(const char* text) { return cVSVersion(kstd::cAsciiString(text)); }

/// An item of type at level with the given flags.
cVSItem item(cVSItem::Type type, unsigned int level, std::initializer_list<const char*> flags) {
    cVSItem i(type);
    i.setLevel(level);
    for (const char* flag : flags)
        i.addFlag(kucs::cString(flag));
    return i;
}

} // namespace

TEST(cVSVersionTest, TextForms) {
    struct Case {
        const char* text;
        unsigned int length;
        const char* canonical;
        const char* prerequisite;
    };
    const Case cases[] = {
        {"1.2.0.0", 4, "1.2", "12"}, {"0.3", 2, "0.3", "03"},      {"2.0.1", 3, "2.0.1", "201"},
        {"3.0", 2, "3", "3"},        {"0.0.1", 3, "0.0.1", "001"}, {"2.10.3", 3, "2.10.3", "2103"},
        {"0.0", 2, "0", "0"}, // all zero reads as the empty version does
        {"1..2", 3, "1.0.2", "102"}, {" 7", 1, "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const cVSVersion version = v(c.text);
        EXPECT_EQ(version.length(), c.length);
        EXPECT_EQ(str(version.toString()), c.canonical);
        EXPECT_EQ(str(version.toPrerequisiteVersionString()), c.prerequisite);
    }
    const cVSVersion empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(str(empty.toString()), "0");
    EXPECT_EQ(str(empty.toPrerequisiteVersionString()), "0");
    EXPECT_EQ(v("1.2")[1], 2u);
    EXPECT_EQ(v("1.2")[5], 0u);
}

TEST(cVSVersionTest, ComparesLevelByLevelWithMissingLevelsAsZero) {
    struct Case {
        const char* a;
        const char* b;
        int relation; // -1: a < b, 0: equal, 1: a > b
    };
    const Case cases[] = {
        {"1.2", "1.2.0", 0}, {"1.2.0", "1.2", 0}, {"1.2", "1.2.1", -1}, {"1.10", "1.9", 1},
        {"0", "0.0", 0},     {"2", "1.9.9", 1},   {"0.0.1", "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const cVSVersion a = v(c.a);
        const cVSVersion b = v(c.b);
        EXPECT_EQ(a == b, c.relation == 0);
        EXPECT_EQ(a != b, c.relation != 0);
        EXPECT_EQ(a < b, c.relation < 0);
        EXPECT_EQ(a > b, c.relation > 0);
        EXPECT_EQ(a <= b, c.relation <= 0);
        EXPECT_EQ(a >= b, c.relation >= 0);
    }
    EXPECT_TRUE(cVSVersion() == v("0.0"));
}

TEST(cVSVersionTest, AddsAndSubtractsLevelWise) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result; // toString; the empty version shows "0" and has no levels
        unsigned int length;
    };
    const Case cases[] = {
        {"1.9", '+', "0.3", "1.12", 2},
        {"1", '+', "0.0.4", "1.0.4", 3},
        {"2.0", '-', "1.5", "0.5", 2},
        {"1.0", '-', "2.0", "0", 0},
        {"3.4.7", '-', "1", "2.4.7", 3}, // levels beyond the right side stay
        {"1.2", '-', "0.0.3", "1.1.7", 3},
        // More than one borrow at a level: no level wraps below zero.
        {"2.0", '-', "0.15", "0.5", 2},
        {"1.0", '-', "0.15", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.op + c.b);
        cVSVersion inPlace = v(c.a);
        const cVSVersion result = c.op == '+' ? v(c.a) + v(c.b) : v(c.a) - v(c.b);
        if (c.op == '+')
            inPlace += v(c.b);
        else
            inPlace -= v(c.b);
        EXPECT_EQ(str(result.toString()), c.result);
        EXPECT_EQ(result.length(), c.length);
        EXPECT_TRUE(inPlace == result);
    }
    cVSVersion shifted = v("1.2");
    shifted.shiftRight(1);
    EXPECT_EQ(str(shifted.toString()), "0.1.2");
}

TEST(cVSVersionTest, AppliesHistoryItems) {
    // From the empty version, each item advances the version reached before it.
    struct Case {
        cVSItem item;
        const char* expected;
    };
    const Case cases[] = {
        {item(cVSItem::F, 0, {}), "1"},
        {item(cVSItem::F, 1, {}), "1.1"},
        {item(cVSItem::S, 1, {"#x"}), "1.2"},
        {item(cVSItem::R, 0, {}), "2"},
        {item(cVSItem::F, 2, {}), "2.0.1"},
        {item(cVSItem::T, 0, {"x", "1.0"}), "3.0.1"},
        {item(cVSItem::B, 0, {}), "3.0.1"},
        {item(cVSItem::T, 1, {"tag"}), "3.1"}, // one flag: counts like F
        {item(cVSItem::T, 1, {"tag", "2.1"}), "3.3.1"},
    };
    cVSVersion version;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        version.applyItem(c.item);
        EXPECT_EQ(str(version.toString()), c.expected);
    }

    cVSVersion deep;
    deep.applyItem(item(cVSItem::F, 3, {}));
    EXPECT_EQ(str(deep.toString()), "0.0.0.1");
    cVSVersion reset = v("1.4.2");
    reset.applyItem(item(cVSItem::F, 0, {}));
    EXPECT_EQ(reset.length(), 3u);
    EXPECT_EQ(str(reset.toString()), "2");
}

TEST(cVSVersionTest, RejectsBadTextAndOversizedVersionsUnchanged) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1.x", "Invalid decimal number (\"x\"). Character at index 0 not points to digit!"},
        {"1.-2", "Invalid decimal number (\"-2\"). Character at index 0 not points to digit!"},
        {"4294967296", "Version level \"4294967296\" is out of range!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cVSVersion version = v("5.6");
        try {
            version.fromString(kstd::cAsciiString(c.text));
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(message(e), c.message);
        }
        EXPECT_EQ(str(version.toString()), "5.6");
    }
    EXPECT_EQ(v("4294967295")[0], 4294967295u);

    std::string longText = "1";
    for (unsigned int i = 1; i <= cVSVersion::cMaxLength; ++i)
        longText += ".1";
    EXPECT_THROW(v(longText.c_str()), kstd::cRuntimeException);

    // A level from an untrusted record must not make the version grow without bound.
    cVSVersion version = v("1");
    EXPECT_THROW(version.applyItem(item(cVSItem::F, 4000000000u, {})), kstd::cRuntimeException);
    EXPECT_THROW(version.shiftRight(cVSVersion::cMaxLength), kstd::cRuntimeException);
    EXPECT_THROW(version += v("4294967295"), kstd::cRuntimeException);
    EXPECT_EQ(str(version.toString()), "1");
}

TEST(cVSVersionTest, RecordRoundTrip) {
    ksa::cSerializeBinary s;
    v("1.0.12") >> s;
    cVSVersion().operator>>(s);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);

    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    cVSVersion first = v("9.9.9.9");
    cVSVersion second = v("9");
    first << d;
    second << d;
    EXPECT_EQ(first.length(), 3u);
    EXPECT_EQ(str(first.toString()), "1.0.12");
    EXPECT_EQ(second.length(), 0u);
    EXPECT_TRUE(d.eoc());
}
