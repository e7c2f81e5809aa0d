// The model binding editor: opening on an unbound property, "parameter.path" texts applied
// to the binding, refused texts with their warnings, removal, the choose request and the
// tool tip of allowed types.
#include "datamodeltesthelpers.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "propertywidgettesthelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kmva::cDMDataModelDescriptor;
using kovmodelwintest::cMessageBoxCatcher;

class cQPWModelChooseButtonTest : public kpwtest::cPropertyTableTest {
protected:
    cQPWModelChooseButtonTest() {
        const kqpw::cRowWidgets row = addRow(size);
        button = row.binding;
        edit = button->findChild<QLineEdit*>();
        label = button->findChild<QLabel*>();
    }
    /// Opens the editor, types text and presses Return.
    void apply(const QString& text) {
        if (button->currentIndex() == 0)
            press(*button);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QPushButton* buttonWithTip(const char* tip) {
        for (QPushButton* const b : button->findChildren<QPushButton*>()) {
            if (b->toolTip() == QLatin1String(tip))
                return b;
        }
        return nullptr;
    }

    kmva::cDVIIntProperty& size =
        make<kmva::cDVIIntProperty>(0U, "Size", "Look", "decimal", "The size", 3);
    cQPWModelChooseButton* button = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* label = nullptr;
};

TEST_F(cQPWModelChooseButtonTest, AnUnboundPropertyOpensAnEmptyLine) {
    EXPECT_EQ(label->text().toStdString(), "unset");
    press(*button);
    EXPECT_EQ(button->currentIndex(), 1);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(closes.calls, 1U);
}

TEST_F(cQPWModelChooseButtonTest, AnAppliedTextBecomesTheBinding) {
    struct cCase {
        const char* text;
        const char* parameter;
        const char* element;
        const char* shown;
    };
    const cCase cases[] = {
        {"data.Settings.Port", "data", "Settings.Port", "data.Settings.Port"},
        // A leading dot binds to the form's own model.
        {".Port", "$(modelPath)", "Port", "$(modelPath).Port"},
        // Characters outside ASCII are stored as "?".
        {"d\u00e4ta.P\u20acrt", "d?ta", "P?rt", "d?ta.P?rt"},
    };
    unsigned int signals = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        apply(QString::fromUtf8(c.text));
        EXPECT_EQ(size.binding(), cDMDataModelDescriptor(c.parameter, c.element));
        EXPECT_EQ(changed.calls, ++signals);
        EXPECT_EQ(label->text().toStdString(), c.shown);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        // The editor stays open.
        EXPECT_EQ(button->currentIndex(), 1);
    }
}

TEST_F(cQPWModelChooseButtonTest, ATextWithoutPathIsRefusedAndTheBindingKept) {
    size.setBinding(cDMDataModelDescriptor("job", "Size"));
    table.sigUpdateInfo();
    for (const char* text : {"data", "data."}) {
        SCOPED_TRACE(text);
        cMessageBoxCatcher catcher;
        apply(QString::fromLatin1(text));
        ASSERT_EQ(catcher.shown.size(), 1U);
        EXPECT_EQ(catcher.shown[0].title, "Form designer");
        EXPECT_EQ(catcher.shown[0].text,
                  "Empty sub-path given!\nUse the \"parameter.path\" syntax!");
        EXPECT_EQ(catcher.shown[0].buttons, std::vector<std::string>{"Discard"});
        EXPECT_EQ(size.binding(), cDMDataModelDescriptor("job", "Size"));
        EXPECT_EQ(edit->text().toStdString(), "job.Size");
    }
    EXPECT_EQ(changed.calls, 0U);
}

TEST_F(cQPWModelChooseButtonTest, AnEmptyLineOrUnsetRemovesTheBinding) {
    for (const char* text : {"", "unset"}) {
        SCOPED_TRACE(text);
        size.setBinding(cDMDataModelDescriptor("job", "Size"));
        table.sigUpdateInfo();
        const unsigned int before = changed.calls;
        apply(QString::fromLatin1(text));
        EXPECT_FALSE(size.isBound());
        EXPECT_EQ(changed.calls, before + 1);
        EXPECT_EQ(label->text().toStdString(), "unset");
    }
}

TEST_F(cQPWModelChooseButtonTest, TheClearButtonRemovesTheBindingAndClosesLater) {
    size.setBinding(cDMDataModelDescriptor("job", "Size"));
    table.sigUpdateInfo();
    press(*button);
    QPushButton* const clear = buttonWithTip("Clear Model!");
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_FALSE(size.isBound());
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(label->text().toStdString(), "unset");
    EXPECT_EQ(button->currentIndex(), 1);
    runQueue();
    EXPECT_EQ(button->currentIndex(), 0);
}

TEST_F(cQPWModelChooseButtonTest, TheChooseButtonAsksForANodeAndWritesNothing) {
    press(*button);
    QPushButton* const choose = buttonWithTip("Select model from list...");
    ASSERT_NE(choose, nullptr);
    choose->click();
    EXPECT_EQ(assigned.names, std::vector<std::string>{"Size"});
    EXPECT_EQ(changed.calls, 0U);
    EXPECT_EQ(button->currentIndex(), 1);
}

TEST_F(cQPWModelChooseButtonTest, AModelPropertysChooserEditsItsValue) {
    auto& model = make<kmva::cDVIModelProperty>(0U, "Model", "Model", "", "The node");
    const kqpw::cRowWidgets row = addRow(model);
    auto* const chooser = qobject_cast<cQPWModelChooseButton*>(row.item);
    ASSERT_NE(chooser, nullptr);
    press(*chooser);
    auto* const line = chooser->findChild<QLineEdit*>();
    line->setText(QStringLiteral("dev.State"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(model.value(), cDMDataModelDescriptor("dev", "State"));
}

TEST_F(cQPWModelChooseButtonTest, TheToolTipListsTheAllowedTypes) {
    auto& flag = make<kmva::cDVIIntProperty>(0U, "Mixed", "Look", "bool, string", "Help", 0);
    const kqpw::cRowWidgets row = addRow(flag);
    EXPECT_EQ(row.binding->findChild<QLabel*>()->toolTip().toStdString(),
              "<b>Help</b><br>You may specify a model path for it.<br>The following models are "
              "allowed:<ul><li><b>bool</b></li><li><b>string</b></li></ul>");
}

} // namespace
