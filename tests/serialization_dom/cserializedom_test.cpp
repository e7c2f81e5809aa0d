// ksa::cSerializeDOM: the tree it builds, dropped and rewound contexts, and what it refuses.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/cstring.h"
#include "serialization_dom/cserializedom.h"
#include "vsadump.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ksa::cContext;
using ksa::cSerializeDOM;

TEST(cSerializeDOMTest, BuildsOneElementPerCall) {
    cSerializeDOM s("Root");
    s.storeBlock("\x01\xab", 2);
    s.storeBlock(nullptr, 0);
    s.newLabel("name").store(kstd::cAsciiString("x"));
    s.store(kucs::cString("y"));
    {
        cContext c(s.newContext(nullptr));
        s.store(2.5);
        s.store(false);
        c.release();
    }
    s.store(std::int64_t{-1});
    s.store(std::uint64_t{3});
    s.store(-4);
    s.store(5u);
    s.store(static_cast<unsigned short>(6));
    s.store(static_cast<signed char>(-7));
    s.store(static_cast<unsigned char>(8));
    EXPECT_EQ(kovtest::dumpElement(s.rootContext()),
              "Root{B[01ab] B[] @name A\"x\" U\"y\" Section{d:2.5 b:false} i64:-1 u64:3 "
              "i32:-4 u32:5 u32:6 c:-7 uc:8}");
    EXPECT_EQ(kovtest::textOf(cSerializeDOM().rootContext().type()), "Section");
}

TEST(cSerializeDOMTest, ContextDroppedWithoutReleaseLeavesNoTrace) {
    cSerializeDOM s;
    s.store(1u);
    {
        cContext c(s.newContext("Gone"));
        s.store(2u);
    }
    auto outer = std::make_unique<cContext>(s.newContext("Outer"));
    auto inner = std::make_unique<cContext>(s.newContext("Inner"));
    s.store(3u);
    outer.reset(); // the outer one first: both go
    inner.reset();
    s.store(4u);
    EXPECT_EQ(kovtest::dumpChildren(s.rootContext()), "u32:1 u32:4");

    auto held = std::make_unique<cContext>(s.newContext("Held"));
    s.releaseCurrentContext();
    held.reset(); // released already: stays
    EXPECT_EQ(kovtest::dumpChildren(s.rootContext()), "u32:1 u32:4 Held{}");
}

TEST(cSerializeDOMTest, RewindEmptiesTheOpenContextOrTheRoot) {
    cSerializeDOM s;
    s.store(1u);
    {
        cContext c(s.newContext("Open"));
        s.store(2u);
        s.rewind();
        s.store(3u);
        c.release();
    }
    EXPECT_EQ(kovtest::dumpChildren(s.rootContext()), "u32:1 Open{u32:3}");
    s.rewind();
    EXPECT_TRUE(s.rootContext().children().empty());
}

TEST(cSerializeDOMTest, RefusesClearWithOpenContextAndByteOutput) {
    auto s = std::make_unique<cSerializeDOM>();
    s->store(1u);
    cContext open(s->newContext("Open"));
    try {
        s->clear();
        FAIL() << "cleared";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Calling cSerializeDOM::clear() with open contexts is invalid!");
    }
    EXPECT_EQ(kovtest::dumpChildren(s->rootContext()), "u32:1 Open{}");
    EXPECT_THROW((void)s->data(), kstd::cBugException);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    EXPECT_THROW(s->swapData(bytes), kstd::cBugException);
    s.reset(); // the open handle outlives its serializer
}

} // namespace
