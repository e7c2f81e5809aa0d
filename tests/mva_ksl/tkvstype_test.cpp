// Tests of the assignment of the value-holding model types: a variable of the same kind
// rebinds, a temporary (an operator's result, which may share an operand's node) is written.
#include "kvsmodeltest.h"
#include "mva2/mva_ksl/types/mva/ckvsintobject.h"

#include <gtest/gtest.h>

namespace {

class cKVSTypeAssignmentTest : public kvstest::cKVSModelTest {};

TEST_F(cKVSTypeAssignmentTest, TemporaryIsWrittenNotBound) {
    // The operator's result is a temporary copied from an operand: assigning it to c must
    // leave the operands' nodes alone when c is written afterwards.
    const struct {
        const char* script;
        const char* r; // c right after the operator's result
        const char* a;
        const char* b;
        const char* c;
    } cases[] = {
        {"IntModel a(1); IntModel b(2); IntModel c(0); c = a + b; int r = c; c = 10;"
         "int va = a; int vb = b; int vc = c;",
         "3", "1", "2", "10"},
        {"IntModel a(1); IntModel b(2); IntModel c(0); c = -b; int r = c; c = 10;"
         "int va = a; int vb = b; int vc = c;",
         "-2", "1", "2", "10"},
        {"BoolModel a(true); BoolModel b(false); BoolModel c(false); c = !b; bool r = c;"
         "c = false; bool va = a; bool vb = b; bool vc = c;",
         "true", "true", "false", "false"},
        {"DoubleModel a(1.5); DoubleModel b(2); DoubleModel c(0); c = a + b; double r = c;"
         "c = 10; double va = a; double vb = b; double vc = c;",
         "3.5", "1.5", "2", "10"},
        {"StringModel a(\"x\"); StringModel b(\"y\"); StringModel c(\"\"); c = a + b;"
         "string r = c; c = \"z\"; string va = a; string vb = b; string vc = c;",
         "xy", "x", "y", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        interpreter.clear();
        run(c.script);
        EXPECT_EQ(global("r"), c.r);
        EXPECT_EQ(global("va"), c.a);
        EXPECT_EQ(global("vb"), c.b);
        EXPECT_EQ(global("vc"), c.c);
    }

    // The result reaches c's own node.
    interpreter.clear();
    run("IntModel a(1); IntModel b(2); IntModel c(0); c = a + b;");
    ASSERT_NE(findNode<tKVSIntNode>("c"), nullptr);
    EXPECT_EQ(findNode<tKVSIntNode>("c")->value(), 3);

    // A variable still rebinds: c then writes into b's node.
    interpreter.clear();
    run("IntModel b(2); IntModel c(0); c = b; c = 10; int vb = b;");
    EXPECT_EQ(global("vb"), "10");
}

} // namespace
