// The binary format byte for byte: every value type as a golden image that is written and
// read back, context headers, abandoned contexts, rewind, patch, the caller's target, and
// the data refusals with open contexts.
#include "../exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializebinaryshared.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/ucs/cstring.h"
#include "satesthelpers.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using kovsatest::bytesOf;
using kovsatest::cImage;
using kovsatest::tBytes;
using kovtest::exceptionText;
using ksa::cDeserializeBinary;
using ksa::cSerializeBinary;

namespace {

/// One value: how it is stored, its exact bytes, and the check that reads it back.
struct GoldenCase {
    const char* name;
    std::function<void(cSerializeBinary&)> store;
    std::string bytes;
    std::function<void(cDeserializeBinary&)> check;
};

kucs::cString ucs(std::initializer_list<unsigned int> codePoints) {
    kucs::cString s;
    for (unsigned int c : codePoints)
        s.append(c);
    return s;
}

std::string written(cSerializeBinary& s) { return bytesOf(s.data()); }

} // namespace

TEST(cSerializeBinaryTest, EveryValueTypeHasItsExactBytesAndReadsBack) {
    const GoldenCase cases[] = {
        {"raw block", [](cSerializeBinary& s) { s.storeBlock("ab", 2); },
         cImage().u32(1).u32(2).text("ab").str(),
         [](cDeserializeBinary& d) {
             tBytes block;
             d.loadBlock(block);
             EXPECT_EQ(bytesOf(block), "ab");
         }},
        {"empty block", [](cSerializeBinary& s) { s.storeBlock(nullptr, 0); },
         cImage().u32(1).u32(0).str(),
         [](cDeserializeBinary& d) {
             tBytes block(3);
             d.loadBlock(block);
             EXPECT_EQ(block.length(), 0u);
         }},
        {"unsigned char", [](cSerializeBinary& s) { s.store(static_cast<unsigned char>(0xFE)); },
         cImage().u32(2).u8(0xFE).str(),
         [](cDeserializeBinary& d) {
             unsigned char v = 0;
             d.load(v);
             EXPECT_EQ(v, 0xFE);
         }},
        {"signed char", [](cSerializeBinary& s) { s.store(static_cast<signed char>(-2)); },
         cImage().u32(3).u8(0xFE).str(),
         [](cDeserializeBinary& d) {
             signed char v = 0;
             d.load(v);
             EXPECT_EQ(v, -2);
         }},
        {"unsigned int", [](cSerializeBinary& s) { s.store(0x12345678u); },
         cImage().u32(4).u32(0x12345678).str(),
         [](cDeserializeBinary& d) {
             unsigned int v = 0;
             d.load(v);
             EXPECT_EQ(v, 0x12345678u);
         }},
        {"int", [](cSerializeBinary& s) { s.store(-2); }, cImage().u32(5).u32(0xFFFFFFFE).str(),
         [](cDeserializeBinary& d) {
             int v = 0;
             d.load(v);
             EXPECT_EQ(v, -2);
         }},
        {"unsigned 64", [](cSerializeBinary& s) { s.store(std::uint64_t(0x0102030405060708)); },
         cImage().u32(6).u64(0x0102030405060708).str(),
         [](cDeserializeBinary& d) {
             std::uint64_t v = 0;
             d.load(v);
             EXPECT_EQ(v, 0x0102030405060708u);
         }},
        {"signed 64", [](cSerializeBinary& s) { s.store(std::int64_t(-2)); },
         cImage().u32(7).u64(0xFFFFFFFFFFFFFFFE).str(),
         [](cDeserializeBinary& d) {
             std::int64_t v = 0;
             d.load(v);
             EXPECT_EQ(v, -2);
         }},
        {"true", [](cSerializeBinary& s) { s.store(true); },
         std::string("\x08\x00\x00\x00\x01\x00\x00\x00", 8),
         [](cDeserializeBinary& d) {
             bool v = false;
             d.load(v);
             EXPECT_TRUE(v);
         }},
        {"false", [](cSerializeBinary& s) { s.store(false); }, cImage().u32(8).u32(0).str(),
         [](cDeserializeBinary& d) {
             bool v = true;
             d.load(v);
             EXPECT_FALSE(v);
         }},
        {"double", [](cSerializeBinary& s) { s.store(-2.5); },
         cImage().u32(9).u64(0xC004000000000000).str(),
         [](cDeserializeBinary& d) {
             double v = 0;
             d.load(v);
             EXPECT_EQ(v, -2.5);
         }},
        {"ascii string", [](cSerializeBinary& s) { s.store(kstd::cAsciiString("Hi")); },
         cImage().ascii("Hi").str(),
         [](cDeserializeBinary& d) {
             kstd::cAsciiString v("old");
             d.load(v);
             EXPECT_EQ(v, "Hi");
         }},
        {"empty ascii string", [](cSerializeBinary& s) { s.store(kstd::cAsciiString()); },
         cImage().ascii("").str(),
         [](cDeserializeBinary& d) {
             kstd::cAsciiString v("old");
             d.load(v);
             EXPECT_TRUE(v.empty());
         }},
        {"unicode string as code points",
         [](cSerializeBinary& s) {
             s.store(ucs({0x41, 0xE9, 0x1F600}));
         },
         cImage().u32(11).u32(3).u32(0x41).u32(0xE9).u32(0x1F600).str(),
         [](cDeserializeBinary& d) {
             kucs::cString v;
             d.load(v);
             EXPECT_TRUE(v == ucs({0x41, 0xE9, 0x1F600}));
         }},
        {"unicode string as UTF-8",
         [](cSerializeBinary& s) {
             s.setStringStoreMode(cSerializeBinary::StoreUtf8);
             s.store(ucs({0x41, 0xE9}));
         },
         cImage().u32(16).u32(3).u8(0x41).u8(0xC3).u8(0xA9).str(),
         [](cDeserializeBinary& d) {
             kucs::cString v;
             d.load(v);
             EXPECT_TRUE(v == ucs({0x41, 0xE9})); // reads back as mode 0 does
         }},
        {"empty UTF-8 string",
         [](cSerializeBinary& s) {
             s.setStringStoreMode(cSerializeBinary::StoreUtf8);
             s.store(kucs::cString());
         },
         cImage().u32(16).u32(0).str(),
         [](cDeserializeBinary& d) {
             kucs::cString v("x");
             d.load(v);
             EXPECT_TRUE(v.empty());
         }},
        {"unsigned short",
         [](cSerializeBinary& s) { s.store(static_cast<unsigned short>(0xBEEF)); },
         cImage().u32(17).u16(0xBEEF).str(),
         [](cDeserializeBinary& d) {
             unsigned short v = 0;
             d.load(v);
             EXPECT_EQ(v, 0xBEEF);
         }},
        {"short", [](cSerializeBinary& s) { s.store(static_cast<short>(-2)); },
         cImage().u32(18).u16(0xFFFE).str(),
         [](cDeserializeBinary& d) {
             short v = 0;
             d.load(v);
             EXPECT_EQ(v, -2);
         }},
        {"label before a value",
         [](cSerializeBinary& s) {
             s.newLabel("N");
             s.store(1u);
         },
         cImage().u32(13).ascii("N").u32(4).u32(1).str(),
         [](cDeserializeBinary& d) {
             unsigned int v = 0;
             d.load(v);
             EXPECT_EQ(v, 1u);
             EXPECT_EQ(d.lastLabel(), "N");
         }},
        {"labels before a text and a block",
         [](cSerializeBinary& s) {
             s.newLabel("T");
             s.store(kstd::cAsciiString("ab"));
             s.newLabel("B");
             s.storeBlock("x", 1);
         },
         cImage().u32(13).ascii("T").ascii("ab").u32(13).ascii("B").u32(1).u32(1).text("x").str(),
         [](cDeserializeBinary& d) {
             kstd::cAsciiString text;
             d.load(text);
             EXPECT_EQ(text, "ab");
             EXPECT_EQ(d.lastLabel(), "T");
             tBytes block;
             d.loadBlock(block);
             EXPECT_EQ(bytesOf(block), "x");
             EXPECT_EQ(d.lastLabel(), "B");
         }},
        // Short names are written in one piece, longer ones item by item: the same layout.
        {"empty, 52- and 53-character labels",
         [](cSerializeBinary& s) {
             s.newLabel("");
             s.newLabel(kstd::cAsciiString(std::string(52, 'a').c_str()));
             s.newLabel(kstd::cAsciiString(std::string(53, 'b').c_str()));
             s.store(1u);
         },
         cImage()
             .u32(13)
             .ascii("")
             .u32(13)
             .ascii(std::string(52, 'a'))
             .u32(13)
             .ascii(std::string(53, 'b'))
             .u32(4)
             .u32(1)
             .str(),
         [](cDeserializeBinary& d) {
             unsigned int v = 0;
             d.load(v);
             EXPECT_EQ(v, 1u);
             EXPECT_EQ(d.lastLabel(), kstd::cAsciiString(std::string(53, 'b').c_str()));
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        cSerializeBinary s;
        c.store(s);
        const std::string image = written(s);
        EXPECT_EQ(image, c.bytes);
        const tBytes input = cImage().text(c.bytes).array();
        cDeserializeBinary d{cDeserializeBinary::tConstByteRef(input, 0)};
        c.check(d);
        EXPECT_EQ(d.currentPos(), input.length());
        EXPECT_TRUE(d.eoc());
    }
}

TEST(cSerializeBinaryTest, AStoredBoolReadsAnyNonZeroAsTrue) {
    const tBytes input = cImage().u32(8).u32(2).array();
    cDeserializeBinary d{cDeserializeBinary::tConstByteRef(input, 0)};
    bool v = false;
    d.load(v);
    EXPECT_TRUE(v);
}

TEST(cSerializeBinaryTest, ContextHeaderCarriesLengthAndName) {
    cSerializeBinary s;
    {
        ksa::cContext a(s.newContext("A"));
        a.release();
    }
    const std::string emptyA = cImage().u32(12).u32(4).u32(25).u32(8).u32(1).ascii("A").str();
    EXPECT_EQ(emptyA.size(), 29u);
    EXPECT_EQ(written(s), emptyA);

    cSerializeBinary nested;
    {
        ksa::cContext outer(nested.newContext(nullptr));
        nested.store(7u);
        {
            ksa::cContext inner(nested.newContext("B"));
            inner.release();
        }
        outer.release();
    }
    // Unnamed: no name item, L = 4 (length item id) + 4 + 8 (has-name) + 8 (u32) + 29.
    const std::string innerB = cImage().u32(12).u32(4).u32(25).u32(8).u32(1).ascii("B").str();
    EXPECT_EQ(
        written(nested),
        cImage().u32(12).u32(4).u32(16 + 8 + 29).u32(8).u32(0).u32(4).u32(7).text(innerB).str());
}

TEST(cSerializeBinaryTest, AbandonedContextIsDroppedWithItsHeader) {
    cSerializeBinary s;
    s.store(1u);
    try {
        ksa::cContext c(s.newContext("X"));
        s.store(2u);
        throw std::runtime_error("unwinds through the context");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s.currentPos(), 8u);
    s.store(3u);
    EXPECT_EQ(written(s), cImage().u32(4).u32(1).u32(4).u32(3).str());
}

TEST(cSerializeBinaryTest, ReleaseCurrentContextClosesAndTheHandleChangesNothingLater) {
    cSerializeBinary s;
    {
        ksa::cContext c(s.newContext("A"));
        s.releaseCurrentContext();
        s.store(true); // behind the closed context
    }
    EXPECT_EQ(written(s),
              cImage().u32(12).u32(4).u32(25).u32(8).u32(1).ascii("A").u32(8).u32(1).str());
    s.releaseCurrentContext(); // nothing outside contexts
}

TEST(cSerializeBinaryTest, RewindOverwritesAndDataCutsBehindThePosition) {
    cSerializeBinary s;
    s.store(1u);
    s.store(2u);
    s.rewind();
    EXPECT_EQ(s.currentPos(), 0u);
    s.store(true);
    EXPECT_EQ(written(s), cImage().u32(8).u32(1).str());

    cSerializeBinary inContext;
    {
        ksa::cContext c(inContext.newContext(nullptr));
        inContext.store(1u);
        inContext.rewind();
        inContext.store(static_cast<unsigned char>(9));
        c.release();
    }
    // The context ends at the position, so the old u32 behind it is cut off.
    EXPECT_EQ(written(inContext),
              cImage().u32(12).u32(4).u32(16 + 5).u32(8).u32(0).u32(2).u8(9).str());
}

TEST(cSerializeBinaryTest, LabelsAndItemsAroundTheEndOfThePoolKeepTheirBytes) {
    // A block fills the first sector of the own array (2^18 bytes) up to a few bytes, so
    // labels and items end exactly at the pool's end or have to grow it; then the same
    // writes after a rewind overwrite in place.
    const auto writeTail = [](cSerializeBinary& s) {
        for (unsigned int n = 0; n <= 20; ++n) {
            s.newLabel(kstd::cAsciiString(std::string(n, static_cast<char>('a' + n)).c_str()));
            s.store(static_cast<std::int64_t>(n) - 7);
            s.store(n);
        }
    };
    cImage tail;
    for (unsigned int n = 0; n <= 20; ++n) {
        tail.u32(13).ascii(std::string(n, static_cast<char>('a' + n)));
        tail.u32(7).u64(static_cast<std::uint64_t>(static_cast<std::int64_t>(n) - 7));
        tail.u32(4).u32(n);
    }
    for (unsigned int room = 0; room <= 40; ++room) {
        SCOPED_TRACE(room);
        const unsigned int block = (1u << 18) - 8 - room;
        const std::string pad(block, '.');
        cSerializeBinary s;
        s.storeBlock(pad.data(), block);
        writeTail(s);
        const std::string all = written(s);
        ASSERT_EQ(all.size(), 8 + block + tail.str().size());
        EXPECT_EQ(all.substr(8 + block), tail.str());
        s.rewind();
        writeTail(s);
        EXPECT_EQ(written(s), tail.str());
    }
}

TEST(cSerializeBinaryTest, DataClearAndSwapAreRefusedWithAnOpenContext) {
    cSerializeBinary s;
    ksa::cContext c(s.newContext("A"));
    tBytes array;
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"data", [&] { (void)s.data(); }, "Calling data() with open contexts is invalid!"},
        {"swapData", [&] { s.swapData(array); }, "Calling data() with open contexts is invalid!"},
        {"ownData", [&] { (void)s.ownData(); }, "Calling data() with open contexts is invalid!"},
        {"clear", [&] { s.clear(); }, "Calling erase() with open contexts is invalid!"},
    };
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.name);
        try {
            c2.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(exceptionText(e), c2.message);
        }
    }
}

