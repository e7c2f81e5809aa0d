// The number conversion error carries its text and index in fields, message and copies.
#include "kov_core/std/cnumberconversionexception.h"
#include "../exceptiontext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kstd::cNumberConversionException;

TEST(cNumberConversionExceptionTest, CarriesTextAndIndexThroughCopies) {
    const cNumberConversionException e(kstd::cAsciiString("12x"), 2);
    EXPECT_EQ(kovtest::exceptionText(e),
              "Number conversion error. \"12x\" contains invalid characters at index 2!");
    EXPECT_TRUE(e.errornousNumber() == "12x");
    EXPECT_EQ(e.errornousIndex(), 2u);
    EXPECT_EQ(e.typeName(), "cNumberConversionException");
    EXPECT_EQ(e.type(), kstd::cAbstractException::Runtime);

    const std::unique_ptr<kstd::cAbstractException> heap(e.createObject());
    auto* copy = dynamic_cast<cNumberConversionException*>(heap.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(kovtest::exceptionText(*copy), kovtest::exceptionText(e));
    EXPECT_EQ(copy->errornousIndex(), 2u);

    cNumberConversionException other(kstd::cAsciiString("a"), 0);
    other.swap(*copy);
    EXPECT_TRUE(other.errornousNumber() == "12x");
    EXPECT_EQ(other.errornousIndex(), 2u);
    EXPECT_EQ(kovtest::exceptionText(other), kovtest::exceptionText(e));
    EXPECT_EQ(copy->errornousIndex(), 0u);

    other = cNumberConversionException(kstd::cAsciiString("zz"), 1);
    EXPECT_TRUE(other.errornousNumber() == "zz");
    EXPECT_NE(kovtest::exceptionText(other).find("\"zz\""), std::string::npos);
}
