// Copies of the platform's abstract objects: a class loader's copy carries its use count,
// a platform information's copy only its type.
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatforminfo.h"
#include "kov_core/std/casciistring.h"

#include <gtest/gtest.h>

namespace {

/// A copyable loader without a library.
class cPlainLoader : public kpi::cAbstractClassLoader {
public:
    explicit cPlainLoader(const char* path) : kpi::cAbstractClassLoader(kucs::cString(path)) {}
    kcs::cAbstractComponent* instance(ksa::cReferenceFrame&, kcs::cModuleMgr&) override {
        return nullptr;
    }
    kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame&) override { return nullptr; }
    void getModuleVersion(unsigned int&, unsigned int&) const override {}
    void getModuleKovVersion(unsigned int&, unsigned int&) const override {}
};

} // namespace

TEST(cAbstractClassLoaderTest, CopiesCarryPathAndUseCount) {
    cPlainLoader source("/opt/kov/lib/libA.so");
    source.incRef();
    source.incRef();

    cPlainLoader copy(source);
    EXPECT_FALSE(copy.isUnused()) << "a copy of a loader in use is in use";
    EXPECT_EQ(copy.numReferences(), 2u);
    EXPECT_EQ(copy.libFileName(), "/opt/kov/lib/libA.so");
    copy.decRef();
    copy.decRef();
    EXPECT_TRUE(copy.isUnused());
    EXPECT_EQ(source.numReferences(), 2u);

    cPlainLoader assigned("/other.so");
    assigned = source;
    EXPECT_EQ(assigned.numReferences(), 2u);
    EXPECT_EQ(assigned.libFileName(), "/opt/kov/lib/libA.so");
}

TEST(cAbstractPlatformInfoTest, CopiesAnswerLikeTheSource) {
    const kpi::cPosixPlatformInfo source;
    const kpi::cPosixPlatformInfo copy(source);
    const kpi::cAbstractPlatformInfo& info = copy;
    EXPECT_EQ(info.platformName(), source.platformName());
    kucs::cString name("Module");
    info.osSpecificSOName(name);
    EXPECT_EQ(name, "libModule.so");
}
