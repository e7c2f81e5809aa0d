// The plug-in manager and its guards against the fixture libraries: loading by module name,
// the loader's failures with nothing left loaded, independent loads of one library, and
// which guards registration, unloadPlugIn and unloadAll delete.
#include "../../support/testpaths.h"
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/kcs/cmoduleloadexception.h"
#include "kov_core/kcs/cpluginguard.h"
#include "kov_core/kcs/cpluginmgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string cFixtureDir = KOV_FIXTURE_DIR;
const std::string cView = "KovFixtureViewPlugIn";
const std::string cViewFile = cFixtureDir + "/libKovFixtureViewPlugIn.so";

kucs::cString ucs(const std::string& s) { return kucs::cString(s.c_str()); }
/// The module name of a fixture library (no prefix, no extension).
kucs::cString module(const std::string& name) { return ucs(cFixtureDir + "/" + name); }

/// Whether the library at path is loaded into the process now.
bool isLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

/// A view plug-in loaded with a frame that makes it count its destruction in destroyed.
kstd::tAutoPtr<kcs::cPlugInGuard> loadCounted(kcs::cPlugInMgr& mgr, unsigned int& destroyed) {
    ksa::cReferenceFrame frame;
    frame.addRef(destroyed, true, true);
    return mgr.loadPlugIn(module(cView), frame);
}

/// The plug-ins of the registered guards, in list order.
std::vector<kcs::cAbstractPlugIn*> registered(const kcs::cPlugInMgr& mgr) {
    std::vector<kcs::cAbstractPlugIn*> out;
    for (const kcs::cPlugInGuard* guard : mgr.plugIns())
        out.push_back(guard->plugIn());
    return out;
}

/// A plug-in built into the program: no class loader.
class cStaticPlugIn : public kcs::cAbstractPlugIn {
public:
    cStaticPlugIn(ksa::cReferenceFrame& frame, bool& destroyed)
        : kcs::cAbstractPlugIn(frame), mDestroyed(destroyed) {}
    ~cStaticPlugIn() override { mDestroyed = true; }

private:
    bool& mDestroyed;
};

} // namespace

TEST(cPlugInMgrTest, LoadedGuardOwnsThePlugInAndItsLibrary) {
    kcs::cPlugInMgr mgr;
    unsigned int destroyed = 0;
    kstd::tAutoPtr<kcs::cPlugInGuard> guard = loadCounted(mgr, destroyed);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(isLoaded(cViewFile));
    EXPECT_TRUE(mgr.plugIns().empty()) << "a loaded guard is not registered";

    const kcs::cAbstractPlugIn* plugIn = guard->plugIn();
    EXPECT_EQ(guard.get()->operator->(), plugIn);
    EXPECT_EQ((*guard)->pluginTypeName(), "KovViewPlugIn");
    EXPECT_EQ(plugIn->info().name(), "KovFixtureViewPlugIn");
    EXPECT_EQ(plugIn->info().context(), "");
    ASSERT_NE(plugIn->classLoader(), nullptr);
    EXPECT_EQ(plugIn->classLoader()->libFileName(), ucs(cViewFile)) << "the platform's file name";
    EXPECT_EQ(plugIn->classLoader()->numReferences(), 1u);

    guard.reset();
    EXPECT_EQ(destroyed, 1u);
    EXPECT_FALSE(isLoaded(cViewFile));

    // The form without arguments: the fixture counts nothing then.
    kstd::tAutoPtr<kcs::cPlugInGuard> plain = mgr.loadPlugIn(module(cView));
    EXPECT_EQ(plain->plugIn()->info().name(), "KovFixtureViewPlugIn");
    plain.reset();
    EXPECT_FALSE(isLoaded(cViewFile));
}

TEST(cPlugInMgrTest, LoadFailuresPassTheLoadersErrorAndLeaveNothingLoaded) {
    bool refuse = true;
    struct tCase {
        const char* name;
        std::string library;
        bool wrapped; // runtime exception with the module-load exception as cause
        kcs::cModuleLoadException::KindOfProblem kind;
        std::string text;
    };
    const tCase cases[] = {
        {"component entry only", "KovFixtureComponent", false,
         kcs::cModuleLoadException::NoInstance,
         "File " + cFixtureDir + "/libKovFixtureComponent.so is not a plugin!"},
        {"plug-in entry makes nothing", "KovFixturePlugIn", false,
         kcs::cModuleLoadException::NoInstance,
         "Plugin (" + cFixtureDir + "/libKovFixturePlugIn.so) does not provide functionality!"},
        {"no kovVersion", "KovFixtureNoKovVersion", true, kcs::cModuleLoadException::InvalidModule,
         "Invalid module. Missing kovVersion section!"},
        {"no such file", "KovFixtureMissing", true, kcs::cModuleLoadException::OSError, ""},
    };
    kcs::cPlugInMgr mgr;
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = cFixtureDir + "/lib" + c.library + ".so";
        ksa::cReferenceFrame frame;
        frame.addRef(refuse, false, true); // only the plug-in fixture reads it
        try {
            (void)mgr.loadPlugIn(module(c.library), frame);
            ADD_FAILURE() << "loaded";
        } catch (const kcs::cModuleLoadException& e) {
            EXPECT_FALSE(c.wrapped);
            EXPECT_EQ(e.problem(), c.kind);
            EXPECT_EQ(kovtest::exceptionText(e), c.text);
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_TRUE(c.wrapped);
            EXPECT_EQ(kovtest::exceptionText(e), "Unable to component \"" + file + "\"");
            const auto* cause = dynamic_cast<const kcs::cModuleLoadException*>(e.history());
            ASSERT_NE(cause, nullptr);
            EXPECT_EQ(cause->problem(), c.kind);
            if (!c.text.empty()) {
                EXPECT_EQ(kovtest::exceptionText(*cause), c.text);
            }
        }
        EXPECT_FALSE(isLoaded(file));
    }
    EXPECT_TRUE(mgr.plugIns().empty());
}