TEST(cSerializeBinaryTest, SwapDataHandsOverExactlyTheBytesAndStartsEmpty) {
    cSerializeBinary s;
    s.store(1u);
    s.store(2u);
    s.rewind();
    s.store(3u);
    tBytes array = cImage().text("old").array();
    s.swapData(array);
    EXPECT_EQ(bytesOf(array), cImage().u32(4).u32(3).str());
    EXPECT_EQ(s.currentPos(), 0u);
    EXPECT_EQ(written(s), "");
    s.store(true);
    EXPECT_EQ(written(s), cImage().u32(8).u32(1).str());
    s.clear();
    EXPECT_EQ(written(s), "");
}

TEST(cSerializeBinaryTest, WritesIntoTheCallersArrayFromTheViewStart) {
    tBytes target = cImage().text("HEADxxxxxxxxxxxx").array();
    cSerializeBinary s{cSerializeBinary::tByteRef(target, 4)};
    s.store(5u);
    s.store(true); // behind the array's old end: appended
    EXPECT_EQ(bytesOf(s.data()), cImage().u32(4).u32(5).u32(8).u32(1).str());
    EXPECT_EQ(bytesOf(target), "HEAD" + cImage().u32(4).u32(5).u32(8).u32(1).str());
    tBytes copy;
    s.swapData(copy);
    EXPECT_EQ(bytesOf(copy), cImage().u32(4).u32(5).u32(8).u32(1).str());
}

