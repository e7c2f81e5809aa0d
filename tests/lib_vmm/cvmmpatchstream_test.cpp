// The patch stream: record bytes and sizes, the order of records of a page, cutting blocks
// across fragments, budgets, progress, the three apply modes, round trips against a plain
// copy, and malformed fragments.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using tNames = std::vector<std::string>;

/// The record names of a fragment, with "+<n>" for the data bytes of map records.
tNames recordsOf(const cVMMByteArray& fragment) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fragment, 0)};
    tNames names;
    cVMMByteArray block;
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext context(d.getContext(nullptr));
        std::string text(name.c_str());
        if (text == "map" || text == "unmap_and_map") {
            std::uint64_t address = 0;
            d.load(address);
            d.loadBlock(block);
            text += "@" + std::to_string(address) + "+" + std::to_string(block.length());
        }
        names.push_back(text);
        context.release();
    }
    return names;
}

/// Every fragment of the stream over the difference of source against an empty buffer.
std::vector<cVMMByteArray> fragmentsOf(cAbstractVM& source, const tVMMVersionList& list,
                                       std::uint32_t budget) {
    cVMMPatchStream stream(source, list);
    std::vector<cVMMByteArray> fragments;
    cVMMByteArray fragment;
    while (stream.getNextFragment(fragment, budget)) {
        EXPECT_LE(fragment.length(), budget);
        EXPECT_NE(fragment.length(), 0u);
        fragments.push_back(fragment);
    }
    EXPECT_EQ(fragment.length(), 0u);
    EXPECT_EQ(stream.progress(), 100u);
    return fragments;
}

TEST(cVMMPatchStreamTest, NoMoreRecordsEmptiesTheCallersFragment) {
    cVMM source;
    source.setByte(0x10, 'a');
    tVMMVersionList list;
    list.insert(list.end(), cVMMVersionPair(0x1000, 7));
    const tVMMVersionList none;
    const tVMMVersionList* const lists[] = {&none, &list};
    for (const tVMMVersionList* l : lists) {
        cVMMPatchStream stream(source, *l);
        cVMMByteArray fragment;
        while (stream.getNextFragment(fragment, 0x1000))
            fragment.append("left over", 9); // the caller's own bytes
        EXPECT_EQ(fragment.length(), 0u);
        fragment.append("again", 5);
        EXPECT_FALSE(stream.getNextFragment(fragment, 0x1000));
        EXPECT_EQ(fragment.length(), 0u);
    }
}

