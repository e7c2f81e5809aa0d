// Tests of kucs::cLITrTable: hash places, lookup order, rendering through messages, the
// serialized form and the statistics printout.
#include "../replaystreams.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kstd::cAsciiString;
using kucs::cLIMessage;
using kucs::cLITrTable;
using kucs::cString;

std::string str(const cString& s) {
    const cAsciiString a = s.ascii('?');
    return std::string(a.c_str(), a.length());
}

/// Collects the debug output and the source file of every debug message while it lives.
class cCapture : public kpi::cAbstractOut {
public:
    cCapture() { kpi::system().debugOut.link(this); }
    ~cCapture() override { kpi::system().debugOut.link(nullptr); }
    cCapture(const cCapture&) = delete;
    cCapture& operator=(const cCapture&) = delete;

    void printChar(char c) override {
        if (c != '\r')
            text += c;
    }
    cAbstractOut& debugMessage(const char* file, unsigned int line) override {
        files.push_back(file ? file : "");
        return cAbstractOut::debugMessage(file, line);
    }

    std::string text;
    std::vector<std::string> files;
};

/// The items the table writes.
std::vector<std::string> written(const cLITrTable& table) {
    kovtest::cItemWriter w;
    table >> w;
    return w.strs();
}

TEST(cLITrTableTest, KeysLandAtTheirHashPlaces) {
    const struct {
        const char* key;
        unsigned int h1;
        unsigned int h2;
    } cases[] = {
        {"", 0, 0},
        {"Open", 4, ('O' + 'e') % 23},
        {"abcde", 5, ('a' + 'c') % 23},
        {"012345678901234567890123456789", 5, ('0' + '5') % 23},
        // Bytes above 127 count unsigned: (0xC3 + 0xA9) mod 23, never a negative place.
        {"\xC3\xA9", 2, (0xC3 + 0xA9) % 23},
        {"\xFF\xFF\xFF", 3, (0xFF + 0xFF) % 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cLITrTable::h1(c.key), c.h1);
        EXPECT_EQ(cLITrTable::h2(c.key), c.h2);
    }
}

TEST(cLITrTableTest, FindsEveryKeyAndTheFirstTextOfADuplicate) {
    cLITrTable table;
    EXPECT_EQ(table.hasTranslation("Open"), nullptr);
    table.addTranslation("Open", "Oeffnen");
    table.addTranslation("Oxen", "Ochsen"); // same list as "Open"
    table.addTranslation("Open", "Later");
    table.addTranslation("", "Empty");
    table.addTranslation("\xC3\xA9t\xC3\xA9", "Summer");
    table.addTranslation("\xFF\xFF\xFF", "High");

    const struct {
        const char* key;
        const char* text; // null: absent
    } cases[] = {
        {"Open", "Oeffnen"},
        {"Oxen", "Ochsen"},
        {"", "Empty"},
        {"\xC3\xA9t\xC3\xA9", "Summer"},
        {"\xFF\xFF\xFF", "High"},
        {"Opel", nullptr},
        {"Ope", nullptr},
        {"Open ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const kucs::cLITrItem* item = table.hasTranslation(c.key);
        if (c.text == nullptr) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->key, cAsciiString(c.key));
        EXPECT_EQ(str(item->text), c.text);
    }

    table.clear();
    EXPECT_EQ(table.hasTranslation("Open"), nullptr);
    EXPECT_EQ(written(table), (std::vector<std::string>{"open:unknown", "close"}));
}

TEST(cLITrTableTest, TranslationRendersTheMessageOrItsUntranslatedText) {
    cLITrTable table;
    table.addTranslation("%a% and %b%", "%b% / %a%");
    table.addTranslation("Version %v%", "Fassung %v%");

    cLIMessage bound;
    bound << "$KTR$%a% and %b%"
          << "1"
          << "2";
    cString out("old");
    EXPECT_TRUE(table.translation(bound, out));
    EXPECT_EQ(str(out), "2 / 1");

    cLIMessage missing;
    missing << "$KTR$Open %file%"
            << "x.txt";
    EXPECT_FALSE(table.translation(missing, out));
    EXPECT_EQ(str(out), "Open x.txt");

    // Found, but shown untranslated.
    cLIMessage fixed;
    fixed << "$KNTR$Version %v%" << 3;
    EXPECT_TRUE(table.translation(fixed, out));
    EXPECT_EQ(str(out), "Version 3");
}

TEST(cLITrTableTest, WritesPlacesListsAndItemsInTheirShape) {
    cLITrTable table;
    table.addTranslation("", "E");
    table.addTranslation("", "F");
    table.addTranslation("ab", "T"); // h1 2, h2 ('a' + 'b') % 23 = 11
    std::vector<std::string> expected = {"open:unknown",
                                         "bool:0",
                                         "label:Hash-Part",
                                         "open:unknown",
                                         "bool:0",
                                         "label:Hash",
                                         "open:(none)",
                                         "label:Translation",
                                         "open:(none)",
                                         "ascii:",
                                         "ucs:E",
                                         "close",
                                         "label:Translation",
                                         "open:(none)",
                                         "ascii:",
                                         "ucs:F",
                                         "close",
                                         "close",
                                         "close",
                                         "bool:1",
                                         "bool:0",
                                         "label:Hash-Part",
                                         "open:unknown"};
    for (int j = 0; j < 11; ++j)
        expected.push_back("bool:1");
    for (const char* s : {"bool:0", "label:Hash", "open:(none)", "label:Translation", "open:(none)",
                          "ascii:ab", "ucs:T", "close", "close", "close", "close"})
        expected.push_back(s);
    EXPECT_EQ(written(table), expected);
}

