// UTF-8 encoder: byte tables for encoding and decoding (valid, overlong, surrogate and broken
// sequences), the errors and what stays in the target, and a comparison with a plain
// window-by-window model decoder over random input, also through a proxy held in pieces.
#include "kov_core/ucs/cendecutf8.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using tByteArray = kucs::cAbstractEnDec::tByteArray;
using tConstByteRef = kucs::cAbstractEnDec::tConstByteRef;

std::vector<unsigned char> bytesOf(const tByteArray& a) {
    std::vector<unsigned char> v;
    for (unsigned int i = 0; i < a.length(); ++i)
        v.push_back(static_cast<unsigned char>(a[i]));
    return v;
}

std::vector<unsigned int> pointsOf(const kucs::cString& s) {
    std::vector<unsigned int> v;
    for (unsigned int i = 0; i < s.length(); ++i)
        v.push_back(s[i]);
    return v;
}

/// The exception's message, untranslated (the key's "$KTR$" marker is not part of it).
std::string textOf(const kstd::cAbstractException& e) {
    kstd::cAsciiString text;
    if (e.liMessage() != nullptr)
        e.liMessage()->untranslated(text);
    return text.c_str();
}

tByteArray arrayOf(const std::vector<unsigned char>& bytes) {
    return tByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<unsigned int>(bytes.size()));
}

/// Read-only proxy over a byte string that hands its bytes out in pieces of a fixed size,
/// as a file does.
class cPiecewiseBytes : public kstd::tAbstractConstArrayProxy<char> {
public:
    cPiecewiseBytes(std::string bytes, unsigned int block)
        : mBytes(std::move(bytes)), mBlock(block) {}
    const char& proxyAt(unsigned int i) const override { return mBytes.at(i); }
    unsigned int proxyLength() const override { return static_cast<unsigned int>(mBytes.size()); }
    void proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const override {
        EXPECT_LE(pos + n, mBytes.size());
        mBytes.copy(dst, n, pos);
    }
    const char* proxyProvideData(unsigned int pos, unsigned int n) const override {
        EXPECT_LE(n, mBlock) << "asked for more than the preferred block size";
        EXPECT_LE(pos + n, mBytes.size());
        // A fresh copy per call: pointers stay valid only until the next call.
        mPiece.assign(mBytes, pos, n);
        return mPiece.data();
    }
    unsigned int proxyPreferredBlockSize() const override { return mBlock; }
    const kstd::tAbstractConstArrayProxy<char>*
    constProxyPhysical(unsigned int& offset) const override {
        offset = 0;
        return this;
    }

private:
    std::string mBytes;
    unsigned int mBlock;
    mutable std::string mPiece;
};

/// Outcome of a decode: code points in the target and the error text (empty: none).
struct cDecoded {
    std::vector<unsigned int> points;
    std::string error;
};

cDecoded decodeWith(const tConstByteRef& view, kucs::cString target = kucs::cString()) {
    cDecoded out;
    try {
        kucs::cEnDecUTF8().decode(view, target);
    } catch (const kstd::cRuntimeException& e) {
        out.error = textOf(e);
    }
    out.points = pointsOf(target);
    return out;
}

cDecoded decode(const std::vector<unsigned char>& bytes) {
    const tByteArray a = arrayOf(bytes);
    return decodeWith(tConstByteRef(a, 0));
}

std::string endError(unsigned int index) {
    return "UTF8 decode error - unexpected end of data at index " + std::to_string(index) + "!";
}

std::string lengthError(unsigned int n) {
    return "UTF8 decode error - unsupported length of " + std::to_string(n) + "!";
}

/// The decoding rule written plainly: an 8-byte window per character, 0-filled past the end.
cDecoded modelDecode(const std::vector<unsigned char>& in) {
    static const unsigned int offsets[4] = {0, 0x3080, 0xE2080, 0x3C82080};
    cDecoded out;
    std::size_t i = 0;
    while (i < in.size()) {
        unsigned char w[8] = {};
        for (std::size_t k = 0; k < 8 && i + k < in.size(); ++k)
            w[k] = in[i + k];
        if (w[0] == 0) {
            out.error = endError(0);
            return out;
        }
        unsigned int n = 0;
        if (w[0] >= 0xFC)
            n = 5;
        else if (w[0] >= 0xF8)
            n = 4;
        else if (w[0] >= 0xF0)
            n = 3;
        else if (w[0] >= 0xE0)
            n = 2;
        else if (w[0] >= 0xC0)
            n = 1;
        if (n >= 4) {
            out.error = lengthError(n);
            return out;
        }
        std::uint32_t v = 0;
        for (unsigned int k = 0; k <= n; ++k) {
            if (w[k] == 0) {
                out.error = endError(k);
                return out;
            }
            v += w[k];
            if (k < n)
                v *= 64;
        }
        out.points.push_back(v - offsets[n]);
        i += n + 1;
    }
    return out;
}

} // namespace

