// Tests of kmva::cDMDataModelElementDesc: equality and its label-free stream form.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodelelementdesc.h"

#include <gtest/gtest.h>

namespace {

using kmva::cDMDataModelElementDesc;
using tBytes = ksa::cDeserializeBinary::tByteArray;

TEST(cDMDataModelElementDescTest, EqualOnlyWhenNameTypeAndIndexAreEqual) {
    const cDMDataModelElementDesc desc("Port", "piInt64", 3);
    EXPECT_TRUE(desc == cDMDataModelElementDesc("Port", "piInt64", 3));
    EXPECT_FALSE(desc == cDMDataModelElementDesc("Port", "piInt64", 4));
    EXPECT_FALSE(desc == cDMDataModelElementDesc("Port", "cString", 3));
    EXPECT_FALSE(desc == cDMDataModelElementDesc("port", "piInt64", 3));
    EXPECT_TRUE(cDMDataModelElementDesc() == cDMDataModelElementDesc("", "", 0));
}

TEST(cDMDataModelElementDescTest, StreamsTypeNameAndIndexWithoutLabels) {
    ksa::cSerializeBinary written;
    cDMDataModelElementDesc("Port", "piInt64", 7) >> written;
    ksa::cSerializeBinary expected;
    expected.store(kstd::cAsciiString("piInt64"));
    expected.store(kstd::cAsciiString("Port"));
    expected.store(7u);
    tBytes bytes;
    written.swapData(bytes);
    tBytes expectedBytes;
    expected.swapData(expectedBytes);
    EXPECT_TRUE(bytes == expectedBytes);

    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    cDMDataModelElementDesc read;
    read << d;
    EXPECT_TRUE(read == cDMDataModelElementDesc("Port", "piInt64", 7));
}

} // namespace