TEST(cVMMPatchStreamTest, UnmapRecordOfAMissingPageIsByteExact) {
    cVMM source;
    tVMMVersionList list;
    list.insert(list.end(), cVMMVersionPair(0x1000, 7));
    cVMMPatchStream stream(source, list);
    cVMMByteArray fragment;
    ASSERT_TRUE(stream.getNextFragment(fragment, 0x1000));
    const unsigned char expected[] = {0x0C, 0,    0,    0, 0x04, 0,   0,   0,   0x29, 0,    0, 0,
                                      0x08, 0,    0,    0, 0x01, 0,   0,   0,   0x0A, 0,    0, 0,
                                      0x05, 0,    0,    0, 'u',  'n', 'm', 'a', 'p',  0x06, 0, 0,
                                      0,    0x00, 0x10, 0, 0,    0,   0,   0,   0};
    ASSERT_EQ(fragment.length(), sizeof expected);
    EXPECT_EQ(std::string(fragment.data(), fragment.length()),
              std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_FALSE(stream.getNextFragment(fragment, 0x1000));
}

TEST(cVMMPatchStreamTest, RecordSizesFollowTheFormat) {
    cVMM source;
    source.setBlock(0x0, "0123456789abcdef", 16);
    source.setBlock(0x20, "0123456789abcdef", 16);
    source.setByte(0x2000, 'x');
    source.unmapByte(0x2000); // page without a mapped byte
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    list.insert(list.end(), cVMMVersionPair(0x5000, 3)); // missing page
    const auto fragments = fragmentsOf(source, list, 0x20000);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(recordsOf(fragments[0]),
              (tNames{"unmap_and_map@0+16", "map@32+16", "sv", "unmap", "unmap"}));
    EXPECT_EQ(fragments[0].length(), (73 + 16) + (51 + 16) + 54 + 45 + 45u);
}

TEST(cVMMPatchStreamTest, CutsBlocksAcrossFragments) {
    cVMM source;
    const std::string bytes(400, 'q');
    source.setBlock(0x1000, bytes.data(), 400);
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    const auto fragments = fragmentsOf(source, list, 200);
    ASSERT_GE(fragments.size(), 2u);
    EXPECT_EQ(fragments[0].length(), 173u);
    EXPECT_EQ(recordsOf(fragments[0]), (tNames{"unmap_and_map@4096+100"}));
    EXPECT_EQ(recordsOf(fragments[1]), (tNames{"map@4196+100"}));
    EXPECT_EQ(recordsOf(fragments.back()).back(), "sv");
}

TEST(cVMMPatchStreamTest, FirstFragmentTakesTheUnmapsThatFit) {
    cVMM source;
    tVMMVersionList list;
    for (std::uint32_t i = 0; i < 30; ++i)
        list.insert(list.end(), cVMMVersionPair(i * 0x1000, i + 1));
    cVMMPatchStream stream(source, list);
    cVMMByteArray fragment;
    ASSERT_TRUE(stream.getNextFragment(fragment, 1000));
    EXPECT_EQ(fragment.length(), 990u);
    EXPECT_EQ(recordsOf(fragment).size(), 22u);
    EXPECT_EQ(stream.progress(), 22u * 100 / 30);
    ASSERT_TRUE(stream.getNextFragment(fragment, 1000));
    EXPECT_EQ(recordsOf(fragment).size(), 8u);
    EXPECT_FALSE(stream.getNextFragment(fragment, 1000));
}

TEST(cVMMPatchStreamTest, EmptyListAndTooSmallBudgets) {
    cVMM source;
    const tVMMVersionList empty;
    cVMMPatchStream stream(source, empty);
    EXPECT_EQ(stream.progress(), 100u);
    cVMMByteArray fresh;
    EXPECT_FALSE(cVMMPatchStream(source, empty).getNextFragment(fresh, 0x1000));
    EXPECT_EQ(fresh.length(), 0u) << "a fragment that never held bytes";
    {
        // In place: nothing behind the caller's block header.
        ksa::cSerializeBinary out;
        const unsigned int block = out.beginBlock();
        const std::string header(out.ownData().data(), out.ownData().length());
        EXPECT_FALSE(cVMMPatchStream(source, empty).getNextFragment(out, 0x1000));
        EXPECT_EQ(std::string(out.ownData().data(), out.ownData().length()), header);
        out.endBlock(block);
    }
    cVMMByteArray fragment;
    fragment.append("old", 3);
    EXPECT_FALSE(stream.getNextFragment(fragment, 0x1000));
    EXPECT_EQ(fragment.length(), 0u);

    // A budget that cannot carry a data byte would give empty fragments for ever.
    source.setByte(0x10, 'a');
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    cVMMPatchStream small(source, list);
    for (std::uint32_t budget : {0u, 45u, 100u}) {
        SCOPED_TRACE(budget);
        EXPECT_THROW(small.getNextFragment(fragment, budget), kstd::cRuntimeException);
    }
    ASSERT_TRUE(small.getNextFragment(fragment, 101));
    EXPECT_EQ(recordsOf(fragment), (tNames{"unmap_and_map@16+1"}));
}

TEST(cVMMPatchStreamTest, RoundTripsSparseBuffers) {
    std::mt19937 random(42);
    cVMM x;
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t address = random() % 0x40000;
        const std::string run(random() % 40 + 1, static_cast<char>(random()));
        x.setBlock(address, run.data(), static_cast<std::uint32_t>(run.size()));
    }
    for (std::uint32_t budget : {200u, 0x20000u}) {
        SCOPED_TRACE(budget);
        cVMM y;
        y.setBlock(0x50000, "stale", 5); // a page only y has is unmapped
        tVMMVersionList diff;
        x.createDiff(y, diff);
        for (const cVMMByteArray& fragment : fragmentsOf(x, diff, budget))
            cVMMPatchStream::applyFragment(y, fragment, cVMMPatchStream::amApplyVersion);
        tVMMVersionList rest;
        x.createDiff(y, rest);
        EXPECT_TRUE(rest.begin() == rest.end());
        std::string a(0x60000, 0);
        std::string b(0x60000, 0);
        x.getBlock(0, a.data(), 0x60000);
        y.getBlock(0, b.data(), 0x60000);
        EXPECT_EQ(a, b);
    }
}

