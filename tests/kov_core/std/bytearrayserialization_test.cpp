// Byte arrays through the serializer interfaces: the exact item sequence with and without
// labels, the round trip of grow step and bytes, and reads that fail without a change.
#include "kov_core/std/bytearrayserialization.h"

#include "kov_core/std/cstdexceptions.h"

#include "../sa/recordingstreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using kovtest::cRecordingSerializer;
using kovtest::cReplayingDeserializer;
using kovtest::tByteArray;

namespace {
std::string str(const tByteArray& a) { return std::string(a.data(true), a.length()); }

tByteArray bytes(const char* text, unsigned int growStep) {
    tByteArray a(text, static_cast<unsigned int>(std::strlen(text)));
    a.setGrowStep(growStep);
    return a;
}
} // namespace

TEST(ByteArraySerializationTest, WritesGrowStepThenBlock) {
    struct Row {
        const char* what;
        bool noLabels;
        const char* content;
        std::vector<std::string> items;
    } rows[] = {
        {"labelled", false, "abc", {"label:Grow", "u32:7", "label:Data", "block:abc"}},
        {"unlabelled", true, "abc", {"u32:7", "block:abc"}},
        {"empty, labelled", false, "", {"label:Grow", "u32:7", "label:Data", "block(null):0"}},
        {"empty, unlabelled", true, "", {"u32:7", "block(null):0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        cRecordingSerializer out;
        out.setPreferNoLabels(r.noLabels);
        const tByteArray array = bytes(r.content, 7);
        EXPECT_EQ(&(array >> out), &out);
        EXPECT_EQ(out.items, r.items);
    }
}

TEST(ByteArraySerializationTest, RoundTripRestoresBytesAndGrowStepWithExactPool) {
    for (const bool noLabels : {false, true}) {
        SCOPED_TRACE(noLabels);
        tByteArray source(100);
        for (unsigned int i = 0; i < 100; ++i)
            source[i] = static_cast<char>(i * 7);
        source.setGrowStep(10);
        cRecordingSerializer out;
        out.setPreferNoLabels(noLabels);
        source >> out;

        cReplayingDeserializer in(out.items);
        in.setPreferNoLabels(noLabels);
        tByteArray target = bytes("old content", 3);
        target.setFitOnErase(false);
        EXPECT_EQ(&(target << in), &in);
        EXPECT_TRUE(target == source);
        EXPECT_EQ(target.growStep(), 10u);
        EXPECT_EQ(target._poolSize(), 100u); // the block read sizes the pool exactly
        target.erase(90);                    // fit-on-erase is true again
        EXPECT_EQ(target._poolSize(), 10u);
    }
}

TEST(ByteArraySerializationTest, EmptyArrayReadsBackEmptyWithItsGrowStep) {
    cRecordingSerializer out;
    bytes("", 2) >> out;
    cReplayingDeserializer in(out.items);
    tByteArray target = bytes("xyz", 5);
    target << in;
    EXPECT_EQ(target.length(), 0u);
    EXPECT_EQ(target.growStep(), 2u);
}

TEST(ByteArraySerializationTest, LabelledReadFindsLabelsByName) {
    cReplayingDeserializer in(
        {"label:Other", "u32:1", "label:Data", "block:hi", "label:Grow", "u32:4"});
    tByteArray target;
    target << in;
    EXPECT_EQ(str(target), "hi");
    EXPECT_EQ(target.growStep(), 4u);
}

TEST(ByteArraySerializationTest, FailedReadLeavesTargetUnchanged) {
    struct Row {
        const char* what;
        bool noLabels;
        std::vector<std::string> items;
    } rows[] = {
        {"unlabelled record read with labels", false, {"u32:7", "block:abc"}},
        {"block missing", true, {"u32:7"}},
        {"grow step of a wrong type", true, {"i32:7", "block:abc"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        cReplayingDeserializer in(r.items);
        in.setPreferNoLabels(r.noLabels);
        tByteArray target = bytes("keep", 6);
        EXPECT_THROW(target << in, kstd::cAbstractException);
        EXPECT_EQ(str(target), "keep");
        EXPECT_EQ(target.growStep(), 6u);
    }
}

TEST(ByteArraySerializationTest, StoredGrowStepIsClampedAndTheDataStillLoads) {
    // A step of 31 used to make the next single-byte append allocate 2 GiB.
    struct Row {
        const char* stored;
        unsigned int expected;
    } rows[] = {
        {"u32:0", 0}, {"u32:18", 18}, {"u32:19", 18}, {"u32:30", 18}, {"u32:31", 18},
        {"u32:32", 18}, {"u32:4294967295", 18},
    };
    for (const Row& r : rows) {
        for (const bool noLabels : {true, false}) {
            SCOPED_TRACE(std::string(r.stored) + (noLabels ? " unlabelled" : " labelled"));
            cReplayingDeserializer in(noLabels ? std::vector<std::string>{r.stored, "block:abc"}
                                               : std::vector<std::string>{"label:Grow", r.stored,
                                                                          "label:Data",
                                                                          "block:abc"});
            in.setPreferNoLabels(noLabels);
            tByteArray target;
            target << in;
            EXPECT_EQ(str(target), "abc");
            EXPECT_EQ(target.growStep(), r.expected);
            (void)target.append('d');
            EXPECT_EQ(str(target), "abcd");
            EXPECT_LE(target._poolSize(), 1u << 18);
        }
    }
}
