// The combo box and the tool-bar combo box: entries from a string list node, the choice in
// "Index", contents length, translated entries and lists that are no string lists.
#include "inputtesthelpers.h"

#include <QComboBox>
#include <QTest>

namespace {

using namespace kovviewtest;

/// The entries of a combo box.
std::vector<std::string> entries(const QComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.count(); ++i)
        out.push_back(combo.itemText(i).toStdString());
    return out;
}

using ComboBoxElementTest = cInputsTest;

TEST_F(ComboBoxElementTest, IndexNodeChoosesAndReceivesTheEntry) {
    d.list = stringList({u"a", u"b", u"c"});
    d.index = 1;
    form();
    QComboBox& combo = get<QComboBox>("combo");
    EXPECT_EQ(entries(combo), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(combo.currentText(), QString("b"));
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(combo.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QTest::keyClick(&combo, Qt::Key_Down); // the user chooses "c"
    EXPECT_EQ(d.index.value(), 2);
    EXPECT_EQ(pendingSubmits("index"), 1u);
    // The list node is never written.
    EXPECT_EQ(pendingSubmits("list"), 0u);
    d.index = 0;
    EXPECT_EQ(combo.currentText(), QString("a"));
}

TEST_F(ComboBoxElementTest, ListInAContextGivesTheSameEntries) {
    d.list = stringList({u"x", u"y"}, true);
    form();
    EXPECT_EQ(entries(get<QComboBox>("combo")), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ComboBoxElementTest, IndexOutOfRangeKeepsTheEntryAndUnboundIndexSubmitsNothing) {
    d.list = stringList({u"a", u"b", u"c"});
    form();
    QComboBox& free = get<QComboBox>("comboFree"); // Index 5, not bound
    EXPECT_EQ(free.currentText(), QString("a"));
    QTest::keyClick(&free, Qt::Key_Down);
    EXPECT_EQ(free.currentText(), QString("b"));
    EXPECT_EQ(pendingSubmits("index"), 0u);
    EXPECT_EQ(d.index.value(), 0);
    // The bound one ignores an index out of range too.
    QComboBox& combo = get<QComboBox>("combo");
    QTest::keyClick(&combo, Qt::Key_Down);
    runQueue();
    d.index = 5;
    EXPECT_EQ(combo.currentText(), QString("b"));
}

TEST_F(ComboBoxElementTest, MinimumContentsLengthFollowsTheLongestEntryUpToEighty) {
    const std::u16string hundred(100, u'x');
    d.list = stringList({u"a", hundred.c_str()});
    form();
    QComboBox& combo = get<QComboBox>("combo");
    EXPECT_EQ(combo.minimumContentsLength(), 80);
    d.list = stringList({u"abc", u"de"});
    EXPECT_EQ(combo.minimumContentsLength(), 3);
    d.list = tBytes();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.minimumContentsLength(), 0);
}

TEST_F(ComboBoxElementTest, TranslatedEntriesFollowALanguageSwitchAndKeepThePosition) {
    d.list = stringList({u"one", u"two"});
    d.index = 1;
    form();
    QComboBox& combo = get<QComboBox>("comboTr");
    EXPECT_EQ(combo.currentText(), QString("two"));
    locale.translator().addTranslation("one", kucs::cString("eins"));
    locale.translator().addTranslation("two", kucs::cString("zwei"));
    locale.sigLocaleChanged();
    EXPECT_EQ(entries(combo), (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(combo.currentIndex(), 1);
    // Untranslated entries stay as they are.
    EXPECT_EQ(get<QComboBox>("combo").itemText(0), QString("one"));
}

TEST_F(ComboBoxElementTest, ListThatIsNoStringListKeepsWhatWasRead) {
    form();
    QComboBox& combo = get<QComboBox>("combo");
    tBytes bytes = stringList({u"a", u"b"});
    // A truncated last entry: only "a" is read.
    d.list = tBytes(bytes.data(false), bytes.length() - 1);
    EXPECT_EQ(entries(combo), std::vector<std::string>{"a"});
    d.list = tBytes("\x09\x00\x00\x00", 4); // a double id without its value
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(ComboBoxElementTest, NodeThatIsNotWritableDisablesTheCombo) {
    d.list = stringList({u"a"});
    form();
    QComboBox& combo = get<QComboBox>("combo");
    d.list.properties().setWritable(false);
    EXPECT_FALSE(combo.isEnabled());
    d.list.properties().setWritable(true);
    EXPECT_TRUE(combo.isEnabled());
}

TEST_F(ComboBoxElementTest, ToolBarComboBoxChoosesLikeTheDialogOne) {
    d.list = stringList({u"a", u"b"});
    const kstd::tAutoPtr<QToolBar> bar = toolBar("inputtools.xui");
    auto* const combo = bar->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QString("a"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(d.index.value(), 1);
}

} // namespace
