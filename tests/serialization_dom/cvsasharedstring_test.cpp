// ksa::cVSASharedString and ksa::cVSASharedNames: sharing a string between handles, changes
// that stay with one handle, and the table that hands out one string per recent name.
#include "serialization_dom/cvsasharednames.h"
#include "serialization_dom/cvsasharedstring.h"
#include "vsadump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::textOf;
using ksa::cVSASharedNames;
using ksa::cVSASharedString;

TEST(cVSASharedStringTest, ChangesStayWithTheChangedHandle) {
    struct cCase {
        const char* what;
        void (*change)(cVSASharedString&);
        const char* changed;
    };
    const cCase cases[] = {
        {"setText", [](cVSASharedString& s) { s.setText("new"); }, "new"},
        {"swapText",
         [](cVSASharedString& s) {
             kstd::cAsciiString other("swapped");
             s.swapText(other);
             EXPECT_EQ(textOf(other), "old");
         },
         "swapped"},
        {"assignment", [](cVSASharedString& s) { s = cVSASharedString("assigned"); }, "assigned"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cVSASharedString first("old");
        cVSASharedString second(first);
        cVSASharedString third("other");
        third = second;
        EXPECT_TRUE(first.sharesWith(second));
        EXPECT_TRUE(third.sharesWith(first));
        c.change(second);
        EXPECT_EQ(textOf(second.text()), c.changed);
        EXPECT_FALSE(second.sharesWith(first));
        EXPECT_EQ(textOf(first.text()), "old");
        EXPECT_EQ(textOf(third.text()), "old");
        EXPECT_TRUE(third.sharesWith(first));
    }
}

TEST(cVSASharedStringTest, AnUnsharedStringChangesInPlace) {
    cVSASharedString alone("old");
    const kstd::cAsciiString& text = alone.text();
    alone.setText("new");
    EXPECT_EQ(&alone.text(), &text);
    kstd::cAsciiString other("swapped");
    alone.swapText(other);
    EXPECT_EQ(&alone.text(), &text);
    EXPECT_EQ(textOf(text), "swapped");
    const cVSASharedString& same = alone;
    alone = same; // assigning the handle to itself keeps the string
    EXPECT_EQ(textOf(alone.text()), "swapped");
}

TEST(cVSASharedNamesTest, EqualNamesShareOneString) {
    cVSASharedNames names;
    const cVSASharedString item = names.shared("Item");
    const cVSASharedString id = names.shared("Id");
    EXPECT_TRUE(names.shared("Item").sharesWith(item));
    EXPECT_TRUE(names.shared("Id").sharesWith(id));
    EXPECT_FALSE(item.sharesWith(id));
    EXPECT_EQ(textOf(names.shared("").text()), "");
    EXPECT_TRUE(names.shared("").sharesWith(names.shared("")));
}

TEST(cVSASharedNamesTest, EveryNameGetsItsOwnText) {
    // Far more names than the table holds, so that names fall on the same entries; names
    // that are prefixes of others too.
    cVSASharedNames names;
    std::vector<cVSASharedString> handed;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "n" + std::to_string(i);
            const cVSASharedString& shared = names.shared(name.c_str());
            ASSERT_EQ(textOf(shared.text()), name);
            if (round == 0)
                handed.push_back(shared);
            else
                ASSERT_EQ(textOf(handed[static_cast<std::size_t>(i)].text()), name);
        }
    }
}

} // namespace
