// The standard throw functions raise the named class with the checked fields and text.
#include "kov_core/std/cstdexceptions.h"

#include <gtest/gtest.h>

using kstd::cSTDExceptions;

TEST(cSTDExceptionsTest, OutOfRangeCarriesFieldsAndPicksTextByType) {
    struct Row {
        int type;
        const char* prefix;
    } rows[] = {
        {0, "$KTR$Index out of range in tArray / insert. The index should be between 0 - 10 but is 12!"},
        {1, "$KTR$Value out of range in tArray / insert. The value should be between 0 and 10 but is 12!"},
        {2, "$KTR$Size is out of range in tArray / insert. The size must be a value 0 and 10 but is 12!"},
        {3, "$KTR$Index or size is out of range in tArray / insert. The value must be between 0 and 10 but is 12!"},
        {4, "$KTR$End-value is out of range in tArray / insert. The value must be between 0 and 10 but is 12!"},
        {7, "$KTR$Index out of range in tArray / insert. The index should be between 0 - 10 but is 12!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        try {
            cSTDExceptions::throwOutOfRange("tArray", "insert",
                                            static_cast<cSTDExceptions::OutOfRangeType>(r.type),
                                            12, 0, 10);
            FAIL() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(e.outOfRangeType(), r.type);
            EXPECT_EQ(e.errornousValue(), 12);
            EXPECT_EQ(e.minValue(), 0);
            EXPECT_EQ(e.maxValue(), 10);
            EXPECT_EQ(e.container(), "tArray");
            EXPECT_EQ(e.operation(), "insert");
            EXPECT_EQ(e.message(), r.prefix);
            EXPECT_STREQ(e.typeName(), "cOutOfRangeException");
            EXPECT_EQ(e.type(), kstd::cAbstractException::Bug);
        }
    }
}

TEST(cSTDExceptionsTest, OutOfBoundsTextDependsOnGivenNames) {
    kstd::cOutOfBoundsException both("tArray", "erase"), noContainer(nullptr, "erase");
    EXPECT_EQ(both.message(),
              "$KTR$Out of bounds condition detected in \"tArray\" while executing \"erase\"!");
    EXPECT_EQ(noContainer.message(), "$KTR$Out of bounds condition detected!");
    EXPECT_EQ(noContainer.operation(), "erase");
    EXPECT_THROW(cSTDExceptions::throwOutOfBounds("tArray", "cut"), kstd::cOutOfBoundsException);
}

TEST(cSTDExceptionsTest, AssertionFailedNamesUnknownsAndHasNoSource) {
    try {
        cSTDExceptions::throwAssertionFailed(nullptr, nullptr, 7);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(e.message(), "$KTR$Assertion failed in file unknown file:7. (unknown)!");
        EXPECT_STREQ(e.sourceFileName(), "");
        EXPECT_EQ(e.sourceFileLine(), 0u);
    }
}

TEST(cSTDExceptionsTest, LongSourceNameIsCutAtSixtyCharacters) {
    const std::string longName(70, 'f');
    kstd::cRuntimeException e("m", longName.c_str(), 3);
    EXPECT_EQ(std::string(e.sourceFileName()), std::string(60, 'f'));
    kstd::cRuntimeException def;
    EXPECT_STREQ(def.what(), "runtime");
    EXPECT_STREQ(def.sourceFileName(), "unknown");
}
