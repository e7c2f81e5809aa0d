// The defaults of cAbstractFsImpl, seen through the native implementation that keeps them:
// every path matches unchanged, and binding is refused (the handed implementation dies).
#include "iotesthelpers.h"
#include "kov_core/io/cabstractfsimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/cbugexception.h"

#include <gtest/gtest.h>

namespace {

/// Counts its destructions.
class cCountedFsImpl : public kpi::cPosixFsImpl {
public:
    cCountedFsImpl(kio::cFs& fileSystem, int& destroyed)
        : kpi::cPosixFsImpl(fileSystem), mDestroyed(destroyed) {}
    ~cCountedFsImpl() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

} // namespace

TEST(cAbstractFsImplTest, MatchesEveryPathUnchanged) {
    kpi::cPosixFsImpl impl(kpi::system().fileSystem);
    kucs::cString path("/a/b.txt");
    EXPECT_TRUE(impl.matches(path, kio::cAbstractFsImpl::Remove));
    EXPECT_EQ(path, "/a/b.txt");
    EXPECT_TRUE(impl.isUsed());
    EXPECT_EQ(&impl.fs(), &kpi::system().fileSystem);
}

TEST(cAbstractFsImplTest, BindAndUnbindAreRefused) {
    kio::cFs& fs = kpi::system().fileSystem;
    kpi::cPosixFsImpl impl(fs);
    int destroyed = 0;
    try {
        impl.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(new cCountedFsImpl(fs, destroyed)));
        FAIL() << "bind accepted";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::messageOf(e),
                  "Bind / unbind not supported for filesystem implementation!");
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_THROW(impl.unbind(kucs::cString("x")), kstd::cBugException);
}
