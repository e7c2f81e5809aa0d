// Reference frames: the read cursor, nested frames, shared variables in copies, the
// alterable / parameter filters with their exact bytes, type checks, and the error wrapping.
#include "../exceptiontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializetotypestring.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/cstring.h"
#include "satesthelpers.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

using kovsatest::bytesOf;
using kovsatest::cImage;
using kovsatest::tBytes;
using kovtest::exceptionText;
using ksa::cDeserializeBinary;
using ksa::cReferenceFrame;
using ksa::cSerializeBinary;

namespace {

/// A value type that exists only inside one process.
struct cLocalThing {};

} // namespace

namespace ksa {
template <> struct tIsLocalType<cLocalThing> : std::true_type {};
KSA_TYPE_NAME("cLocalThing", cLocalThing);
} // namespace ksa

TEST(cReferenceFrameTest, CursorStandsOnTheFirstReferenceAfterAddRef) {
    unsigned int a = 1;
    kucs::cString b("two");
    cReferenceFrame frame;
    EXPECT_TRUE(frame.empty());
    EXPECT_FALSE(frame.canRead());
    frame.addRef(a, false, true).addRef(b, true, true);
    EXPECT_TRUE(frame.canRead());
    EXPECT_EQ(&frame.nextAs<unsigned int>(), &a);
    EXPECT_STREQ(frame.currentReference().typeName(), "cString");
    EXPECT_EQ(&frame.nextAs<kucs::cString>(), &b);
    EXPECT_FALSE(frame.canRead());
    EXPECT_THROW(frame.skipNext(), kstd::cOutOfBoundsException);
    EXPECT_THROW((void)frame.currentReference(), kstd::cOutOfBoundsException);
    EXPECT_THROW((void)frame.nextAs<unsigned int>(), kstd::cOutOfBoundsException);
}

TEST(cReferenceFrameTest, NextAsOfAnotherTypeNamesBothTypes) {
    kucs::cString text;
    const unsigned int constant = 3;
    cReferenceFrame frame;
    frame.addRef(text, true, true).addRef(constant, false, true);
    try {
        (void)frame.nextAs<unsigned int>();
        FAIL() << "no exception";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(exceptionText(e), "Type mismatch: Expecting type \"piUInt32\" but got object of "
                                    "type \"cString\"!");
    }
    frame.skipNext();
    // A const variable is a type of its own.
    EXPECT_THROW((void)frame.nextAs<unsigned int>(), kstd::cTypeMissmatchException);
    EXPECT_EQ(frame.nextAs<const unsigned int>(), 3u);
}

TEST(cReferenceFrameTest, NestedFramesKeepTheCursorUntilRestartReading) {
    unsigned int inner = 5;
    cReferenceFrame nested;
    nested.addRef(inner, true, true);
    (void)nested.nextAs<unsigned int>();

    cReferenceFrame frame;
    frame.addRef(nested, false, true);
    EXPECT_FALSE(frame.canRead()); // a nested frame does not move the cursor
    frame.restartReading();
    ASSERT_TRUE(frame.canRead());
    EXPECT_EQ(frame.currentReference().isSubReferenceFrame(), &nested);
    cReferenceFrame& same = frame.nextAs<cReferenceFrame>();
    EXPECT_EQ(&same, &nested);
    EXPECT_EQ(same.nextAs<unsigned int>(), 5u); // rewound with the outer frame
    frame.restartReading();
    EXPECT_EQ(frame.nextAs<cReferenceFrame>().nextAs<unsigned int>(), 5u);
}

TEST(cReferenceFrameTest, CopiesShareTheVariables) {
    unsigned int a = 0;
    cReferenceFrame frame;
    frame.addRef(a, true, true);
    cReferenceFrame copy(frame);
    cReferenceFrame assigned;
    assigned = frame;
    cReferenceFrame appended;
    appended.append(frame);
    appended.append(appended); // clones of its own references
    EXPECT_EQ(&copy.nextAs<unsigned int>(), &a);
    EXPECT_EQ(&assigned.nextAs<unsigned int>(), &a);
    EXPECT_EQ(&appended.nextAs<unsigned int>(), &a);
    EXPECT_EQ(&appended.nextAs<unsigned int>(), &a);
    EXPECT_FALSE(appended.canRead());

    const tBytes bytes = cImage().u32(4).u32(42).array();
    cDeserializeBinary d{cDeserializeBinary::tConstByteRef(bytes, 0)};
    copy.load(d);
    EXPECT_EQ(a, 42u);

    unsigned int b = 0;
    cReferenceFrame other;
    other.addRef(b, true, true).addRef(b, true, true);
    frame.swap(other);
    EXPECT_EQ(&frame.nextAs<unsigned int>(), &b);
    EXPECT_EQ(&other.nextAs<unsigned int>(), &a);
}

