// Component addresses: validity and equality, the text form with its malformed inputs, and
// the stored form with and without labels.
#include "../exceptiontext.h"
#include "../replaystreams.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kcs::cComponentAddr;
using kovtest::exceptionText;
using Texts = std::vector<std::string>;

TEST(cComponentAddrTest, ValidityAndEquality) {
    const cComponentAddr none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.toString(), "0:0");
    const cComponentAddr a(1, 7);
    EXPECT_TRUE(a.valid());
    EXPECT_EQ(a.queueID(), 1u);
    EXPECT_EQ(a.moduleID(), 7u);
    EXPECT_EQ(a.toString(), "1:7");
    EXPECT_TRUE(a == false); // asks only whether a is valid
    EXPECT_FALSE(none == true);

    cComponentAddr b = a;
    b.invalidate();
    EXPECT_EQ(b.toString(), "1:7");
    EXPECT_NE(b, a);
    EXPECT_NE(cComponentAddr(0, 0), none);
    cComponentAddr c = none;
    c.swap(b);
    EXPECT_EQ(c.moduleID(), 7u);
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(b, none);
}

TEST(cComponentAddrTest, TextFormIsParsed) {
    const struct Row {
        const char* text;
        unsigned int queue;
        unsigned int module;
    } rows[] = {
        {"1:7", 1, 7},          {"1:7:9", 1, 7}, // further text ignored
        {"5:", 5, 0},                            // empty component text reads 0
        {" 2: 3", 2, 3},                         // leading blanks skipped
        {"1:4294967303", 1, 7},                  // the high 32 bits dropped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const cComponentAddr a{kstd::cAsciiString(row.text)};
        EXPECT_EQ(a, cComponentAddr(row.queue, row.module));
    }
}

TEST(cComponentAddrTest, MalformedTextKeepsTheAddressAndLinksTheCause) {
    const struct Row {
        const char* text;
        const char* cause; // start of the linked exception's text
    } rows[] = {
        {"12", "Expecting \":\"!"},        {":7", "Expecting \":\"!"},
        {"", "Expecting \":\"!"},          {"a:7", "Invalid decimal number"},
        {"1:x", "Invalid decimal number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        cComponentAddr a(3, 4);
        a.invalidate();
        try {
            a.fromString(row.text);
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(exceptionText(e),
                      std::string("Malformed component address (\"") + row.text + "\")!");
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(exceptionText(*e.history()).rfind(row.cause, 0), 0u)
                << exceptionText(*e.history());
        }
        EXPECT_EQ(a.toString(), "3:4");
        EXPECT_FALSE(a.valid());
    }
    EXPECT_THROW(cComponentAddr(kstd::cAsciiString("12")), kstd::cRuntimeException);
}

TEST(cComponentAddrTest, StoredFormWithAndWithoutLabels) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        kovtest::cItemWriter items;
        items.setPreferNoLabels(!labels);
        cComponentAddr(1, 7) >> items;
        EXPECT_EQ(items.strs(), labels ? (Texts{"label:ID", "u32:7", "label:Queue", "u32:1"})
                                       : (Texts{"u32:7", "u32:1"}));

        ksa::cSerializeBinary writer;
        writer.setPreferNoLabels(!labels);
        cComponentAddr stored(1, 7);
        stored.invalidate();
        stored >> writer;
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
        reader.setPreferNoLabels(!labels);
        cComponentAddr loaded;
        loaded << reader;
        EXPECT_EQ(loaded, cComponentAddr(1, 7)); // valid although the stored one was not
    }
}

TEST(cComponentAddrTest, FailedLoadKeepsTheAddress) {
    ksa::cSerializeBinary writer;
    writer.store(7u); // the queue id is missing
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    cComponentAddr a(2, 3);
    EXPECT_THROW(a << reader, kstd::cAbstractException);
    EXPECT_EQ(a, cComponentAddr(2, 3));
}
