// cVSHistory: the version calculation with closures and counters, its repeatability, the
// located reports of inconsistent histories, the walks to a version, time stamp
// disambiguation and the history record.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cdate.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctime.h"
#include "kvs/libkvs/cvshistory.h"
#include "kvstesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kvstest::linkedMessage;
using kvstest::message;
using kvstest::str;

namespace {

/// The history read from version text.
cVSHistory historyOf(const std::string& text) {
    cVSModule module;
    kvstest::readText(text, module);
    return module.history();
}

std::vector<cVSItem*> items(cVSHistory& history) {
    std::vector<cVSItem*> out;
    for (cVSItem& item : history.list())
        out.push_back(&item);
    return out;
}

const char* const cClosingHistory = "F{20080101T000000} one\n"
                                    "B{20080102T000000} bug\n"
                                    "  F{20080103T000000} two\n"
                                    "  S{20080104T000000} [#20080102T000000] fix\n"
                                    "R{20080105T000000} [#20080101T000000] remove one\n"
                                    "B{20080106T000000} open bug\n"
                                    "F new feature\n"
                                    "B new bug\n"
                                    "  S [#20080106T000000] new fix\n";

} // namespace

TEST(cVSHistoryTest, CalculatesVersionsClosuresAndCounters) {
    cVSHistory history = historyOf(cClosingHistory);
    EXPECT_EQ(str(history.calcVersion().toString()), "3.1");

    const std::vector<cVSItem*> list = items(history);
    ASSERT_EQ(list.size(), 9u);
    const char* const versions[] = {"1", "1", "1.1", "1.2", "2", "2", "3", "3", "3.1"};
    for (unsigned int i = 0; i < 9; ++i)
        EXPECT_EQ(str(list[i]->version().toString()), versions[i]) << i;
    EXPECT_TRUE(list[0]->isRemoved());
    EXPECT_EQ(str(list[0]->removedAtVersion().toString()), "2");
    EXPECT_TRUE(list[1]->isRemoved());
    EXPECT_EQ(str(list[1]->removedAtVersion().toString()), "1.2");
    EXPECT_TRUE(list[5]->isRemoved());
    EXPECT_FALSE(list[2]->isRemoved());
    EXPECT_FALSE(list[7]->isRemoved());

    const cVSInfo& info = history.info();
    EXPECT_EQ(info.items(), 9u);
    EXPECT_EQ(info.features(), 3u);
    EXPECT_EQ(info.newItems(), 3u);
    EXPECT_EQ(info.newFeatures(), 1u);
    EXPECT_EQ(info.newBugs(), 1u);
    EXPECT_EQ(info.newBugFixes(), 1u);
    EXPECT_EQ(info.openBugs(), 1u);
    EXPECT_EQ(str(kstd::cAsciiString(history.startTime().formatString("yyyymmdd"))), "20080101");
    EXPECT_FALSE(history.latestTime() < list[8]->ts());
}

TEST(cVSHistoryTest, SecondCalculationGivesTheSameResult) {
    cVSHistory history = historyOf(cClosingHistory);
    const cVSVersion first = history.calcVersion();
    const cVSVersion second = history.calcVersion();
    EXPECT_TRUE(first == second);
    EXPECT_EQ(str(second.toString()), "3.1");
    EXPECT_EQ(history.info().items(), 9u);
    EXPECT_EQ(history.info().openBugs(), 1u);
    EXPECT_EQ(str((*history.list().begin()).version().toString()), "1");

    // Items added later count from scratch as well.
    cVSItem more(cVSItem::F);
    history.addItem(more);
    EXPECT_EQ(str(history.calcVersion().toString()), "4");
    EXPECT_EQ(history.info().items(), 10u);
}

