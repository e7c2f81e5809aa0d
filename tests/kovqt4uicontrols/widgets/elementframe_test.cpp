// The element-widget frame on the check box: binding when the model registers later,
// rebinding when the form argument changes, the model's removal, values set elsewhere, and
// node types the element does not take.
#include "viewplugintest.h"

#include <QCheckBox>
#include <QTest>

namespace {

using namespace kovviewtest;

using ElementFrameTest = cViewPluginTest;

TEST_F(ElementFrameTest, ElementWithoutModelIsDisabledAndBindsWhenTheModelRegisters) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->text(), QString("Flag"));
    cDevModel& d = makeDev();
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    d.flag = true;
    EXPECT_TRUE(check->isChecked());
}

TEST_F(ElementFrameTest, ChangingTheFormArgumentRebinds) {
    cDevModel& d = makeDev();
    cDevModel other(root, "Other");
    other.flag = true;
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    args.changeParameter("dev", kcs::cComponentAddr(0, 0), "Root.Other");
    EXPECT_TRUE(check->isChecked());
    // Bound to the other node now: the first no longer reaches the widget.
    d.flag = true;
    other.flag = false;
    EXPECT_FALSE(check->isChecked());
}

TEST_F(ElementFrameTest, RemovingTheModelDisablesTheElement) {
    makeDev();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isEnabled());
    dev.reset();
    EXPECT_FALSE(check->isEnabled());
    // A new model of that name binds again.
    makeDev();
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(ElementFrameTest, ValueSetElsewhereUpdatesWithoutWriteBackOrSubmit) {
    cDevModel& d = makeDev();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    const cChangeCounter changes(d.flag);
    d.flag = true;
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(pendingSubmits("flag"), 0u);
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    EXPECT_TRUE(d.flag.value());
}

TEST_F(ElementFrameTest, UserToggleIsWrittenWhenTheQueueRuns) {
    cDevModel& d = makeDev();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    const cChangeCounter changes(d.flag);
    check->click();
    EXPECT_EQ(changes.changes, 0);
    EXPECT_EQ(pendingSubmits("flag"), 1u);
    runQueue();
    EXPECT_EQ(changes.changes, 1);
    EXPECT_TRUE(d.flag.value());
    EXPECT_TRUE(check->isChecked());
}

TEST_F(ElementFrameTest, CheckBoxFollowsTheNodeProperties) {
    cDevModel& d = makeDev();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("check.xui");
    auto* const check = element<QCheckBox>(*form, "check");
    ASSERT_NE(check, nullptr);
    // Each property the check box needs, taken away alone.
    for (void (kmva::cBasicModelProperties::*set)(bool) :
         {&kmva::cBasicModelProperties::setEnabled, &kmva::cBasicModelProperties::setReadable,
          &kmva::cBasicModelProperties::setWritable}) {
        (d.flag.properties().*set)(false);
        EXPECT_FALSE(check->isEnabled());
        (d.flag.properties().*set)(true);
        EXPECT_TRUE(check->isEnabled());
    }
}

TEST_F(ElementFrameTest, CheckBoxOnANodeOfAnotherTypeFailsToBind) {
    // "flag" is a string node in this model.
    kmva::cDMDataModel model("Dev", root, nullptr);
    tStringNode flag("flag");
    model.addNode(flag);
    try {
        static_cast<void>(dialog("check.xui"));
        ADD_FAILURE() << "the check box bound a string node";
    } catch (const kstd::cAbstractException& e) {
        kucs::cString chain;
        e.createMessage(chain, kucs::cString("\n"), 1, nullptr);
        EXPECT_NE(text(chain).find("Unable to assign model flag to"), std::string::npos)
            << text(chain);
    }
}

} // namespace
