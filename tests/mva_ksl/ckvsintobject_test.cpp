// Tests of IntModel: new, copied, named and path nodes, the inclusive range on every write,
// rebinding, conversions and the failures of declarations.
#include "kvsmodeltest.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/mva_ksl/types/mva/ckvsintobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class cKVSIntModelTest : public kvstest::cKVSModelTest {
protected:
    std::int64_t nodeValue(const char* name) { return findNode<tKVSIntNode>(name)->value(); }
};

TEST_F(cKVSIntModelTest, NewNodeWithoutRangeTakesEveryValue) {
    run("IntModel i(5);");
    tKVSIntNode* const n = findNode<tKVSIntNode>("i");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value(), 5);
    EXPECT_EQ(n->properties().minValue(), 0);
    EXPECT_EQ(n->properties().maxValue(), 0);
    run("IntModel i(5); i = -100; i += 3; int v = i; i++; int w = i;");
    EXPECT_EQ(nodeValue("i"), -96);
    EXPECT_EQ(global("v"), "-97");
    EXPECT_EQ(global("w"), "-96");
}

TEST_F(cKVSIntModelTest, RefusedWriteKeepsNodeAndVariable) {
    EXPECT_EQ(errorChain("IntModel i(5, 0, 10); i = 11;"),
              "Unable to change model \"i\"! <- Value violates maximum value of 10 for model "
              "\"i\"!");
    EXPECT_EQ(nodeValue("i"), 5);
    EXPECT_EQ(kvsVariable("i").varData().miInteger, 5); // the variable shows the node's value
    EXPECT_THAT(errorChain("IntModel i(5, 0, 10); i -= 6;"),
                HasSubstr("Value violates min value of 0 for model \"i\"!"));
    EXPECT_EQ(kvsVariable("i").varData().miInteger, 5);

    // The bounds are inclusive.
    run("IntModel i(5, 0, 10); i = 10; int top = i; i = 0;");
    EXPECT_EQ(global("top"), "10");
    EXPECT_EQ(nodeValue("i"), 0);
    EXPECT_THAT(errorChain("IntModel i(10, 0, 10); i++;"),
                HasSubstr("Value violates maximum value of 10"));
    EXPECT_EQ(nodeValue("i"), 10);
}

TEST_F(cKVSIntModelTest, DeclarationsAgainstTheirOwnRange) {
    struct Case {
        const char* script;
        bool refused;
    };
    const Case cases[] = {
        {"IntModel j(5, 10, 20);", true},
        // Minimum 5, maximum 0: the bounds differ and 6 lies above the maximum.
        {"IntModel j(6, 5);", true},
        {"IntModel j(7, 3, 3);", false}, // equal bounds: no range
        {"IntModel j(7, 3, 9, 100);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = errorChain(c.script);
        if (c.refused) {
            EXPECT_THAT(error, HasSubstr("Unable to change model \"j\"!"));
            EXPECT_EQ(findNode<tKVSIntNode>("j"), nullptr);
        } else {
            EXPECT_EQ(error, "");
            ASSERT_NE(findNode<tKVSIntNode>("j"), nullptr);
            EXPECT_EQ(nodeValue("j"), 7);
        }
        interpreter.clear();
    }
}

TEST_F(cKVSIntModelTest, CopyNameAndPathFormsShareNodes) {
    run("IntModel a(1); IntModel b(a); b = 7; int va = a;");
    EXPECT_EQ(global("va"), "7");

    // Assigning one IntModel to another rebinds; the former node keeps its value.
    run("IntModel a(1); IntModel c(3); c = a; c = 8; int va = a;");
    EXPECT_EQ(global("va"), "8");
    interpreter.clear();

    // A node of the declared name in the script model is taken as it is.
    tKVSIntNode existing(kstd::cAsciiString("n"), 42);
    root.addNode(existing);
    run("IntModel n(9); int v = n;");
    EXPECT_EQ(global("v"), "42");
    EXPECT_EQ(existing.value(), 42);
    interpreter.clear();

    // A single string names a node of a form parameter; with a second argument it is a value.
    tKVSIntNode x(kstd::cAsciiString("x"), 3);
    form.addNode(x);
    run("IntModel p(\"form.x\"); p = 4;");
    EXPECT_EQ(x.value(), 4);
    EXPECT_NE(errorChain("IntModel q(\"form.x\", 1);"), "");
    EXPECT_EQ(findNode<tKVSIntNode>("q"), nullptr);
}

// The text form (what print shows): the path the node was named by, or its name, and its
// value; a kind without a plain value shows the path alone.
TEST_F(cKVSIntModelTest, TextFormShowsTheNodesPathAndValue) {
    tKVSIntNode x(kstd::cAsciiString("x"), 3);
    form.addNode(x);
    struct tCase {
        const char* script;
        const char* text; ///< of the global "v"
    };
    const tCase cases[] = {
        {"IntModel v(-5);", "v = -5"},
        {"IntModel v(\"form.x\"); v = 4;", "form.x = 4"},
        {"IntModel p(\"form.x\"); IntModel v(p);", "form.x = 4"}, // a copy keeps the path
        {"IntModel p(\"form.x\"); IntModel v(1); v = p;", "x = 4"}, // rebound: the node's name
        {"BoolModel v(true);", "v = true"},
        {"DoubleModel v(1.5);", "v = 1.5"},
        {"StringModel v(\"a b\");", "v = a b"},
        {"MessageModel v(message()); v << \"A %x%\" << 5;", "v = A 5"},
        {"VoidModel v();", "v"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(errorChain(c.script), "");
        EXPECT_EQ(std::string(kvsVariable("v").toString().c_str()), c.text);
        interpreter.clear();
    }
}

TEST_F(cKVSIntModelTest, Conversions) {
    run("IntModel i(-1); uint u = i; bool b = i; double d = i; double m1 = -1;"
        "int k = i;");
    EXPECT_EQ(global("u"), "-1"); // the 64 bits of -1: uint prints them signed
    EXPECT_EQ(global("b"), "true");
    EXPECT_EQ(global("d"), global("m1"));
    EXPECT_EQ(global("k"), "-1");
    EXPECT_NE(errorOf("IntModel i(42); string s = i;"), 0);
}

TEST_F(cKVSIntModelTest, RestoredValueIsWrittenThroughTheRange) {
    run("IntModel i(5, 0, 10);");
    cAbstractKVSObject& i = kvsVariable("i");
    ksl::cAbstractObject::tVarData data = i.varData();
    data.miInteger = 8;
    i.setVarData(data);
    i.applyVarData();
    EXPECT_EQ(nodeValue("i"), 8);
    data.miInteger = 50;
    i.setVarData(data);
    EXPECT_THROW(i.applyVarData(), kstd::cRuntimeException);
    EXPECT_EQ(nodeValue("i"), 8);
}

TEST_F(cKVSIntModelTest, PlainDeclarationCallsTheConstructor) {
    run("IntModel i; i = 3;");
    EXPECT_EQ(nodeValue("i"), 3);
    EXPECT_EQ(createObjectError("IntModel"),
              "Unable to create an object of cIntModel without constructor!");
}

} // namespace
