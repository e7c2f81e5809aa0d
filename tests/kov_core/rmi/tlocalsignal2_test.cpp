// The emission walk's path for an undisturbed list: it calls each slot call in turn until a
// nested emission, however it is reached, or an append that moves the array changes what the
// walk may assume.
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "signaltesthelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kovtest::cReceiver;
using Log = std::vector<std::string>;
using tSignal = krmi::localSignal0<piVoid>;
using tSlot = krmi::cDirectLocalSlotCall0<cReceiver, piVoid>;

namespace {

/// Four receivers "a" .. "d" appended to one signal, and a second signal with receiver "x".
class cPlainWalkTest : public ::testing::Test {
protected:
    cPlainWalkTest() {
        for (cReceiver* r : {&a, &b, &c, &d})
            signal.connect(tSlot(*r, &cReceiver::slt), 1);
        other.connect(tSlot(x, &cReceiver::slt), 1);
    }

    Log log;
    cReceiver a{"a", log};
    cReceiver b{"b", log};
    cReceiver c{"c", log};
    cReceiver d{"d", log};
    cReceiver x{"x", log};
    tSignal signal;
    tSignal other;
};

} // namespace

TEST_F(cPlainWalkTest, NestedEmissionsEndTheOuterWalkHoweverTheyAreReached) {
    int depth = 0;
    // Each case emits again from b (once); the outer walk then passes over what the nested
    // one called.
    SCOPED_TRACE("directly");
    b.action = [&] {
        if (depth++ == 0)
            signal();
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "a", "b", "c", "d"}));

    SCOPED_TRACE("through another signal");
    log.clear();
    depth = 0;
    b.action = [&] {
        if (depth++ == 0)
            other();
    };
    x.action = [&] { signal(); };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "x", "a", "b", "c", "d"}));

    SCOPED_TRACE("two levels deep");
    log.clear();
    depth = 0;
    x.action = nullptr;
    b.action = [&] {
        if (depth == 0) {
            depth = 1;
            signal();
        }
    };
    c.action = [&] {
        if (depth == 1) {
            depth = 2;
            signal();
        }
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "a", "b", "c", "a", "b", "c", "d"}));

    SCOPED_TRACE("the next emission is whole again");
    log.clear();
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "c", "d"}));
}

TEST_F(cPlainWalkTest, AppendsThatMoveTheArrayAreCalledInTheSameEmission) {
    // Four entries fill the array; each append from b grows it to a new place.
    std::vector<std::unique_ptr<cReceiver>> late;
    b.action = [&] {
        for (const char* name : {"e", "f", "g", "h", "i"}) {
            late.push_back(std::make_unique<cReceiver>(name, log));
            signal.connect(tSlot(*late.back(), &cReceiver::slt), 1);
        }
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
}
