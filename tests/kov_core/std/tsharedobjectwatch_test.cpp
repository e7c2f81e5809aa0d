// Watches of shared objects: they see the object while a handle keeps it, turn empty when
// it goes, and keep the control block alive in either order of destruction.
#include "kov_core/std/tsharedobjectwatch.h"

#include <gtest/gtest.h>

namespace {

struct cCounted {
    explicit cCounted(int& alive) : mAlive(alive) { ++mAlive; }
    ~cCounted() { --mAlive; }
    int& mAlive;
};

} // namespace

TEST(tSharedObjectWatchTest, SeesTheObjectOnlyWhileAHandleKeepsIt) {
    int alive = 0;
    kstd::tSharedObjectWatch<cCounted> watch;
    EXPECT_TRUE(watch.expired());
    {
        kstd::tSharedObject<cCounted> handle(new cCounted(alive));
        watch = kstd::tSharedObjectWatch<cCounted>(handle);
        const kstd::tSharedObjectWatch<cCounted> copy(watch);
        EXPECT_FALSE(copy.expired());
        EXPECT_EQ(copy.handle().get(), handle.get());
        EXPECT_EQ(handle.refCount(), 1u); // the handle made by handle() is gone again
    }
    EXPECT_EQ(alive, 0); // the watch did not keep it
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(watch.handle().null());
}

TEST(tSharedObjectWatchTest, OutlivesOrPrecedesTheHandlesSafely) {
    int alive = 0;
    auto* handle = new kstd::tSharedObject<cCounted>(new cCounted(alive));
    auto* watch = new kstd::tSharedObjectWatch<cCounted>(*handle);
    delete watch; // the block stays for the handle
    EXPECT_EQ(alive, 1);
    watch = new kstd::tSharedObjectWatch<cCounted>(*handle);
    handle->invalidateObject();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(watch->expired());
    delete handle;
    delete watch; // the last holder frees the block (ASan checks)
    EXPECT_TRUE(kstd::tSharedObjectWatch<cCounted>(kstd::tSharedObject<cCounted>()).expired());
}
