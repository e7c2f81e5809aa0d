// UTF-16 encoder: both byte orders with and without mark, to units and bytes; decoding of
// bytes and of 0-terminated units with their errors and what stays in the target.
// Parallel to cendecutf8_test.cpp on purpose: both encoders offer the same operations for their
// own encoding.
#include "kov_core/ucs/cendecutf16.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kucs::cEnDecUTF16;
using tByteArray = kucs::cAbstractEnDec::tByteArray;
using tUnitArray = kucs::cAbstractEnDec::tUnitArray;
using tConstByteRef = kucs::cAbstractEnDec::tConstByteRef;

const std::string unmappable = "Unable to convert unmappable character to utf16!";
const std::string exhausted = "Source buffer exhausted!";
const std::string badMark = "Invalid byte order mark while decoding utf16!";
const std::string corrupt = "Unable to read corrupt utf16 data!";
const std::string badSequence = "Invalid byte sequence while decoding utf16!";

kucs::cString stringOf(std::initializer_list<unsigned int> points) {
    kucs::cString s;
    for (unsigned int c : points)
        s.append(c);
    return s;
}

std::vector<unsigned int> pointsOf(const kucs::cString& s) {
    std::vector<unsigned int> v;
    for (unsigned int i = 0; i < s.length(); ++i)
        v.push_back(s[i]);
    return v;
}

std::vector<unsigned char> bytesOf(const tByteArray& a) {
    std::vector<unsigned char> v;
    for (unsigned int i = 0; i < a.length(); ++i)
        v.push_back(static_cast<unsigned char>(a[i]));
    return v;
}

std::vector<unsigned int> unitsOf(const tUnitArray& a) {
    std::vector<unsigned int> v;
    for (unsigned int i = 0; i < a.length(); ++i)
        v.push_back(a[i]);
    return v;
}

/// The exception's message, untranslated (the key's "$KTR$" marker is not part of it).
std::string textOf(const kstd::cAbstractException& e) {
    kstd::cAsciiString text;
    if (e.liMessage() != nullptr)
        e.liMessage()->untranslated(text);
    return text.c_str();
}

/// Runs f, returning the message of the cRuntimeException it throws (empty: none).
template <typename F> std::string errorOf(F f) {
    try {
        f();
    } catch (const kstd::cRuntimeException& e) {
        return textOf(e);
    }
    return std::string();
}

} // namespace

TEST(cEnDecUTF16Test, EncodesInTheOrderAndWithTheMarkTheFlagsAsk) {
    const struct {
        unsigned int flags;
        std::vector<unsigned char> bytes;
        std::vector<unsigned int> units;
    } rows[] = {
        {1, {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, {0x0041, 0xD83D, 0xDE00}},
        {2, {0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}, {0x4100, 0x3DD8, 0x00DE}},
        {3, {0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}, {0x4100, 0x3DD8, 0x00DE}}, // big wins
        {5, {0xFF, 0xFE, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, {0xFEFF, 0x0041, 0xD83D, 0xDE00}},
        {6, {0xFE, 0xFF, 0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}, {0xFFFE, 0x4100, 0x3DD8, 0x00DE}},
    };
    const kucs::cString text = stringOf({0x41, 0x1F600});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flags);
        cEnDecUTF16 endec(r.flags);
        tByteArray bytes;
        endec.encode(text, bytes);
        EXPECT_EQ(bytesOf(bytes), r.bytes);
        tUnitArray units;
        endec.encode(text, units);
        EXPECT_EQ(unitsOf(units), r.units);
    }
    tUnitArray units;
    cEnDecUTF16().encodeCString(stringOf({0xFFFF, 0x10FFFF}), units);
    EXPECT_EQ(unitsOf(units), (std::vector<unsigned int>{0xFFFF, 0xDBFF, 0xDFFF, 0}));
    tByteArray bytes;
    cEnDecUTF16().encodeCString(stringOf({0x41}), bytes);
    EXPECT_EQ(bytesOf(bytes), (std::vector<unsigned char>{0x41, 0, 0, 0, 0, 0}));
}

TEST(cEnDecUTF16Test, RefusesSurrogatesAndValuesAboveUnicodeKeepingWhatCameBefore) {
    for (unsigned int bad : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bad);
        const kucs::cString text = stringOf({0x41, 0x42, bad, 0x43});
        tByteArray bytes;
        EXPECT_EQ(errorOf([&] { cEnDecUTF16(1).encode(text, bytes); }), unmappable);
        EXPECT_EQ(bytesOf(bytes), (std::vector<unsigned char>{0x41, 0, 0x42, 0}));
        tUnitArray units;
        EXPECT_EQ(errorOf([&] { cEnDecUTF16(2).encode(text, units); }), unmappable);
        EXPECT_EQ(unitsOf(units), (std::vector<unsigned int>{0x4100, 0x4200}));
    }
}

