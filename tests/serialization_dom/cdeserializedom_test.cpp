// ksa::cDeserializeDOM: reading values past labels, finding labels with wrap-around,
// entering and leaving contexts, and the errors of reading.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/cstring.h"
#include "serialization_dom/cdeserializedom.h"
#include "serialization_dom/cserializedom.h"
#include "vsadump.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ksa::cContext;
using ksa::cDeserializeDOM;
using ksa::cSerializeDOM;

/// A tree built by f on a tree serializer, and a reader over it.
class cDeserializeDOMTest : public ::testing::Test {
protected:
    template <class F> cDeserializeDOM& read(F build) {
        build(mWriter);
        mReader.setRootContext(mWriter.rootContext());
        return mReader;
    }

    cSerializeDOM mWriter{"Root"};
    cDeserializeDOM mReader;
};

unsigned int loadUInt(ksa::cAbstractDeserializer& d) {
    unsigned int v = 0;
    d.load(v);
    return v;
}

TEST_F(cDeserializeDOMTest, NewReaderIsAtTheEnd) {
    EXPECT_TRUE(mReader.eoc());
    EXPECT_THROW((void)loadUInt(mReader), kstd::cRuntimeException);
}

TEST_F(cDeserializeDOMTest, LoadsEveryTypeItsTreeSerializerStored) {
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> block("\x00\xff\x10", 3);
    cDeserializeDOM& d = read([&block](cSerializeDOM& s) {
        s.storeBlock(block.data(), 3);
        s.store(kucs::cString("uc"));
        s.newLabel("skipped").store(kstd::cAsciiString("ascii"));
        s.store(1.5);
        s.store(true);
        s.store(std::int64_t{-5});
        s.store(std::uint64_t{1} << 40);
        s.store(-7);
        s.store(7u);
        s.store(static_cast<short>(-2)); // 16-bit values travel as 32-bit ones
        s.store(static_cast<unsigned char>(200));
        s.store(static_cast<signed char>(-100));
    });
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> b;
    kucs::cString uc;
    kstd::cAsciiString ascii;
    double dbl = 0;
    bool flag = false;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    int i32 = 0;
    unsigned int u32 = 0;
    short i16 = 0;
    unsigned char u8 = 0;
    signed char i8 = 0;
    d.loadBlock(b);
    d.load(uc);
    d.load(ascii);
    d.load(dbl);
    d.load(flag);
    d.load(i64);
    d.load(u64);
    d.load(i32);
    d.load(u32);
    d.load(i16);
    d.load(u8);
    d.load(i8);
    EXPECT_TRUE(b == block);
    EXPECT_TRUE(uc == kucs::cString("uc"));
    EXPECT_EQ(kovtest::textOf(ascii), "ascii");
    EXPECT_EQ(dbl, 1.5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(i64, -5);
    EXPECT_EQ(u64, std::uint64_t{1} << 40);
    EXPECT_EQ(i32, -7);
    EXPECT_EQ(u32, 7u);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(i8, -100);
    EXPECT_TRUE(d.eoc());
}

TEST_F(cDeserializeDOMTest, TypeMismatchNamesBothTypesAndKeepsThePosition) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.newLabel("n").store(-1);
        s.store(2u);
    });
    unsigned int u = 0;
    try {
        d.load(u);
        FAIL() << "no type mismatch";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(kovtest::textOf(e.expectedType()), "UInt32");
        EXPECT_EQ(kovtest::textOf(e.assignedType()), "Int32");
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> block;
    try {
        d.loadBlock(block);
        FAIL() << "no type mismatch";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(kovtest::textOf(e.expectedType()), "RawData");
    }
    EXPECT_THROW((void)d.getContext(nullptr), kstd::cTypeMissmatchException);
    int i = 0;
    d.load(i); // still on the Int32
    EXPECT_EQ(i, -1);
    EXPECT_EQ(loadUInt(d), 2u);
}

TEST_F(cDeserializeDOMTest, LabelThenContextResumesBehindTheContextOnRelease) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.store(1u);
        s.newLabel("ctx");
        cContext c(s.newContext("Modules"));
        s.store(2u);
        c.release();
        s.store(3u);
    });
    d.findLabel("ctx");
    {
        cContext c(d.getContext("Modules"));
        EXPECT_EQ(loadUInt(d), 2u);
        EXPECT_TRUE(d.eoc());
        c.release();
    }
    EXPECT_EQ(loadUInt(d), 3u);
}

TEST_F(cDeserializeDOMTest, GetContextChecksTheTypeOnlyWhenGiven) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        cContext c(s.newContext("Module"));
        c.release();
    });
    EXPECT_THROW((void)d.getContext("Modules"), kstd::cTypeMissmatchException);
    EXPECT_EQ(kovtest::textOf(d.getNextContextTypeName()), "Module");
    {
        cContext c(d.getContext(nullptr));
        c.release();
    }
    EXPECT_TRUE(d.eoc());
}

