// Tests of VoidModel: declarations, triggering every object on a node, rebinding and the
// operators and conversions it refuses.
#include "kvsmodeltest.h"
#include "mva2/mva_ksl/types/mva/ckvsvoidobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class cKVSVoidModelTest : public kvstest::cKVSModelTest {
protected:
    static constexpr const char* Counters =
        "int a = 0; int b = 0; void ha() { a = a + 1; } void hb() { b = b + 1; }";
};

TEST_F(cKVSVoidModelTest, SubmitRunsTheHandlerOfEveryObjectOnTheNodeOnce) {
    run(std::string(Counters) + "VoidModel v(1); VoidModel w(v); VoidModel other(0);");
    ASSERT_NE(findNode<tKVSVoidNode>("v"), nullptr);
    setHandler("v", "ha");
    setHandler("w", "hb");
    settle();
    EXPECT_EQ(global("a"), "0"); // nothing runs at creation
    kvsVariable("v").submit();
    settle();
    EXPECT_EQ(global("a"), "1");
    EXPECT_EQ(global("b"), "1");
    kvsVariable("other").submit();
    settle();
    EXPECT_EQ(global("a"), "1");
}

TEST_F(cKVSVoidModelTest, ScriptMethodsSetTheHandlerAndSubmit) {
    run(std::string(Counters) + "VoidModel v(1); VoidModel w(v); v.setOnChange(\"ha\");"
                                "w.setOnChange(\"hb\"); v.submit();");
    settle();
    EXPECT_EQ(global("a"), "1");
    EXPECT_EQ(global("b"), "1");
}

TEST_F(cKVSVoidModelTest, AssignmentRebindsOnlyToAVoidModel) {
    run(std::string(Counters) + "VoidModel v(0); VoidModel w(0); v = w; v = 5;");
    setHandler("v", "ha");
    settle();
    EXPECT_EQ(global("a"), "0");
    kvsVariable("w").submit();
    settle();
    EXPECT_EQ(global("a"), "1");
    EXPECT_EQ(&kvsVariable("v").model().root(), &kvsVariable("w").model().root());
}

TEST_F(cKVSVoidModelTest, DeclarationForms) {
    EXPECT_EQ(createObjectError("VoidModel"),
              "Unable to create an object of cVoidModel without constructor!");
    tKVSVoidNode go(kstd::cAsciiString("go"));
    form.addNode(go);
    kvstest::cChangeCounter changes(go);
    run("VoidModel v(\"form.go\");");
    EXPECT_EQ(findNode<tKVSVoidNode>("v"), nullptr);
    kvsVariable("v").submit();
    EXPECT_EQ(changes.count, 1);
    // Neither a string nor a VoidModel: ignored, a new node.
    run("StringModel s(\"x\"); VoidModel v(s);");
    EXPECT_NE(findNode<tKVSVoidNode>("v"), nullptr);
}

TEST_F(cKVSVoidModelTest, OperatorsAndConversionsFail) {
    const char* const scripts[] = {
        "VoidModel v(0); int x = 0; x = v + 1;",
        "VoidModel v(0); VoidModel w(0); int x = 0; x = v == w;",
        "VoidModel v(0); v++;",
        "VoidModel v(0); int x = v;",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_NE(errorChain(script), "");
    }
    run("VoidModel v(0); bool t = false; if (v) { t = true; }");
    EXPECT_EQ(global("t"), "false");
}

} // namespace
