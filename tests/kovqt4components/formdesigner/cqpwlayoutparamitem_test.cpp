// The layout property item: the parameter's text, "Set defaults!" and its deferred close,
// the dialog accepted and cancelled.
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwlayoutparamitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqlayoutparamdialog.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "propertywidgettesthelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

using kmva::cDVLayoutParameter;

class cQPWLayoutParamItemTest : public kpwtest::cPropertyTableTest {
protected:
    void open(const cDVLayoutParameter& value) {
        layout = &make<kmva::cDVILayoutProperty>(kmva::cDVILayoutProperty::Horizontal, 0U,
                                                 "hLayout", "Layout", nullptr, "Horizontal");
        *layout = value;
        item = qobject_cast<cQPWLayoutParamItem*>(addRow(*layout).item);
        ASSERT_NE(item, nullptr);
        label = item->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        for (QPushButton* const b : item->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("..."))
                parameters = b;
            else if (b->toolTip() == QStringLiteral("Set defaults!"))
                defaults = b;
        }
        ASSERT_NE(parameters, nullptr);
        ASSERT_NE(defaults, nullptr);
    }
    static cDVLayoutParameter fixedWithMinimum() {
        cDVLayoutParameter p;
        p.setMode(cDVLayoutParameter::Fixed);
        p.setMinimum(40);
        p.setMultiply(3);
        return p;
    }

    kmva::cDVILayoutProperty* layout = nullptr;
    cQPWLayoutParamItem* item = nullptr;
    QLabel* label = nullptr;
    QPushButton* parameters = nullptr;
    QPushButton* defaults = nullptr;
};

TEST_F(cQPWLayoutParamItemTest, ShowsTheParameterText) {
    open(fixedWithMinimum());
    EXPECT_EQ(label->text().toStdString(), "Fixed, Min: 40, 3");
    EXPECT_EQ(parameters->toolTip().toStdString(), "Horizontal");
}

TEST_F(cQPWLayoutParamItemTest, SetDefaultsGivesTheStandardParameterAndClosesLater) {
    open(fixedWithMinimum());
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    QTest::mouseClick(defaults, Qt::LeftButton);
    EXPECT_TRUE(layout->value().isDefault());
    EXPECT_EQ(std::string(layout->value().toString().c_str()), "Default, 1");
    EXPECT_EQ(label->text().toStdString(), "Default, 1");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWLayoutParamItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWLayoutParamItemTest, ACancelledDialogChangesAndEmitsNothingAndCloses) {
    open(fixedWithMinimum());
    press(*item);
    bool seen = false;
    kpwtest::whenModal<cQLayoutParamDialog>([&seen](cQLayoutParamDialog& dialog) {
        seen = true;
        dialog.ui().mpSbMultiply->setValue(7);
        QTest::mouseClick(dialog.ui().mpBtCancel, Qt::LeftButton);
    });
    QTest::mouseClick(parameters, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(std::string(layout->value().toString().c_str()), "Fixed, Min: 40, 3");
    EXPECT_EQ(changed.calls, 0U);
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWLayoutParamItemTest, AnAcceptedDialogIsStoredShownAndCloses) {
    open(fixedWithMinimum());
    press(*item);
    kpwtest::whenModal<cQLayoutParamDialog>([](cQLayoutParamDialog& dialog) {
        dialog.ui().mpSbMultiply->setValue(7);
        dialog.ui().mpCbSetMaximum->click();
        dialog.ui().mpSbMaximum->setValue(300);
        QTest::mouseClick(dialog.ui().mpBtOk, Qt::LeftButton);
    });
    QTest::mouseClick(parameters, Qt::LeftButton);
    EXPECT_EQ(std::string(layout->value().toString().c_str()), "Fixed, Min: 40, Max: 300, 7");
    EXPECT_EQ(label->text().toStdString(), "Fixed, Min: 40, Max: 300, 7");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 0);
}

} // namespace
