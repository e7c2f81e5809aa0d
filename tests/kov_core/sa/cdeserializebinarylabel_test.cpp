// The binary reader's label lookup: names of every length compared where they stand, the
// label found last remembered across items that pass other labels and roll back, and the
// context's end, behind which a label is never taken.
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/clabeledtypemissmatchexception.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "satesthelpers.h"

#include <gtest/gtest.h>
#include <string>

using kovsatest::tBytes;
using ksa::cDeserializeBinary;
using ksa::cSerializeBinary;

namespace {

/// The written bytes of s in an array of their own.
tBytes arrayOf(cSerializeBinary& s) {
    const cSerializeBinary::tByteRef data = s.data();
    tBytes bytes;
    bytes.setData(data.proxyProvideData(0, data.length()), data.length());
    return bytes;
}

} // namespace

TEST(cDeserializeBinaryLabelTest, NamesThatDifferInOneByteAreToldApartAtEveryLength) {
    // For each length the label stands next; a name that differs in its first, middle or
    // last byte is another label (searched, not found), the name itself is found in place.
    for (unsigned int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        std::string name;
        for (unsigned int i = 0; i < n; ++i)
            name += static_cast<char>('a' + i % 26);
        cSerializeBinary s;
        s.newLabel(kstd::cAsciiString(name.c_str()));
        s.store(7u);
        tBytes bytes = arrayOf(s);
        cDeserializeBinary d(cDeserializeBinary::tConstByteRef(bytes, 0));
        for (unsigned int at : {0u, n / 2, n - 1}) {
            std::string other = name;
            other[at] = 'Z';
            EXPECT_FALSE(d.tryFindLabel(kstd::cAsciiString(other.c_str()))) << at;
            EXPECT_EQ(d.currentPos(), 0u);
        }
        EXPECT_FALSE(d.tryFindLabel(kstd::cAsciiString(name.substr(0, n - 1).c_str())));
        EXPECT_TRUE(d.tryFindLabel(kstd::cAsciiString(name.c_str())));
        EXPECT_EQ(d.lastLabel(), kstd::cAsciiString(name.c_str()));
        unsigned int v = 0;
        d.load(v);
        EXPECT_EQ(v, 7u);
    }
}

TEST(cDeserializeBinaryLabelTest, FoundLabelStaysAfterAFailedLoadPassedAnotherLabel) {
    // The failed load passes "x" and rolls back to behind the first "a": asking for "a"
    // there stays (the second "a" is not taken), and "x" stays the last label passed.
    cSerializeBinary s;
    s.newLabel("a");
    s.newLabel("x");
    s.store(1u);
    s.newLabel("a");
    s.store(2u);
    tBytes bytes = arrayOf(s);
    cDeserializeBinary d(cDeserializeBinary::tConstByteRef(bytes, 0));
    d.findLabel("a");
    const unsigned int pos = d.currentPos();
    double wrong = 0;
    EXPECT_THROW(d.load(wrong), ksa::cLabeledTypeMissmatchException);
    EXPECT_EQ(d.currentPos(), pos);
    EXPECT_EQ(d.lastLabel(), "x");
    d.findLabel("a");
    EXPECT_EQ(d.currentPos(), pos);
    EXPECT_EQ(d.lastLabel(), "x");
    unsigned int v = 0;
    d.load(v);
    EXPECT_EQ(v, 1u);
}

TEST(cDeserializeBinaryLabelTest, ALabelBehindTheContextEndIsNotTaken) {
    // At the end of the context the same name stands next, outside: the lookup searches the
    // context again and finds the label inside it.
    cSerializeBinary s;
    {
        ksa::cContext c(s.newContext("c"));
        s.newLabel("ab");
        s.store(1u);
        c.release();
    }
    s.newLabel("ab");
    s.store(2u);
    tBytes bytes = arrayOf(s);
    cDeserializeBinary d(cDeserializeBinary::tConstByteRef(bytes, 0));
    ksa::cContext c(d.getContext("c"));
    d.findLabel("ab");
    const unsigned int pos = d.currentPos();
    unsigned int v = 0;
    d.load(v);
    EXPECT_TRUE(d.eoc());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 0)
            EXPECT_TRUE(d.tryFindLabel("ab"));
        else
            d.findLabel("ab");
        EXPECT_EQ(d.currentPos(), pos);
        d.load(v);
        EXPECT_EQ(v, 1u);
    }
}
