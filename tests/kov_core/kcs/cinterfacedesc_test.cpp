// cInterfaceDesc: defaults, equality without the description text, and the five-item stored
// form through the binary streams, including a side value that cannot be loaded.
#include "../exceptiontext.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>

using kcs::cInterfaceDesc;

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

const cInterfaceDesc cProgUnit(cInterfaceDesc::itProvider, "ProgUnitInterface", "Kov team", 1,
                               "Programmer devices");

} // namespace

TEST(cInterfaceDescTest, DefaultIsAnEmptyProviderSide) {
    const cInterfaceDesc d;
    EXPECT_EQ(d.type(), cInterfaceDesc::itProvider);
    EXPECT_EQ(d.name(), "");
    EXPECT_EQ(d.author(), "");
    EXPECT_EQ(d.version(), 0u);
    EXPECT_EQ(d.description(), "");

    cInterfaceDesc copy;
    copy = cProgUnit;
    EXPECT_EQ(copy, cProgUnit);
    EXPECT_EQ(copy.description(), "Programmer devices");
}

TEST(cInterfaceDescTest, EqualityIgnoresOnlyTheDescriptionText) {
    struct Row {
        const char* what;
        cInterfaceDesc other;
        bool equal;
    } rows[] = {
        {"only description differs",
         {cInterfaceDesc::itProvider, "ProgUnitInterface", "Kov team", 1, "other text"},
         true},
        {"version differs",
         {cInterfaceDesc::itProvider, "ProgUnitInterface", "Kov team", 2, "Programmer devices"},
         false},
        {"side differs",
         {cInterfaceDesc::itManager, "ProgUnitInterface", "Kov team", 1, "Programmer devices"},
         false},
        {"author differs",
         {cInterfaceDesc::itProvider, "ProgUnitInterface", "other", 1, "Programmer devices"},
         false},
        {"name differs in case",
         {cInterfaceDesc::itProvider, "progunitinterface", "Kov team", 1, "Programmer devices"},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.other == cProgUnit, row.equal);
        EXPECT_EQ(cProgUnit == row.other, row.equal);
    }
}

TEST(cInterfaceDescTest, StoredFormRoundTripsThroughTheBinaryStreams) {
    const cInterfaceDesc manager(cInterfaceDesc::itManager, "Logger-Interface", "", 7, "Logs");
    for (const cInterfaceDesc* stored : {&cProgUnit, &manager}) {
        SCOPED_TRACE(stored->name().c_str());
        ksa::cSerializeBinary writer;
        *stored >> writer;
        tByteArray bytes;
        writer.swapData(bytes);
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        cInterfaceDesc loaded;
        loaded << reader;
        EXPECT_EQ(loaded, *stored);
        EXPECT_EQ(loaded.type(), stored->type());
        EXPECT_EQ(loaded.description(), stored->description());
    }
}

TEST(cInterfaceDescTest, StoredFormIsTheFiveItemsInOrder) {
    ksa::cSerializeBinary expected;
    expected.store(0u);
    expected.store(kstd::cAsciiString("DeviceTreeUI-Interface"));
    expected.store(kstd::cAsciiString("me"));
    expected.store(1u);
    expected.store(kstd::cAsciiString("Tree"));
    ksa::cSerializeBinary actual;
    cInterfaceDesc(cInterfaceDesc::itManager, "DeviceTreeUI-Interface", "me", 1, "Tree") >> actual;
    tByteArray a;
    tByteArray e;
    actual.swapData(a);
    expected.swapData(e);
    EXPECT_TRUE(a == e);
}

TEST(cInterfaceDescTest, BadSideOrShortStreamFailsAndKeepsTheOldValue) {
    struct Row {
        const char* what;
        unsigned int type;
        bool complete;
    } rows[] = {{"side 2", 2, true}, {"side 0xffffffff", 0xffffffffu, true},
                {"ends after the name", 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ksa::cSerializeBinary writer;
        writer.store(row.type);
        writer.store(kstd::cAsciiString("ProgUnitInterface"));
        if (row.complete) {
            writer.store(kstd::cAsciiString("someone"));
            writer.store(3u);
            writer.store(kstd::cAsciiString("text"));
        }
        tByteArray bytes;
        writer.swapData(bytes);
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        cInterfaceDesc target = cProgUnit;
        if (row.complete) {
            try {
                target << reader;
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e),
                          "Unable to deserialize interface description of "
                          "\"ProgUnitInterface\"!");
            }
        } else {
            EXPECT_THROW(target << reader, kstd::cAbstractException);
        }
        EXPECT_EQ(target, cProgUnit);
        EXPECT_EQ(target.description(), "Programmer devices");
    }
}