TEST(cVSHistoryTest, ReportsInconsistentItemsWithTheirPlace) {
    struct Case {
        const char* text;
        const char* located;
        const char* specific;
    };
    const Case cases[] = {
        {"F{20080101T000000} f\nS{20080102T000000} [#20080101T000000] fix\n",
         "Error in item with timestamp \"20080102T000000\" (defined at line 2 in source "
         "test.vsh)!",
         "Unable to apply a bugfix to a tag of type \"New feature\"!"},
        {"F{20080101T000000} f\nR{20080102T000000} remove\n",
         "Error in item with timestamp \"20080102T000000\" (defined at line 2 in source "
         "test.vsh)!",
         "Missing parameter! Please specify the tag you want to close or remove between "
         "\"[\"#<TimeStamp>\"]\"!"},
        {"F f\nR remove\n", "Error in new item defined at line 2 in source \"test.vsh\"!",
         "Missing parameter! Please specify the tag you want to close or remove between "
         "\"[\"#<TimeStamp>\"]\"!"},
        {"F f\n  R [#20990101T000000] remove\n",
         "Error in new item defined at line 2 in source \"test.vsh\"!",
         "Refered item with timestamp \"20990101T000000\" not found in history!"},
        {"F [#nothing] f\n", "Error in new item defined at line 1 in source \"test.vsh\"!",
         "Refered item with timestamp \"nothing\" not found in history!"},
        {"B{20080101T000000} b\nS [#20080101T000000] fix\nS [#20080101T000000] again\n",
         "Error in new item defined at line 3 in source \"test.vsh\"!",
         "Unable to close a bug twice!"},
        {"F{20080101T000000} f\nR [#20080101T000000] r\nR [#20080101T000000] r2\n",
         "Error in new item defined at line 3 in source \"test.vsh\"!",
         "Unable to remove a feature which is already removed!"},
        {"B{20080101T000000} b\nR [#20080101T000000] r\n",
         "Error in new item defined at line 2 in source \"test.vsh\"!",
         "Only features can removed with \"remove feature\" tag. Not items of type \"Bug "
         "detected\"!"},
        // A tag's version text that is no version is reported at the tag as well.
        {"F f\nT [x] [1.y] tag\n", "Error in new item defined at line 2 in source \"test.vsh\"!",
         "Invalid decimal number (\"y\"). Character at index 0 not points to digit!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cVSHistory history = historyOf(c.text);
        try {
            history.calcVersion();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(message(e), c.located);
            EXPECT_EQ(linkedMessage(e), c.specific);
        }
    }
}

TEST(cVSHistoryTest, OnlyBugsGiveTheEmptyVersion) {
    cVSHistory history = historyOf("B one\nB two\n");
    EXPECT_FALSE(history.calcVersion());
    EXPECT_EQ(str(history.version().toString()), "0");
    EXPECT_EQ(history.info().openBugs(), 2u);

    cVSHistory empty;
    const kstd::cDateTime created = empty.startTime();
    EXPECT_FALSE(empty.calcVersion());
    EXPECT_TRUE(empty.startTime() == created);
}

TEST(cVSHistoryTest, AssuresOneSecondPerNewItem) {
    const kstd::cDateTime second(kstd::cTime(10, 15, 0, 0), kstd::cDate(12, 2, 2008),
                                 kstd::cDateTime::Utc);
    const kstd::cDateTime later(kstd::cTime(10, 15, 0, 500000), kstd::cDate(12, 2, 2008),
                                kstd::cDateTime::Utc);
    cVSHistory history = historyOf("F{20080212T101500} old\n");
    for (int i = 0; i < 3; ++i) {
        cVSItem item(cVSItem::F);
        item.setTS(i == 1 ? later : second);
        history.addItem(item);
    }
    EXPECT_EQ(history.assureUnambiguousness(), 3u);
    const char* const stamps[] = {"20080212T101500", "20080212T101500", "20080212T101501",
                                  "20080212T101502"};
    unsigned int i = 0;
    for (const cVSItem& item : history.list())
        EXPECT_EQ(str(item.tsID()), stamps[i++]);
}

TEST(cVSHistoryTest, WalksToAVersion) {
    cVSHistory history = historyOf("F{20080101T000000} a\n  F{20080102T000000} b\n");

    kstd::tList<cVSItem> diff;
    EXPECT_EQ(str(history.diffToVersion(cVSVersion(kstd::cAsciiString("1.0")), diff).toString()),
              "1");
    unsigned int count = 0;
    for (const cVSItem& item : diff) {
        (void)item;
        ++count;
    }
    EXPECT_EQ(count, 2u);

    kstd::tList<cVSItem> beyond;
    EXPECT_FALSE(history.diffToVersion(cVSVersion(kstd::cAsciiString("5")), beyond));
    EXPECT_TRUE(beyond.empty());

    struct Case {
        const char* target;
        const char* reached;
        unsigned int applied;
    };
    const Case cases[] = {{"1.1", "1.1", 2}, {"1.0.5", "1", 1}, {"0.9", "0", 0}, {"7", "1.1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        kstd::tList<cVSItem> applied;
        EXPECT_EQ(
            str(history.getVersion(cVSVersion(kstd::cAsciiString(c.target)), applied).toString()),
            c.reached);
        unsigned int n = 0;
        for (const cVSItem& item : applied) {
            (void)item;
            ++n;
        }
        EXPECT_EQ(n, c.applied);
    }
}

TEST(cVSHistoryTest, RecordRoundTrip) {
    cVSHistory history = historyOf("F{20080101T000000} [a] [b] one\n"
                                   "  {\n    long\n  }\n"
                                   "B{20080102T000000} bug\n");
    history.calcVersion();
    const unsigned int flags = cVSHistory::cStoreTags | cVSHistory::cStoreInfo |
                               cVSItem::cStoreTimeStamp | cVSItem::cStoreDescription;
    ksa::cSerializeBinary s;
    history.store(s, flags);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);

    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    cVSHistory read = historyOf("T{20070101T000000} kept\n");
    read.load(d, flags);
    EXPECT_EQ(read.info().items(), 2u);
    EXPECT_EQ(read.info().openBugs(), 1u);
    const std::vector<cVSItem*> list = items(read);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(str(list[0]->name()), "kept");
    EXPECT_EQ(str(list[1]->tsID()), "20080101T000000");
    EXPECT_EQ(str(*list[1]->lstFlags().last()), "b");
    EXPECT_EQ(str(*list[1]->description().begin()), "long");
    EXPECT_EQ(list[2]->type(), cVSItem::B);
    EXPECT_EQ(str(read.calcVersion().toString()), "2");
}
