// The Linux class loader against the fixture modules: loading by absolute and relative
// path, the entry checks with their exceptions, object creation and the use count, and
// unloading.
#include "../../support/testpaths.h"
#include "../exceptiontext.h"
#include "../io/fstesthelpers.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/kcs/cmoduleloadexception.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixclassloader.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const std::string cFixtureDir = KOV_FIXTURE_DIR;
const std::string cFullModule = cFixtureDir + "/libKovFixtureFull.so";
const std::string cNoKovVersionModule = cFixtureDir + "/libKovFixtureNoKovVersion.so";
const std::string cPlugInModule = cFixtureDir + "/libKovFixturePlugIn.so";

kucs::cString ucs(const std::string& s) { return kucs::cString(s.c_str()); }

/// Whether the library at path is loaded into the process now.
bool isLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

/// Runs load, which must fail with the constructor's wrapper around a module-load
/// exception; returns a copy of that cause.
template <class F> kcs::cModuleLoadException wrappedLoadFailure(const std::string& path, F load) {
    try {
        load();
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(e.typeName(), "cRuntimeException");
        EXPECT_EQ(e.liMessage()->key(), "Unable to component \"%sModuleName%\"");
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to component \"" + path + "\"");
        EXPECT_EQ(e.sourceFileLine(), 0u);
        const auto* cause = dynamic_cast<const kcs::cModuleLoadException*>(e.history());
        if (cause != nullptr) {
            EXPECT_EQ(cause->history(), nullptr);
            return *cause;
        }
        ADD_FAILURE() << "cause is not a cModuleLoadException";
    }
    ADD_FAILURE() << "no wrapped failure for " << path;
    return kcs::cModuleLoadException(kcs::cModuleLoadException::OSError, kucs::cString(),
                                     kucs::cLIMessage());
}

/// A module manager with the objects it needs.
struct cManagerSetup {
    kce::cCoreExtensionMgr extensions;
    kcs::cModuleMgr mgr{extensions};
};

} // namespace

TEST(cPosixClassLoaderTest, FullModuleGivesVersionsAndCountsItsObjects) {
    cManagerSetup setup;
    ksa::cReferenceFrame frame;
    {
        kpi::cPosixClassLoader loader(ucs(cFullModule));
        EXPECT_TRUE(isLoaded(cFullModule));
        EXPECT_EQ(loader.libFileName(), ucs(cFullModule));
        EXPECT_TRUE(loader.isUnused());

        unsigned int major = 99, minor = 99;
        loader.getModuleVersion(major, minor);
        EXPECT_EQ(major, 0u);
        EXPECT_EQ(minor, 1u);
        loader.getModuleKovVersion(major, minor);
        EXPECT_EQ(major, 2u);
        EXPECT_EQ(minor, 0u);

        std::unique_ptr<kcs::cAbstractComponent> component(loader.instance(frame, setup.mgr));
        std::unique_ptr<kcs::cAbstractPlugIn> plugIn(loader.instance(frame));
        EXPECT_EQ(loader.numReferences(), 2u);
        EXPECT_TRUE(component->isComponent());
        EXPECT_EQ(&component->moduleMgr(), &setup.mgr);
        EXPECT_EQ(component->info().name(), "KovFixtureComponent");
        EXPECT_TRUE(plugIn->isPlugIn());
        EXPECT_EQ(plugIn->info().name(), "KovFixturePlugIn");

        // Each module gives its reference back when it is destroyed.
        component->setClassLoader(&loader, "ctx");
        plugIn->setClassLoader(&loader, "");
        EXPECT_EQ(component->info().context(), "ctx");
        component.reset();
        EXPECT_EQ(loader.numReferences(), 1u);
        EXPECT_FALSE(loader.isUnused());
        plugIn.reset();
        EXPECT_TRUE(loader.isUnused());
    }
    EXPECT_FALSE(isLoaded(cFullModule)) << "the destructor unloads the library";
}

