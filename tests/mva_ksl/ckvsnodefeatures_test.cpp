// Tests of node features: unknown method names of a model-node object read, write and ask
// for typed nodes of its node's features model.
#include "mvakslscripttest.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

class cKVSNodeFeaturesTest : public kovtest::tMVAKSLScriptTest<> {
protected:
    /// The feature name of node b of the root model, or null.
    kmva::cAbstractNodeUI* feature(const char* name) {
        tBoolNode* const b = findNode<tBoolNode>("b");
        kmva::cDMDataModel* const features = b ? b->hasFeatures() : nullptr;
        return features ? features->tryFindNode(name, kcs::cComponentAddr(0, 0)) : nullptr;
    }
};

TEST_F(cKVSNodeFeaturesTest, SetGetAndHasReachTheFeatureNode) {
    run("BoolModel b(false);\n"
        "bool before = b.hasFlag(0);\n"
        "b.setFlag(true);\n"
        "bool after = b.hasFlag(1);\n"
        "BoolModel f = b.getFlag();\n"
        "bool value = f;\n"
        "bool plain = b.flag();\n"
        "f = false;\n");
    EXPECT_EQ(global("before"), "false");
    EXPECT_EQ(global("after"), "true");
    EXPECT_EQ(global("value"), "true");
    EXPECT_EQ(global("plain"), "true");
    auto* const flag = dynamic_cast<tBoolNode*>(feature("Flag"));
    ASSERT_NE(flag, nullptr);
    // Writing to the object got from the feature changes the feature.
    EXPECT_FALSE(flag->value());
}

TEST_F(cKVSNodeFeaturesTest, IntegerFeatureIsAnIntModel) {
    run("BoolModel b(false);\n"
        "b.setLimit(5);\n"
        "IntModel l = b.getLimit();\n"
        "int v = l;\n"
        "l = 7;\n"
        "int w = b.limit();\n"
        "bool h = b.hasLimit(0);\n");
    EXPECT_EQ(global("v"), "5");
    EXPECT_EQ(global("w"), "7");
    EXPECT_EQ(global("h"), "true");
}

TEST_F(cKVSNodeFeaturesTest, BytesAreIgnoredAndOtherKindsRefused) {
    run("BoolModel b(false); bytes x; b.setRaw(x);");
    EXPECT_EQ(feature("Raw"), nullptr);
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        // getflag reads "flag", not "Flag".
        {"BoolModel b(false); b.setFlag(true); bool v = b.getflag();",
         "No such feature \"flag\" in node \"b\"!"},
        {"BoolModel b(false); int[] a; b.setList(a);",
         "is not supported to be used as property within model node (b)!"},
        // One node per feature name: a second kind is refused.
        {"BoolModel b(false); b.setFlag(true); b.setFlag(\"on\");",
         "Node \"Flag\" exists with another kind (piBool)!"},
        {"BoolModel b(false); int v = b.getLimit();", "No such feature \"Limit\" in node \"b\"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_THAT(errorMessage(c.script), testing::HasSubstr(c.message));
    }
    EXPECT_EQ(errorOf("BoolModel b(false); bool h = b.hasFlag();"), 1002);
}

TEST_F(cKVSNodeFeaturesTest, EveryModelTypeHasFeatures) {
    const char* const declarations[] = {
        "BoolModel n(false);", "IntModel n(0);",    "DoubleModel n(0);",
        "StringModel n(\"\");", "VoidModel n(0);",   "GenericModel n(1);",
        "MessageModel n(message());",
    };
    for (const char* declaration : declarations) {
        SCOPED_TRACE(declaration);
        interpreter.clear();
        run(std::string(declaration) + "n.setLimit(5); int v = n.getLimit(); bool h = n.hasLimit(0);");
        EXPECT_EQ(global("v"), "5");
        EXPECT_EQ(global("h"), "true");
    }
}

} // namespace
