// tConstListRef walks a source node from its owned copy to the end position.
#include "kov_core/std/tconstlistref.h"
#include "kov_core/std/coutofboundsexception.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

/// Counts from a start value up to, not including, a limit.
class cCounter : public kstd::tConstListRefNode<int> {
public:
    cCounter(int from, int limit) : mValue(from), mLimit(limit) {}
    void setNext() override { ++mValue; }
    [[nodiscard]] const int& element() const override { return mValue; }
    [[nodiscard]] bool isEnd() const override { return mValue >= mLimit; }
    [[nodiscard]] bool operator==(const cCounter& o) const { return mValue == o.mValue; }

private:
    int mValue;
    int mLimit;
};

} // namespace

TEST(cConstListRefTest, WalksAnOwnedCopyOfTheSourceToTheEnd) {
    cCounter source(2, 5);
    kstd::tConstListRef<cCounter> ref(source);
    std::vector<int> seen;
    for (const int& v : ref)
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(source.element(), 2); // the source itself did not move

    EXPECT_TRUE(ref.begin() == ref.end());
    EXPECT_THROW(++ref.begin(), kstd::cOutOfBoundsException);
    EXPECT_THROW((void)*ref.end(), kstd::cOutOfBoundsException);

    kstd::tConstListRef<cCounter> a(cCounter(0, 3));
    kstd::tConstListRef<cCounter> b(cCounter(0, 3));
    EXPECT_TRUE(a.begin() == b.begin());
    ++b.begin();
    EXPECT_FALSE(a.begin() == b.begin());
    EXPECT_FALSE(a.begin() == a.end());
}
