// The binary reader: strict types with the labelled mismatch, labels and label search,
// contexts entered, left and abandoned, reserializing, and bad input from the network
// (truncated data, lengths beyond the data, deep nesting, invalid ids), which must fail
// cleanly and leave the position where it was.
#include "../exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/clabeledtypemissmatchexception.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializetotypestring.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/cstring.h"
#include "recordingstreams.h"
#include "satesthelpers.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovsatest::bytesOf;
using kovsatest::cImage;
using kovsatest::tBytes;
using kovtest::exceptionText;
using ksa::cDeserializeBinary;
using ksa::cSerializeBinary;

namespace {

/// A reader over its own copy of the bytes.
class cReader {
public:
    explicit cReader(const std::string& bytes)
        : mBytes(cImage().text(bytes).array()),
          mReader(cDeserializeBinary::tConstByteRef(mBytes, 0)) {}
    cDeserializeBinary& operator*() { return mReader; }
    cDeserializeBinary* operator->() { return &mReader; }

private:
    tBytes mBytes;
    cDeserializeBinary mReader;
};

/// The bytes a writer produces.
std::string image(const std::function<void(cSerializeBinary&)>& write) {
    cSerializeBinary s;
    write(s);
    return bytesOf(s.data());
}

} // namespace

TEST(cDeserializeBinaryTest, MismatchNamesBothTypesAndTheLastLabelAndKeepsThePosition) {
    cReader d(image([](cSerializeBinary& s) {
        s.newLabel("Size");
        s.store(static_cast<short>(5));
    }));
    int wrong = 7;
    try {
        d->load(wrong);
        FAIL() << "no exception";
    } catch (const ksa::cLabeledTypeMissmatchException& e) {
        EXPECT_EQ(exceptionText(e),
                  "Type mismatch: Expecting type \"piInt32\" but got object of type "
                  "\"piInt16\" - last label was \"Size\"!");
        EXPECT_EQ(e.expectedType(), "piInt32");
        EXPECT_EQ(e.assignedType(), "piInt16");
        EXPECT_EQ(e.lastLabel(), "Size");
        const ksa::cLabeledTypeMissmatchException copy(e);
        EXPECT_EQ(exceptionText(copy), exceptionText(e));
        EXPECT_EQ(copy.expectedType(), "piInt32");
    }
    EXPECT_EQ(wrong, 7);
    EXPECT_EQ(d->currentPos(), 0u);
    short right = 0;
    d->load(right);
    EXPECT_EQ(right, 5);

    cReader unlabelled(image([](cSerializeBinary& s) { s.store(static_cast<short>(5)); }));
    try {
        unlabelled->load(wrong);
        FAIL() << "no exception";
    } catch (const ksa::cLabeledTypeMissmatchException&) {
        FAIL() << "labelled without a label";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(exceptionText(e),
                  "Type mismatch: Expecting type \"piInt32\" but got object of type "
                  "\"piInt16\"!");
    }
}

TEST(cDeserializeBinaryTest, EmptyInputAndTrailingLabelsAreTheEndOfTheContext) {
    cReader empty("");
    EXPECT_TRUE(empty->eoc());
    unsigned int v = 0;
    try {
        empty->load(v);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "Unable to deserialize - end of context!");
    }

    cReader trailing(image([](cSerializeBinary& s) {
        ksa::cContext c(s.newContext("C"));
        s.store(1u);
        s.newLabel("last");
        c.release();
    }));
    ksa::cContext c(trailing->getContext("C"));
    EXPECT_FALSE(trailing->eoc());
    trailing->load(v);
    EXPECT_TRUE(trailing->eoc());
    EXPECT_TRUE(trailing->isLabel());
    EXPECT_EQ(trailing->getNextLabelName(), "last");
    EXPECT_THROW(trailing->load(v), kstd::cRuntimeException);
}

