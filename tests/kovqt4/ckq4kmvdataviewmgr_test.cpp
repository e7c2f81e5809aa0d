// The view plug-in registry of the Qt data-view manager: loading the tests' view plug-in and
// refusing others, factories linked in, the lookup by element type, and the form paths.
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "formtesthelpers.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"

#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kovformtest;

std::string text(const kucs::cString& s) { return kovtest::utf8(s); }

std::vector<std::string> registeredTypes(const cKQ4KMVDataViewMgr& mgr) {
    std::vector<std::string> types;
    for (const cQUIDataViewItemExtension* extension : mgr.dataViewElementExtensions()) {
        const kstd::cAsciiString type = extension->factory().elementTypeName();
        types.emplace_back(type.c_str(), type.length());
    }
    return types;
}

/// Whether the library at path is loaded in the process.
bool isLoaded(const std::string& path) {
    void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

TEST(cKQ4KMVDataViewMgrTest, LoadsTheTestPlugInAndFindsItsFactoryByType) {
    cFormEnv env(false);
    ksa::cReferenceFrame none;
    env.mgr.loadDataViewElement(testLeafPath(), none);
    const cKQ4KMVAbstractMVItemFactory& factory = env.mgr.dataViewElementExtension("TestLabel");
    EXPECT_EQ(factory.pluginTypeName(), kstd::cAsciiString("KovQt4 model view element item"));
    EXPECT_EQ(factory.displayName(), kstd::cAsciiString("Test Label"));
    EXPECT_EQ(factory.structureType(), 3U);
    EXPECT_EQ(registeredTypes(env.mgr), std::vector<std::string>{"TestLabel"});
}

TEST(cKQ4KMVDataViewMgrTest, SecondLoadOfAPlugInFailsAndOneExtensionStays) {
    cFormEnv env(false);
    ksa::cReferenceFrame none;
    env.mgr.loadDataViewElement(testLeafPath(), none);
    try {
        env.mgr.loadDataViewElement(testLeafPath(), none);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "User interface extension " + text(testLeafPath()) + " already loaded!");
    }
    EXPECT_EQ(registeredTypes(env.mgr), std::vector<std::string>{"TestLabel"});
}

TEST(cKQ4KMVDataViewMgrTest, PlugInOfAnotherKindIsRefusedAndUnloaded) {
    const std::string path = std::string(KOV_FIXTURE_DIR) + "/libKovFixtureViewPlugIn.so";
    cFormEnv env(false);
    ksa::cReferenceFrame none;
    try {
        env.mgr.loadDataViewElement(kucs::cString(path.c_str()), none);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "The file " + path + " is not a user interface extension!");
    }
    EXPECT_TRUE(env.mgr.dataViewElementExtensions().empty());
    EXPECT_FALSE(isLoaded(path));
}

TEST(cKQ4KMVDataViewMgrTest, PlugInLibraryIsUnloadedWithTheManager) {
    const std::string path = kovqttest::modulePath("KovTestLeaf");
    {
        cFormEnv env;
        EXPECT_TRUE(isLoaded(path));
    }
    EXPECT_FALSE(isLoaded(path));
}

TEST(cKQ4KMVDataViewMgrTest, UnknownElementTypeIsNamed) {
    cFormEnv env;
    try {
        (void)env.mgr.dataViewElementExtension("PushButton");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "User interface extension \"PushButton\" could not be found!");
    }
}

TEST(cKQ4KMVDataViewMgrTest, LinkedInFactoryOfARegisteredTypeIsDeleted) {
    int destroyed = 0; // outlives the manager, which deletes the first factory
    cFormEnv env(false);
    env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
        new cTestFactory("Twice", 3, 1, {}, &destroyed)));
    try {
        env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
            new cTestFactory("Twice", 3, 1, {}, &destroyed)));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "User interface extension Twice already loaded!");
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(registeredTypes(env.mgr), std::vector<std::string>{"Twice"});
}

TEST(cKQ4KMVDataViewMgrTest, ExtensionsKeepRegistrationOrder) {
    cFormEnv env;
    const std::vector<std::string> expected = {"VBox",          "HBox",       "Splitter", "TabBox",
                                               "ViewContainer", "ViewPage",   "Spacer",   "ToolBar",
                                               "MenuSeparator", "MenuInsert", "TestLabel"};
    EXPECT_EQ(registeredTypes(env.mgr), expected);
    // Each type finds its own factory.
    for (const cQUIDataViewItemExtension* extension : env.mgr.dataViewElementExtensions())
        EXPECT_EQ(&env.mgr.dataViewElementExtension(extension->factory().elementTypeName()),
                  &extension->factory());
}

/// A form root and a search folder, each with a form of its own, and one form in both.
class cFormPathTest : public ::testing::Test {
protected:
    cFormPathTest() {
        kovtest::writeFile(root.path("both.xui"), "<Form/>");
        kovtest::writeFile(root.path("root.xui"), "<Form/>");
        kovtest::writeFile(search.path("both.xui"), "<Form/>");
        kovtest::writeFile(search.path("search.xui"), "<Form/>");
        env.mgr.setUIRootPath(kucs::cString(root.path("").c_str()));
        paths.addPath(kucs::cString(search.path("").c_str()));
    }

    kovtest::cTempDir root;
    kovtest::cTempDir search;
    cFormEnv env{false};
    kio::cSearchPaths paths;
};

TEST_F(cFormPathTest, RelativeNamesResolveToTheRootElseTheSearchPathsElseTheRoot) {
    struct {
        const char* name;
        std::string expected;
    } const cases[] = {
        {"root.xui", root.path("root.xui")},
        // The form root wins over the search paths.
        {"both.xui", root.path("both.xui")},
        {"search.xui", search.path("search.xui")},
        {"missing.xui", root.path("missing.xui")},
        // An absolute name stays as it is, even when missing.
        {"/no/such/form.xui", "/no/such/form.xui"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(env.mgr.uiFormPath(c.name, &paths)), c.expected);
    }
    EXPECT_EQ(text(env.mgr.uiFormPath("search.xui", nullptr)), root.path("search.xui"));
}

TEST_F(cFormPathTest, FormExistsLooksUnderTheRootOnly) {
    EXPECT_TRUE(env.mgr.formExists("root.xui"));
    EXPECT_FALSE(env.mgr.formExists("search.xui"));
    EXPECT_FALSE(env.mgr.formExists("missing.xui"));
}

TEST_F(cFormPathTest, RootIsMadeAbsoluteWithAClosingSlash) {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    env.mgr.setUIRootPath("forms\\ui/../dialogs");
    EXPECT_EQ(text(env.mgr.uiRootPath()), std::string(cwd) + "/forms/dialogs/");
}

} // namespace
