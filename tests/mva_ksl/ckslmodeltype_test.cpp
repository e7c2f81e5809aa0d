// Tests of the script type Model: paths, persistent and managed creation, the lists and
// lookups of its methods, members by name and the errors scripts see.
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitint.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypedata.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypetype.h"
#include "mvakslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using kmva::cDMDataModel;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

const kcs::cComponentAddr cAny(0, 0);

/// A node of a kind that only another binding knows.
class cBufferNode : public tBoolNode {
public:
    using tBoolNode::tBoolNode;
    using tBoolNode::operator=;
    [[nodiscard]] kstd::cAsciiString typeName() const override { return "cBufferMem"; }
};

/// A bound binding on a root model "R" holding model a.
class cKSLModelTypeTest : public kovtest::tMVAKSLScriptTest<> {
protected:
    cKSLModelTypeTest() : a("a", root, nullptr) {}

    /// The script's values go before the models and the view manager they use.
    ~cKSLModelTypeTest() override { interpreter.globalScope().clearObjects(); }

    cKSLModelTypeData data(const char* path) {
        return cKSLModelTypeData(viewMgr, root, kucs::cString(path));
    }

    cDMDataModel a;
};

TEST_F(cKSLModelTypeTest, PersistentModelsStayInTheTree) {
    {
        cKSLModelTypeData m = data("a.b.c");
        EXPECT_FALSE(m.isValid());
        m.createPersistentModel();
        ASSERT_TRUE(m.isValid());
        EXPECT_EQ(&m.top(), root.tryFindModel("a.b.c", cAny));
        EXPECT_TRUE(m.top().isCOD());
    }
    // A second value finds them at once, after the first is gone.
    const cKSLModelTypeData again = data("a.b.c");
    EXPECT_TRUE(again.isValid());
}

TEST_F(cKSLModelTypeTest, ManagedModelsLiveWithTheLastCopy) {
    auto m = std::make_unique<cKSLModelTypeData>(data("a.b.c"));
    m->createManagedModel();
    ASSERT_TRUE(m->isValid());
    auto copy = std::make_unique<cKSLModelTypeData>(*m);
    // A second value on the same path finds the models and creates nothing.
    cKSLModelTypeData second = data("a.b.c");
    second.createManagedModel();
    EXPECT_EQ(&second.top(), &m->top());
    m.reset();
    EXPECT_NE(root.tryFindModel("a.b.c", cAny), nullptr);
    copy.reset();
    EXPECT_EQ(root.tryFindModel("a.b", cAny), nullptr);
    EXPECT_TRUE(a.lstModels().empty());
    EXPECT_FALSE(second.isValid());
}

TEST_F(cKSLModelTypeTest, EmptySegmentsAndBlanksAreDropped) {
    cKSLModelTypeData m = data("a..b. c");
    m.createPersistentModel();
    EXPECT_EQ(&m.top(), root.tryFindModel("a.b.c", cAny));
    // Only a.b was made below a.
    EXPECT_NE(root.tryFindModel("a.b", cAny), nullptr);
}

TEST_F(cKSLModelTypeTest, SetPathReleasesManagedNodes) {
    cKSLModelTypeData m = data("a");
    ASSERT_TRUE(m.isValid());
    const kstd::cAsciiString name("n");
    kstd::tSharedObject<kmva::cAbstractNodeUI> node(new tIntNode(name));
    m.addManagedNode(node);
    a.addNode(*node);
    EXPECT_EQ(a.tryFindNodeNoPath(cDMDataModel::tNameView(name, 0, 1)), node.get());
    node = kstd::tSharedObject<kmva::cAbstractNodeUI>();
    m.setPath("a");
    EXPECT_TRUE(a.lstNodes().empty());
    EXPECT_FALSE(m.isValid());
}

