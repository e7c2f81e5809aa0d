// The core-extension manager and its pairs: what a pair owns, the order in which it lets go
// (plug-in, its class loader, then an owned extension) and clearing in load order.
#include "../exceptiontext.h"
#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/cextensionpair.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/cruntimeexception.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tLog = std::vector<std::string>;

class cLoggingExtension : public kce::cAbstractCoreExtension {
public:
    cLoggingExtension(tLog& log, std::string name) : mLog(log), mName(std::move(name)) {}
    ~cLoggingExtension() override { mLog.push_back(mName); }
    [[nodiscard]] ExtensionType extensionType() const override { return EnDec; }
    [[nodiscard]] kstd::cAsciiString description() const override { return mName.c_str(); }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString&) const override { return false; }

private:
    tLog& mLog;
    std::string mName;
    kstd::cBuildInfo mBuildInfo;
};

class cLoggingLoader : public kpi::cAbstractClassLoader {
public:
    explicit cLoggingLoader(tLog& log) : kpi::cAbstractClassLoader(kucs::cString("x")), mLog(log) {}
    ~cLoggingLoader() override { mLog.push_back(isUnused() ? "loader" : "loader in use"); }
    kcs::cAbstractComponent* instance(ksa::cReferenceFrame&, kcs::cModuleMgr&) override {
        return nullptr;
    }
    kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame&) override { return nullptr; }
    void getModuleVersion(unsigned int&, unsigned int&) const override {}
    void getModuleKovVersion(unsigned int&, unsigned int&) const override {}

private:
    tLog& mLog;
};

/// A core-extension plug-in that owns its extension.
class cExtensionPlugIn : public kcs::cAbstractPlugIn {
public:
    cExtensionPlugIn(ksa::cReferenceFrame& frame, tLog& log)
        : kcs::cAbstractPlugIn(frame), mLog(log), mExtension(log, "plug-in extension") {}
    ~cExtensionPlugIn() override { mLog.push_back("plug-in"); }
    [[nodiscard]] bool isCoreExtension() const override { return true; }
    [[nodiscard]] const kce::cAbstractCoreExtension& coreExtension() const override {
        return mExtension;
    }

private:
    tLog& mLog;
    cLoggingExtension mExtension;
};

/// A plug-in made through a loader, as the loader hands it out.
kstd::tAutoPtr<kcs::cAbstractPlugIn> loadedPlugIn(ksa::cReferenceFrame& frame, tLog& log) {
    auto* loader = new cLoggingLoader(log);
    kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn(new cExtensionPlugIn(frame, log));
    loader->incRef();
    plugIn->setClassLoader(loader, "");
    return plugIn;
}

} // namespace

TEST(cExtensionPairTest, ReleasesPlugInThenItsLoaderOrItsOwnExtension) {
    tLog log;
    ksa::cReferenceFrame frame;
    {
        kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn = loadedPlugIn(frame, log);
        const kce::cAbstractCoreExtension* extension = &plugIn->coreExtension();
        const kce::cExtensionPair pair(plugIn);
        EXPECT_EQ(&pair.extension(), extension);
    }
    EXPECT_EQ(log, (tLog{"plug-in", "plug-in extension", "loader"}));

    log.clear();
    {
        kstd::tAutoPtr<kce::cAbstractCoreExtension> own(new cLoggingExtension(log, "own"));
        const kce::cExtensionPair pair(own);
        EXPECT_EQ(pair.extension().description(), "own");
    }
    EXPECT_EQ(log, (tLog{"own"}));

    EXPECT_THROW({ const kce::cExtensionPair pair{kstd::tAutoPtr<kce::cAbstractCoreExtension>()}; },
                 kstd::cBugException);
}

TEST(cExtensionPairTest, PlugInWithoutExtensionIsRefusedAndItsLibraryUnloaded) {
    const std::string path = std::string(KOV_FIXTURE_DIR) + "/libKovFixturePlugIn.so";
    ksa::cReferenceFrame frame;
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(path.c_str()));
    kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn(loader->instance(frame));
    plugIn->setClassLoader(loader.release(), "");
    try {
        const kce::cExtensionPair pair(plugIn);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Module (\"KovFixturePlugIn\") does not provide core extension functionality.");
    }
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(cCoreExtensionMgrTest, ClearReleasesAllPairsInLoadOrderAndStaysUsable) {
    tLog log;
    ksa::cReferenceFrame frame;
    {
        kce::cCoreExtensionMgr mgr;
        mgr.clear(); // nothing to release
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "first")));
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "second")));
        EXPECT_TRUE(log.empty());
        mgr.clear();
        EXPECT_EQ(log, (tLog{"first", "second"}));

        log.clear();
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "third")));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (tLog{"third"})) << "the destructor releases what is left";
}
