// Try statements in whole scripts: which clause catches a thrown value, what its variable
// holds, where a value thrown again goes, and the errors of their texts.
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using cTryCatchTest = ksltest::cScriptTest;

TEST_F(cTryCatchTest, TheFirstClauseForTheValuesTypeCatches) {
    const ksltest::cScriptCase cases[] = {
        {"int r = 0; try { throw 5; } catch (int e) { r = e; }", "r", "5"},
        {"int r = 0; try { throw 5; r = 1; } catch (int e) { r = r + e; }", "r", "5"},
        {"int r = 0; try { r = 1; } catch (int e) { r = 2; }", "r", "1"},
        // no conversion: the double clause passes an int on
        {"int r = 0; try { throw 5; } catch (double d) { r = 1; } catch (int e) { r = 2; }", "r",
         "2"},
        {"int r = 0; try { try { throw 5; } catch (double d) { r = 1; } } catch (int e) { r = e + "
         "10; }",
         "r", "15"},
        {"int r = 0; try { throw \"x\"; } catch (...) { r = 3; }", "r", "3"},
        {"int r = 0; try { throw 5; } catch (string s) { r = 1; } catch (...) { r = 3; }", "r",
         "3"},
        {"int r = 0; try { throw 5; } catch (int) { r = 4; }", "r", "4"},
        {"string s = \"\"; try { throw \"boom\"; } catch (string e) { s = e; }", "s", "boom"},
        // a throw in a called function reaches the caller's try
        {"int r = 0; void f() { throw 3; } try { f(); r = 100; } catch (int e) { r = e; }", "r",
         "3"},
        {"int r = 0; int f(int n) { if (n == 0) throw 7; return f(n - 1); } try { r = f(3); } "
         "catch (int e) { r = e; }",
         "r", "7"},
        // the variable holds a copy of the thrown value
        {"int r = 0; int v = 1; try { throw v; } catch (int e) { e = 7; r = v; }", "r", "1"},
        // a second catch in the same activation finds the variable again
        {"int s = 0; for (int i = 0; i < 3; i++) { try { throw i; } catch (int e) { s += e; } }",
         "s", "3"},
        {"int s = 0; for (int i = 0; i < 4; i++) { try { if (i % 2) throw i; s += 10; } catch "
         "(int e) { s += e; } }",
         "s", "24"},
    };
    expectValues(cases);
}

TEST_F(cTryCatchTest, ValuesThrownInAClauseGoToTheEnclosingTry) {
    const ksltest::cScriptCase cases[] = {
        // a rethrow skips the later clauses of its own statement
        {"string s = \"\"; try { try { throw 5; } catch (int e) { s += \"a\"; throw; } catch "
         "(...) { s += \"b\"; } } catch (int e) { s += \"c\"; }",
         "s", "ac"},
        // the caught value, not the clause variable changed since
        {"int r = 0; int v = 1; try { try { throw v; } catch (int e) { e = 9; throw; } } catch "
         "(int f) { r = f; }",
         "r", "1"},
        {"string s = \"\"; try { try { throw 5; } catch (int e) { throw \"x\"; } catch (string z) "
         "{ s += \"same\"; } } catch (string z) { s += \"outer\"; }",
         "s", "outer"},
        // a throw in a clause of an inner try inside a clause
        {"string s = \"\"; try { try { throw 1; } catch (int a) { try { throw 2; } catch (int b) "
         "{ throw; } } } catch (int c) { s += \"c\"; }",
         "s", "c"},
    };
    expectValues(cases);
}

TEST_F(cTryCatchTest, ScriptErrors) {
    const ksltest::cErrorCase cases[] = {
        {"try { }", 121},
        {"try { } catch (...) { } catch (int e) { }", 123},
        {"try x", 116},
        {"try { } catch int", 100},
        {"try { } catch (\"a\") { }", 122},
        {"try { } catch (int e { }", 111},
        {"try { } catch (int e) x", 116},
        {"try { throw 5; } catch (double d) { }", 1502},
        {"try { throw 5; } catch (int e) { throw; }", 1502},
        // nothing caught to throw again
        {"try { throw; } catch (...) { }", 1503},
        // a value caught in an earlier run is not thrown again by a later try block
        {"for (int i = 0; i < 2; i++) { try { if (i == 1) throw; throw 5; } catch (int e) { } }",
         1503},
    };
    expectErrors(cases);
}

TEST_F(cTryCatchTest, AStringClauseCatchesAnInjectedFrameworkError) {
    load("string s = \"\"; int k = 0; try { while (k == 0) ; } catch (string e) { s = e; k = 1; }");
    for (int i = 0; i < 20; ++i)
        interpreter.poll();
    interpreter.injectException(
        kstd::cRuntimeException(kucs::cLIMessage("host gave up"), __FILE__, __LINE__));
    interpreter.execute(0);
    EXPECT_EQ(global("k"), "1");
    EXPECT_NE(global("s").find("host gave up"), std::string::npos) << global("s");
}

} // namespace