TEST_F(cKSLModelTypeTest, ScriptsCreateAndQueryModels) {
    run("Model m(\"a.b.c\");\n"
        "bool before = m.isModel();\n"
        "m.createPersistent();\n"
        "bool after = m.isModel();\n"
        "string path = m.getPath();\n"
        "string name = m.getModelName();\n"
        "Model r();\n"
        "bool sub = r.isModel(\"a.b\");\n"
        "bool none = r.isModel(\"a.x\");\n"
        "bool cond = true; if (m) cond = false; else cond = true;\n");
    EXPECT_EQ(global("before"), "false");
    EXPECT_EQ(global("after"), "true");
    EXPECT_EQ(global("path"), "a.b.c");
    EXPECT_EQ(global("name"), "c");
    EXPECT_EQ(global("sub"), "true");
    EXPECT_EQ(global("none"), "false");
    EXPECT_EQ(global("cond"), "true");
    EXPECT_NE(root.tryFindModel("a.b.c", cAny), nullptr);
}

TEST_F(cKSLModelTypeTest, ListsNamesWithAndWithoutTypes) {
    tStringNode s("s");
    tVoidNode go("go");
    a.addNode(s);
    a.addNode(go);
    cDMDataModel sub("sub", a, nullptr);
    run("Model m(\"a\");\n"
        "string[] n; m.getNodeList(n, true); string typed = n[0] + \",\" + n[1];\n"
        "string[] p; m.getNodeList(p); string plain = p[0] + \",\" + p[1];\n"
        "string[] l; m.getModelList(l); string models = l[0];\n");
    EXPECT_EQ(global("typed"), "s:cString,go:piVoid");
    EXPECT_EQ(global("plain"), "s,go");
    EXPECT_EQ(global("models"), "sub");
}

TEST_F(cKSLModelTypeTest, ListArgumentsAreChecked) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"Model m(\"a\"); int x; m.getNodeList(x);", "Operand must be an array of string!"},
        {"Model m(\"a\"); int[] x; m.getNodeList(x);",
         "Operand must be an array of type string. (Not of type int!"},
        {"Model m(\"a\"); string[][] x; m.getModelList(x);",
         "Operand must be an array of type string. (string[] not string[][] or so!"},
        {"Model m(\"a.x\"); string[] x; m.getNodeList(x);", "Model a.x does not exists!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_THAT(errorMessage(c.script), testing::HasSubstr(c.message));
    }
}

TEST_F(cKSLModelTypeTest, ScriptErrors) {
    tIntNode n("n");
    a.addNode(n);
    cBufferNode buf("buf");
    a.addNode(buf);
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        // A Model value made from a model has no parent to create in.
        {"Model r(); Model s(r.getModel(\"a\")); s.create();",
         "Model is unable to create sub models without existing parent!"},
        {"Model m(\"a\"); m.getModel(\"zz\");", "Element \"zz\" does not exists in \"a\"!"},
        // No script type wraps this node here and no other binding answers.
        {"Model m(\"a\"); m.getModel(\"buf\");",
         "The type (\"cBufferMem\") of element \"buf\" is not supported here. Sorry."},
        // One node per name: a persistent node of another kind is refused.
        {"Model m(\"a\"); m.newPersistentBool(\"n\");",
         "Node \"n\" exists with another kind (piInt64)!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_THAT(errorMessage(c.script), testing::HasSubstr(c.message));
    }
}

/// Another binding's constructor: a plain int holding 7 for every node.
class cOtherBinding : public krmi::cConnectable {
public:
    explicit cOtherBinding(ksl::cTypeManager& typeMgr) : mTypeMgr(typeMgr) {}
    kstd::tSharedObject<ksl::cAbstractObject> sltConstruct(kmva::cAbstractNodeUI& node) {
        asked = node.name().c_str();
        return kstd::tSharedObject<ksl::cAbstractObject>(
            new ksl::tGenericObject<ksl::cBITInt64, std::int64_t>(mTypeMgr, 7));
    }
    std::string asked;

private:
    ksl::cTypeManager& mTypeMgr;
};

