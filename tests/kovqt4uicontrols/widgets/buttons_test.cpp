// The button, tool-bar button and radio button elements: choices of a string or integer
// node, toggles of a bool node, events of a void node with animated clicks, the form actions
// accept, reject and launch by click and by key.
#include "viewplugintest.h"

#include <QIcon>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace kovviewtest;

/// The elements of radios.xui and buttons.xui on the model "Dev".
class ButtonElementTest : public cViewPluginTest {
protected:
    ButtonElementTest() : d(makeDev()) {}

    cDevModel& d;
};

TEST_F(ButtonElementTest, RadioButtonsShowAndWriteTheChoiceOfAStringNode) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("radios.xui");
    auto* const a = element<QRadioButton>(*form, "radioA");
    auto* const b = element<QRadioButton>(*form, "radioB");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(a->autoExclusive());
    const cChangeCounter changes(d.choice);
    b->click();
    // Written into the node at once, announced once the queue runs.
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(changes.changes, 0);
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    EXPECT_EQ(text(d.choice.value()), "b");
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // A second click keeps the choice.
    b->click();
    runQueue();
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(text(d.choice.value()), "b");
    // Set elsewhere.
    d.choice = kucs::cString("a");
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(pendingSubmits("choice"), 0u);
}

TEST_F(ButtonElementTest, RadioButtonOfAnIntegerNodeStandsForDecimalPrm) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("radios.xui");
    auto* const three = element<QRadioButton>(*form, "radio3");
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->isChecked());
    three->click();
    runQueue();
    EXPECT_EQ(d.number.value(), 3);
    EXPECT_TRUE(three->isChecked());
    d.number = 4;
    EXPECT_FALSE(three->isChecked());
}

TEST_F(ButtonElementTest, RadioButtonEnabledByNodeAndAllowEnable) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("radios.xui");
    auto* const a = element<QRadioButton>(*form, "radioA");
    auto* const c = element<QRadioButton>(*form, "radioC");
    ASSERT_TRUE(a && c);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    d.choice.properties().setWritable(false);
    EXPECT_FALSE(a->isEnabled());
    d.choice.properties().setWritable(true);
    // Unreadable but writable: still enabled (the choice is not shown).
    d.choice.properties().setReadable(false);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(c->isEnabled());
}

TEST_F(ButtonElementTest, BoolButtonTogglesAndFollowsOutsideChanges) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const toggle = element<QPushButton>(*form, "toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isCheckable());
    const cChangeCounter changes(d.flag);
    toggle->click();
    runQueue();
    EXPECT_TRUE(d.flag.value());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(changes.changes, 1);
    d.flag = false;
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(pendingSubmits("flag"), 0u);
    runQueue();
    EXPECT_EQ(changes.changes, 2);
}

TEST_F(ButtonElementTest, UnreadableBoolNodeMakesTheButtonNotCheckable) {
    d.flag = true;
    d.flag.properties().setReadable(false);
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const toggle = element<QPushButton>(*form, "toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());
    // Readable again: checkable, and the value shows.
    d.flag.properties().setReadable(true);
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(ButtonElementTest, ChoiceButtonsShowCheckedExactlyWhileTheNodeHoldsTheirParameter) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const choose = element<QPushButton>(*form, "choose");
    auto* const three = element<QPushButton>(*form, "three");
    ASSERT_TRUE(choose && three);
    EXPECT_FALSE(choose->isChecked());
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        choose->click();
        three->click();
        runQueue();
        EXPECT_EQ(text(d.choice.value()), "b");
        EXPECT_EQ(d.number.value(), 3);
        EXPECT_TRUE(choose->isChecked());
        EXPECT_TRUE(three->isChecked());
    }
}

TEST_F(ButtonElementTest, VoidButtonSubmitsItsEventOnClick) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const fire = element<QPushButton>(*form, "fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->isEnabled());
    EXPECT_FALSE(fire->isCheckable());
    const cChangeCounter changes(d.fire);
    fire->click();
    EXPECT_EQ(pendingSubmits("fire"), 1u);
    runQueue();
    EXPECT_EQ(changes.changes, 1);
}