/// The records of fragment read with the binary deserializer and written again with the
/// binary serializer.
cVMMByteArray reserialized(const cVMMByteArray& fragment) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fragment, 0)};
    ksa::cSerializeBinary s;
    cVMMByteArray block;
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext in(d.getContext(nullptr));
        ksa::cContext out(s.newContext(name.c_str()));
        std::uint64_t number = 0;
        d.load(number);
        s.store(number);
        if (name == "map" || name == "unmap_and_map") {
            d.loadBlock(block);
            s.storeBlock(block.length() != 0 ? block.data() : nullptr, block.length());
        }
        if (name == "sv" || name == "unmap_and_map") {
            d.load(number);
            s.store(number);
        }
        EXPECT_TRUE(d.eoc()) << name.c_str();
        out.release();
        in.release();
    }
    cVMMByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

TEST(cVMMPatchStreamTest, RecordsAreTheBinarySerializersBytes) {
    cVMM source;
    source.setBlock(0x10, "abc", 3);
    source.setBlock(0x40, "defg", 4);
    source.setBlock(0x1FFF, "hi", 2); // across a page boundary: two pages
    source.setByte(0x5000, 'x');
    source.unmapByte(0x5000);
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    list.insert(list.end(), cVMMVersionPair(0x9000, 3));
    for (std::uint32_t budget : {140u, 0x1000u}) {
        SCOPED_TRACE(budget);
        for (const cVMMByteArray& fragment : fragmentsOf(source, list, budget)) {
            const cVMMByteArray expected = reserialized(fragment);
            EXPECT_EQ(std::string(fragment.data(), fragment.length()),
                      std::string(expected.data(), expected.length()));
        }
    }
}

/// Writes a "map" or "unmap_and_map" record (version 7) of the text at address.
void writeMap(ksa::cSerializeBinary& s, const char* name, std::uint32_t address,
              const char* text) {
    ksa::cContext c(s.newContext(name));
    s.store(std::uint64_t{address});
    s.storeBlock(text, static_cast<unsigned int>(std::strlen(text)));
    if (std::string(name) == "unmap_and_map")
        s.store(std::uint64_t{7});
    c.release();
}

