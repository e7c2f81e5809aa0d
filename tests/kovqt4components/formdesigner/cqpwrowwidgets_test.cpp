// The property rows: which value item each kind of property gets, the name cell, the
// binding button, one open editor at a time and the deferred close of the revert buttons.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwboolitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwintegeritem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstringitem.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "propertywidgettesthelpers.h"

#include <QLabel>
#include <QPushButton>

namespace {

using kmva::cDVIAbstractProperty;
using kqpw::ePropertyItemKind;

class cQPWRowWidgetsTest : public kpwtest::cPropertyTableTest {};

TEST_F(cQPWRowWidgetsTest, EachKindOfPropertyGetsItsValueItem) {
    auto& model = make<kmva::cDVIModelProperty>(0U, "Model", "Model", "bool", "The node");
    auto& flag = make<kmva::cDVIBoolProperty>(0U, "Flat", "Look", nullptr, "Flat", false);
    auto& ascii = make<kmva::cDVIAsciiStringProperty>(0U, "Label", "Text", nullptr, "L", "x");
    auto& text =
        make<kmva::cDVIUCStringProperty>(0U, "Tip", "Text", nullptr, "T", kucs::cString("y"));
    auto& number = make<kmva::cDVIIntProperty>(0U, "Size", "Look", nullptr, "S", 3);
    auto& font = make<kmva::cDVIFontProperty>(0U, "Font", "Look", nullptr, "F", "");
    auto& layout = make<kmva::cDVILayoutProperty>(kmva::cDVILayoutProperty::Vertical, 0U, "vLayout",
                                                  "Layout", nullptr, "V");
    auto& image = make<kmva::cDVIPixmapProperty>(0U, "Pixmap", "Look", nullptr, "P",
                                                 kmva::cDVIPixmapProperty::tBytes());
    auto& trigger = make<kmva::cDVIVoidProperty>(0U, "Clicked", "Model", nullptr, "C");
    struct cCase {
        cDVIAbstractProperty* property;
        ePropertyItemKind kind;
        const char* itemClass; // null: no value item
        bool binding;
    };
    const cCase cases[] = {
        {&model, ePropertyItemKind::ModelChooser, "cQPWModelChooseButton", false},
        {&flag, ePropertyItemKind::Bool, "cQPWBoolItem", true},
        {&ascii, ePropertyItemKind::String, "cQPWStringItem", true},
        {&text, ePropertyItemKind::String, "cQPWStringItem", true},
        {&number, ePropertyItemKind::Integer, "cQPWIntegerItem", true},
        // A font is Unicode text underneath, but never gets the text item.
        {&font, ePropertyItemKind::Font, "cQPWFontItem", true},
        {&layout, ePropertyItemKind::Layout, "cQPWLayoutParamItem", true},
        {&image, ePropertyItemKind::Pixmap, "cQPWPixmapItem", true},
        {&trigger, ePropertyItemKind::None, nullptr, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.property->name().c_str());
        EXPECT_EQ(kqpw::propertyItemKind(*c.property), c.kind);
        const kqpw::cRowWidgets row = addRow(*c.property);
        ASSERT_NE(row.name, nullptr);
        EXPECT_EQ(row.name->property(), c.property);
        if (c.itemClass == nullptr) {
            EXPECT_EQ(row.item, nullptr);
        } else {
            ASSERT_NE(row.item, nullptr);
            EXPECT_STREQ(row.item->metaObject()->className(), c.itemClass);
        }
        EXPECT_EQ(row.binding != nullptr, c.binding);
    }
}

TEST_F(cQPWRowWidgetsTest, APropertyThatCannotBeBoundHasNoBindingButton) {
    auto& fixed = make<kmva::cDVIVoidProperty>(cDVIAbstractProperty::cNotBindable, "Clicked",
                                               "Model", nullptr, "C");
    const kqpw::cRowWidgets row = addRow(fixed);
    EXPECT_NE(row.name, nullptr);
    EXPECT_EQ(row.item, nullptr);
    EXPECT_EQ(row.binding, nullptr);
    EXPECT_FALSE(kqpw::hasBindingButton(fixed));
}

TEST_F(cQPWRowWidgetsTest, TheNameCellShowsNameAndDirection) {
    struct cCase {
        std::uint32_t flags;
        const char* text;
        const char* toolTipStart;
    };
    const cCase cases[] = {
        {0, "", ""},
        {1, "(in)", "<b>View input.</b><br>View takes data from this property. When connected"},
        {2, "(out)", "<b>View output.</b><br>When property is connected to a node view changes"},
        {3, "(in/out)", "<b>View input / output.</b><br>When property is connected to a node the"},
        // Other flag bits leave the direction alone.
        {0x401, "(in)", "<b>View input.</b>"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.flags);
        auto& property = make<kmva::cDVIBoolProperty>(c.flags, "Visible", "Look", nullptr,
                                                      "Shows the widget", true);
        cQPWNameItem cell(&table, &property);
        const auto* const name = cell.findChild<QLabel*>("name");
        const auto* const direction = cell.findChild<QLabel*>("direction");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(name->text().toStdString(), "Visible");
        EXPECT_TRUE(name->font().bold());
        EXPECT_EQ(name->toolTip().toStdString(), "Shows the widget");
        EXPECT_EQ(direction->text().toStdString(), c.text);
        EXPECT_EQ(direction->toolTip().toStdString().rfind(c.toolTipStart, 0), 0U)
            << direction->toolTip().toStdString();
        if (c.flags == 0) {
            EXPECT_TRUE(direction->toolTip().isEmpty());
        }
    }
}

TEST_F(cQPWRowWidgetsTest, ADoubleClickOnTheNameCellIsSignalledEvenWithoutReceiver) {
    auto& property = make<kmva::cDVIVoidProperty>(0U, "Clicked", "Model", nullptr, "C");
    cQPWNameItem cell(&table, &property);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    kovtest::cCounter clicks;
    cell.sigDoubleClicked.connect(clicks.slot(), 1);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    EXPECT_EQ(clicks.calls, 1U);
}

TEST_F(cQPWRowWidgetsTest, PressingAnItemClosesTheOtherEditorAndOpensThisOne) {
    auto& label = make<kmva::cDVIAsciiStringProperty>(0U, "Label", "Text", nullptr, "L", "x");
    auto& size = make<kmva::cDVIIntProperty>(0U, "Size", "Look", nullptr, "S", 3);
    auto* const first = qobject_cast<cQPWStackedItem*>(addRow(label).item);
    auto* const second = qobject_cast<cQPWStackedItem*>(addRow(size).item);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    press(*first);
    EXPECT_EQ(first->currentIndex(), 1);
    EXPECT_EQ(closes.calls, 1U);
    press(*second);
    EXPECT_EQ(first->currentIndex(), 0);
    EXPECT_EQ(second->currentIndex(), 1);
    EXPECT_EQ(closes.calls, 2U);
}

TEST_F(cQPWRowWidgetsTest, TheTableRefreshReachesItemsAndBindingButtons) {
    auto& size = make<kmva::cDVIIntProperty>(0U, "Size", "Look", nullptr, "S", 3);
    const kqpw::cRowWidgets row = addRow(size);
    size = std::int64_t{7};
    size.setBinding(kmva::cDMDataModelDescriptor("data", "Size"));
    table.sigUpdateInfo();
    EXPECT_EQ(row.item->findChild<QLabel*>()->text().toStdString(), "7");
    EXPECT_EQ(row.binding->findChild<QLabel*>()->text().toStdString(), "data.Size");
}

TEST_F(cQPWRowWidgetsTest, TheButtonsAreFlatSixteenPixelIcons) {
    auto& label = make<kmva::cDVIAsciiStringProperty>(0U, "Label", "Text", nullptr, "L", "x");
    const kqpw::cRowWidgets row = addRow(label);
    std::vector<std::string> tips;
    for (QWidget* const owner : {row.item, static_cast<QWidget*>(row.binding)}) {
        for (const QPushButton* const button : owner->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->toolTip().toStdString());
            tips.push_back(button->toolTip().toStdString());
            EXPECT_TRUE(button->isFlat());
            EXPECT_EQ(button->minimumSize(), QSize(16, 16));
            EXPECT_EQ(button->maximumSize(), QSize(16, 16));
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
        }
    }
    EXPECT_EQ(tips,
              (std::vector<std::string>{"Revert to default value!", "Revert to default value!",
                                        "Select model from list...", "Clear Model!"}));
}