TEST(cDeserializeBinaryTest, LabelsAreFoundInBothPassesButNotInNestedContexts) {
    cReader d(image([](cSerializeBinary& s) {
        s.newLabel("a");
        s.store(1u);
        {
            ksa::cContext c(s.newContext(nullptr));
            s.newLabel("hidden");
            s.store(2u);
            c.release();
        }
        s.newLabel("b");
        s.store(kstd::cAsciiString("x"));
    }));
    unsigned int v = 0;
    d->findLabel("b");
    kstd::cAsciiString text;
    d->load(text);
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(d->tryFindLabel("a")); // behind the position: second pass
    d->load(v);
    EXPECT_EQ(v, 1u);
    const unsigned int pos = d->currentPos();
    EXPECT_FALSE(d->tryFindLabel("hidden"));
    EXPECT_EQ(d->currentPos(), pos);
    try {
        d->findLabel("hidden");
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e),
                  "Unable to deserialize - label (\"hidden\") not found in current context!");
    }
    EXPECT_EQ(d->currentPos(), pos);
}

TEST(cDeserializeBinaryTest, LabelAskedAgainAtItsItemStaysThere) {
    // Two items under one name: looking the first up twice must not move to the second.
    cReader d(image([](cSerializeBinary& s) {
        s.newLabel("n");
        s.store(1u);
        s.newLabel("n");
        s.store(2u);
    }));
    unsigned int v = 0;
    d->findLabel("n");
    d->findLabel("n");
    d->load(v);
    EXPECT_EQ(v, 1u);
    d->findLabel("n"); // a fresh search from behind the first item finds the second
    d->load(v);
    EXPECT_EQ(v, 2u);
}

TEST(cDeserializeBinaryTest, LabelsOfSharedPrefixesAndLengthsAreToldApart) {
    // The found name is kept in a reused buffer: a shorter or longer name asked at the same
    // place, or one that differs only in its last byte, is a different label.
    const char* const longA = "a label name longer than sixteen bytes 1";
    const char* const longB = "a label name longer than sixteen bytes 2";
    cReader d(image([&](cSerializeBinary& s) {
        s.newLabel("long");
        s.store(1u);
        s.newLabel("lo");
        s.store(2u);
        s.newLabel("longer");
        s.store(3u);
        s.newLabel(longA);
        s.store(4u);
        s.newLabel(longB);
        s.store(5u);
    }));
    struct cCase {
        const char* name;
        unsigned int value;
    };
    const cCase cases[] = {{"longer", 3}, {"long", 1}, {"lo", 2}, {longB, 5}, {longA, 4},
                           {"lo", 2},     {"longer", 3}};
    for (const cCase& c : cases) {
        d->findLabel(c.name);
        const unsigned int pos = d->currentPos();
        // Asked again for the same name: stays; a prefix of it or a longer name is searched.
        EXPECT_TRUE(d->tryFindLabel(c.name)) << c.name;
        EXPECT_EQ(d->currentPos(), pos) << c.name;
        EXPECT_FALSE(d->tryFindLabel(kstd::cAsciiString(c.name) + "x")) << c.name;
        const std::string prefix(c.name, std::strlen(c.name) - 1);
        EXPECT_FALSE(d->tryFindLabel(kstd::cAsciiString(prefix.c_str()))) << c.name;
        EXPECT_EQ(d->currentPos(), pos) << c.name;
        unsigned int v = 0;
        d->load(v);
        EXPECT_EQ(v, c.value) << c.name;
    }
}

TEST(cDeserializeBinaryTest, ContextsAreEnteredByNameAndLeftByTheirRelease) {
    const std::string bytes = image([](cSerializeBinary& s) {
        {
            ksa::cContext a(s.newContext("A"));
            s.store(1u);
            a.release();
        }
        {
            ksa::cContext unnamed(s.newContext(nullptr));
            unnamed.release();
        }
        s.store(2u);
    });
    cReader d(bytes);
    EXPECT_TRUE(d->isContext());
    EXPECT_EQ(d->getNextContextTypeName(), "A");
    EXPECT_EQ(d->currentPos(), 0u);
    try {
        ksa::cContext wrong(d->getContext("B"));
        FAIL() << "no exception";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(e.expectedType(), "context B");
        EXPECT_EQ(e.assignedType(), "context A");
    }
    EXPECT_EQ(d->currentPos(), 0u);
    {
        // Left unreleased: back to the context's id, so it can be entered again.
        ksa::cContext a(d->getContext("A"));
        unsigned int v = 0;
        d->load(v);
    }
    EXPECT_EQ(d->currentPos(), 0u);
    {
        ksa::cContext a(d->getContext(nullptr));
        unsigned int v = 0;
        d->load(v);
        EXPECT_EQ(v, 1u);
        EXPECT_TRUE(d->eoc());
        d->rewind();
        EXPECT_FALSE(d->eoc());
        a.release();
    }
    EXPECT_EQ(d->getNextContextTypeName(), "");
    try {
        ksa::cContext wrong(d->getContext("B"));
        FAIL() << "no exception";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(e.assignedType(), "context ");
    }
    {
        ksa::cContext unnamed(d->getContext(nullptr));
        d->releaseCurrentContext();
        unsigned int v = 0;
        d->load(v); // behind the context
        EXPECT_EQ(v, 2u);
    }
    EXPECT_TRUE(d->eoc());
}

