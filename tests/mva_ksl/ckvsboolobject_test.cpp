// Tests of BoolModel and the model-node frame under it: the constructor's forms, values
// travelling between variable and node, rebinding, conversions and refused writes.
#include "../kov_core/manualmainqueue.h"
#include "kov_sl/core/ckslscript.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/ckvsboolobject.h"
#include "mvakslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// BoolModel scripts on a plain data-view manager.
class cKVSBoolTest : public kovtest::tMVAKSLScriptTest<> {
protected:
    tBoolNode* node(const char* name, kmva::cDMDataModel* model = nullptr) {
        return findNode<tBoolNode>(name, model);
    }
    cKVSBoolObject& variable(const char* name) { return kvsVariable(name).boolObject(); }
};

TEST_F(cKVSBoolTest, DeclarationCreatesANodeInTheCurrentScriptModel) {
    const struct {
        const char* script;
        const char* node;
        bool value;
    } cases[] = {
        {"BoolModel b(true);", "b", true},
        {"BoolModel b(false);", "b", false},
        {"BoolModel b(7);", "b", true},           // converted to bool
        {"BoolModel b(0, 1, 2, 3);", "b", false}, // arguments 2 to 4 are ignored
        {"BoolModel b;", "b", false},             // a plain declaration calls the constructor too
        {"cBoolModel b(true);", "b", true},       // the deprecated name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        tBoolNode* const n = node(c.node);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->value(), c.value);
        interpreter.clear(); // the node goes with its last object
        EXPECT_EQ(node(c.node), nullptr);
    }
    run("newModel(\"M\"); BoolModel m(true);");
    kmva::cDMDataModel* const m = root.tryFindModel("M", kcs::cComponentAddr(0, 0));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(node("m", m), nullptr);
    EXPECT_EQ(node("m"), nullptr);
}

TEST_F(cKVSBoolTest, ConstructorErrors) {
    EXPECT_EQ(errorOf("BoolModel b(1, 2, 3, 4, 5);"), 1003);
    // A path whose parameter is missing names no node.
    EXPECT_NE(errorMessage("BoolModel b(\"prm.x\");"), "");
    EXPECT_EQ(node("b"), nullptr);
}

TEST_F(cKVSBoolTest, NameAndPathFormsBindToExistingNodes) {
    tBoolNode a("a", false);
    root.addNode(a);
    kmva::cDMDataModel form("F");
    tBoolNode x("x", true);
    form.addNode(x);
    args.setParameter("prm", form);
    // The name form runs before the new-node form: the value stays.
    run("BoolModel a(true); BoolModel p(\"prm.x\"); a = p;");
    EXPECT_FALSE(a.value());
    EXPECT_EQ(&variable("p").model().root(), &x);
    EXPECT_EQ(&variable("a").model().root(), &x); // a was rebound to p's node
    EXPECT_EQ(node("p"), nullptr);
    x = false;
    EXPECT_FALSE(variable("a").isTrue());
    EXPECT_FALSE(variable("p").isTrue());
}

TEST_F(cKVSBoolTest, NodeOfAnotherTypeIsRefused) {
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> i("i", 3);
    root.addNode(i);
    EXPECT_THAT(errorMessage("BoolModel i(true);"), testing::HasSubstr("Incompatible Models!"));
}