TEST_F(cQPWRowWidgetsTest, ARevertClosesTheEditorOnlyAfterTheCurrentEvent) {
    auto& label = make<kmva::cDVIAsciiStringProperty>(0U, "Label", "Text", nullptr, "L", "x");
    auto* const item = qobject_cast<cQPWStringItem*>(addRow(label).item);
    ASSERT_NE(item, nullptr);
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    item->currentWidget()->findChild<QPushButton*>()->click();
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWStringItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
    EXPECT_EQ(pending(cQPWStringItem::cCloseWorkName), 0U);
}

TEST_F(cQPWRowWidgetsTest, ADeferredCloseOfAnItemAlreadyGoneDoesNothing) {
    auto& label = make<kmva::cDVIAsciiStringProperty>(0U, "Label", "Text", nullptr, "L", "x");
    auto* const item = qobject_cast<cQPWStringItem*>(addRow(label).item);
    ASSERT_NE(item, nullptr);
    press(*item);
    item->currentWidget()->findChild<QPushButton*>()->click();
    ASSERT_EQ(pending(cQPWStringItem::cCloseWorkName), 1U);
    delete item; // the table drops the row's widgets
    runQueue();
    EXPECT_EQ(pending(cQPWStringItem::cCloseWorkName), 0U);
}

} // namespace