TEST(cEnDecUTF8Test, EncodesEveryLengthClassWithoutCheckingRange) {
    const struct {
        unsigned int codePoint;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {0x00, {0x00}},
        {0x41, {0x41}},
        {0x7F, {0x7F}},
        {0x80, {0xC2, 0x80}},
        {0xE4, {0xC3, 0xA4}},
        {0x7FF, {0xDF, 0xBF}},
        {0x800, {0xE0, 0xA0, 0x80}},
        {0x20AC, {0xE2, 0x82, 0xAC}},
        {0xD800, {0xED, 0xA0, 0x80}}, // surrogate: encoded without complaint
        {0xFFFF, {0xEF, 0xBF, 0xBF}},
        {0x10000, {0xF0, 0x90, 0x80, 0x80}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0x110000, {0xF4, 0x90, 0x80, 0x80}}, // above Unicode: encoded without complaint
        {0x1FFFFF, {0xF7, 0xBF, 0xBF, 0xBF}},
        {0x200000, {0xF8, 0x88, 0x80, 0x80, 0x80}},
        {0x3FFFFFF, {0xFB, 0xBF, 0xBF, 0xBF, 0xBF}},
        {0x4000000, {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}},
        {0x7FFFFFFF, {0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}},
        {0xFFFFFFFF, {0xFF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.codePoint);
        tByteArray viaChar;
        kucs::cEnDecUTF8::encodeChar(r.codePoint, viaChar);
        EXPECT_EQ(bytesOf(viaChar), r.bytes);

        // encode appends behind what the target holds, also inside a run of ASCII.
        kucs::cString text("abcdefghij");
        text.append(r.codePoint);
        tByteArray viaEncode(reinterpret_cast<const char*>("\x01"), 1);
        kucs::cEnDecUTF8().encode(text, viaEncode);
        std::vector<unsigned char> expected = {0x01, 'a', 'b', 'c', 'd', 'e',
                                               'f',  'g', 'h', 'i', 'j'};
        expected.insert(expected.end(), r.bytes.begin(), r.bytes.end());
        EXPECT_EQ(bytesOf(viaEncode), expected);
    }
}

TEST(cEnDecUTF8Test, DecodesPermissivelyAndRejectsZeroBytesAndLongForms) {
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        std::vector<unsigned int> points; // decoded before the error, if any
        std::string error;
    } rows[] = {
        {"empty", {}, {}, ""},
        {"ascii", {0x41, 0x7F}, {0x41, 0x7F}, ""},
        {"two bytes", {0xC3, 0xA4}, {0xE4}, ""},
        {"three bytes", {0xE2, 0x82, 0xAC}, {0x20AC}, ""},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, {0x1F600}, ""},
        {"largest four-byte form", {0xF7, 0xBF, 0xBF, 0xBF}, {0x1FFFFF}, ""},
        {"above Unicode accepted", {0xF4, 0x90, 0x80, 0x80}, {0x110000}, ""},
        {"surrogate accepted", {0xED, 0xA0, 0x80}, {0xD800}, ""},
        {"overlong zero accepted", {0xC0, 0x80}, {0x0}, ""},
        {"overlong slash accepted", {0xE0, 0x80, 0xAF}, {0x2F}, ""},
        {"lone continuation byte stands for itself", {0x80, 0xBF}, {0x80, 0xBF}, ""},
        {"continuation form not checked", {0xC3, 0x41}, {0x81}, ""},
        {"wraps modulo 2^32", {0xC0, 0x01}, {0xFFFFFF81}, ""},
        {"zero byte first", {0x00}, {}, endError(0)},
        {"zero byte after text", {0x41, 0xC3, 0xA4, 0x00, 0x42}, {0x41, 0xE4}, endError(0)},
        {"three-byte form cut after two", {0xE2, 0x82}, {}, endError(2)},
        {"two-byte form cut", {0x41, 0xC3}, {0x41}, endError(1)},
        {"four-byte form cut", {0xF0, 0x9F, 0x98}, {}, endError(3)},
        {"zero continuation byte", {0xE2, 0x00, 0xAC}, {}, endError(1)},
        {"five-byte form", {0xF8, 0x88, 0x80, 0x80, 0x80}, {}, lengthError(4)},
        {"six-byte form", {0x61, 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, {0x61}, lengthError(5)},
        {"lead 0xFF", {0xFF}, {}, lengthError(5)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const cDecoded got = decode(r.bytes);
        EXPECT_EQ(got.points, r.points);
        EXPECT_EQ(got.error, r.error);
    }
}

TEST(cEnDecUTF8Test, DecodeAppendsAndKeepsEverythingBeforeAnErrorPastTheFirstBlock) {
    // Longer than the decoder's internal block of code points, so the error comes after
    // at least one block has gone to the target.
    std::vector<unsigned char> bytes(5000, 'x');
    bytes.push_back(0xC3);
    bytes.push_back(0xA4);
    bytes.push_back(0xE2);
    const tByteArray a = arrayOf(bytes);
    const cDecoded got = decodeWith(tConstByteRef(a, 0), kucs::cString("<"));
    EXPECT_EQ(got.error, endError(1));
    ASSERT_EQ(got.points.size(), 5002u);
    EXPECT_EQ(got.points.front(), unsigned('<'));
    EXPECT_EQ(got.points[5000], unsigned('x'));
    EXPECT_EQ(got.points.back(), 0xE4u);
}

TEST(cEnDecUTF8Test, DecodeMatchesThePlainModelOnRandomInputAlsoInPieces) {
    std::mt19937 rng(20240611);
    // Mostly well-formed pieces with some broken ones, so that long runs decode.
    const std::vector<std::vector<unsigned char>> parts = {
        {'a'},
        {'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'},
        {0xC3, 0xA4},
        {0xE2, 0x82, 0xAC},
        {0xF0, 0x9F, 0x98, 0x80},
        {0x80},
        {0xC0},
        {0xE2, 0x82},
        {0xF8},
        {0xFC},
        {0x00},
        {0xFF},
        {0x7F},
        {0xED, 0xA0, 0x80}};
    std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
    std::uniform_int_distribution<int> count(0, 12);
    std::discrete_distribution<int> broken({12, 1}); // 1 in 13 parts may be anything
    for (int round = 0; round < 1500; ++round) {
        std::vector<unsigned char> in;
        const int n = count(rng);
        for (int k = 0; k < n; ++k) {
            const auto& p = parts[broken(rng) ? pick(rng) : pick(rng) % 5];
            in.insert(in.end(), p.begin(), p.end());
        }
        SCOPED_TRACE(::testing::PrintToString(in));
        const cDecoded expected = modelDecode(in);
        const cDecoded contiguous = decode(in);
        EXPECT_EQ(contiguous.points, expected.points);
        EXPECT_EQ(contiguous.error, expected.error);
        for (unsigned int block : {1u, 3u, 7u}) {
            const cPiecewiseBytes file(std::string(in.begin(), in.end()), block);
            const cDecoded pieces = decodeWith(tConstByteRef(file, 0));
            EXPECT_EQ(pieces.points, expected.points) << "block " << block;
            EXPECT_EQ(pieces.error, expected.error) << "block " << block;
        }
    }
}

TEST(cEnDecUTF8Test, RoundTripsEveryDecodableValue) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<unsigned int> value(1, 0x1FFFFF);
    kucs::cString text;
    for (int i = 0; i < 20000; ++i)
        text.append(value(rng));
    tByteArray bytes;
    kucs::cEnDecUTF8().encode(text, bytes);
    kucs::cString back;
    kucs::cEnDecUTF8().decode(tConstByteRef(bytes, 0), back);
    EXPECT_TRUE(back == text);
}