TEST_F(cKVSBoolTest, CopySharesTheNodeAndBothFollowIt) {
    run("BoolModel a(false); BoolModel b(a); b = true; BoolModel c(BoolModel(true));");
    tBoolNode* const a = node("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->value());
    EXPECT_TRUE(variable("a").isTrue());
    EXPECT_EQ(&variable("b").model(), &variable("a").model());
    EXPECT_EQ(node("b"), nullptr);
    // A temporary argument's node takes the declared name.
    ASSERT_NE(node("c"), nullptr);
    EXPECT_EQ(node("tmp"), nullptr);
    *a = false;
    EXPECT_FALSE(variable("a").isTrue());
    EXPECT_FALSE(variable("b").isTrue());
}

TEST_F(cKVSBoolTest, AssignmentRebindsOrWritesThrough) {
    tBoolNode a("a", true);
    tBoolNode b("b", true);
    root.addNode(a);
    root.addNode(b);
    run("BoolModel a(true); BoolModel b(true); b = a; b = false;");
    EXPECT_FALSE(a.value()); // b stands on a's node now
    EXPECT_TRUE(b.value());  // b's former node kept its value
    EXPECT_EQ(&variable("b").model().root(), &a);

    run("BoolModel x(false); x = 5; BoolModel y(true); y &= false; BoolModel z(false); z++;");
    EXPECT_TRUE(node("x")->value());
    EXPECT_FALSE(node("y")->value());
    EXPECT_TRUE(node("z")->value());
}

TEST_F(cKVSBoolTest, ComparisonsWriteNothing) {
    tBoolNode a("a", true);
    tBoolNode b("b", false);
    root.addNode(a);
    root.addNode(b);
    const std::uint32_t va = a.contentsVersion();
    const std::uint32_t vb = b.contentsVersion();
    run("BoolModel a(false); BoolModel b(true); bool x = a == b; bool y = a || b; "
        "bool z = !a; bool w = a != b;");
    EXPECT_EQ(global("x"), "false");
    EXPECT_EQ(global("z"), "false");
    EXPECT_EQ(global("w"), "true");
    EXPECT_EQ(a.contentsVersion(), va);
    EXPECT_EQ(b.contentsVersion(), vb);
    // Compound assignments do write.
    run("BoolModel a(false); a |= false;");
    EXPECT_NE(a.contentsVersion(), va);
}

TEST_F(cKVSBoolTest, ConvertsToIntegersAndBoolOnly) {
    expectValues({
        {"BoolModel a(true); int i = a;", "i", "1"},
        {"BoolModel a(false); int i = a;", "i", "0"},
        {"BoolModel a(true); uint u = a;", "u", "1"},
        {"BoolModel a(true); bool b = a;", "b", "true"},
    });
    EXPECT_EQ(errorOf("BoolModel a(true); string s = a;"), 1401);
}

TEST_F(cKVSBoolTest, RefusedWriteLeavesTheVariableShowingTheNode) {
    tBoolNode a("a", false);
    root.addNode(a);
    a.properties().setWritable(false);
    EXPECT_THAT(errorMessage("BoolModel a(false); a = true;"),
                testing::HasSubstr("Unable to change model \"a\"!"));
    EXPECT_FALSE(a.value());
    EXPECT_FALSE(variable("a").isTrue());
}

} // namespace

namespace {

/// A script object with the binding on the main work queue, driven by hand.
class cKVSBoolScriptTest : public testing::Test {
protected:
    cKVSBoolScriptTest() : viewMgr(env.mgr), root("R") {
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(
            new cMVA2KSLBinding(viewMgr, locale, args, root)));
    }
    void start(const std::string& text) {
        mText = kstd::cAsciiString();
        mText.append(text.data(), static_cast<unsigned int>(text.size()));
        script.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        script.schedule(kovtest::cManualMainQueue::queue());
    }
    static void cycles(unsigned int n) {
        for (unsigned int i = 0; i < n; ++i)
            kovtest::cManualMainQueue::process();
    }
    std::string global(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            script.interpreter().globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        return object ? std::string(object->toString().c_str()) : "(none)";
    }

    kovtest::cManualMainQueue queue;
    kovtest::cMVAEnvironment env;
    kmva::cDVAbstractDataViewMgr viewMgr;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kmva::cDMDataModel root;
    ksl::cKSLScript script;

private:
    kstd::cAsciiString mText;
};

TEST_F(cKVSBoolScriptTest, PausedScriptRunsItsHandlerOncePerChangeAndRestart) {
    start("int calls = 0; void changed() { calls = calls + 1; }"
          "BoolModel b(false); b.setOnChange(\"changed\"); while (true) pause();");
    cycles(5);
    ASSERT_TRUE(script.hasPaused());
    const kstd::cAsciiString name("b");
    auto* const b = dynamic_cast<tBoolNode*>(
        root.tryFindNodeNoPath(kstd::tConstArrayRef<char>(name, 0, name.length())));
    ASSERT_NE(b, nullptr);
    *b = true;  // injects the call
    *b = false; // arrives while the call is pending: one restart afterwards
    // The restart work may run in the pass that schedules it (when the clock has not moved
    // on), so it is not always seen waiting; at most one is ever queued.
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(kovtest::cManualMainQueue::count("Delayed handler restart."), 1u);
        cycles(1);
    }
    EXPECT_EQ(global("calls"), "2");
    EXPECT_TRUE(script.hasPaused());
    EXPECT_FALSE(script.isError());
}

} // namespace