TEST(cPosixClassLoaderTest, EntriesThatMakeNothingRaiseKindOneAndCountNothing) {
    cManagerSetup setup;
    bool refuse = true;
    ksa::cReferenceFrame refusing;
    refusing.addRef(refuse, false, true);
    kpi::cPosixClassLoader full(ucs(cFullModule));
    kpi::cPosixClassLoader plugInOnly(ucs(cPlugInModule));

    struct cCase {
        const char* name;
        kpi::cPosixClassLoader& loader;
        bool component;
        const char* key;
        std::string text;
    };
    const cCase cases[] = {
        {"component entry stores null", full, true, "cClassLoader: no instance!",
         "cClassLoader: no instance!"},
        {"plug-in entry stores null", full, false,
         "Plugin (%file%) does not provide functionality!",
         "Plugin (" + cFullModule + ") does not provide functionality!"},
        {"no component entry", plugInOnly, true, "cClassLoader: No component!",
         "cClassLoader: No component!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        refusing.restartReading();
        try {
            if (c.component)
                (void)c.loader.instance(refusing, setup.mgr);
            else
                (void)c.loader.instance(refusing);
            ADD_FAILURE() << "no exception";
        } catch (const kcs::cModuleLoadException& e) {
            EXPECT_EQ(e.problem(), kcs::cModuleLoadException::NoInstance);
            EXPECT_EQ(e.fileName(), c.loader.libFileName());
            EXPECT_EQ(e.liMessage()->key(), c.key);
            EXPECT_EQ(kovtest::exceptionText(e), c.text);
        }
        EXPECT_TRUE(c.loader.isUnused());
    }

    // The plug-in-only module still makes its plug-in.
    ksa::cReferenceFrame empty;
    std::unique_ptr<kcs::cAbstractPlugIn> plugIn(plugInOnly.instance(empty));
    EXPECT_EQ(plugInOnly.numReferences(), 1u);
    plugIn->setClassLoader(&plugInOnly, "");
}

TEST(cPosixClassLoaderTest, LibrariesThatAreNoModulesAreRefusedAndUnloaded) {
    struct cCase {
        const char* name;
        std::string path;
        const char* key;
    };
    const cCase cases[] = {
        {"no kovVersion", cNoKovVersionModule, "Invalid module. Missing kovVersion section!"},
        {"no entry at all (the core library)", KOV_CORE_LIBRARY,
         "Invalid module. Missing moduleInit section!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kcs::cModuleLoadException cause =
            wrappedLoadFailure(c.path, [&] { kpi::cPosixClassLoader loader(ucs(c.path)); });
        EXPECT_EQ(cause.problem(), kcs::cModuleLoadException::InvalidModule);
        EXPECT_EQ(cause.fileName(), ucs(c.path));
        EXPECT_EQ(cause.liMessage()->key(), c.key);
    }
    EXPECT_FALSE(isLoaded(cNoKovVersionModule));
    EXPECT_TRUE(isLoaded(KOV_CORE_LIBRARY)) << "only the loader's own reference was dropped";
}

TEST(cPosixClassLoaderTest, RefusedFilesGiveKindZeroWithCodeAndLoaderText) {
    const kovtest::cTempFolder folder;
    folder.file("libText.so", std::string(256, 'x')); // no ELF header
    struct cCase {
        const char* name;
        std::string path;
        const char* head;
        const char* loaderText;
    };
    // Names the system cannot take are refused before the loader sees them, whatever their
    // length (a 1 MB name once cost minutes and hundreds of MB).
    std::string deep = folder.at("");
    while (deep.size() < PATH_MAX)
        deep += std::string(200, 'd') + "/";
    deep += "libDeep.so";
    const std::string longName = "lib" + std::string(256 - 6, 'n') + ".so";
    const std::string hugeName = "lib" + std::string(1 << 20, 'n') + ".so";
    const std::string tooLong = std::string(std::strerror(ENAMETOOLONG)) + ": ";
    const std::string tooLongName =
        tooLong + "a name of 256 bytes, at most " + std::to_string(NAME_MAX) + "\"!";
    const std::string hugeText = tooLong + "a name of " + std::to_string(hugeName.size()) +
                                 " bytes, at most " + std::to_string(NAME_MAX) + "\"!";
    const std::string deepText = tooLong + "a path of " + std::to_string(deep.size()) +
                                 " bytes, at most " + std::to_string(PATH_MAX - 1) + "\"!";
    const std::string head36 = "(" + std::to_string(ENAMETOOLONG) + "): \"";
    const cCase cases[] = {
        {"missing file", folder.at("libMissing.so"), "(2): \"", "cannot open shared object file"},
        {"no library", folder.at("libText.so"), "(0): \"", "invalid ELF header"},
        {"name one byte too long", folder.at(longName), head36.c_str(), tooLongName.c_str()},
        {"name of 1 MB", folder.at(hugeName), head36.c_str(), hugeText.c_str()},
        {"path too long", deep, head36.c_str(), deepText.c_str()},
        // The longest name the system takes reaches the loader.
        {"longest name", folder.at(longName.substr(1)), "(2): \"", "cannot open shared object"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kcs::cModuleLoadException cause = wrappedLoadFailure(
            c.path, [&] { (void)kpi::cPlatform::createClassLoader(ucs(c.path)); });
        EXPECT_EQ(cause.problem(), kcs::cModuleLoadException::OSError);
        EXPECT_EQ(cause.fileName(), ucs(c.path));
        EXPECT_EQ(cause.liMessage()->key(), "Operating system returned error: %error%!");
        const std::string text = kovtest::exceptionText(cause);
        const std::string head = std::string("Operating system returned error: ") + c.head;
        EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
        EXPECT_NE(text.find(c.loaderText), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 2), "\"!");
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
}

TEST(cPosixClassLoaderTest, RelativePathsAreTakenFromTheProgramFolderNeverTheWorkingDirectory) {
    // Relative to the test program's folder: found.
    const std::string relative = std::string(KOV_FIXTURE_DIR_FROM_BIN) + "/libKovFixtureFull.so";
    {
        kpi::cPosixClassLoader loader(ucs(relative));
        EXPECT_EQ(loader.libFileName(), ucs(relative));
        EXPECT_TRUE(isLoaded(cFullModule));
    }
    EXPECT_FALSE(isLoaded(cFullModule));

    // A bare name that exists in the working directory only: refused.
    char* old = ::getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(::chdir(cFixtureDir.c_str()), 0);
    const kcs::cModuleLoadException cause = wrappedLoadFailure(
        "libKovFixtureFull.so", [] { kpi::cPosixClassLoader loader(ucs("libKovFixtureFull.so")); });
    EXPECT_EQ(::chdir(old), 0);
    ::free(old);
    EXPECT_EQ(cause.problem(), kcs::cModuleLoadException::OSError);
    EXPECT_FALSE(isLoaded(cFullModule));
}

TEST(cPosixClassLoaderTest, PlatformFactoryLoadsAModuleByItsPlatformFileName) {
    kucs::cString name = ucs(cFixtureDir + "/KovFixturePlugIn");
    kpi::cPlatform::createPlatformInfo()->osSpecificSOName(name);
    EXPECT_EQ(name, ucs(cPlugInModule));
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader = kpi::cPlatform::createClassLoader(name);
    ASSERT_TRUE(loader);
    EXPECT_TRUE(isLoaded(cPlugInModule));
    loader.reset();
    EXPECT_FALSE(isLoaded(cPlugInModule));
}