TEST(cReferenceFrameTest, FiltersSelectNonConstArgumentsAndTheResult) {
    const unsigned int in = 1;
    unsigned int inOut = 2;
    std::uint64_t result = 3;
    cReferenceFrame call;
    call.addRef(in, false, true).addRef(inOut, true, true).addRef(result, true, false);

    const struct {
        bool alterableOnly;
        bool parametersOnly;
        std::string bytes;
    } cases[] = {
        {false, false, cImage().u32(4).u32(1).u32(4).u32(2).u32(6).u64(3).str()},
        {true, false, cImage().u32(4).u32(2).u32(6).u64(3).str()},
        {false, true, cImage().u32(4).u32(1).u32(4).u32(2).str()},
        {true, true, cImage().u32(4).u32(2).str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alterableOnly << c.parametersOnly);
        cSerializeBinary s;
        call.store(s, c.alterableOnly, c.parametersOnly);
        EXPECT_EQ(bytesOf(s.data()), c.bytes);
    }

    // The caller loads the alterable references back, and the result alone.
    unsigned int receivedInOut = 0;
    std::uint64_t receivedResult = 0;
    cReferenceFrame back;
    back.addRef(in, false, true)
        .addRef(receivedInOut, true, true)
        .addRef(receivedResult, true, false);
    const tBytes reply = cImage().u32(4).u32(20).u32(6).u64(30).array();
    cDeserializeBinary d{cDeserializeBinary::tConstByteRef(reply, 0)};
    back.load(d, true, false);
    EXPECT_EQ(receivedInOut, 20u);
    EXPECT_EQ(receivedResult, 30u);
    const tBytes last = cImage().u32(6).u64(31).array();
    cDeserializeBinary dl{cDeserializeBinary::tConstByteRef(last, 0)};
    back.loadLast(dl);
    EXPECT_EQ(receivedResult, 31u);
}

TEST(cReferenceFrameTest, FailuresArriveWrappedWithTheCauseLinked) {
    unsigned int a = 0;
    cLocalThing thing;
    piVoid nothing;
    cReferenceFrame frame;
    frame.addRef(a, true, true);

    const tBytes wrong = cImage().u32(5).u32(1).array();
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
        const char* cause;
    } cases[] = {
        {"load",
         [&] {
             cDeserializeBinary d{cDeserializeBinary::tConstByteRef(wrong, 0)};
             frame.load(d);
         },
         "Deserialization error in (cReferenceFrame)!", "cTypeMissmatchException"},
        {"load with filters",
         [&] {
             cDeserializeBinary d{cDeserializeBinary::tConstByteRef(wrong, 0)};
             frame.load(d, true, false);
         },
         "Deserialization error in (cReferenceFrame::load-alterables)!", "cTypeMissmatchException"},
        {"load last",
         [&] {
             cDeserializeBinary d{cDeserializeBinary::tConstByteRef(wrong, 0)};
             frame.loadLast(d);
         },
         "Deserialization error in (cReferenceFrame::loadFirst)!", "cTypeMissmatchException"},
        {"store of a local type",
         [&] {
             cReferenceFrame local;
             local.addRef(nothing, false, true).addRef(thing, false, true);
             cSerializeBinary s;
             local.store(s);
         },
         "Serialization error (cReferenceFrame)!", "cBugException"},
        {"filtered store of a local type",
         [&] {
             cReferenceFrame local;
             local.addRef(thing, true, true);
             cSerializeBinary s;
             local.store(s, true, false);
         },
         "Serialization error (cReferenceFrame::storeAlterable)!", "cBugException"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(exceptionText(e), c.message);
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(e.history()->typeName(), c.cause);
        }
    }
    try {
        cReferenceFrame local;
        local.addRef(thing, true, true);
        cSerializeBinary s;
        local.store(s);
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(*e.history()), "Attempt to serialize the local type cLocalThing!");
    }
}

TEST(cReferenceFrameTest, PointersTravelAsASetFlagOnly) {
    int target = 0;
    int* set = &target;
    int* unset = nullptr;
    cReferenceFrame frame;
    frame.addRef(set, false, true).addRef(unset, false, true);
    cSerializeBinary s;
    frame.store(s);
    EXPECT_EQ(bytesOf(s.data()), cImage().u32(8).u32(1).u32(8).u32(0).str());
    const tBytes bytes = cImage().u32(8).u32(1).array();
    cDeserializeBinary d{cDeserializeBinary::tConstByteRef(bytes, 0)};
    EXPECT_THROW(frame.load(d), kstd::cRuntimeException);
}

TEST(cReferenceFrameTest, TypeStringOfAFrameIsItsSignature) {
    unsigned int a = 0;
    kucs::cString b;
    piVoid nothing;
    cReferenceFrame frame;
    ksa::cSerializeToTypeString empty;
    frame.store(empty);
    EXPECT_EQ(empty.typeString(), "");
    frame.addRef(a, false, true).addRef(nothing, false, true).addRef(b, false, true);
    ksa::cSerializeToTypeString types;
    frame.store(types);
    EXPECT_EQ(types.typeString(), "piUInt32, cString");
}
