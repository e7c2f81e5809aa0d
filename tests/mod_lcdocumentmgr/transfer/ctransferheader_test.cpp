// The transfer header: written labels and values, read back with the first five values by
// position and the device information texts by label.
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"
#include "transfertesthelpers.h"

#include <gtest/gtest.h>

using kovtransfer::text;
using kovtransfer::tBytes;

namespace {

/// A header context written by hand: the five leading values under the given labels, then
/// the EDInfo labels given.
tBytes handHeader(const char* first, const char* firstValue, const char* second,
                  const char* secondValue, bool withInfo) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Header");
    ksa::cContext c(s.newContext(nullptr));
    s.newLabel(first).store(kstd::cAsciiString(firstValue));
    s.newLabel(second).store(kstd::cAsciiString(secondValue));
    s.newLabel("transferType").store(kstd::cAsciiString("send"));
    s.newLabel("Id").store(7u);
    s.newLabel("progress").store(42u);
    if (withInfo) { // out of order, one missing
        s.newLabel("EDInfoCustom").store(kstd::cAsciiString("custom"));
        s.newLabel("EDInfoType").store(kstd::cAsciiString("type"));
    }
    c.release();
    tBytes out;
    s.swapData(out);
    return out;
}

} // namespace

TEST(cTransferHeaderTest, RoundTripsEveryField) {
    cTransferHeader h("ResourceParam", "p1", "fetchsend", 9, 55, "t", "i", "c");
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    h.serialize(s);
    EXPECT_TRUE(h.isSerialized());
    tBytes bytes;
    s.swapData(bytes);

    kovtransfer::cPartReader r(bytes);
    EXPECT_TRUE(r.header.isDeserialized());
    EXPECT_EQ(text(r.header.type()), "ResourceParam");
    EXPECT_EQ(text(r.header.identifier()), "p1");
    EXPECT_EQ(text(r.header.transferType()), "fetchsend");
    EXPECT_EQ(r.header.id(), 9u);
    EXPECT_EQ(r.header.progress(), 55u);
    EXPECT_EQ(text(r.header.edInfoType()), "t");
    EXPECT_EQ(text(r.header.edInfoID()), "i");
    EXPECT_EQ(text(r.header.edInfoCustom()), "c");
}

TEST(cTransferHeaderTest, WritesTheWireLayoutByteForByte) {
    cTransferHeader h("T", "I", "send", 1, 2, "", "", "");
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    h.serialize(s);
    tBytes bytes;
    s.swapData(bytes);
    // label "Header", then a context: id 12, u32 length, bool false, labelled values.
    std::string expected;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            expected += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto txt = [&](const std::string& t) {
        u32(10);
        u32(static_cast<std::uint32_t>(t.size()));
        expected += t;
    };
    auto label = [&](const std::string& t) {
        u32(13);
        txt(t);
    };
    label("Header");
    u32(12);
    const std::size_t lengthAt = expected.size();
    u32(4);
    u32(0); // patched below
    u32(8);
    u32(0);
    label("type"), txt("T");
    label("identifier"), txt("I");
    label("transferType"), txt("send");
    label("Id"), u32(4), u32(1);
    label("progress"), u32(4), u32(2);
    label("EDInfoType"), txt("");
    label("EDInfoID"), txt("");
    label("EDInfoCustom"), txt("");
    const auto length = static_cast<std::uint32_t>(expected.size() - lengthAt);
    for (int i = 0; i < 4; ++i)
        expected[lengthAt + 4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    EXPECT_EQ(kovtransfer::str(bytes), expected);
}

TEST(cTransferHeaderTest, TakesTheFirstFiveValuesByPosition) {
    // identifier written before type: the texts come back exchanged, without error; the
    // EDInfo texts behind the five are found by their labels in any order.
    kovtransfer::cPartReader r(handHeader("identifier", "p1", "type", "ResourceParam", true));
    EXPECT_TRUE(r.header.isDeserialized());
    EXPECT_EQ(text(r.header.type()), "p1");
    EXPECT_EQ(text(r.header.identifier()), "ResourceParam");
    EXPECT_EQ(r.header.id(), 7u);
    EXPECT_EQ(r.header.progress(), 42u);
    EXPECT_EQ(text(r.header.edInfoCustom()), "custom");
    EXPECT_EQ(text(r.header.edInfoType()), "type");
    EXPECT_EQ(text(r.header.edInfoID()), "");
}

TEST(cTransferHeaderTest, MissingEdInfoLabelsLeaveTheTextsEmpty) {
    kovtransfer::cPartReader r(handHeader("type", "ResourceFile", "identifier", "f", false));
    EXPECT_TRUE(r.header.isDeserialized());
    EXPECT_EQ(text(r.header.type()), "ResourceFile");
    EXPECT_EQ(text(r.header.edInfoType()), "");
    EXPECT_EQ(text(r.header.edInfoID()), "");
    EXPECT_EQ(text(r.header.edInfoCustom()), "");
}

TEST(cTransferHeaderTest, NoHeaderLeavesTheFieldsAndIsNoError) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Meta").store(1u);
    tBytes bytes;
    s.swapData(bytes);
    kovtransfer::cPartReader r(bytes);
    EXPECT_FALSE(r.header.isDeserialized());
    EXPECT_EQ(text(r.header.type()), "");
    EXPECT_EQ(r.header.id(), 0u);
}

TEST(cTransferHeaderTest, AMalformedHeaderFailsWithTheDeserializersError) {
    // Id written as a text: the fourth value has another type id.
    tBytes bytes = handHeader("type", "T", "identifier", "I", false);
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Header");
    ksa::cContext c(s.newContext(nullptr));
    for (const char* v : {"a", "b", "c", "d"})
        s.store(kstd::cAsciiString(v));
    c.release();
    s.swapData(bytes);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    cTransferHeader h;
    EXPECT_THROW(h.deserialize(d), kstd::cAbstractException);
    EXPECT_FALSE(h.isDeserialized());
}
