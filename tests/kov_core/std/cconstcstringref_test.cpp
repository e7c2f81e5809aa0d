// The C-string reference: length, checked access and the read-only proxy operations over
// the referenced characters, which are never copied.
#include "arraytesthelpers.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"

#include <gtest/gtest.h>

namespace {

using kovtest::expectAssertion;
using kovtest::expectOutOfRange;

TEST(cConstCStringRefTest, ReferencesTheTextInPlace) {
    const char* text = "abc";
    const kstd::cConstCStringRef ref(text);
    EXPECT_EQ(ref.length(), 3u);
    EXPECT_EQ(ref.proxyLength(), 3u);
    EXPECT_EQ(ref.proxyProvideData(1, 2), text + 1);
    EXPECT_EQ(ref[2], 'c');
    EXPECT_EQ(&ref.proxyAt(0), text);
    EXPECT_EQ(ref.proxyPreferredBlockSize(), 0u);
    unsigned int offset = 5;
    EXPECT_EQ(ref.constProxyPhysical(offset), &ref);
    EXPECT_EQ(offset, 0u);
    char out[2];
    ref.proxyCopyPartTo(out, 1, 2);
    EXPECT_EQ(out[0], 'b');
    EXPECT_EQ(out[1], 'c');

    const kstd::cConstCStringRef copy(ref);
    EXPECT_EQ(copy.proxyProvideData(0, 3), text);
    const kstd::tConstArrayRef<char> view(ref, 1);
    EXPECT_TRUE(view == "bc");
}

TEST(cConstCStringRefTest, ChecksRangesAndAsserts) {
    const kstd::cConstCStringRef ref("abc");
    char out[4];
    expectOutOfRange([&] { ref.proxyCopyPartTo(out, 2, 2); }, 2, 2, 1, "cConstCStringRef",
                     "copyPartTo");
    expectOutOfRange([&] { (void)ref.proxyProvideData(4, 0); }, 0, 4, 2, "cConstCStringRef",
                     "provideData");
    const kstd::cConstCStringRef two("abc", 2);
    EXPECT_EQ(two.length(), 2u);
    expectAssertion([&] { (void)two[2]; }, "i < miLength", "kov_core/std/cconstcstringref");
    expectAssertion([&] { (void)two.proxyAt(2); }, "i < miLength", "kov_core/std/cconstcstringref");
    const char* none = nullptr;
    expectAssertion([&] { kstd::cConstCStringRef r(none); }, "mpCStyleStringRef != 0",
                    "kov_core/std/cconstcstringref");
    expectAssertion([&] { kstd::cConstCStringRef r(none, 0); }, "mpCStyleStringRef != 0",
                    "kov_core/std/cconstcstringref");
}

} // namespace
