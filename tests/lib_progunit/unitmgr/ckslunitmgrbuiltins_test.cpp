// The device manager's script built-ins: constant-text functions and "print".
#include "../../kov_core/debugcapture.h"
#include "../../kov_sl/kslscripttest.h"
#include "lib_progunit/lcprogunitmgm/ckslunitmgrbuiltins.h"

namespace {

class cUnitMgrBuiltInsTest : public ksltest::cScriptTest {
protected:
    cUnitMgrBuiltInsTest() {
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new ksl::cMthReturnString("ed", interpreter.typeMgr(), "0:7")));
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new ksl::cBuiltInFunctionPrint(interpreter.typeMgr())));
    }
};

TEST_F(cUnitMgrBuiltInsTest, ConstantTextIsAFreshObjectOnEveryCall) {
    const ksltest::cScriptCase cases[] = {
        {"string s = ed();", "s", "0:7"},
        // Changing one result leaves the next call's text alone.
        {"string a = ed(); a = a + \"x\"; string s = ed();", "s", "0:7"},
        {"string a = ed(); a = a + \"x\"; string s = a;", "s", "0:7x"},
    };
    expectValues(cases);
}

TEST_F(cUnitMgrBuiltInsTest, ArgumentLimitsAreChecked) {
    const ksltest::cErrorCase cases[] = {
        {"string s = ed(1);", 1003},
        {"print();", 1002},
        {"print(1, 2, 3, 4, 5, 6, 7, 8);", 0},
    };
    expectErrors(cases);
}

TEST_F(cUnitMgrBuiltInsTest, PrintWritesOneRecordOfAllArgumentsInOrder) {
    kovtest::cDebugCapture capture;
    run("int i = 42; print(\"a\", i, true);");
    EXPECT_TRUE(capture.contains("== SCRIPT ==: a42true\n")) << capture.text();
    capture.clearText();
    run("print(ed());");
    EXPECT_TRUE(capture.contains("== SCRIPT ==: 0:7\n")) << capture.text();
}

} // namespace