TEST(cVMMPatchStreamTest, ApplyReadsRecordsOfAnyLayoutAlike) {
    using tWrite = void (*)(ksa::cSerializeBinary&);
    struct cCase {
        const char* name;
        tWrite write;
        const char* expected; // bytes 0x1FF8..0x2007 of the target, '.' unmapped
    };
    const cCase cases[] = {
        {"exact records",
         [](ksa::cSerializeBinary& s) {
             writeMap(s, "unmap_and_map", 0x1FFA, "ab");
             writeMap(s, "map", 0x1FFE, "c");
         },
         "..ab..c.YYYYYYYY"},
        {"a record with an extra value, then exact ones",
         [](ksa::cSerializeBinary& s) {
             {
                 ksa::cContext c(s.newContext("map"));
                 s.store(std::uint64_t{0x1FF8});
                 s.storeBlock("q", 1);
                 s.store(5u);
                 c.release();
             }
             writeMap(s, "map", 0x1FFA, "r");
         },
         "qYrYYYYYYYYYYYYY"},
        {"unknown records and labels",
         [](ksa::cSerializeBinary& s) {
             {
                 ksa::cContext c(s.newContext("note"));
                 s.store(1u);
                 c.release();
             }
             ksa::cContext c(s.newContext("map"));
             s.newLabel("at").store(std::uint64_t{0x2001});
             s.storeBlock("st", 2);
             c.release();
         },
         "YYYYYYYYYstYYYYY"},
        {"unmap_and_map across the page end",
         [](ksa::cSerializeBinary& s) { writeMap(s, "unmap_and_map", 0x1FFE, "uvw"); },
         "......uvwYYYYYYY"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMM target;
        const std::string fill(0x20, 'Y');
        target.setBlock(0x1FF0, fill.data(), 0x20);
        cVMMByteArray fragment;
        ksa::cSerializeBinary s;
        c.write(s);
        s.swapData(fragment);
        cVMMPatchStream::applyFragment(target, fragment, cVMMPatchStream::amApplyVersion);
        std::string seen;
        for (std::uint32_t a = 0x1FF8; a < 0x2008; ++a)
            seen += target.isByteMapped(a) ? target.getByte(a) : '.';
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(target.getByte(0x1FF8), c.expected[0] == '.' ? target.unInitializedValue()
                                                                : c.expected[0]);
    }
}

TEST(cVMMPatchStreamTest, FragmentsWrittenInPlaceHoldTheBytesOfTheArrayFragments) {
    std::mt19937 random(7);
    cVMM source;
    for (int i = 0; i < 400; ++i) {
        const std::uint32_t address = random() % 0x30000;
        const std::string run(random() % 300 + 1, static_cast<char>(random()));
        source.setBlock(address, run.data(), static_cast<std::uint32_t>(run.size()));
    }
    source.setByte(0x40000, 'x');
    source.unmapByte(0x40000); // a page without a mapped byte
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    list.insert(list.end(), cVMMVersionPair(0x50000, 3)); // a missing page
    for (std::uint32_t budget : {101u, 200u, 0x1000u, 0x20000u}) {
        SCOPED_TRACE(budget);
        cVMMPatchStream byArray(source, list);
        cVMMPatchStream inPlace(source, list);
        cVMMByteArray fragment;
        // Each message is written into this array from its start, as a sender reuses its
        // buffer (an own writer would take a fresh 256 KiB array for every fragment).
        cVMMByteArray message;
        message.setFitOnErase(false);
        for (bool more = true; more;) {
            // A copy moved on without writing tells the result and the progress before.
            cVMMPatchStream ahead(inPlace);
            const bool skipped = ahead.skipNextFragment(budget);
            more = byArray.getNextFragment(fragment, budget);
            message.truncate(0);
            ksa::cSerializeBinary s{ksa::cSerializeBinary::tByteRef(message, 0)};
            s.store(7u);
            const unsigned int block = s.beginBlock();
            ASSERT_EQ(inPlace.getNextFragment(s, budget), more);
            s.endBlock(block);
            EXPECT_EQ(skipped, more);
            EXPECT_EQ(ahead.progress(), inPlace.progress());
            EXPECT_EQ(inPlace.progress(), byArray.progress());
            ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(message, 0)};
            unsigned int seven = 0;
            d.load(seven);
            cVMMByteArray written;
            d.loadBlock(written);
            ASSERT_EQ(std::string(written.data(true), written.length()),
                      std::string(fragment.data(true), fragment.length()));
        }
    }
    cVMMPatchStream none(source, list);
    EXPECT_THROW(none.skipNextFragment(100), kstd::cRuntimeException);
}

