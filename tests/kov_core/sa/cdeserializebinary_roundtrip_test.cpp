// Strings and labels of every short length through the binary writer and reader, read into
// variables that already have the length (the reader then overwrites them in place).
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "satesthelpers.h"

#include <gtest/gtest.h>
#include <string>

using ksa::cDeserializeBinary;
using ksa::cSerializeBinary;

namespace {

/// n characters that differ from their neighbours, starting with first.
std::string textOf(unsigned int n, char first) {
    std::string text;
    for (unsigned int i = 0; i < n; ++i)
        text += static_cast<char>(first + i % 23);
    return text;
}

} // namespace

TEST(cDeserializeBinaryRoundTripTest, StringsOfEveryLengthReadIntoTheSameVariable) {
    // Per length two texts behind a label each: the first read changes the variable's
    // length, the second overwrites it in place; both come back byte for byte.
    cSerializeBinary s;
    for (unsigned int n = 0; n <= 40; ++n) {
        s.newLabel(kstd::cAsciiString(("L" + textOf(n, 'a')).c_str()));
        s.store(kstd::cAsciiString(textOf(n, 'A').c_str()));
        s.store(kstd::cAsciiString(textOf(n, 'M').c_str()));
    }
    const kovsatest::tBytes bytes = [&s] {
        kovsatest::tBytes b;
        s.swapData(b);
        return b;
    }();
    cDeserializeBinary d(cDeserializeBinary::tConstByteRef(bytes, 0));
    d.setPreferNoLabels(false);
    kstd::cAsciiString text;
    for (unsigned int n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const std::string label = "L" + textOf(n, 'a');
        d.findLabel(kstd::cAsciiString(label.c_str()));
        EXPECT_EQ(std::string(d.lastLabel().c_str()), label);
        d.load(text);
        EXPECT_EQ(std::string(text.c_str()), textOf(n, 'A'));
        d.load(text);
        EXPECT_EQ(std::string(text.c_str()), textOf(n, 'M'));
        EXPECT_EQ(text.length(), n);
    }
    EXPECT_TRUE(d.eoc());
}