TEST(cLITrTableTest, StoredTableLoadsWithTheSamePlacesAndOrder) {
    cLITrTable table;
    for (const char* key :
         {"Open", "Oxen", "Open", "", "Save", "a much longer key of 30 chars", "\xC3\xA9t\xC3\xA9"})
        table.addTranslation(key, cString(key) + cString(" text"));
    const std::vector<std::string> original = written(table);

    {
        SCOPED_TRACE("recorded items");
        kovtest::cItemWriter w;
        table >> w;
        kovtest::cItemReader r(w.items);
        cLITrTable loaded;
        loaded.addTranslation("Stale", "gone");
        loaded << r;
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(written(loaded), original);
        EXPECT_EQ(loaded.hasTranslation("Stale"), nullptr);
        ASSERT_NE(loaded.hasTranslation("\xC3\xA9t\xC3\xA9"), nullptr);
    }
    {
        SCOPED_TRACE("binary");
        ksa::cSerializeBinary s;
        table >> s;
        ksa::cSerializeBinary::tByteArray bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        cLITrTable loaded;
        loaded << d;
        EXPECT_EQ(written(loaded), original);
        ASSERT_NE(loaded.hasTranslation("Oxen"), nullptr);
        EXPECT_EQ(str(loaded.hasTranslation("Open")->text), "Open text");
    }
}

TEST(cLITrTableTest, FailedLoadLeavesTheTableEmpty) {
    cLITrTable table;
    table.addTranslation("Open", "x");
    table.addTranslation("Save", "y");
    kovtest::cItemWriter w;
    table >> w;
    // Cut inside the last list: the reader runs out of items.
    std::vector<kovtest::cItem> cut(w.items.begin(), w.items.end() - 5);
    kovtest::cItemReader r(cut);

    cLITrTable loaded;
    loaded.addTranslation("Keep", "z");
    EXPECT_ANY_THROW(loaded << r);
    EXPECT_EQ(loaded.hasTranslation("Keep"), nullptr);
    EXPECT_EQ(loaded.hasTranslation("Open"), nullptr);
    EXPECT_EQ(written(loaded), (std::vector<std::string>{"open:unknown", "close"}));
}

TEST(cLITrTableTest, StatisticsOfAnEmptyTable) {
    cLITrTable table;
    cCapture capture;
    table.printStatistics();
    EXPECT_EQ(capture.text, "Number of translations  : 0\n"
                            "h1-places               : 0 unused / 0 used (0%)\n"
                            "h2-places               : 0 unused / 0 used (0%)\n"
                            "Number of used lists    : 0\n"
                            "Number of collisions    : 0\n");
}

TEST(cLITrTableTest, StatisticsShowItemsCollisionsEmptyListsAndPlaces) {
    // "Open", "Oxen", "Open" share list 4/19; "ab" has 2/11. A stored empty list at 0/1
    // can only come from a stream.
    std::vector<kovtest::cItem> items;
    {
        cLITrTable table;
        table.addTranslation("Open", "1");
        table.addTranslation("Oxen", "2");
        table.addTranslation("Open", "3");
        table.addTranslation("ab", "4");
        kovtest::cItemWriter w;
        table >> w;
        items = w.items;
    }
    // Put a first-level place 0 with an empty list at 1 in front.
    const std::vector<std::string> front = {"bool:0",      "label:Hash-Part", "open:unknown",
                                            "bool:1",      "bool:0",          "label:Hash",
                                            "open:(none)", "close",           "close"};
    std::vector<kovtest::cItem> prefix;
    for (const std::string& s : front) {
        kovtest::cItem item;
        const std::size_t colon = s.find(':');
        item.kind = s.substr(0, colon);
        if (item.kind == "bool")
            item.u = s.substr(colon + 1) == "1" ? 1 : 0;
        else if (colon != std::string::npos)
            item.text = s.substr(colon + 1);
        prefix.push_back(item);
    }
    // items: "open:unknown", then place 0 (bool:1), 1 (bool:1), 2 ... Replace place 0.
    ASSERT_EQ(items[1].str(), "bool:1");
    items.erase(items.begin() + 1);
    items.insert(items.begin() + 1, prefix.begin(), prefix.end());
    kovtest::cItemReader r(items);
    cLITrTable table;
    table << r;

    cCapture capture;
    table.printStatistics();
    EXPECT_EQ(capture.text, "Warning: Unused list detected: 0/1\n"
                            "Item: ab\n"
                            "Item: Open\n"
                            "Item: Oxen\n"
                            "Item: Open\n"
                            "Warning: List at /4/19 contains collisions (3 translations)\n"
                            "         * First key is \"Open\"\n"
                            "Number of translations  : 4\n"
                            "h1-places               : 2 unused / 3 used (60%)\n"
                            "h2-places               : 31 unused / 3 used (8%)\n"
                            "Number of used lists    : 2\n"
                            "Number of collisions    : 1\n");
    ASSERT_FALSE(capture.files.empty());
    for (const std::string& file : capture.files)
        EXPECT_EQ(file, "kov_core/ucs/clitrtable");
}

} // namespace
