// Tests of the tree-view script type "cZUVudeView": declarations of every form, the rebinding
// assignment, the refused operators and arguments, and the node methods scripts call.
#include "../../mva_ksl/kvsmodeltest.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "tree_view_binding/ckvstreeviewobject.h"
#include "tree_view_binding/ckvstreeviewtype.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

class cKVSTreeViewTypeTest : public kvstest::cKVSModelTest {
protected:
    cKVSTreeViewTypeTest() {
        interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
            new cKVSTreeViewType(interpreter.typeMgr(), core())));
    }
    ~cKVSTreeViewTypeTest() override { interpreter.clear(); }

    /// The tree-view node the global variable name works on.
    tTreeViewNode& nodeOf(const char* name) {
        return cKVSTreeViewType::getTVObject(kvsVariable(name)).specificModel();
    }
    /// The tree the global variable name shows.
    const cTreeView& treeOf(const char* name) { return nodeOf(name).object(); }
    /// A tree-view model node in model, owned by the fixture.
    tTreeViewNode& addTreeNode(kmva::cDMDataModel& model, const char* name) {
        mNodes.push_back(std::make_unique<tTreeViewNode>(kstd::cAsciiString(name)));
        model.addNode(*mNodes.back());
        return *mNodes.back();
    }

private:
    std::vector<std::unique_ptr<tTreeViewNode>> mNodes;
};

TEST_F(cKVSTreeViewTypeTest, TypeAndScope) {
    EXPECT_EQ(scriptType("cZUVudeView").typeId(), ksl::cTypeManager::Custom);
    EXPECT_EQ(std::string(scriptType("cZUVudeView").scope().debugName().c_str()),
              "cTreeViewModelScope");
    EXPECT_EQ(createObjectError("cZUVudeView"),
              "Unable to create an object of cTreeViewModel without constructor!");
    run("cZUVudeView t;");
    EXPECT_FALSE(kvsVariable("t").isTrue());
    cAbstractKVSObject& tree = kvsVariable("t");
    EXPECT_EQ(cKVSTreeViewType::isTVObject(tree), &cKVSTreeViewType::getTVObject(tree));
    run("int i = 1;");
    const kstd::cAsciiString name("i");
    const kstd::tSharedObject<ksl::cAbstractObject> number =
        interpreter.globalScope().tryFindObject(kstd::tConstArrayRef<char>(name, 0, 1),
                                                ksl::cScope::SearchAll);
    ASSERT_TRUE(number);
    EXPECT_EQ(cKVSTreeViewType::isTVObject(*number), nullptr);
    EXPECT_THROW((void)cKVSTreeViewType::getTVObject(*number), kstd::cBugException);
}

TEST_F(cKVSTreeViewTypeTest, DeclarationBindsToTheNodeOfItsNameOrCreatesOne) {
    tTreeViewNode& existing = addTreeNode(root, "t");
    existing.object().root().addRow();
    run("cZUVudeView t; cZUVudeView u; cZUVudeView c(t);");
    // Bound to the node of that name: a view of it, no tree of its own.
    EXPECT_EQ(&treeOf("t"), &existing.object());
    EXPECT_EQ(treeOf("t").root().childCount(), 1u);
    // None of that name: a new node with an empty tree in the current model.
    tTreeViewNode* const created = findNode<tTreeViewNode>("u");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&treeOf("u"), &created->object());
    EXPECT_EQ(treeOf("u").root().childCount(), 0u);
    // A tree-view argument: a second object on the same node.
    EXPECT_EQ(&nodeOf("c"), &nodeOf("t"));

    // A construction outside a declaration names its node "tmp".
    interpreter.clear();
    root.clear();
    run("cZUVudeView t(cZUVudeView());");
    ASSERT_NE(findNode<tTreeViewNode>("tmp"), nullptr);
    EXPECT_EQ(&treeOf("t"), &findNode<tTreeViewNode>("tmp")->object());
}

TEST_F(cKVSTreeViewTypeTest, ViewParameterAndElementFindTheFormsNode) {
    tTreeViewNode& node = addTreeNode(form, "devices");
    run("cZUVudeView d(\"form\", \"devices\");");
    EXPECT_EQ(&treeOf("d"), &node.object());
    EXPECT_EQ(findNode<tTreeViewNode>("d"), nullptr);
    EXPECT_THAT(errorMessage("cZUVudeView n(\"form\", \"none\");"), HasSubstr("none"));
}

TEST_F(cKVSTreeViewTypeTest, RefusedArguments) {
    const char* const invalid =
        "Invalid constructor parameters for creating an object of cZUVudeView!";
    const char* const scripts[] = {
        "cZUVudeView t(\"form\");", // one string alone
        "cZUVudeView t(1);",
        "cZUVudeView t(1, 2);",
        "IntModel i(1); cZUVudeView t(i);",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        interpreter.clear();
        EXPECT_THAT(errorMessage(script), HasSubstr(invalid));
    }
    // A node of that name with another value type cannot be viewed as a tree.
    interpreter.clear();
    EXPECT_THAT(errorChain("IntModel n(1); cZUVudeView n;"), HasSubstr("Incompatible Models"));
}

TEST_F(cKVSTreeViewTypeTest, AssignmentRebindsAndOtherOperatorsAreUnknown) {
    run("cZUVudeView a; cZUVudeView b; a = b;");
    EXPECT_EQ(&nodeOf("a"), &nodeOf("b"));
    EXPECT_EQ(&treeOf("a"), &findNode<tTreeViewNode>("b")->object());

    const char* const unknown = "Unknown operator for type cZUVudeView!";
    const char* const operations[] = {
        "a = 1;", "a = \"text\";", "IntModel i(1); a = i;", "a + b;", "a++;", "-a;",
    };
    for (const char* operation : operations) {
        SCOPED_TRACE(operation);
        interpreter.clear();
        root.clear();
        EXPECT_THAT(errorMessage(std::string("cZUVudeView a; cZUVudeView b; ") + operation),
                    HasSubstr(unknown));
    }
}

TEST_F(cKVSTreeViewTypeTest, NodeMethods) {
    tTreeViewNode& node = addTreeNode(root, "t");
    run("int calls = 0; void changed() { calls = calls + 1; }"
        "cZUVudeView t; t.setOnChange(\"changed\"); t.submit();");
    settle();
    EXPECT_EQ(global("calls"), "1");
    // A component fills the tree and submits: the script hears of it.
    node.object().root().addRow();
    node.submit();
    settle();
    EXPECT_EQ(global("calls"), "2");

    run("cZUVudeView t; t.setEnabled(false); t.setWriteable(false);");
    EXPECT_FALSE(node.properties().isEnabled());
    EXPECT_FALSE(node.properties().isWritable());
    EXPECT_TRUE(node.properties().isReadable());
    run("cZUVudeView t; t.setReadable(false);");
    EXPECT_FALSE(node.properties().isReadable());
}

} // namespace