TEST_F(cKSLModelTypeTest, OtherBindingsWrapUnknownNodes) {
    cBufferNode flag("flag");
    cDMDataModel sub("sub", a, nullptr);
    a.addNode(flag);
    cOtherBinding other(interpreter.typeMgr());
    core().sigTryConstructOnDemand.connect(krmi::slotCall(other, &cOtherBinding::sltConstruct), 1);
    run("Model m(\"a\");\n"
        "int v = m.getModel(\"flag\");\n"
        "int w = m.flag;\n"
        "Model s(m.sub);\n"
        "string name = s.getModelName();\n");
    EXPECT_EQ(other.asked, "flag");
    EXPECT_EQ(global("v"), "7");
    EXPECT_EQ(global("w"), "7");
    EXPECT_EQ(global("name"), "sub");
}

TEST_F(cKSLModelTypeTest, AssignmentSharesTheModel) {
    run("Model x(\"a.q\"); x.create();\n"
        "Model y(\"a\");\n"
        "y = x;\n"
        "string name = y.getModelName();\n"
        "Model z(x);\n"
        "z.setPath(\"a.w\");\n"
        "bool zValid = z.isModel(); bool xValid = x.isModel();\n");
    EXPECT_EQ(global("name"), "q");
    EXPECT_EQ(global("zValid"), "false");
    EXPECT_EQ(global("xValid"), "true");
}

TEST_F(cKSLModelTypeTest, ManagedNodesGoWithTheValuePersistentOnesStay) {
    run("Model m(\"a\");\n"
        "BoolModel x = m.newBool(\"x\");\n"
        "BoolModel y = m.newBool(\"x\");\n"
        "x = true;\n"
        "BoolModel p = m.newPersistentBool(\"p\");\n"
        "BoolModel q = m.newPersistentBool(\"p\");\n"
        "p = true;\n"
        "bool qv = q;\n"
        "BoolModel g = m.getModel(\"p\");\n"
        "bool gv = g;\n"
        "string[] n; m.getNodeList(n, true);\n"
        "string all = n[0] + \",\" + n[1] + \",\" + n[2];\n");
    EXPECT_EQ(global("all"), "x:piBool,x:piBool,p:piBool");
    EXPECT_EQ(global("qv"), "true");
    EXPECT_EQ(global("gv"), "true");
    interpreter.globalScope().clearObjects();
    // Only the persistent node is left once the script's values are gone.
    ASSERT_FALSE(a.lstNodes().empty());
    EXPECT_EQ((*a.lstNodes().begin())->name(), "p");
    EXPECT_EQ(++a.lstNodes().begin(), a.lstNodes().end());
}

TEST_F(cKSLModelTypeTest, VoidMembersAreCalledOthersAreNot) {
    run("Model m(\"a\");\n"
        "VoidModel go = m.newPersistentVoid(\"go\");\n"
        "IntModel n = m.newPersistentInt(\"n\");\n"
        "int submits = 0; void count() { submits = submits + 1; }\n"
        "go.setOnChange(\"count\");\n"
        "m.go();\n");
    auto* const go = dynamic_cast<tVoidNode*>(a.tryFindNode("go", cAny));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->contentsVersion(), 1u);
    EXPECT_THAT(errorMessage("Model m(\"a\"); m.n();"),
                testing::HasSubstr("Using models as a function is only allowed for cVoidModel!"));
    EXPECT_NE(errorOf("Model m(\"a\"); m.go(1);"), 0);
}

TEST_F(cKSLModelTypeTest, GenericNodesHoldTheSecondArgument) {
    run("Model m(\"a\");\n"
        "GenericModel g = m.newGeneric(\"g\", 42);\n"
        "string[] n; m.getNodeList(n, true); string entry = n[0];\n");
    EXPECT_EQ(global("entry"), "g:cByteArray");
    EXPECT_EQ(errorOf("Model m(\"a\"); m.newGeneric(\"g\");"), 1002);
}

} // namespace
