// The integer property item: the spin box page limited to the range, the choice page of
// predefined values with and without "Custom...", stepping from the name cell, the revert,
// and values beyond 32 bits kept whole.
#include "kovqt4/src/q4assist/ckq4spinbox64.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwintegeritem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "propertywidgettesthelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using kmva::cDVIIntProperty;

class cQPWIntegerItemTest : public kpwtest::cPropertyTableTest {
protected:
    /// A property with value and default, range [minimum, maximum] and the values (value,
    /// text) offered.
    cDVIIntProperty& property(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                              std::vector<std::pair<std::int64_t, const char*>> values = {}) {
        auto& p = make<cDVIIntProperty>(0U, "Mode", "Look", nullptr, "The mode", std::int64_t{0});
        p = value;
        p.setMinimum(minimum);
        p.setMaximum(maximum);
        for (const auto& [v, text] : values)
            p.predefinedValues().push_back(cDVIIntProperty::tPredefinedValue{v, text});
        return p;
    }
    /// The row's item and widgets for p.
    void open(cDVIIntProperty& p) {
        row = addRow(p);
        item = qobject_cast<cQPWIntegerItem*>(row.item);
        ASSERT_NE(item, nullptr);
        label = item->findChild<QLabel*>();
        spin = item->findChild<cKQ4SpinBox64*>();
        choice = item->findChild<QComboBox*>();
    }
    std::vector<std::string> entries() const { return kpwtest::comboEntries(*choice); }
    void choose(int index) { kpwtest::chooseEntry(*choice, index); }

    kqpw::cRowWidgets row;
    cQPWIntegerItem* item = nullptr;
    QLabel* label = nullptr;
    cKQ4SpinBox64* spin = nullptr;
    QComboBox* choice = nullptr;
};

const std::vector<std::pair<std::int64_t, const char*>> cModes = {
    {0, "Default"}, {4, "Fixed"}, {7, "Expanding"}};

TEST_F(cQPWIntegerItemTest, ARangeWithoutValuesOpensTheSpinBoxAndEveryStepWrites) {
    cDVIIntProperty& p = property(7, 5, 10);
    open(p);
    EXPECT_EQ(p.value(), 7); // building the item writes nothing
    EXPECT_EQ(label->text().toStdString(), "7");
    press(*item);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(spin->minimum(), 5);
    EXPECT_EQ(spin->maximum(), 10);
    EXPECT_EQ(spin->value(), 7);
    spin->stepBy(1);
    EXPECT_EQ(p.value(), 8);
    EXPECT_EQ(label->text().toStdString(), "8");
    spin->stepBy(5);
    EXPECT_EQ(p.value(), 10);
    EXPECT_EQ(changed.calls, 2U);
    EXPECT_EQ(item->currentIndex(), 1);
}

TEST_F(cQPWIntegerItemTest, ValuesAndARangeEndWithCustomWhichOpensTheSpinBox) {
    cDVIIntProperty& p = property(4, 0, 100, cModes);
    open(p);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Default", "Fixed", "Expanding", "Custom..."}));
    EXPECT_EQ(label->text().toStdString(), "Fixed");
    press(*item);
    EXPECT_EQ(item->currentIndex(), 2);
    EXPECT_EQ(choice->currentIndex(), 1);
    choose(2);
    EXPECT_EQ(p.value(), 7);
    EXPECT_EQ(label->text().toStdString(), "Expanding");
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 2);
    choose(3);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(item->editPage(), 1);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(p.value(), 7);
    EXPECT_EQ(changed.calls, 1U);
}

TEST_F(cQPWIntegerItemTest, ValuesWithoutRangeNeverOfferCustom) {
    cDVIIntProperty& p = property(5, 1, 0, cModes);
    open(p);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Default", "Fixed", "Expanding"}));
    // The value matches none of them: the choice page opens all the same.
    EXPECT_EQ(label->text().toStdString(), "5");
    press(*item);
    EXPECT_EQ(item->currentIndex(), 2);
    choose(2);
    EXPECT_EQ(p.value(), 7);
}

TEST_F(cQPWIntegerItemTest, NeitherRangeNorValuesGiveZeroToNinetyNine) {
    cDVIIntProperty& p = property(3, 1, 0);
    open(p);
    press(*item);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 99);
    EXPECT_EQ(choice->count(), 0);
}

TEST_F(cQPWIntegerItemTest, ATypedPredefinedValueShowsItsText) {
    cDVIIntProperty& p = property(50, 0, 100, cModes);
    open(p);
    EXPECT_EQ(label->text().toStdString(), "50");
    EXPECT_EQ(item->editPage(), 1);
    press(*item);
    spin->selectAll();
    QTest::keyClicks(spin, "4");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(p.value(), 4);
    EXPECT_EQ(label->text().toStdString(), "Fixed");
    EXPECT_EQ(choice->currentIndex(), 1);
    EXPECT_EQ(item->editPage(), 2);
    // The visible page does not change.
    EXPECT_EQ(item->currentIndex(), 1);
}

TEST_F(cQPWIntegerItemTest, ADoubleClickOnTheNameStepsThroughTheValuesAndWraps) {
    cDVIIntProperty& p = property(0, 0, 100, cModes);
    open(p);
    std::vector<std::int64_t> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseDClick(row.name, Qt::LeftButton);
        seen.push_back(p.value());
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{4, 7, 0, 4}));
    EXPECT_EQ(label->text().toStdString(), "Fixed");
    EXPECT_EQ(changed.calls, 4U);
}

TEST_F(cQPWIntegerItemTest, ADoubleClickWithoutValuesDoesNothing) {
    cDVIIntProperty& p = property(3, 0, 10);
    open(p);
    QTest::mouseDClick(row.name, Qt::LeftButton);
    EXPECT_EQ(p.value(), 3);
    EXPECT_EQ(changed.calls, 0U);
}

TEST_F(cQPWIntegerItemTest, TheRevertRestoresTheDefaultAndClosesLater) {
    cDVIIntProperty& p = property(7, 0, 10);
    open(p);
    press(*item);
    item->currentWidget()->findChild<QPushButton*>()->click();
    EXPECT_EQ(p.value(), 0);
    EXPECT_EQ(label->text().toStdString(), "0");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWIntegerItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWIntegerItemTest, ValuesBeyondThirtyTwoBitsAreKeptWhole) {
    const std::int64_t big = (std::int64_t{1} << 40) + 1;
    cDVIIntProperty& p = property(big, 0, std::int64_t{1} << 41);
    open(p);
    EXPECT_EQ(label->text().toStdString(), "1099511627777");
    press(*item);
    EXPECT_EQ(spin->value(), big);
    Q_EMIT spin->editingFinished();
    EXPECT_EQ(p.value(), big);
    spin->stepBy(1);
    EXPECT_EQ(p.value(), big + 1);
    EXPECT_EQ(label->text().toStdString(), "1099511627778");
}

} // namespace
