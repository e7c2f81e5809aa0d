// Tests of the found-device item base: the fall-backs of the scripts and addresses, the key,
// and the record the known devices store of an item.
#include "../progunittesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "scanitemtesthelpers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kovtest::text;

/// Writes an item's record and reads it back into other items.
class cEDItemRecordTest : public ::testing::Test {
protected:
    /// The record of item, written with labels.
    void write(const cAbstractEDItem& item) {
        writer.setPreferNoLabels(false);
        item.store(writer);
    }
    /// Loads the written record into item.
    void readInto(cAbstractEDItem& item) {
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
        reader.setPreferNoLabels(false);
        item.load(reader);
    }

    ksa::cSerializeBinary writer;
};

TEST(cAbstractEDItemTest, NewItemIsEmptyAndCreatesNoRow) {
    tTreeViewNode node(kstd::cAsciiString("tree"));
    const cAbstractEDItem item(&node, &node.object().root());
    EXPECT_EQ(node.object().root().childCount(), 0u);
    EXPECT_EQ(item.treeNode(), &node);
    EXPECT_EQ(item.parentRow(), &node.object().root());
    EXPECT_EQ(text(item.key()), "--");
    EXPECT_TRUE(item.connectScript().empty());
    EXPECT_TRUE(item.connectAddress().empty());
}

TEST(cAbstractEDItemTest, KeyJoinsNameSerialAndCustom) {
    struct Case {
        const char* name;
        const char* custom;
        const char* serial;
        const char* key;
    } const cases[] = {
        {"Demo", "Line-A", "S1", "Demo-S1-Line-A"},
        {"Demo", "", "S1", "Demo-S1-"}, // empty custom: ends with the hyphen after the serial
        {"", "", "S1", "-S1-"},         // empty name: begins with a hyphen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        cAbstractEDItem item(nullptr, nullptr);
        item.setIdentity(c.name, c.custom, c.serial);
        EXPECT_EQ(text(item.name()), c.name);
        EXPECT_EQ(text(item.customString()), c.custom);
        EXPECT_EQ(text(item.serial()), c.serial);
        EXPECT_EQ(text(item.key()), c.key);
    }
}

TEST(cAbstractEDItemTest, FallBacksOfAutoConnectScriptAndConnectAddress) {
    cAbstractEDItem item(nullptr, nullptr);
    item.setConnectScript(kucs::cString("connect.ksl"));
    item.setAddress("192.168.0.7");
    EXPECT_EQ(text(item.autoConnectScript()), "connect.ksl");
    EXPECT_EQ(text(item.connectAddress()), "192.168.0.7");
    item.setAutoConnectScript(kucs::cString("auto.ksl"));
    item.setConnectAddress("10.0.0.1:9001");
    EXPECT_EQ(text(item.autoConnectScript()), "auto.ksl");
    EXPECT_EQ(text(item.connectAddress()), "10.0.0.1:9001");
    EXPECT_EQ(text(item.address()), "192.168.0.7");
}

TEST_F(cEDItemRecordTest, RoundTripStoresTheFallBacks) {
    cAbstractEDItem item(nullptr, nullptr);
    item.setIdentity("Demo", "Line-A", "S1");
    item.pixmap() = kovtest::bytes(std::string("\x89PNG\0x", 6));
    item.setConnectScript(kucs::cString("connect.ksl"));
    item.setDisconnectScript(kucs::cString("disconnect.ksl"));
    item.setIdentScript(kucs::cString("ident.ksl"));
    item.setAddress("192.168.0.7");
    item.setEDSerial("E-9");
    write(item);

    cAbstractEDItem loaded(nullptr, nullptr);
    readInto(loaded);
    EXPECT_EQ(text(loaded.key()), "Demo-S1-Line-A");
    EXPECT_EQ(text(loaded.pixmap()), std::string("\x89PNG\0x", 6));
    EXPECT_EQ(text(loaded.connectScript()), "connect.ksl");
    // The empty auto-connect script was stored as the connect script.
    EXPECT_EQ(text(loaded.autoConnectScript()), "connect.ksl");
    EXPECT_EQ(text(loaded.disconnectScript()), "disconnect.ksl");
    EXPECT_EQ(text(loaded.identScript()), "ident.ksl");
    // The found address was stored as connect address and comes back as that.
    EXPECT_EQ(text(loaded.connectAddress()), "192.168.0.7");
    EXPECT_EQ(text(loaded.address()), "");
    EXPECT_EQ(text(loaded.edSerial()), "E-9");

    // Once loaded, the auto-connect script stands on its own.
    loaded.setConnectScript(kucs::cString("other.ksl"));
    EXPECT_EQ(text(loaded.autoConnectScript()), "connect.ksl");
}

TEST_F(cEDItemRecordTest, OptionalLabelsLeaveFieldsAlone) {
    writer.setPreferNoLabels(false);
    writer.newLabel("Name").store(kstd::cAsciiString("Demo"));
    writer.newLabel("CustomString").store(kstd::cAsciiString(""));
    writer.newLabel("Serial").store(kstd::cAsciiString("S2"));
    writer.newLabel("Pixmap").storeBlock(nullptr, 0);

    cAbstractEDItem item(nullptr, nullptr);
    item.setConnectScript(kucs::cString("keep.ksl"));
    item.setAutoConnectScript(kucs::cString("auto.ksl"));
    item.setConnectAddress("1.2.3.4");
    item.setEDSerial("E");
    item.pixmap() = kovtest::bytes("old");
    readInto(item);
    EXPECT_EQ(text(item.key()), "Demo-S2-");
    EXPECT_EQ(item.pixmap().size(), 0u);
    EXPECT_EQ(text(item.connectScript()), "keep.ksl");
    EXPECT_EQ(text(item.autoConnectScript()), "auto.ksl");
    EXPECT_EQ(text(item.connectAddress()), "1.2.3.4");
    EXPECT_EQ(text(item.edSerial()), "E");
}

TEST_F(cEDItemRecordTest, MissingRequiredLabelFailsAfterTheFieldsBeforeIt) {
    writer.setPreferNoLabels(false);
    writer.newLabel("Name").store(kstd::cAsciiString("Demo"));
    writer.newLabel("CustomString").store(kstd::cAsciiString("C"));
    writer.newLabel("Pixmap").storeBlock(nullptr, 0);

    cAbstractEDItem item(nullptr, nullptr);
    EXPECT_THROW(readInto(item), kstd::cRuntimeException);
    EXPECT_EQ(text(item.key()), "Demo--C");
}

} // namespace
