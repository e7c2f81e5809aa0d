// The line edit and the tool-bar line edit: writing on Return, when the field is left or its
// form accepted, or on every keystroke, UTF-8 byte arrays, the context menu form, unreadable and
// missing nodes.
#include "inputtesthelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace kovviewtest;

using LineEditElementTest = cInputsTest;

TEST_F(LineEditElementTest, WithoutSubmitImmediatelyOnlyReturnWrites) {
    d.text = kucs::cString("old");
    form();
    QLineEdit& edit = get<QLineEdit>("edit");
    EXPECT_EQ(edit.text(), QString("old"));
    EXPECT_TRUE(edit.isEnabled());
    edit.setFocus();
    QTest::keyClicks(&edit, "er");
    runQueue();
    EXPECT_EQ(text(d.text.value()), "old");
    EXPECT_EQ(pendingSubmits("text"), 0u);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(text(d.text.value()), "older");
    EXPECT_EQ(pendingSubmits("text"), 1u);
    runQueue();
    // Return writes the text again even when the node holds it already.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(pendingSubmits("text"), 1u);
}

// What was typed is kept when the focus goes elsewhere and when the form is accepted; an
// unchanged field writes nothing, and a rejected form takes nothing.
TEST_F(LineEditElementTest, LeavingTheFieldOrAcceptingTheFormWritesTheTypedText) {
    d.text = kucs::cString("old");
    form();
    QLineEdit& edit = get<QLineEdit>("edit");
    const auto leave = [&](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    };
    leave(Qt::TabFocusReason);
    EXPECT_EQ(pendingSubmits("text"), 0u);
    QTest::keyClicks(&edit, "er");
    // The context menu takes the focus only for a moment.
    leave(Qt::PopupFocusReason);
    EXPECT_EQ(text(d.text.value()), "old");
    leave(Qt::TabFocusReason);
    EXPECT_EQ(text(d.text.value()), "older");
    EXPECT_EQ(pendingSubmits("text"), 1u);
    runQueue();
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(pendingSubmits("text"), 0u);

    QTest::keyClicks(&edit, "s");
    mForm->sigCloseRequested(0);
    EXPECT_EQ(text(d.text.value()), "older");
    mForm->sigCloseRequested(2);
    EXPECT_EQ(text(d.text.value()), "olders");
    EXPECT_EQ(pendingSubmits("text"), 1u);
}

TEST_F(LineEditElementTest, SubmitImmediatelyWritesEveryKeystroke) {
    form();
    QLineEdit& edit = get<QLineEdit>("editNow");
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(text(d.text.value()), "a");
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(text(d.text.value()), "ab");
    runQueue();
    // The other line edits on the node follow.
    EXPECT_EQ(get<QLineEdit>("edit").text(), QString("ab"));
}

TEST_F(LineEditElementTest, ByteArrayNodeHoldsUtf8) {
    const char umlauts[] = "\xc3\xa4\xc3\xb6\xc3\xbc";
    d.bytes = tBytes(umlauts, 6);
    form();
    QLineEdit& edit = get<QLineEdit>("editBytes");
    EXPECT_EQ(edit.text(), QString::fromUtf8(umlauts));
    edit.clear();
    edit.insert(QString::fromUtf8("\xe2\x82\xac")); // typed; QTest keys are ASCII only
    const tBytes& stored = d.bytes.value();
    ASSERT_EQ(stored.length(), 3u);
    EXPECT_EQ(std::string(stored.data(false), 3), "\xe2\x82\xac");
    // Bytes that are no UTF-8 show replacement characters, nothing fails.
    d.bytes = tBytes("a\xff", 2);
    EXPECT_EQ(edit.text(), QString("a") + QChar(0xFFFD));
}

TEST_F(LineEditElementTest, ContextMenuOpensTheFormOrNothing) {
    form();
    mForm->show();
    for (const char* name : {"edit", "editMenu"}) {
        QLineEdit& edit = get<QLineEdit>(name);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &event);
        // No standard menu in either case.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name;
    }
    EXPECT_TRUE(app.mgr.executed.empty());
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"menu.xui"});
}

TEST_F(LineEditElementTest, UnreadableNodeShowsStarsAndDisables) {
    d.text = kucs::cString("secret");
    form();
    QLineEdit& edit = get<QLineEdit>("edit");
    d.text.properties().setReadable(false);
    EXPECT_EQ(edit.text(), QString("****"));
    EXPECT_FALSE(edit.isEnabled());
    d.text.properties().setReadable(true);
    EXPECT_EQ(edit.text(), QString("secret"));
    EXPECT_TRUE(edit.isEnabled());
    d.text.properties().setWritable(false);
    EXPECT_FALSE(edit.isEnabled());
}

TEST_F(LineEditElementTest, ToolBarLineEditFollowsAndWrites) {
    d.text = kucs::cString("tool");
    const kstd::tAutoPtr<QToolBar> bar = toolBar("inputtools.xui");
    auto* const edit = bar->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString("tool"));
    QTest::keyClicks(edit, "s");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(text(d.text.value()), "tools");
}

/// inputs.xui without its model.
using LineEditWithoutModelTest = cViewPluginTest;

TEST_F(LineEditWithoutModelTest, MissingNodeShowsEmptyDisabledField) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("inputs.xui");
    auto* const edit = element<QLineEdit>(*form, "edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
    // The model comes later: the field binds by itself.
    cInputsModel later(root, "Dev");
    EXPECT_TRUE(edit->isEnabled());
}

} // namespace