TEST(cDeserializeBinaryTest, ReserializeCopiesTheRestAndKeepsThePosition) {
    const auto writeAll = [](cSerializeBinary& s) {
        s.store(1u);
        s.newLabel("L");
        {
            ksa::cContext c(s.newContext("Ctx"));
            s.store(kstd::cAsciiString("txt"));
            s.storeBlock("raw", 3);
            {
                ksa::cContext inner(s.newContext(nullptr));
                s.store(-1.5);
                inner.release();
            }
            c.release();
        }
        s.store(static_cast<short>(-3));
    };
    const std::string input = image(writeAll);
    cReader d(input);
    unsigned int first = 0;
    d->load(first);
    const unsigned int pos = d->currentPos();

    cSerializeBinary out;
    d->reserialize(out);
    EXPECT_EQ(d->currentPos(), pos);
    // The binary writer prefers no labels: everything but the label survives.
    EXPECT_EQ(bytesOf(out.data()), image([](cSerializeBinary& s) {
                  {
                      ksa::cContext c(s.newContext("Ctx"));
                      s.store(kstd::cAsciiString("txt"));
                      s.storeBlock("raw", 3);
                      {
                          ksa::cContext inner(s.newContext(nullptr));
                          s.store(-1.5);
                          inner.release();
                      }
                      c.release();
                  }
                  s.store(static_cast<short>(-3));
              }));

    kovtest::cRecordingSerializer recorder;
    d->reserialize(recorder);
    EXPECT_EQ(recorder.items, (std::vector<std::string>{"label:L", "context:Ctx", "ascii:txt",
                                                        "block:raw", "context:", "double:-1.500000",
                                                        "release", "abandon-or-close", "release",
                                                        "abandon-or-close", "i32:-3"}));
}

TEST(cDeserializeBinaryTest, BadInputFailsCleanlyAndKeepsThePosition) {
    using Load = std::function<void(cDeserializeBinary&)>;
    const Load loadU32 = [](cDeserializeBinary& d) {
        unsigned int v = 0;
        d.load(v);
    };
    const Load loadText = [](cDeserializeBinary& d) {
        kstd::cAsciiString v;
        d.load(v);
    };
    const Load loadUcs = [](cDeserializeBinary& d) {
        kucs::cString v;
        d.load(v);
    };
    const Load loadBlock = [](cDeserializeBinary& d) {
        tBytes v;
        d.loadBlock(v);
    };
    const Load enter = [](cDeserializeBinary& d) { ksa::cContext c(d.getContext(nullptr)); };
    const Load reserialize = [](cDeserializeBinary& d) {
        cSerializeBinary out;
        d.reserialize(out);
    };
    const Load findLabel = [](cDeserializeBinary& d) { (void)d.tryFindLabel("x"); };

    enum Kind { Range, Type, Runtime };
    const struct {
        const char* name;
        std::string bytes;
        Load load;
        Kind kind;
    } cases[] = {
        {"truncated type id", cImage().u16(4).str(), loadU32, Range},
        {"truncated value", cImage().u32(4).u16(1).str(), loadU32, Range},
        {"text length beyond the data", cImage().u32(10).u32(0xFFFFFFFF).text("ab").str(), loadText,
         Range},
        {"text length one too long", cImage().u32(10).u32(3).text("ab").str(), loadText, Range},
        {"code point count whose bytes overflow 32 bits",
         cImage().u32(11).u32(0x40000001).u32(0).str(), loadUcs, Range},
        {"UTF-8 length beyond the data", cImage().u32(16).u32(100).text("a").str(), loadUcs, Range},
        {"malformed UTF-8", cImage().u32(16).u32(2).u8(0xC3).u8(0).str(), loadUcs, Runtime},
        {"64-bit block length beyond the data", cImage().u32(14).u64(1ull << 63).str(), loadBlock,
         Range},
        {"block length beyond the data", cImage().u32(1).u32(5).text("abcd").str(), loadBlock,
         Range},
        {"context length beyond the data",
         cImage().u32(12).u32(4).u32(0xFFFFFFF0).u32(8).u32(0).str(), enter, Range},
        {"64-bit context length beyond the data",
         cImage().u32(15).u32(6).u64(1ull << 40).u32(8).u32(0).str(), enter, Range},
        {"context shorter than its header", cImage().u32(12).u32(4).u32(4).u32(8).u32(0).str(),
         enter, Range},
        {"context without a length item", cImage().u32(12).u32(8).u32(1).str(), enter, Type},
        {"label whose name is a label", cImage().u32(13).u32(13).u32(13).u32(13).str(), loadU32,
         Type},
        {"label name beyond the data", cImage().u32(13).u32(10).u32(0x7FFFFFFF).str(), loadU32,
         Range},
        {"unknown id while reserializing", cImage().u32(4).u32(1).u32(20).str(), reserialize,
         Runtime},
        {"truncated item while reserializing", cImage().u32(4).u32(1).u32(6).u32(1).str(),
         reserialize, Range},
        {"id 19 during a label search", cImage().u32(19).u32(13).ascii("x").str(), findLabel,
         Runtime},
        {"skipped text beyond the data", cImage().u32(10).u32(1000).str(), findLabel, Range},
        {"skipped context beyond the data", cImage().u32(12).u32(4).u32(1000).str(), findLabel,
         Range},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cReader d(c.bytes);
        try {
            c.load(*d);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(c.kind, Range) << exceptionText(e);
            EXPECT_EQ(e.container(), "tConstArrayRef");
        } catch (const kstd::cTypeMissmatchException& e) {
            EXPECT_EQ(c.kind, Type) << exceptionText(e);
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(c.kind, Runtime) << exceptionText(e);
        }
        EXPECT_EQ(d->currentPos(), 0u);
    }
}