TEST_F(ButtonElementTest, RejectButtonWithAModelIsTheCancelTriggerThatEscapePresses) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("cancel.xui");
    auto* const cancel = element<QPushButton>(*form, "cancelAll");
    ASSERT_NE(cancel, nullptr);
    const cChangeCounter changes(d.fire);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // An animated click: the button is down until Qt releases it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pendingSubmits("fire") == 1; }, 5000))
        << "Escape did not press the cancel trigger";
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    // The node's owner closes the form, not the button.
    EXPECT_FALSE(form->closed());
    cancel->click();
    runQueue();
    EXPECT_EQ(changes.changes, 2);
    EXPECT_FALSE(form->closed());
}

// A dialog's OK that submits its node, marked the default button: Return in a field presses
// it, the accept button beside it stays up.
TEST_F(ButtonElementTest, ReturnInAFieldPressesTheDefaultNodeButton) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("returnnode.xui");
    auto* const edit = element<QWidget>(*form, "edit");
    ASSERT_NE(edit, nullptr);
    const cChangeCounter changes(d.fire);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(element<QPushButton>(*form, "accept")->isDown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pendingSubmits("fire") == 1; }, 5000))
        << "Return did not press the default button";
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    EXPECT_FALSE(form->closed());
}

TEST_F(ButtonElementTest, AnimatedVoidButtonClicksOnAnOutsideSubmitWithoutSubmitting) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const fire = element<QPushButton>(*form, "fire");
    ASSERT_NE(fire, nullptr);
    const cChangeCounter changes(d.fire);
    QSignalSpy clicked(fire, &QAbstractButton::clicked);
    d.fire = piVoid();
    EXPECT_EQ(changes.changes, 1);
    EXPECT_TRUE(fire->isDown());
    // The click arrives after Qt's 100 ms.
    ASSERT_TRUE(clicked.wait(5000));
    EXPECT_FALSE(fire->isDown());
    EXPECT_EQ(pendingSubmits("fire"), 0u);
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    // The user's next click is written again.
    fire->click();
    runQueue();
    EXPECT_EQ(changes.changes, 2);
}

TEST_F(ButtonElementTest, ButtonsWithoutNodeAreDisabledAndEnableWhenItRegisters) {
    dev.reset();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    for (const char* name : {"toggle", "fire", "choose", "three"}) {
        SCOPED_TRACE(name);
        auto* const button = element<QPushButton>(*form, name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(button->isCheckable());
    }
    makeDev();
    EXPECT_TRUE(element<QPushButton>(*form, "toggle")->isEnabled());
    EXPECT_TRUE(element<QPushButton>(*form, "fire")->isEnabled());
}

TEST_F(ButtonElementTest, IconsAndTextsFollowTheirViewPropertyNodesAndTheLanguage) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
    auto* const button = element<QPushButton>(*form, "pictured");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_EQ(button->text(), QString("Save"));
    EXPECT_EQ(button->shortcut(), QKeySequence("Ctrl+S"));
    d.image = pngBytes(16, 16);
    d.fallback = pngBytes(8, 8);
    EXPECT_EQ(button->icon().availableSizes(QIcon::Normal, QIcon::Off),
              QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(button->icon().availableSizes(QIcon::Normal, QIcon::On), QList<QSize>{QSize(8, 8)});
    // Bytes that are no image leave that state without a picture.
    d.image = tBytes("no image", 8);
    EXPECT_TRUE(button->icon().availableSizes(QIcon::Normal, QIcon::Off).isEmpty());
    EXPECT_FALSE(button->icon().availableSizes(QIcon::Normal, QIcon::On).isEmpty());
    locale.translator().addTranslation("Save", kucs::cString("Sichern"));
    locale.translator().addTranslation("Ctrl+S", kucs::cString("Ctrl+D"));
    locale.sigLocaleChanged();
    EXPECT_EQ(button->text(), QString("Sichern"));
    EXPECT_EQ(button->shortcut(), QKeySequence("Ctrl+D"));
}

TEST_F(ButtonElementTest, ButtonsWithoutShortcutKeepTheirLabelsMnemonicAcrossLanguages) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("mnemonics.xui");
    const struct {
        const char* element;
        const char* label;
        const char* translation;
        const char* before;
        const char* after;
    } cases[] = {
        {"push", "&Go", "&Los", "Alt+G", "Alt+L"},
        {"check", "&Keep", "&Behalten", "Alt+K", "Alt+B"},
        {"radio", "&Radio", "&Funk", "Alt+R", "Alt+F"},
    };
    for (const auto& c : cases)
        locale.translator().addTranslation(c.label, kucs::cString(c.translation));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        auto* const button = element<QAbstractButton>(*form, c.element);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->shortcut(), QKeySequence(c.before));
    }
    locale.sigLocaleChanged();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        auto* const button = element<QAbstractButton>(*form, c.element);
        EXPECT_EQ(button->text(), QString(c.translation));
        EXPECT_EQ(button->shortcut(), QKeySequence(c.after));
    }
}

