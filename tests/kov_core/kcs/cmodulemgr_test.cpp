// cModuleMgr as owner of class loaders: registered loaders live as long as the manager and
// unload their libraries with it.
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/creferenceframe.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

bool isLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

} // namespace

TEST(cModuleMgrTest, DeletesItsRegisteredLoadersWhenDestroyed) {
    const std::string path = std::string(KOV_FIXTURE_DIR) + "/libKovFixtureFull.so";
    kce::cCoreExtensionMgr extensions;
    {
        kcs::cModuleMgr mgr(extensions);
        // The application's way of loading a component: register the loader, then ask it.
        kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
            kpi::cPlatform::createClassLoader(kucs::cString(path.c_str()));
        kpi::cAbstractClassLoader* const raw = loader.get();
        mgr.registerClassLoader(loader);
        EXPECT_FALSE(loader);
        mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>());

        ksa::cReferenceFrame frame;
        std::unique_ptr<kcs::cAbstractComponent> component(raw->instance(frame, mgr));
        component->setClassLoader(raw, "fixture");
        EXPECT_EQ(raw->numReferences(), 1u);
        component.reset();
        EXPECT_TRUE(raw->isUnused());
        EXPECT_TRUE(isLoaded(path));
    }
    EXPECT_FALSE(isLoaded(path));
}