TEST(cEnDecUTF8Test, EncodeCStringAddsFourZeroBytes) {
    tByteArray bytes;
    kucs::cEnDecUTF8().encodeCString(kucs::cString("A\xC3\xA4"), bytes);
    // The C string's bytes were sign-extended: 0xFFFFFFC3 and 0xFFFFFFA4 take six bytes each.
    EXPECT_EQ(bytesOf(bytes),
              (std::vector<unsigned char>{0x41, 0xFF, 0xBF, 0xBF, 0xBF, 0xBF, 0x83, 0xFF, 0xBF,
                                          0xBF, 0xBF, 0xBE, 0xA4, 0, 0, 0, 0}));
}

TEST(cEnDecUTF8Test, LeavesTheUTF16DirectionsToTheFailingDefaults) {
    kucs::cEnDecUTF8 endec;
    EXPECT_EQ(endec.name(), "Endec-UTF8");
    kucs::cAbstractEnDec& base = endec;
    kucs::cAbstractEnDec::tUnitArray units;
    try {
        base.encode(kucs::cString("a"), units);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(textOf(e), "Not implemented: Endec-UTF8::encode (ucs32 -> ucs16)");
    }
    try {
        kucs::cString target;
        base.decode(kucs::cAbstractEnDec::tConstUnitRef(units, 0), target);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(textOf(e), "Not implemented: Endec-UTF8::decode (ucs16 -> ucs32)");
    }
    kucs::cString from("x"), to("y");
    base.reEncode(from, to);
    base.reDecode(from, to);
    EXPECT_TRUE(to == "y");
}
