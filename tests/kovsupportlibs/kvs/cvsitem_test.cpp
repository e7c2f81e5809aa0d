// cVSItem: reading and writing the text form with its time stamp, time stamp arithmetic,
// references, equality and the item record with and without its optional parts.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cdate.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctime.h"
#include "kvs/libkvs/cvsitem.h"
#include "kvstesthelpers.h"

#include <gtest/gtest.h>
#include <string>

using kvstest::message;
using kvstest::str;

namespace {

cVSItem fromText(const char* text) {
    const kstd::cConstCStringRef bytes(text);
    return cVSItem(kstd::tConstArrayRef<char>(bytes, 0));
}

kstd::cDateTime at(unsigned int year, unsigned int month, unsigned int day, unsigned int hour,
                   unsigned int minutes, unsigned int seconds, unsigned int usec = 0) {
    return kstd::cDateTime(kstd::cTime(hour, minutes, seconds, usec), kstd::cDate(day, month, year),
                           kstd::cDateTime::Utc);
}

} // namespace

TEST(cVSItemTest, ReadsTextForm) {
    struct Case {
        const char* text;
        cVSItem::Type type;
        const char* tsID;
    };
    const Case cases[] = {
        {"F{20080212T101500}", cVSItem::F, "20080212T101500"},
        {"B{20080212T1015}", cVSItem::B, "20080212T101500"}, // no seconds: 0
        {"S{20081231T235959}", cVSItem::S, "20081231T235959"},
        {"R<20080212x101500>", cVSItem::R, "20080212T101500"}, // brackets and "T" unchecked
        {"T{20080212T101500999}", cVSItem::T, "20080212T101500"},
        // Only the date is validated: hour 25 lands at 01 o'clock of the next day.
        {"F{20080212T251500}", cVSItem::F, "20080213T011500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const cVSItem item = fromText(c.text);
        EXPECT_EQ(item.type(), c.type);
        EXPECT_FALSE(item.isNew());
        EXPECT_EQ(str(item.tsID()), c.tsID);
        EXPECT_EQ(item.level(), 0u);
    }
    EXPECT_EQ(str(fromText("F{20080212T101500}").encode()), "F{20080212T101500}");
    EXPECT_TRUE(fromText("F{20080212T101500}").ts() == at(2008, 2, 12, 10, 15, 0));

    const kstd::cDateTime before;
    const cVSItem fresh = fromText("F");
    EXPECT_TRUE(fresh.isNew());
    EXPECT_EQ(fresh.type(), cVSItem::F);
    EXPECT_FALSE(fresh.ts() < before);
    EXPECT_STREQ(fresh.typeString(), "New feature");
}

TEST(cVSItemTest, RejectsBadTags) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"X{20080212T101500}", "Invalid vs tag!"},
        {"", "Invalid vs tag!"},
        {"f", "Invalid vs tag!"},
        {"S{20081302T101500}", "Unable to use invalid timestamp \"20081302T101500\"!"},
        {"S{20080230T101500}", "Unable to use invalid timestamp \"20080230T101500\"!"},
        {"S{19691231T101500}", "Unable to use invalid timestamp \"19691231T101500\"!"},
        {"F{2008021}", "Unable to use invalid timestamp \"2008021\"!"},
        {"F{2008x212T101500}", "Unable to use invalid timestamp \"2008x212T101500\"!"},
        {"F{20080212T10150x}", "Unable to use invalid timestamp \"20080212T10150x\"!"},
        {"F{", "Unable to use invalid timestamp \"\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)fromText(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(message(e), c.message);
        }
    }
}

TEST(cVSItemTest, TimeStampsMoveAndConflictBySecond) {
    cVSItem item(cVSItem::B);
    item.setTS(at(2008, 12, 31, 23, 59, 59));
    EXPECT_EQ(str(item.tsID()), "20081231T235959");
    item.incTS();
    EXPECT_EQ(str(item.tsID()), "20090101T000000");

    cVSItem a(cVSItem::F);
    cVSItem b(cVSItem::F);
    a.setTS(at(2008, 2, 12, 10, 15, 0, 200000));
    b.setTS(at(2008, 2, 12, 10, 15, 0, 900000));
    EXPECT_TRUE(a.conflictsWith(b));
    a.setTS(at(2008, 2, 12, 10, 15, 1, 0));
    EXPECT_FALSE(a.conflictsWith(b));
}

TEST(cVSItemTest, ReferencesAndEquality) {
    cVSItem item(cVSItem::S);
    EXPECT_EQ(str(item.hasRefID()), "");
    item.addFlag(kvstest::ucs("#20080212T10\xc3\xa4")).addFlag(kucs::cString("second"));
    EXPECT_EQ(str(item.hasRefID()), "20080212T10?");
    cVSItem unreferenced(cVSItem::T);
    unreferenced.addFlag(kucs::cString("x")).addFlag(kucs::cString("#1"));
    EXPECT_EQ(str(unreferenced.hasRefID()), "");

    cVSItem a(cVSItem::F);
    a.setTS(at(2008, 2, 12, 10, 15, 0)).setName(kucs::cString("n")).setLevel(1);
    a.addFlag(kucs::cString("x"));
    cVSItem b(a);
    b.addFlag(kucs::cString("y")).addDescription(kucs::cString("more"));
    b.setRemoved(cVSVersion(kstd::cAsciiString("1")));
    b.setSourceInfo(kucs::cString("other"), 9);
    EXPECT_TRUE(a == b);  // a's flags and lines all occur in b; removal and source ignored
    EXPECT_FALSE(b == a); // b's extra flag does not occur in a
    b = a;
    b.setVersion(cVSVersion(kstd::cAsciiString("1")));
    EXPECT_FALSE(a == b);
}

TEST(cVSItemTest, RecordKeepsOptionalPartsByFlags) {
    cVSItem item(cVSItem::S);
    item.setTS(at(2008, 3, 2, 9, 0, 0)).setLevel(2).setName(kvstest::ucs("Fix \xc3\xa4"));
    item.addFlag(kucs::cString("#20080301T120000")).addFlag(kucs::cString(""));
    item.addDescription(kucs::cString("line 1")).addDescription(kucs::cString("line 2"));

    struct Case {
        unsigned int storeFlags;
        unsigned int loadFlags;
        bool keepsStamp;
        bool keepsDescription;
    };
    const Case cases[] = {
        {0x0C, 0x0C, true, true},
        {0x02, 0x0C, false, false}, // neither "TS" nor "LD" written
        {0x0C, 0x00, false, false}, // written, but not looked for
        {0x08, 0x0C, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeFlags * 100 + c.loadFlags);
        ksa::cSerializeBinary s;
        item.store(s, c.storeFlags);
        kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
        const kstd::cDateTime before;
        const cVSItem read(d, c.loadFlags);
        EXPECT_EQ(read.type(), cVSItem::S);
        EXPECT_EQ(read.level(), 2u);
        EXPECT_FALSE(read.isNew());
        EXPECT_EQ(str(read.name()), "Fix \xc3\xa4");
        EXPECT_EQ(str(read.hasRefID()), "20080301T120000");
        ASSERT_FALSE(read.lstFlags().empty());
        EXPECT_TRUE((*read.lstFlags().last()).empty());
        if (c.keepsStamp) {
            EXPECT_EQ(str(read.tsID()), "20080302T090000");
        } else {
            EXPECT_FALSE(read.ts() < before); // stamped when read
        }
        EXPECT_EQ(read.description().empty(), !c.keepsDescription);
        if (c.keepsDescription) {
            EXPECT_EQ(str(*read.description().last()), "line 2");
        }
    }
}