TEST(cSerializeBinaryTest, PatchFillsInAValueWrittenEarlier) {
    cSerializeBinary s;
    unsigned int count = 0;
    ksa::cTypeReference<unsigned int> ref(&count, nullptr, false, false);
    const unsigned int at = s.currentPos();
    s.store(count);
    s.store(true);
    s.store(false);
    count = 2;
    s.patch(at, ref);
    EXPECT_EQ(s.currentPos(), 24u);
    EXPECT_EQ(written(s), cImage().u32(4).u32(2).u32(8).u32(1).u32(8).u32(0).str());

    // A patched value that ends behind the position moves the position to its end.
    s.rewind();
    s.patch(16, ref);
    EXPECT_EQ(s.currentPos(), 24u);
    EXPECT_THROW(s.patch(25, ref), kstd::cOutOfRangeException);
    EXPECT_EQ(s.currentPos(), 24u);
}

TEST(cSerializeBinaryTest, BlockWithoutDataButWithASizeIsRefused) {
    cSerializeBinary s;
    EXPECT_THROW(s.storeBlock(nullptr, 4), kstd::cBugException);
    EXPECT_EQ(s.currentPos(), 0u);
}

TEST(cSerializeBinaryTest, ABlockWrittenInPlaceEqualsTheStoredBlock) {
    // The block's content: items, a context and encoded bytes, as another writer makes them.
    const auto content = [](cSerializeBinary& s) {
        s.store(2u);
        ksa::cContext context(s.newContext("inner"));
        s.store(true);
        context.release();
        s.storeEncoded("xyz", 3);
    };
    cSerializeBinary inner;
    content(inner);
    const std::string bytes = bytesOf(inner.data());
    cSerializeBinary reference;
    reference.store(1u);
    reference.storeBlock(bytes.data(), static_cast<unsigned int>(bytes.size()));
    reference.store(3u);
    const std::string expected = bytesOf(reference.data());

    const auto inPlace = [&](cSerializeBinary& s) {
        s.store(1u);
        const unsigned int block = s.beginBlock();
        content(s);
        s.endBlock(block);
        s.store(3u);
    };
    cSerializeBinary own;
    inPlace(own);
    EXPECT_EQ(bytesOf(own.data()), expected);
    tBytes target = cImage().text("HEAD").array();
    cSerializeBinary theirs{cSerializeBinary::tByteRef(target, 4)};
    inPlace(theirs);
    EXPECT_EQ(bytesOf(target), "HEAD" + expected);

    // An empty block, and a start that holds no block header.
    cSerializeBinary empty;
    empty.endBlock(empty.beginBlock());
    EXPECT_EQ(written(empty), cImage().u32(1).u32(0).str());
    empty.store(4u);
    EXPECT_THROW(empty.endBlock(8), kstd::cBugException);
    EXPECT_THROW(empty.endBlock(12), kstd::cBugException);
    EXPECT_EQ(written(empty), cImage().u32(1).u32(0).u32(4).u32(4).str());
}

TEST(cSerializeBinarySharedTest, IdNamesFollowTheTable) {
    using ksa::cSerializeBinaryShared;
    const char* const expected[] = {"invalid",      "rawBytes", "piUChar",  "piChar",  "piUInt32",
                                    "piInt32",      "piUInt64", "piInt64",  "piBool",  "piDouble",
                                    "cAsciiString", "cString",  "context",  "label",   "rawBytes64",
                                    "context64",    "cString",  "piUInt16", "piInt16", "invalid"};
    for (unsigned int id = 0; id < 20; ++id) {
        SCOPED_TRACE(id);
        EXPECT_STREQ(cSerializeBinaryShared::idToString(
                         static_cast<cSerializeBinaryShared::PrivatedTypeIDs>(id)),
                     expected[id]);
    }
    EXPECT_STREQ(cSerializeBinaryShared::idToString(
                     static_cast<cSerializeBinaryShared::PrivatedTypeIDs>(20)),
                 "unknown type");
}