TEST(cDeserializeBinaryTest, AFailedNumberLoadLeavesTheVariableAsItWas) {
    // A wrong type or a cut payload: the load throws, the variable keeps its value.
    const std::string wrongType = cImage().u32(8).u64(0x0102030405060708u).str();
    const auto cut = [](unsigned int id, unsigned int n) {
        return cImage().u32(id).text(std::string(n - 1, 'x')).str();
    };
    struct cCase {
        const char* name;
        std::string bytes;
        std::function<void(cDeserializeBinary&)> load;
    };
    const auto expectKept = [](auto sentinel) {
        return [sentinel](cDeserializeBinary& d) {
            auto v = sentinel;
            EXPECT_ANY_THROW(d.load(v));
            EXPECT_EQ(v, sentinel);
        };
    };
    const cCase cases[] = {
        {"int64 wrong type", wrongType, expectKept(std::int64_t{-5})},
        {"int64 cut", cut(7, 8), expectKept(std::int64_t{-5})},
        {"uint64 cut", cut(6, 8), expectKept(std::uint64_t{5})},
        {"double wrong type", wrongType, expectKept(2.5)},
        {"double cut", cut(9, 8), expectKept(2.5)},
        {"int wrong type", wrongType, expectKept(-3)},
        {"int cut", cut(5, 4), expectKept(-3)},
        {"short cut", cut(18, 2), expectKept(short{-2})},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cReader d(c.bytes);
        c.load(*d);
        EXPECT_EQ(d->currentPos(), 0u);
    }
}

TEST(cDeserializeBinaryTest, CutTextNamesTheRangeItMissed) {
    // The range error of a cut text says what was asked for and what was left.
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t value;
        std::int64_t max;
    } cases[] = {
        {"length cut", cImage().u32(10).u16(3).str(), 4, 2},
        {"payload cut", cImage().u32(10).u32(5).text("abc").str(), 5, 3},
        {"labelled payload cut", cImage().u32(13).ascii("T").u32(10).u32(2).text("a").str(), 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cReader d(c.bytes);
        kstd::cAsciiString text("old");
        try {
            d->load(text);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(e.outOfRangeType(), kstd::cSTDExceptions::Size);
            EXPECT_EQ(e.errornousValue(), c.value);
            EXPECT_EQ(e.maxValue(), c.max);
        }
        EXPECT_EQ(text, "old");
        EXPECT_EQ(d->currentPos(), 0u);
    }
}

