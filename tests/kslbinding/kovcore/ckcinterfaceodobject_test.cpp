// Tests of KovInterface values: construction by name, address or copy, the names resolved
// after the dot (interfaces first, then signals, then slots), assignment, and the state
// after the component has gone.
#include "kovcorebindingtest.h"

#include <gmock/gmock.h>

namespace kslbtest {
namespace {

using testing::HasSubstr;

TEST_F(cKovCoreBindingTest, ConstructorFindsComponentsByContextOrAddress) {
    ASSERT_EQ(
        run("KovInterface c = kcLoadComponent(\"testcomp\");"
            "KovInterface byName(\"testcomp\"); KovInterface byAddr(kcFindComponent(\"testcomp\"));"
            "KovInterface copy(c); KovInterface empty;"
            "string a = byName.componentAddr(); string b = byAddr.componentAddr();"
            "string d = copy.componentAddr();"
            "bool emptyTrue = false; if (empty) emptyTrue = true;"
            "bool cTrue = false; if (c) cTrue = true;"
            "KovInterface assigned; assigned = c; string e = assigned.componentAddr(); while (1) "
            "pause();"),
        "");
    const std::string address = byContext("testcomp").front()->address().toString().c_str();
    for (const char* name : {"a", "b", "d", "e"})
        EXPECT_EQ(global(name), address) << name;
    EXPECT_EQ(global("emptyTrue"), "false");
    EXPECT_EQ(global("cTrue"), "true");
}

TEST_F(cKovCoreBindingTest, NamesAfterTheDotResolveOnDemand) {
    ASSERT_EQ(run("KovInterface c = kcLoadComponent(\"testcomp\");"
                  "KovInterface extra = c.Extra; string who = extra.who(); while (1) pause();"),
              "");
    EXPECT_EQ(global("who"), "extra");

    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"KovInterface e; e.who();", "The managed component does not exist anymore!"},
        {"KovInterface e; KovInterface x = e.Extra;",
         "The managed component does not exist anymore!"},
        {"KovInterface e; e.componentAddr();", "mpComponent != 0"},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); KovInterface x = c.nothingThere;",
         "No such interface or signal \"nothingThere\" for component \"testcomp\"!"},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); KovInterface x = c.Extra; x.getBool();",
         "getBool"}, // the interface exposes its own slots only
        {"KovInterface m(\"nonsense\");", "Malformed component address (\"nonsense\")!"},
        {"KovInterface n(\"9:99\");", "Component (\"9:99\") or interface not found!"},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); c + c;", "1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_THAT(run(c.script), HasSubstr(c.error));
    }
}

TEST_F(cKovCoreBindingTest, ObjectsOfARemovedComponentAreEmpty) {
    ASSERT_EQ(run("KovInterface c = kcLoadComponent(\"testcomp\"); KovInterface x = c.Extra;"
                  "while (1) pause();"),
              "");
    EXPECT_TRUE(object("c")->isTrue());
    EXPECT_TRUE(object("x")->isTrue());
    byContext("testcomp").front()->removeLater();
    process();
    EXPECT_FALSE(object("c")->isTrue());
    EXPECT_FALSE(object("x")->isTrue());
}

} // namespace
} // namespace kslbtest