TEST(cVMMPatchStreamTest, AFragmentInsideAMessageAppliesAsTheFragmentAlone) {
    std::mt19937 random(11);
    cVMM source;
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t address = random() % 0x8000;
        const std::string run(random() % 60 + 1, static_cast<char>(random()));
        source.setBlock(address, run.data(), static_cast<std::uint32_t>(run.size()));
    }
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    std::vector<cVMMByteArray> fragments = fragmentsOf(source, list, 0x800);
    // A record of another name first: read through the deserializer, from its place.
    {
        ksa::cSerializeBinary s;
        ksa::cContext note(s.newContext("note"));
        s.store(1u);
        note.release();
        s.storeEncoded(fragments.back().data(), fragments.back().length());
        s.swapData(fragments.back());
    }
    cVMM alone;
    cVMM inMessage;
    for (const cVMMByteArray& fragment : fragments) {
        cVMMPatchStream::applyFragment(alone, fragment, cVMMPatchStream::amApplyVersion);
        cVMMByteArray message;
        message.append("head", 4);
        message.append(fragment.data(), fragment.length());
        message.append("tail", 4);
        cVMMPatchStream::applyFragment(
            inMessage, cVMMPatchStream::tFragmentView(message, 4, fragment.length()),
            cVMMPatchStream::amApplyVersion);
    }
    const auto versions = [](cVMM& vm) {
        tVMMVersionList own;
        vm.createVersionList(own, nullptr);
        std::vector<std::pair<std::uint32_t, std::uint64_t>> pairs;
        for (const cVMMVersionPair& pair : own)
            pairs.emplace_back(pair.pageAddress(), pair.pageVersion());
        return pairs;
    };
    EXPECT_EQ(versions(alone), versions(inMessage));
    EXPECT_FALSE(versions(alone).empty());
    std::string x(0x9000, 0);
    std::string y(0x9000, 0);
    alone.getBlock(0, x.data(), 0x9000);
    inMessage.getBlock(0, y.data(), 0x9000);
    EXPECT_EQ(x, y);
}

class cVMMPatchApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSource.setBlock(0x1010, "new", 3);
        mSource.hasPage(0x1000)->setVersion64(0x77);
        mList.insert(mList.end(), cVMMVersionPair(0x1000, 0x99)); // the version comes from the list
        mList.insert(mList.end(), cVMMVersionPair(0x3000, 0x55)); // missing in the source: "unmap"
        mFragments = fragmentsOf(mSource, mList, 0x1000);
        mTarget.setBlock(0x1000, "old", 3);
        mTarget.setByte(0x3004, 'z');
    }
    void apply(cVMMPatchStream::ApplyMode mode) {
        for (const cVMMByteArray& fragment : mFragments)
            cVMMPatchStream::applyFragment(mTarget, fragment, mode);
    }

    cVMM mSource;
    cVMM mTarget;
    tVMMVersionList mList;
    std::vector<cVMMByteArray> mFragments;
};

TEST_F(cVMMPatchApplyTest, ApplyVersionMakesThePagesEqual) {
    apply(cVMMPatchStream::amApplyVersion);
    EXPECT_FALSE(mTarget.isByteMapped(0x1000)); // cleared by "unmap_and_map"
    EXPECT_EQ(mTarget.getByte(0x1011), 'e');
    EXPECT_EQ(mTarget.getPage(0x1000)->version64(), 0x99u);
    EXPECT_EQ(mTarget.getPage(0x3000), nullptr);
}

TEST_F(cVMMPatchApplyTest, MarkModifiedGivesNewLocalVersions) {
    apply(cVMMPatchStream::amMarkModified);
    EXPECT_FALSE(mTarget.isByteMapped(0x1000));
    EXPECT_EQ(mTarget.getByte(0x1012), 'w');
    EXPECT_NE(mTarget.getPage(0x1000)->version64(), 0x99u);
    EXPECT_EQ(mTarget.getPage(0x3000), nullptr);
}

TEST_F(cVMMPatchApplyTest, DataOnlyWritesOnlyTheBytes) {
    const std::uint64_t before = mTarget.getPage(0x1000)->version64();
    apply(cVMMPatchStream::amDataOnly);
    EXPECT_EQ(mTarget.getByte(0x1000), 'o');
    EXPECT_EQ(mTarget.getByte(0x1010), 'n');
    EXPECT_NE(mTarget.getPage(0x1000)->version64(), 0x99u);
    EXPECT_NE(mTarget.getPage(0x1000)->version64(), before);
    EXPECT_EQ(mTarget.getByte(0x3004), 'z'); // "unmap" ignored
}