TEST(cPlugInMgrTest, TwoLoadsOfOneLibraryAreIndependent) {
    kcs::cPlugInMgr mgr;
    unsigned int firstDestroyed = 0;
    unsigned int secondDestroyed = 0;
    kstd::tAutoPtr<kcs::cPlugInGuard> first = loadCounted(mgr, firstDestroyed);
    kstd::tAutoPtr<kcs::cPlugInGuard> second = loadCounted(mgr, secondDestroyed);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->plugIn(), second->plugIn());
    kpi::cAbstractClassLoader* const secondLoader = second->plugIn()->classLoader();
    EXPECT_NE(first->plugIn()->classLoader(), secondLoader);

    first.reset();
    EXPECT_EQ(firstDestroyed, 1u);
    EXPECT_EQ(secondDestroyed, 0u);
    // Under the address sanitizer these reads fail if the second loader had gone too.
    EXPECT_EQ(second->plugIn()->classLoader(), secondLoader);
    EXPECT_EQ(secondLoader->numReferences(), 1u);
    EXPECT_EQ(second->plugIn()->pluginTypeName(), "KovViewPlugIn");
    EXPECT_TRUE(isLoaded(cViewFile));

    second.reset();
    EXPECT_EQ(secondDestroyed, 1u);
    EXPECT_FALSE(isLoaded(cViewFile));
}

TEST(cPlugInMgrTest, UnloadDeletesOnlyRegisteredGuardsOfThePlugIn) {
    unsigned int destroyed[3] = {0, 0, 0};
    kstd::tAutoPtr<kcs::cPlugInGuard> kept;
    {
        kcs::cPlugInMgr mgr;
        kstd::tAutoPtr<kcs::cPlugInGuard> first = loadCounted(mgr, destroyed[0]);
        kstd::tAutoPtr<kcs::cPlugInGuard> second = loadCounted(mgr, destroyed[1]);
        kept = loadCounted(mgr, destroyed[2]);
        kcs::cAbstractPlugIn* const firstPlugIn = first->plugIn();
        kcs::cAbstractPlugIn* const secondPlugIn = second->plugIn();
        mgr.registerPlugIn(first);
        mgr.registerPlugIn(second);
        EXPECT_FALSE(first) << "the manager owns the guard";
        EXPECT_EQ(registered(mgr), (std::vector<kcs::cAbstractPlugIn*>{firstPlugIn, secondPlugIn}));

        // Plug-ins that no registered guard holds: nothing happens.
        mgr.unloadPlugIn(kept->plugIn());
        mgr.unloadPlugIn(nullptr);
        EXPECT_EQ(registered(mgr).size(), 2u);

        mgr.unloadPlugIn(firstPlugIn);
        EXPECT_EQ(registered(mgr), (std::vector<kcs::cAbstractPlugIn*>{secondPlugIn}));
        EXPECT_EQ(destroyed[0], 1u);
        EXPECT_EQ(destroyed[1], 0u);

        mgr.unloadAll();
        EXPECT_TRUE(mgr.plugIns().empty());
        EXPECT_EQ(destroyed[1], 1u);
        EXPECT_EQ(destroyed[2], 0u) << "an unregistered guard is not the manager's";

        // The destructor deletes what is still registered.
        mgr.registerPlugIn(loadCounted(mgr, destroyed[0]));
    }
    EXPECT_EQ(destroyed[0], 2u);
    EXPECT_EQ(destroyed[2], 0u);
    EXPECT_EQ(kept->plugIn()->classLoader()->numReferences(), 1u);
    EXPECT_TRUE(isLoaded(cViewFile));
    kept.reset();
    EXPECT_EQ(destroyed[2], 1u);
    EXPECT_FALSE(isLoaded(cViewFile));
}

TEST(cPlugInMgrTest, GuardsWithoutLoaderOrPlugIn) {
    kcs::cPlugInMgr mgr;
    {
        kovtest::cDebugCapture quiet; // the failed assertion writes a stack trace
        EXPECT_THROW(mgr.registerPlugIn(kstd::tAutoPtr<kcs::cPlugInGuard>()), kstd::cBugException);
    }
    EXPECT_TRUE(mgr.plugIns().empty());

    ksa::cReferenceFrame frame;
    bool destroyed = false;
    kcs::cAbstractPlugIn* const plugIn = new cStaticPlugIn(frame, destroyed);
    mgr.registerPlugIn(kstd::tAutoPtr<kcs::cPlugInGuard>(
        new kcs::cPlugInGuard(kstd::tAutoPtr<kcs::cAbstractPlugIn>(plugIn))));
    mgr.registerPlugIn(kstd::tAutoPtr<kcs::cPlugInGuard>(
        new kcs::cPlugInGuard(kstd::tAutoPtr<kcs::cAbstractPlugIn>())));
    EXPECT_EQ(registered(mgr), (std::vector<kcs::cAbstractPlugIn*>{plugIn, nullptr}));
    mgr.unloadPlugIn(plugIn);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(registered(mgr), (std::vector<kcs::cAbstractPlugIn*>{nullptr}));
    mgr.unloadAll();
    EXPECT_TRUE(mgr.plugIns().empty());
}
