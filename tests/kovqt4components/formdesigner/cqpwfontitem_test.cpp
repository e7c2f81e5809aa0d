// The font property item: the default font's text, choosing a font, older font texts, the
// revert and its deferred close.
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwfontitem.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "propertywidgettesthelpers.h"

#include <QFont>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

class cQPWFontItemTest : public kpwtest::cPropertyTableTest {
protected:
    void open(const char* value) {
        font = &make<kmva::cDVIFontProperty>(0U, "Font", "Look", nullptr, "The font", "");
        *font = kucs::cString(value);
        item = qobject_cast<cQPWFontItem*>(addRow(*font).item);
        ASSERT_NE(item, nullptr);
        label = item->findChild<QLabel*>();
        chooser = item->findChild<QFontComboBox*>();
        revert = item->findChild<QPushButton*>();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(chooser, nullptr);
        ASSERT_NE(revert, nullptr);
    }
    /// A family the chooser lists that it does not show now.
    QString otherFamily() const {
        for (int i = 0; i < chooser->count(); ++i) {
            if (chooser->itemText(i) != chooser->currentText())
                return chooser->itemText(i);
        }
        return {};
    }

    kmva::cDVIFontProperty* font = nullptr;
    cQPWFontItem* item = nullptr;
    QLabel* label = nullptr;
    QFontComboBox* chooser = nullptr;
    QPushButton* revert = nullptr;
};

TEST_F(cQPWFontItemTest, AnEmptyValueShowsTheDefaultFont) {
    open("");
    EXPECT_EQ(label->text().toStdString(), "Default Font");
    EXPECT_EQ(label->toolTip().toStdString(), "The font");
    EXPECT_EQ(revert->toolTip().toStdString(), "Revert to default settings!");
    EXPECT_EQ(changed.calls, 0U);
}

TEST_F(cQPWFontItemTest, ChoosingAFontStoresItsTextOnceAndCloses) {
    open("");
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    const QString family = otherFamily();
    ASSERT_FALSE(family.isEmpty()) << "no second font family installed";
    chooser->setCurrentIndex(chooser->findText(family));
    const QString stored = chooser->currentFont().toString();
    EXPECT_EQ(font->value(), qstr(stored));
    EXPECT_EQ(label->text(), stored);
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 0);
    // The stored text reads back as the chosen family.
    QFont back;
    ASSERT_TRUE(back.fromString(stored));
    EXPECT_EQ(back.family(), family);
}

TEST_F(cQPWFontItemTest, OlderTenFieldTextsAreShownAndRead) {
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    const std::string qt4 = family.toStdString() + ",12,-1,5,75,1,0,0,0,0";
    open(qt4.c_str());
    EXPECT_EQ(label->text().toStdString(), qt4);
    EXPECT_EQ(chooser->currentFont().family(), family);
    // Qt 4's weight scale (75: bold) and italic flag come through.
    QFont read;
    ASSERT_TRUE(read.fromString(QString::fromStdString(qt4)));
    EXPECT_EQ(read.weight(), QFont::Bold);
    EXPECT_TRUE(read.italic());
    EXPECT_EQ(read.pointSize(), 12);
    EXPECT_EQ(changed.calls, 0U);
}

TEST_F(cQPWFontItemTest, RevertRestoresTheDefaultAndClosesAfterTheClick) {
    open("Serif,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    QTest::mouseClick(revert, Qt::LeftButton);
    EXPECT_TRUE(font->value().empty());
    EXPECT_EQ(label->text().toStdString(), "Default Font");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWFontItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWFontItemTest, APressClosesTheOtherEditors) {
    open("");
    press(*item);
    EXPECT_EQ(closes.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
}

} // namespace