TEST(cEnDecUTF16Test, DecodesBytesInTheGivenOrderOrTheMarkedOne) {
    const struct {
        const char* what;
        unsigned int flags;
        std::vector<unsigned char> bytes;
        std::vector<unsigned int> points; // decoded before the error, if any
        std::string error;
    } rows[] = {
        {"empty needs no mark", 4, {}, {}, ""},
        {"little-endian", 1, {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, {0x41, 0x1F600}, ""},
        {"big-endian", 2, {0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}, {0x41, 0x1F600}, ""},
        {"big wins over little", 3, {0x00, 0x41}, {0x41}, ""},
        {"mark required", 4, {0x41, 0x00}, {}, badMark},
        {"no order flag requires a mark", 0, {0x41, 0x00}, {}, badMark},
        {"little mark", 4, {0xFF, 0xFE, 0x41, 0x00}, {0x41}, ""},
        {"big mark", 4, {0xFE, 0xFF, 0x00, 0x41}, {0x41}, ""},
        {"mark decides over order flag", 5, {0xFE, 0xFF, 0x00, 0x41}, {0x41}, ""},
        {"only the first mark is one", 0, {0xFF, 0xFE, 0xFF, 0xFE}, {0xFEFF}, ""},
        {"odd byte after a unit", 1, {0x41, 0x00, 0x42}, {0x41}, exhausted},
        {"single byte", 1, {0x41}, {}, exhausted},
        {"single byte before the mark", 4, {0xFF}, {}, exhausted},
        {"high surrogate at the end", 1, {0x41, 0x00, 0x3D, 0xD8}, {0x41}, corrupt},
        {"high surrogate with three bytes left", 1, {0x3D, 0xD8, 0x00}, {}, corrupt},
        {"low surrogate first", 1, {0x00, 0xDE, 0x3D, 0xD8}, {}, badSequence},
        {"high surrogate without low", 1, {0x3D, 0xD8, 0x41, 0x00}, {}, badSequence},
        {"two high surrogates", 2, {0xD8, 0x3D, 0xD8, 0x3D}, {}, badSequence},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const tByteArray a(reinterpret_cast<const char*>(r.bytes.data()),
                           static_cast<unsigned int>(r.bytes.size()));
        kucs::cString text;
        EXPECT_EQ(errorOf([&] { cEnDecUTF16(r.flags).decode(tConstByteRef(a, 0), text); }),
                  r.error);
        EXPECT_EQ(pointsOf(text), r.points);
    }
}

TEST(cEnDecUTF16Test, DecodesZeroTerminatedUnits) {
    const struct {
        const char* what;
        unsigned int flags;
        std::u16string units;
        std::vector<unsigned int> points;
        std::string error;
    } rows[] = {
        {"host order", 1, u"A\U0001F600", {0x41, 0x1F600}, ""},
        {"swapped", 2, {0x4100, 0x3DD8, 0x00DE}, {0x41, 0x1F600}, ""},
        {"host-order mark", 4, {0xFEFF, 0x41}, {0x41}, ""},
        {"swapped mark", 4, {0xFFFE, 0x4100}, {0x41}, ""},
        {"mark missing", 4, {0x41}, {}, badMark},
        {"empty", 4, {}, {}, ""},
        {"high surrogate before the end", 1, {0x41, 0xD83D}, {0x41}, corrupt},
        {"low surrogate first", 1, {0xDE00, 0xD83D}, {}, badSequence},
        {"high surrogate without low", 1, {0xD83D, 0x41}, {}, badSequence},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        kucs::cString text;
        EXPECT_EQ(errorOf([&] { cEnDecUTF16(r.flags).decodeCString(r.units.c_str(), text); }),
                  r.error);
        EXPECT_EQ(pointsOf(text), r.points);
    }
    kucs::cString text;
    EXPECT_THROW(cEnDecUTF16().decodeCString(nullptr, text), kstd::cBugException);
}

TEST(cEnDecUTF16Test, RoundTripsAllScalarValuesAndNamesItself) {
    kucs::cString text;
    for (unsigned int c = 1; c <= 0x10FFFF; c += 97)
        if (c < 0xD800 || c > 0xDFFF)
            text.append(c);
    for (unsigned int flags : {1u, 2u, 5u, 6u}) {
        SCOPED_TRACE(flags);
        tByteArray bytes;
        cEnDecUTF16(flags).encode(text, bytes);
        kucs::cString back;
        cEnDecUTF16(flags).decode(tConstByteRef(bytes, 0), back);
        EXPECT_TRUE(back == text);
    }
    EXPECT_EQ(cEnDecUTF16().name(), "Endec-UTF16");
    tUnitArray units;
    kucs::cString target;
    try {
        cEnDecUTF16 endec;
        endec.decode(kucs::cAbstractEnDec::tConstUnitRef(units, 0), target);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(textOf(e), "Not implemented: Endec-UTF16::decode (ucs16 -> ucs32)");
    }
}
