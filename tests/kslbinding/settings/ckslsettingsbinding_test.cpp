// The settings script binding: variables stored into a data model as nodes and sub-models
// and loaded back, in whole scripts.
#include "../../kov_sl/kslscripttest.h"
#include "kslsettings/libkslsettingsbinding/ckslsettingsbinding.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

class cKSLSettingsBindingTest : public ksltest::cScriptTest {
protected:
    void SetUp() override { binding.bind(interpreter); }
    kmva::cDMDataModel model{"Settings"};
    cKSLSettingsBinding binding{model};
};

TEST_F(cKSLSettingsBindingTest, StoredVariablesLoadBackInOtherScripts) {
    run("struct P { int x; string s; }; int i = -42; string t = \"hello\"; P p; p.x = 7;"
        " p.s = \"in\"; storeSettings(i, t, p);");
    // A single value is a node named after its variable.
    auto* node = dynamic_cast<tIntNode*>(
        model.tryFindNode(kstd::cAsciiString("i"), kcs::cComponentAddr(0, 0)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->object(), -42);
    run("struct P { int x; string s; }; int i = 1; string t = \"x\"; P p;"
        " bool ok = loadSettings(i, t, p); int px = p.x; string ps = p.s;");
    EXPECT_EQ(global("ok"), "true");
    EXPECT_EQ(global("i"), "-42");
    EXPECT_EQ(global("t"), "hello");
    EXPECT_EQ(global("px"), "7");
    EXPECT_EQ(global("ps"), "in");
    // Storing again replaces the value in the same node.
    run("int i = 5; storeSettings(i);");
    EXPECT_EQ(node->object(), 5);
}

TEST_F(cKSLSettingsBindingTest, MissingNameGivesFalseAndLeavesTheVariable) {
    run("int a = 3; storeSettings(a);");
    run("int a = 0; int missing = 9; bool ok = loadSettings(missing, a);");
    EXPECT_EQ(global("ok"), "false");
    EXPECT_EQ(global("missing"), "9");
    // The other argument of the same call is still loaded.
    EXPECT_EQ(global("a"), "3");
}

} // namespace