TEST_F(ButtonElementTest, ToolButtonIsFlatInTheToolBarAndTogglesItsNode) {
    const kstd::tAutoPtr<QToolBar> tools = toolBar("tools.xui");
    auto* const tool = tools->findChild<QPushButton*>();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isFlat());
    EXPECT_EQ(tool->text(), QString("Tool"));
    tool->click();
    runQueue();
    EXPECT_TRUE(d.flag.value());
    EXPECT_TRUE(tool->isChecked());
}

using FormActionTest = cViewPluginTest;

TEST_F(FormActionTest, AcceptAndRejectButtonsCloseTheFormWithTheirCode) {
    const struct {
        const char* button;
        unsigned int code;
    } cases[] = {
        {"accept", 1},  // DecimalPrm 0 closes with 1
        {"accept7", 7}, // DecimalPrm 7 with 7
        {"reject", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("actions.xui");
        auto* const button = element<QPushButton>(*form, c.button);
        ASSERT_NE(button, nullptr);
        // Form actions need no node.
        EXPECT_TRUE(button->isEnabled());
        button->click();
        EXPECT_TRUE(form->closed());
        EXPECT_EQ(form->closeReturnValue(), c.code);
    }
}

TEST_F(FormActionTest, LaunchButtonOpensItsFormAfterTheClick) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("actions.xui");
    auto* const launch = element<QPushButton>(*form, "launch");
    ASSERT_NE(launch, nullptr);
    launch->click();
    EXPECT_TRUE(app.mgr.executed.empty());
    EXPECT_FALSE(form->closed());
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"linked.xui"});
}

TEST_F(FormActionTest, ReturnPressesOnlyTheDefaultButtonEscapeTriggersReject) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> down;
    } cases[] = {
        // The form has a default button (the launch button): Return presses it alone.
        {Qt::Key_Return, Qt::NoModifier, {"launch"}},
        {Qt::Key_Escape, Qt::NoModifier, {"reject"}},
        {Qt::Key_Enter, Qt::KeypadModifier, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("keys.xui");
        QTest::keyClick(form.get(), c.key, c.modifiers);
        // An animated click holds its button down until Qt releases it.
        std::vector<std::string> down;
        for (const char* name : {"accept", "reject", "launch", "plainLaunch"}) {
            auto* const button = element<QPushButton>(*form, name);
            ASSERT_NE(button, nullptr);
            if (button->isDown())
                down.emplace_back(name);
        }
        EXPECT_EQ(down, c.down);
        if (down.empty())
            continue;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const std::string& name : down)
                    if (element<QPushButton>(*form, name.c_str())->isDown())
                        return false;
                return true;
            },
            5000));
        EXPECT_EQ(form->closed(), c.key != Qt::Key_Return);
        if (c.key != Qt::Key_Return) {
            EXPECT_EQ(form->closeReturnValue(), 0u);
        }
        runQueue();
        if (c.key == Qt::Key_Return) {
            EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"linked.xui"});
        } else {
            EXPECT_TRUE(app.mgr.executed.empty());
        }
        app.mgr.executed.clear();
    }
}

} // namespace

namespace {

using ButtonKeysXvfb = ButtonElementTest;

TEST_F(ButtonKeysXvfb, ReturnAndEnterClickTheFocusedButtonAsSpaceDoes) {
    for (const char* key : {"Return", "KP_Enter", "space"}) {
        SCOPED_TRACE(key);
        const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("buttons.xui");
        form->show();
        ASSERT_TRUE(kovqttest::waitForWindow(*form));
        auto* const fire = element<QPushButton>(*form, "fire");
        ASSERT_NE(fire, nullptr);
        ASSERT_TRUE(
            kovqttest::runXdotool({"windowfocus", "--sync", QString::number(form->winId())}));
        fire->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fire->hasFocus(); }, 10000));
        const cChangeCounter changes(d.fire);
        ASSERT_TRUE(kovqttest::runXdotool({"key", "--clearmodifiers", key}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pendingSubmits("fire") == 1; }, 10000))
            << "the key did not click the button";
        runQueue();
        EXPECT_EQ(changes.changes, 1);
    }
}

} // namespace
