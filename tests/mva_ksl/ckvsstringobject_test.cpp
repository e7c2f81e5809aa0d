// Tests of StringModel: the argument forms (a single string is a value, two arguments make a
// path), numbers as decimal text, messages on the right, rebinding and conversions.
#include "kvsmodeltest.h"
#include "mva2/mva_ksl/types/mva/ckvsstringobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

class cKVSStringModelTest : public kvstest::cKVSModelTest {
protected:
    std::string text(const char* name) {
        const kstd::cAsciiString ascii = findNode<tKVSStringNode>(name)->value().ascii('?');
        return std::string(ascii.c_str(), ascii.length());
    }
};

TEST_F(cKVSStringModelTest, NewNodesHoldTheirTextFromTheStart) {
    const ksltest::cScriptCase cases[] = {
        {"StringModel s(\"abc\");", "s", "abc"},
        // One string is never a path.
        {"StringModel s(\"form.edit\");", "s", "form.edit"},
        // A number as decimal text (the language itself has no int-to-string conversion).
        {"StringModel s(42);", "s", "42"},
        {"StringModel s(-7);", "s", "-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        ASSERT_NE(findNode<tKVSStringNode>("s"), nullptr);
        EXPECT_EQ(text("s"), c.value);
        interpreter.clear();
    }
    EXPECT_EQ(errorOf("string t = 5;"), 1403);
    EXPECT_EQ(createObjectError("StringModel"),
              "Unable to create an object of cStringModel without constructor!");
}

TEST_F(cKVSStringModelTest, PathWithTwoArgumentsAndExistingNamedNode) {
    tKVSStringNode edit(kstd::cAsciiString("edit"), kucs::cString("old"));
    form.addNode(edit);
    run("StringModel s(\"form.edit\", 0); string before = s; s = \"new\";");
    EXPECT_EQ(global("before"), "old");
    EXPECT_EQ(edit.value().ascii('?'), "new");
    interpreter.clear();

    tKVSStringNode named(kstd::cAsciiString("n"), kucs::cString("kept"));
    root.addNode(named);
    run("StringModel n(\"other\"); string v = n;");
    EXPECT_EQ(global("v"), "kept");
    EXPECT_EQ(named.value().ascii('?'), "kept");
}

TEST_F(cKVSStringModelTest, OperatorsWriteThroughOrRebind) {
    run("StringModel a(\"x\"); a += \"yz\"; message m(\"Hello %who%\"); m << \"you\";"
        "StringModel b(\"\"); b = m; bool empty = true; if (b) { empty = false; }");
    EXPECT_EQ(text("a"), "xyz");
    EXPECT_EQ(text("b"), "Hello you");
    EXPECT_EQ(global("empty"), "false");

    tKVSStringNode former(kstd::cAsciiString("c"), kucs::cString("old"));
    root.addNode(former);
    run("StringModel a(\"x\"); StringModel c(\"c\"); c = a; c = \"both\"; string va = a;"
        "StringModel e(\"\"); int truth = 0; if (e) { truth = 1; }");
    EXPECT_EQ(global("va"), "both");
    EXPECT_EQ(former.value().ascii('?'), "old");
    EXPECT_EQ(global("truth"), "0");
}

TEST_F(cKVSStringModelTest, ConvertsToStringOnly) {
    run("StringModel s(\"t\"); string p = s;");
    EXPECT_EQ(global("p"), "t");
    EXPECT_NE(errorOf("StringModel s(\"5\"); int i = s;"), 0);
}

} // namespace
