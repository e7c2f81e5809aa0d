// The bool property item: a choice writes, shows, signals and closes after the queue has
// run; a double click on the name flips the value; a refresh while a choice is written
// leaves the combo box alone.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwboolitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "propertywidgettesthelpers.h"

#include <QComboBox>
#include <QLabel>

namespace {

class cQPWBoolItemTest : public kpwtest::cPropertyTableTest {
protected:
    cQPWBoolItemTest() {
        row = addRow(flag);
        item = qobject_cast<cQPWBoolItem*>(row.item);
        combo = item->findChild<QComboBox*>();
        label = item->findChild<QLabel*>();
    }
    /// The user picks entry index in the open combo box.
    void choose(int index) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    kmva::cDVIBoolProperty& flag =
        make<kmva::cDVIBoolProperty>(0U, "Flat", "Look", nullptr, "Draws no frame", false);
    kqpw::cRowWidgets row;
    cQPWBoolItem* item = nullptr;
    QComboBox* combo = nullptr;
    QLabel* label = nullptr;
};

TEST_F(cQPWBoolItemTest, ShowsTheValueOnBothPages) {
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(label->text().toStdString(), "false");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0).toStdString(), "false");
    EXPECT_EQ(combo->itemText(1).toStdString(), "true");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->toolTip().toStdString(), "Draws no frame");
    EXPECT_EQ(label->toolTip().toStdString(), "Draws no frame");
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWBoolItemTest, AChoiceWritesAndClosesOnlyAfterTheQueueHasRun) {
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    choose(1);
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(label->text().toStdString(), "true");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWBoolItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWBoolItemTest, ChoosingTheCurrentEntryStillWritesAndCloses) {
    flag = true;
    table.sigUpdateInfo();
    press(*item);
    choose(1);
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(changed.calls, 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWBoolItemTest, ADoubleClickOnTheNameFlipsTheValueWithoutOpening) {
    QTest::mouseDClick(row.name, Qt::LeftButton);
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(label->text().toStdString(), "true");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 0);
    QTest::mouseDClick(row.name, Qt::LeftButton);
    EXPECT_FALSE(flag.value());
    EXPECT_EQ(label->text().toStdString(), "false");
}

TEST_F(cQPWBoolItemTest, ARefreshWhileAChoiceIsWrittenLeavesTheComboBoxAlone) {
    press(*item);
    // A receiver of the change that changes the property back and asks for a refresh.
    changed.action = [this] {
        flag = false;
        table.sigUpdateInfo();
    };
    choose(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(label->text().toStdString(), "true");
    // Once the choice is done, a refresh shows the property again.
    changed.action = nullptr;
    table.sigUpdateInfo();
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(cQPWBoolItemTest, AnItemForAnotherKindWritesNothingButStillSignalsAndCloses) {
    auto& number = make<kmva::cDVIIntProperty>(0U, "Size", "Look", nullptr, "S", 3);
    cQPWBoolItem other(&table, &number);
    auto* const otherCombo = other.findChild<QComboBox*>();
    other.setCurrentIndex(1);
    Q_EMIT otherCombo->activated(1);
    EXPECT_EQ(number.value(), 3);
    EXPECT_EQ(other.findChild<QLabel*>()->text().toStdString(), "true");
    EXPECT_EQ(changed.calls, 1U);
    runQueue();
    EXPECT_EQ(other.currentIndex(), 0);
}

} // namespace
