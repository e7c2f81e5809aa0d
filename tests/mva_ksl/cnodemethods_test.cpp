// Tests of the shared node methods on BoolModel objects: flags, aspects, definitions,
// value, the on-change handler and the methods a bool node does not support.
#include "../kov_core/manualmainqueue.h"
#include "kov_core/std/cbugexception.h"
#include "mva2/kov_mva/model/caspect.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mvakslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

class cNodeMethodsTest : public kovtest::tMVAKSLScriptTest<> {
protected:
    tBoolNode& node(const char* name) {
        tBoolNode* const found = findNode<tBoolNode>(name);
        if (!found)
            throw std::runtime_error(name);
        return *found;
    }
    /// Runs the injected calls, then the due works, until neither has anything left.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            interpreter.execute(0);
            kovtest::cManualMainQueue::process();
        }
    }

    kovtest::cManualMainQueue queue;
};

TEST_F(cNodeMethodsTest, FlagSettersAndEnabled) {
    EXPECT_EQ(errorMessage("BoolModel a(true); bool e1 = a.enabled(); a.setEnabled(false);"
                           "bool e2 = a.enabled(); a.setReadable(0); a.setWriteable(false);"),
              "");
    EXPECT_EQ(global("e1"), "true");
    EXPECT_EQ(global("e2"), "false");
    const kmva::cBasicModelProperties& p = node("a").properties();
    EXPECT_FALSE(p.isEnabled());
    EXPECT_FALSE(p.isReadable());
    EXPECT_FALSE(p.isWritable());
}

TEST_F(cNodeMethodsTest, AspectsAreSetOnceAndUpdated) {
    run("BoolModel a(true); string before = a.getAspect(\"go\");"
        "a.setAspect(\"go\", \"first\"); a.setAspect(\"go\", \"second\");"
        "string after = a.getAspect(\"go\"); a.setAspect(\"g\xc3\xa4\", \"x\");");
    EXPECT_EQ(global("before"), "");
    EXPECT_EQ(global("after"), "second");
    tBoolNode& a = node("a");
    ASSERT_NE(a.hasAspects(), nullptr);
    int aspects = 0;
    for (const kmva::cAspect& aspect : *a.hasAspects())
        aspects += aspect.name() == "go" ? 1 : 0;
    EXPECT_EQ(aspects, 1); // set twice, listed once
    EXPECT_NE(a.hasAspect("g?"), nullptr);
}

TEST_F(cNodeMethodsTest, DefinitionsAreFoundOrEnteredEmpty) {
    run("BoolModel a(true); string unset = a.getDefinition(\"k\");"
        "a.setDefinition(\"d\", \"v1\"); a.setDefinition(\"d\", \"v2\");"
        "string d = a.getDefinition(\"d\");");
    EXPECT_EQ(global("unset"), "");
    EXPECT_EQ(global("d"), "v2");
    tBoolNode& a = node("a");
    EXPECT_EQ(a.definitions()[kucs::cString("d")], kucs::cString("v2"));
    EXPECT_EQ(a.definitions().size(), 2u); // "k" was entered with the empty text
}

TEST_F(cNodeMethodsTest, ValueIsAPlainBool) {
    run("BoolModel a(true); bool v = a.value(); a = false; bool w = a.value();");
    EXPECT_EQ(global("v"), "true");
    EXPECT_EQ(global("w"), "false");
}

TEST_F(cNodeMethodsTest, RangeMethodsRefuseABoolModel) {
    // BoolModel does not register them; the classes refuse anything but IntModel.
    EXPECT_NE(errorOf("BoolModel a(true); a.maximum();"), 0);
    run("BoolModel a(true);");
    cAbstractKVSObject& a = kvsVariable("a");
    ksl::cExpressionCompiler::cCalcStack stack;
    const kstd::tSharedObject<ksl::cAbstractObject> self(a.createCopy());
    cMthModelMaximum maximum(interpreter.typeMgr(), a.type());
    try {
        (void)maximum.exec(interpreter.globalScope(), self, 0, stack);
        ADD_FAILURE() << "maximum() did not throw";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unsupported type for cMthModelMaximum (object a)!");
    }
}

TEST_F(cNodeMethodsTest, SetOnChangeNeedsAStringAndCallsTheHandler) {
    EXPECT_THAT(errorMessage("BoolModel a(true); a.setOnChange(5);"),
                testing::HasSubstr("Function a.onChange needs a string as argument."));
    run("int calls = 0; void changed() { calls = calls + 1; }"
        "BoolModel a(true); a.setOnChange(\"changed\"); BoolModel b(false); b.setOnChange(\"\");");
    node("a") = false;
    node("b") = true;
    settle();
    EXPECT_EQ(global("calls"), "1");
    EXPECT_FALSE(kvsVariable("a").isTrue());
    EXPECT_TRUE(kvsVariable("b").isTrue());
}

} // namespace
