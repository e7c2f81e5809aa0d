// Tests of MessageModel: nodes of its own, shifting values into the node's message without
// notification until submit, assignment, the operators it refuses, truth and conversions.
#include "kvsmodeltest.h"
#include "mva2/mva_ksl/types/mva/ckvsmessageobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

class cKVSMessageModelTest : public kvstest::cKVSModelTest {
protected:
    static std::string rendered(const kucs::cLIMessage& message) {
        kstd::cAsciiString text;
        message.untranslated(text);
        return std::string(text.c_str(), text.length());
    }
};

TEST_F(cKVSMessageModelTest, ShiftChangesTheNodeSilentlyUntilSubmit) {
    tKVSMessageNode m(kstd::cAsciiString("m"), kucs::cLIMessage());
    root.addNode(m);
    kvstest::cChangeCounter changes(m);
    run("MessageModel m(message()); m << \"A %x%\" << 5;");
    EXPECT_EQ(rendered(m.value()), "A 5");
    EXPECT_EQ(changes.count, 0);
    kvsVariable("m").submit();
    EXPECT_EQ(changes.count, 1);

    // The script method submit does the same.
    tKVSMessageNode q(kstd::cAsciiString("q"), kucs::cLIMessage());
    root.addNode(q);
    kvstest::cChangeCounter qChanges(q);
    run("MessageModel q(message()); q << \"B %y%\" << 6; q.submit();");
    EXPECT_EQ(qChanges.count, 1);
    EXPECT_EQ(rendered(q.value()), "B 6");

    // Every kind of value the message takes; a model object is none of them.
    run("MessageModel k(message()); k << \"%a% %b% %c% %d%\" << 1.5 << true << 7;"
        "uint u = 3; k << u;");
    EXPECT_EQ(rendered(findNode<tKVSMessageNode>("k")->value()), "1.5 1 7 3");
    EXPECT_EQ(errorChain("MessageModel m(message()); IntModel i(1); m << i;"),
              "Unsupported type for message!");
}

TEST_F(cKVSMessageModelTest, DeclarationsAndPaths) {
    // Without constructor: a node of its own, not listed in the script model. (A plain
    // declaration calls the constructor, which lists its node.)
    ksl::cAbstractObject* const own =
        scriptType("MessageModel")
            .createObject(interpreter.typeMgr(), interpreter.globalScope(),
                          kstd::tConstArrayRef<char>(kstd::cAsciiString("own"), 0, 3));
    EXPECT_EQ(own->kvsObject().model().name(), "own");
    EXPECT_EQ(std::string(own->nameView()), "own");
    EXPECT_FALSE(own->isTrue());
    EXPECT_EQ(findNode<tKVSMessageNode>("own"), nullptr);
    delete own;

    run("MessageModel m(message(\"Hi\")); bool t = false; if (m) { t = true; }");
    ASSERT_NE(findNode<tKVSMessageNode>("m"), nullptr);
    EXPECT_EQ(rendered(findNode<tKVSMessageNode>("m")->value()), "Hi");
    EXPECT_EQ(global("t"), "true");
    interpreter.clear();

    // A string is always a path, also with a second argument.
    tKVSMessageNode shown(kstd::cAsciiString("msg"), kucs::cLIMessage());
    form.addNode(shown);
    run("MessageModel p(\"form.msg\", 1); p = message(\"Set\");");
    EXPECT_EQ(rendered(shown.value()), "Set");
    EXPECT_EQ(findNode<tKVSMessageNode>("p"), nullptr);
}

TEST_F(cKVSMessageModelTest, AssignmentWritesOrRebinds) {
    tKVSMessageNode m(kstd::cAsciiString("m"), kucs::cLIMessage());
    root.addNode(m);
    kvstest::cChangeCounter changes(m);
    run("MessageModel m(message()); m = message(\"Plain\");");
    EXPECT_EQ(rendered(m.value()), "Plain");
    EXPECT_EQ(changes.count, 1);

    run("MessageModel m(message()); MessageModel n(message(\"N\")); m = n; m << \"x\";"
        "m = \"Text\"; string s = m; string sn = n;");
    EXPECT_EQ(global("s"), "Text");
    EXPECT_EQ(global("sn"), "Text");
    EXPECT_EQ(rendered(m.value()), "Plain"); // m's former node
}

TEST_F(cKVSMessageModelTest, OtherOperatorsDoNothingOrFail) {
    run("MessageModel m(message(\"K\")); m + \"x\"; m == \"y\"; string s = m;");
    EXPECT_EQ(global("s"), "K");
    EXPECT_EQ(errorChain("MessageModel m(message()); m++;"),
              "Unsupported opertation (PostIncrement) for cMessageModel!");
    EXPECT_EQ(errorChain("MessageModel m(message()); MessageModel n(message()); n = -m;"),
              "Unsupported opertation (UnaryMinus) for cMessageModel!");
    EXPECT_NE(errorOf("MessageModel m(message(\"1\")); int i = m;"), 0);
}

} // namespace