TEST_F(cDeserializeDOMTest, UnreleasedContextIsReadAgain) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        cContext c(s.newContext("A"));
        s.store(1u);
        c.release();
        s.store(2u);
    });
    {
        cContext c(d.getContext("A"));
        EXPECT_EQ(loadUInt(d), 1u);
    } // handed back without release
    {
        cContext c(d.getContext("A"));
        EXPECT_EQ(loadUInt(d), 1u);
        c.release();
    }
    EXPECT_EQ(loadUInt(d), 2u);
}

TEST_F(cDeserializeDOMTest, ReleaseCurrentContextHandsTheContextBack) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        cContext c(s.newContext("A"));
        c.release();
        s.store(2u);
    });
    cContext held(d.getContext(nullptr));
    d.releaseCurrentContext();
    EXPECT_EQ(loadUInt(d), 2u); // the handle still alive changes nothing any more
    d.releaseCurrentContext();  // at the top level: nothing
    EXPECT_TRUE(d.eoc());
}

TEST_F(cDeserializeDOMTest, FindLabelWrapsAroundInDocumentOrder) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.newLabel("v").store(1u);
        s.store(5u);
        s.newLabel("v").store(2u);
    });
    EXPECT_EQ(loadUInt(d.findLabel("v")), 1u);
    EXPECT_EQ(loadUInt(d.findLabel("v")), 2u);
    EXPECT_EQ(loadUInt(d.findLabel("v")), 1u); // wrapped around
    EXPECT_EQ(loadUInt(d), 5u);

    EXPECT_FALSE(d.tryFindLabel("missing"));
    EXPECT_EQ(loadUInt(d), 2u); // the position did not move
    try {
        d.findLabel("missing");
        FAIL() << "label found";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Label missing not found in current context!");
    }
}

TEST_F(cDeserializeDOMTest, LabelsAloneAreNoEndYetNothingToLoad) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.newLabel("a");
        s.newLabel("b");
    });
    EXPECT_FALSE(d.eoc());
    EXPECT_TRUE(d.isLabel());
    try {
        (void)loadUInt(d);
        FAIL() << "value loaded";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "End of context / stream!");
    }
    EXPECT_THROW((void)d.getNextContextTypeName(), kstd::cRuntimeException);
}

TEST_F(cDeserializeDOMTest, LabelQueriesDoNotSkipLabels) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.newLabel("l");
        cContext c(s.newContext("Ctx"));
        c.release();
    });
    EXPECT_TRUE(d.isLabel());
    EXPECT_FALSE(d.isContext());
    EXPECT_EQ(kovtest::textOf(d.getNextLabelName()), "l");
    EXPECT_EQ(kovtest::textOf(d.getNextContextTypeName()), "Ctx"); // skips the label
    EXPECT_TRUE(d.isContext());
    EXPECT_TRUE(d.getNextLabelName().empty());
}

TEST_F(cDeserializeDOMTest, ReserializeWritesTheWholeContextAndRewindRestarts) {
    cDeserializeDOM& d = read([](cSerializeDOM& s) {
        s.newLabel("a").store(1u);
        s.store(2u);
    });
    EXPECT_EQ(loadUInt(d), 1u);
    cSerializeDOM copy;
    d.reserialize(copy);
    EXPECT_EQ(kovtest::dumpChildren(copy.rootContext()), "@a u32:1 u32:2");
    EXPECT_EQ(loadUInt(d), 2u);
    d.rewind();
    EXPECT_TRUE(d.isLabel());
    EXPECT_EQ(loadUInt(d), 1u);
}

TEST_F(cDeserializeDOMTest, HandlesMayOutliveTheirContextsAndReader) {
    read([](cSerializeDOM& s) {
        cContext a(s.newContext("A"));
        cContext b(s.newContext("B"));
        b.release();
        a.release();
        s.store(9u);
    });
    auto reader = std::make_unique<cDeserializeDOM>();
    reader->setRootContext(mWriter.rootContext());
    auto outer = std::make_unique<cContext>(reader->getContext("A"));
    auto inner = std::make_unique<cContext>(reader->getContext("B"));
    outer.reset(); // the outer one first: both are left, A is read again
    EXPECT_EQ(kovtest::textOf(reader->getNextContextTypeName()), "A");
    inner.reset();
    cContext again(reader->getContext("A"));
    reader->setRootContext(mWriter.rootContext()); // drops the open context
    EXPECT_TRUE(reader->isContext());
    cContext late(reader->getContext("A"));
    reader.reset(); // both handles now outlive their reader
}

} // namespace