TEST(cDeserializeBinaryTest, LabelSearchKeepsTheLastLabelPassed) {
    // The label next in line is taken at once, others are searched; either way the last label
    // read is the one reported, also after a search that found nothing.
    cReader d(image([](cSerializeBinary& s) {
        s.newLabel("ab");
        s.store(1u);
        s.newLabel("abc");
        s.store(2u);
        s.newLabel("xy");
        s.store(3u);
    }));
    unsigned int v = 0;
    d->findLabel("ab");
    EXPECT_EQ(d->lastLabel(), "ab");
    d->findLabel("xy");
    EXPECT_EQ(d->lastLabel(), "xy");
    d->load(v);
    EXPECT_EQ(v, 3u);
    d->findLabel("abc");
    EXPECT_EQ(d->lastLabel(), "abc");
    const unsigned int pos = d->currentPos();
    EXPECT_FALSE(d->tryFindLabel("zz"));
    EXPECT_EQ(d->currentPos(), pos);
    EXPECT_EQ(d->lastLabel(), "xy");
    d->load(v);
    EXPECT_EQ(v, 2u);
}

TEST(cDeserializeBinaryTest, NestingIsLimitedWhenEnteringAndReserializing) {
    // 300 nested contexts, each holding the next.
    std::vector<ksa::cContext*> open;
    cSerializeBinary s;
    for (int i = 0; i < 300; ++i)
        open.push_back(new ksa::cContext(s.newContext(nullptr)));
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        (*it)->release();
        delete *it;
    }
    tBytes bytes = cImage().text(bytesOf(s.data())).array();
    cDeserializeBinary d{cDeserializeBinary::tConstByteRef(bytes, 0)};

    cSerializeBinary out;
    try {
        d.reserialize(out);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e),
                  "Unable to deserialize - contexts nested deeper than 256 levels!");
    }
    EXPECT_EQ(d.currentPos(), 0u);

    std::vector<ksa::cContextRef*> entered;
    for (unsigned int i = 0; i < cDeserializeBinary::cMaxContextDepth; ++i)
        entered.push_back(new ksa::cContextRef(d.getContext(nullptr)));
    const unsigned int pos = d.currentPos();
    EXPECT_THROW((void)d.getContext(nullptr), kstd::cRuntimeException);
    EXPECT_EQ(d.currentPos(), pos);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        delete *it; // unreleased: back to the start of each
    EXPECT_EQ(d.currentPos(), 0u);
}

TEST(cDeserializeBinaryTest, ReadsAnArrayItTookOver) {
    kstd::tAutoPtr<tBytes> owned(new tBytes(cImage().u32(4).u32(9).array()));
    cDeserializeBinary d(owned);
    unsigned int v = 0;
    d.load(v);
    EXPECT_EQ(v, 9u);
    EXPECT_TRUE(d.eoc());
}

TEST(cDeserializeBinaryTest, HandlesOutlivingTheReaderAreHarmless) {
    tBytes bytes = cImage()
                       .text(image([](cSerializeBinary& s) {
                           ksa::cContext c(s.newContext("A"));
                           c.release();
                       }))
                       .array();
    auto* d = new cDeserializeBinary(cDeserializeBinary::tConstByteRef(bytes, 0));
    ksa::cContext c(d->getContext("A"));
    delete d;
    c.release();
}

TEST(cDeserializeBinaryTest, ValuesReadIntoOneVariableReplaceEachOther) {
    // Texts and blocks of equal, shorter, longer and zero length in turn, read into the same
    // two variables, as a loop over records does.
    const std::vector<std::string> texts = {"abcd", "wxyz", "ab", "", "longer text", "q"};
    cReader d(image([&texts](cSerializeBinary& s) {
        for (const std::string& t : texts) {
            s.store(kstd::cAsciiString(t.c_str()));
            s.storeBlock(t.data(), static_cast<unsigned int>(t.size()));
        }
    }));
    kstd::cAsciiString text;
    cDeserializeBinary::tByteArray block;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        d->load(text);
        d->loadBlock(block);
        EXPECT_EQ(std::string(text.c_str()), t);
        EXPECT_EQ(text.length(), t.size());
        ASSERT_EQ(block.length(), t.size());
        EXPECT_EQ(std::string(block.data(true), block.length()), t);
    }
}