TEST_F(cVMMPatchApplyTest, VersionForAMissingPageFails) {
    cVMMByteArray fragment;
    {
        ksa::cSerializeBinary s;
        ksa::cContext sv(s.newContext("sv"));
        s.store(std::uint64_t{0x8000});
        s.store(std::uint64_t{5});
        sv.release();
        s.swapData(fragment);
    }
    try {
        cVMMPatchStream::applyFragment(mTarget, fragment, cVMMPatchStream::amApplyVersion);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Unable to version a page that not exists in target vmm!");
    }
    EXPECT_NO_THROW(cVMMPatchStream::applyFragment(mTarget, fragment, cVMMPatchStream::amDataOnly));
}

TEST_F(cVMMPatchApplyTest, WorksOnThePhysicalBufferBehindAWindow) {
    cVMMLogical window(mTarget, 0x1000, 0x10);
    cVMMPatchStream stream(window, mList);
    cVMMByteArray fragment;
    ASSERT_TRUE(stream.getNextFragment(fragment, 0x1000));
    EXPECT_EQ(recordsOf(fragment).front(), "unmap_and_map@4096+3"); // physical addresses
    cVMMPatchStream::applyFragment(window, mFragments.front(), cVMMPatchStream::amApplyVersion);
    EXPECT_EQ(mTarget.getByte(0x1010), 'n');
}

TEST(cVMMPatchMalformedTest, MalformedFragmentsFailCleanly) {
    const std::vector<std::string> bad = {
        std::string("\x06\0\0\0\1\0\0\0\0\0\0\0", 12),               // a value, no context
        std::string("\x0C\0\0\0\x04\0\0\0\xFF\xFF\xFF\x7F", 12),     // length past the end
        std::string("\x0C\0\0\0\x04\0\0\0\x29\0\0\0\x08\0\0\0", 16), // truncated header
        // A "map" record whose block claims more bytes than the record holds.
        std::string("\x0C\0\0\0\x04\0\0\0\x2A\0\0\0\x08\0\0\0\x01\0\0\0"
                    "\x0A\0\0\0\x03\0\0\0map\x06\0\0\0\0\0\0\0\0\0\0\0"
                    "\x01\0\0\0\x09\0\0\0\x41\x42",
                    48),
        // A "map" record whose length and block both claim 198 bytes more than there are.
        std::string("\x0C\0\0\0\x04\0\0\0\xF7\0\0\0\x08\0\0\0\x01\0\0\0"
                    "\x0A\0\0\0\x03\0\0\0map\x06\0\0\0\0\0\0\0\0\0\0\0"
                    "\x01\0\0\0\xC8\0\0\0\x41\x42",
                    53),
    };
    for (const std::string& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        cVMM target;
        cVMMByteArray fragment;
        fragment.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
        EXPECT_ANY_THROW(
            cVMMPatchStream::applyFragment(target, fragment, cVMMPatchStream::amApplyVersion));
    }
}

TEST(cVMMPatchMalformedTest, DamagedFragmentsApplyOrFailCleanly) {
    // Valid fragments with bytes changed at random: every damage either applies or raises a
    // framework exception (the sanitizer build catches reads outside the fragment).
    cVMM source;
    source.setBlock(0x10, "0123456789", 10);
    source.setBlock(0x1FFC, "abcdefgh", 8);
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    list.insert(list.end(), cVMMVersionPair(0x7000, 2));
    const std::vector<cVMMByteArray> fragments = fragmentsOf(source, list, 0x1000);
    kovtest::cDebugCapture quiet; // traces of the range errors
    std::mt19937 random(7);
    for (int round = 0; round < 600; ++round) {
        cVMMByteArray fragment = fragments[static_cast<std::size_t>(round) % fragments.size()];
        for (int flips = random() % 3 + 1; flips > 0; --flips) {
            const unsigned int at = random() % fragment.length();
            fragment[at] = static_cast<char>(random() % 4 == 0 ? random() : fragment[at] ^ 1);
        }
        if (round % 5 == 0)
            fragment.truncate(random() % fragment.length());
        cVMM target;
        target.setBlock(0x1000, "resident", 8);
        try {
            cVMMPatchStream::applyFragment(
                target, fragment, static_cast<cVMMPatchStream::ApplyMode>(round % 3));
        } catch (const kstd::cAbstractException&) {
        }
    }
}

} // namespace
