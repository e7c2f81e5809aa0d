// tStack: order and addressing from both ends, the errors of an empty stack and of a bad
// index, independent copies and references that survive pushes.
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/tstack.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kstd::tStack;

TEST(tStackTest, AddressesFromTopAndBottom) {
    tStack<std::string> s;
    for (const char* e : {"a", "b", "c"})
        s.push(e);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s.top(), "c");
    EXPECT_EQ(&s.at(0), &s.top());
    EXPECT_EQ(s.at(2), "a");
    EXPECT_EQ(s.rat(0), "a");
    EXPECT_EQ(s.rat(2), "c");
    s.pop();
    EXPECT_EQ(s.top(), "b");
    EXPECT_EQ(s.rat(1), "b");
    s.clear();
    EXPECT_TRUE(s.empty());
}

TEST(tStackTest, RejectsEmptyTopAndBadIndex) {
    tStack<int> s;
    EXPECT_THROW(s.pop(), kstd::cBugException);
    EXPECT_THROW((void)s.top(), kstd::cBugException);
    s.push(1);
    EXPECT_THROW((void)s.at(1), kstd::cOutOfRangeException);
    EXPECT_THROW((void)s.rat(1), kstd::cOutOfRangeException);
    EXPECT_EQ(s.size(), 1u);
}

TEST(tStackTest, CopiesAreIndependentAndReferencesSurvivePushes) {
    tStack<std::string> s;
    std::string& first = s.push("first");
    for (int i = 0; i < 100; ++i) // several pool growths
        s.push(std::to_string(i));
    EXPECT_EQ(first, "first");
    EXPECT_EQ(&first, &s.rat(0));

    tStack<std::string> copy(s);
    copy.top() = "changed";
    copy.pop();
    EXPECT_EQ(s.size(), 101u);
    EXPECT_EQ(s.top(), "99");
    tStack<std::string> assigned;
    assigned = s;
    EXPECT_EQ(assigned.at(100), "first");
}

} // namespace
