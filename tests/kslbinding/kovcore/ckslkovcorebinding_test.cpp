// Tests of the framework-core binding's built-in functions: finding components by context,
// loading them with a parameter (only from the search folders), the list of loaded
// components and what happens to it at unbind.
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_sl/types/cbitstring.h"
#include "kovcorebindingtest.h"

#include <gmock/gmock.h>

namespace kslbtest {
namespace {

using testing::HasSubstr;

TEST_F(cKovCoreBindingTest, FindComponentWalksTheComponentsOfOneContextByIndex) {
    ASSERT_EQ(run("kcLoadComponent(\"testcomp\"); kcLoadComponent(\"testcomp\");"
                  "kcLoadComponent(\"testcomp\");"
                  "string second = kcFindComponent(\"testcomp\", 1);"
                  "string first = kcFindComponent(\"testcomp\");"
                  "string none = kcFindComponent(\"testcomp\", 3);"
                  "string negative = kcFindComponent(\"testcomp\", -1);"
                  "bool has2 = kcHasComponent(\"testcomp\", 2);"
                  "bool has3 = kcHasComponent(\"testcomp\", 3);"
                  "bool hasOther = kcHasComponent(\"TestComp\");"
                  "while (1) pause();"),
              "");
    const std::vector<kcs::cAbstractComponent*> loaded = byContext("testcomp");
    ASSERT_EQ(loaded.size(), 3u);
    const kstd::cAsciiString second = loaded[1]->address().toString();
    EXPECT_EQ(global("second"), std::string(second.c_str()));
    const kstd::cAsciiString first = loaded[0]->address().toString();
    EXPECT_EQ(global("first"), std::string(first.c_str()));
    EXPECT_EQ(global("none"), "");
    EXPECT_EQ(global("negative"), "");
    EXPECT_EQ(global("has2"), "true");
    EXPECT_EQ(global("has3"), "false");
    EXPECT_EQ(global("hasOther"), "false");
    for (kcs::cAbstractComponent* component : loaded)
        EXPECT_EQ(component->deployedBy(), host->address());
}

TEST_F(cKovCoreBindingTest, LoadHandsTheLabelledParameterAndMarksForRemovalAtUnbind) {
    ASSERT_EQ(
        run("string secret = \"pw\"; KovInterface with = kcLoadComponent(\"testcomp\", secret);"
            "KovInterface without = kcLoadComponent(\"testcomp\");"
            "bytes p = with.parameter(); bytes q = without.parameter(); while (1) pause();"),
        "");
    // The component got exactly what the script object's labelled serialization writes.
    ksa::cSerializeBinary expected;
    object("secret")->serialize(expected, ksl::sfLabel, 0);
    const ksa::cSerializeBinary::tByteArray& bytes = expected.ownData();
    const kstd::tArray<char>& got = object("p")->varData().mBytes;
    ASSERT_EQ(got.length(), bytes.length());
    EXPECT_EQ(std::string(got.data(), got.length()), std::string(bytes.data(), bytes.length()));
    EXPECT_EQ(object("q")->varData().mBytes.length(), 0u);

    const std::vector<kcs::cAbstractComponent*> loaded = byContext("testcomp");
    ASSERT_EQ(loaded.size(), 2u);
    for (kcs::cAbstractComponent* component : loaded)
        EXPECT_FALSE(component->toRemove());
    host->script.stop(); // unbinds
    for (kcs::cAbstractComponent* component : loaded)
        EXPECT_TRUE(component->toRemove());
    process();
    EXPECT_TRUE(byContext("testcomp").empty());
}

TEST_F(cKovCoreBindingTest, PersistentAndRemovedComponentsAreNotMarkedAtUnbind) {
    ASSERT_EQ(run("KovInterface kept = kcLoadComponent(\"testcomp\"); kept.setPersistent();"
                  "KovInterface gone = kcLoadComponent(\"testcomp\");"
                  "kcRemoveComponent(gone.componentAddr()); while (1) pause();"),
              "");
    // The manager has removed "gone" meanwhile and reported it to the binding.
    const std::vector<kcs::cAbstractComponent*> loaded = byContext("testcomp");
    ASSERT_EQ(loaded.size(), 1u);
    host->script.stop();
    EXPECT_FALSE(loaded[0]->toRemove()) << "setPersistent took it off the list";
    loaded[0]->removeLater();
    process();
}

TEST_F(cKovCoreBindingTest, LoadRefusesNamesOutsideTheSearchFolders) {
    const unsigned int before = componentCount();
    const char* const names[] = {
        "/tmp/x",      // absolute
        "../x",        // climbs out of the search folder
        "sub/../../x", // the same further down
        "KovCore",     // a library the loader would find on its own search path
        "",            // no name
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string error = run(std::string("kcLoadComponent(\"") + name + "\");");
        EXPECT_THAT(error, testing::AnyOf(HasSubstr("Invalid component library name"),
                                          HasSubstr("not found in the component search paths")));
        EXPECT_EQ(componentCount(), before);
    }
}

TEST_F(cKovCoreBindingTest, LocationsAndFailingBuiltIns) {
    ASSERT_EQ(run("string here = kcLocation(); string app = kcHostLocation(); while (1) pause();"),
              "");
    EXPECT_EQ(global("here"), std::string(host->location().toString().c_str()));
    EXPECT_EQ(global("app"), std::string(app.location().toString().c_str()));

    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"kcHasInterface(\"x\");", "findInterface not implemented completely."},
        {"kcLocation(1);", "Too many arguments"},
        {"kcRemoveComponent(\"nonsense\");", "Malformed component address (\"nonsense\")!"},
        {"kcRemoveComponent(\"7:99\");", "7:99"},
        {"kcHasComponent(\"x\", \"y\");", "1401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_THAT(run(c.script), HasSubstr(c.error));
    }
}

TEST(cKSLKovCoreBindingTest, ListFollowsNotifyRemoveAndTheManagersRemoval) {
    kovtest::cManualMainQueue queue;
    cTestApp app;
    kio::cSearchPaths paths;
    cKSLKovCoreBinding binding(app, paths);
    EXPECT_THROW((void)binding.interpreter(), kstd::cBugException);
    kcs::cAbstractComponent& a = app.componentMgr().addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new cScriptHost(app.componentMgr(), paths)),
        kcs::cComponentAddr());
    kcs::cAbstractComponent& b = app.componentMgr().addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new cScriptHost(app.componentMgr(), paths)),
        kcs::cComponentAddr());
    binding.notifyComponentLoadedByScript(a);
    binding.notifyComponentLoadedByScript(b);
    binding.notifyComponentLoadedByScript(a);
    binding.removeComponentFromListToRemove(a);
    binding.removeComponentFromListToRemove(a); // not listed any more: nothing
    binding.unbind();
    EXPECT_FALSE(a.toRemove());
    EXPECT_TRUE(b.toRemove());
    a.removeLater();
    kpi::system().workQueue.process();
}

} // namespace
} // namespace kslbtest
