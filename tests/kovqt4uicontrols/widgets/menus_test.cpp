// The menu and menu item elements: items bound to void, bool, string and integer nodes, an
// item that opens a form, and menus titled, enabled and nested by their view properties.
#include "indicatortest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using namespace kovviewtest;

/// The menu of menus.xui deployed into a menu bar.
class MenuElementTest : public cIndicatorTest {
protected:
    MenuElementTest() {
        try {
            app.mgr.deployMenu(kucs::cString("menus.xui"), locale, args, &bar, nullptr);
        } catch (const kstd::cAbstractException& e) {
            ADD_FAILURE() << kovtest::exceptionText(e);
        }
        if (!bar.actions().isEmpty())
            top = bar.actions().first()->menu();
    }

    /// The entry of top whose text is text, or null.
    QAction* entry(const char* text) {
        if (!top)
            return nullptr;
        for (QAction* const a : top->actions())
            if (a->text() == QString::fromLatin1(text))
                return a;
        return nullptr;
    }
    /// Whether the entries with the texts are checked, as a text of 0 and 1.
    std::string checks(std::initializer_list<const char*> texts) {
        std::string out;
        for (const char* text : texts)
            out += entry(text) && entry(text)->isChecked() ? '1' : '0';
        return out;
    }

    QMenuBar bar;
    QMenu* top = nullptr;
};

TEST_F(MenuElementTest, ItemsAndMenusStandInTheirFormsOrder) {
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->title(), QString("Top"));
    QStringList texts;
    for (const QAction* const a : top->actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    // An item without Label is "Item", a menu without Label "Menu"; nested menus are
    // sub-menu entries at the end, a title from a node with its first letter as access key.
    EXPECT_EQ(texts, QStringList({"Item", "Flag", "A", "B", "C", "Level 7", "Open", "Missing", "-",
                                  "Menu", "Switchable", "&Menu"}));
    const QList<QAction*> actions = top->actions();
    ASSERT_EQ(actions.size(), 12);
    for (int i = 9; i < 12; ++i)
        EXPECT_NE(actions[i]->menu(), nullptr) << i;
    ASSERT_NE(actions[9]->menu(), nullptr);
    ASSERT_EQ(actions[9]->menu()->actions().size(), 1);
    EXPECT_EQ(actions[9]->menu()->actions().first()->text(), QString("Inner"));
}

TEST_F(MenuElementTest, VoidItemFiresItsNodeWhenChosen) {
    ASSERT_NE(entry("Item"), nullptr);
    EXPECT_TRUE(entry("Item")->isEnabled());
    EXPECT_FALSE(entry("Item")->isCheckable());
    cChangeCounter fired(m->fire);
    entry("Item")->trigger();
    EXPECT_EQ(pendingSubmits("fire"), 1u);
    runQueue();
    EXPECT_EQ(fired.changes, 1);
}

TEST_F(MenuElementTest, BoolItemTogglesAndFollowsItsNode) {
    QAction* const flag = entry("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->isCheckable());
    EXPECT_FALSE(flag->isChecked());
    flag->trigger();
    EXPECT_TRUE(m->flag.value());
    runQueue();
    EXPECT_TRUE(flag->isChecked());
    m->flag = false;
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(pendingSubmits("flag"), 0u);
}

TEST_F(MenuElementTest, StringItemsOnOneNodeBehaveAsAGroup) {
    EXPECT_EQ(checks({"A", "B", "C"}), "100");
    ASSERT_NE(entry("B"), nullptr);
    entry("B")->trigger();
    runQueue();
    EXPECT_EQ(text(m->choice.value()), "b");
    EXPECT_EQ(checks({"A", "B", "C"}), "010");
    // Choosing the checked item again keeps it.
    entry("B")->trigger();
    runQueue();
    EXPECT_EQ(text(m->choice.value()), "b");
    EXPECT_EQ(checks({"A", "B", "C"}), "010");
    m->choice = kucs::cString("c");
    EXPECT_EQ(checks({"A", "B", "C"}), "001");
    m->choice = kucs::cString("other");
    EXPECT_EQ(checks({"A", "B", "C"}), "000");
}

TEST_F(MenuElementTest, DecimalItemStandsForItsDecimalPrm) {
    ASSERT_NE(entry("Level 7"), nullptr);
    EXPECT_FALSE(entry("Level 7")->isChecked());
    entry("Level 7")->trigger();
    runQueue();
    EXPECT_EQ(m->level.value(), 7);
    EXPECT_TRUE(entry("Level 7")->isChecked());
    m->level = 8;
    EXPECT_FALSE(entry("Level 7")->isChecked());
}

TEST_F(MenuElementTest, LaunchItemOpensItsFormAfterTheMenuHasClosed) {
    QAction* const open = entry("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(open->isCheckable());
    open->trigger();
    EXPECT_TRUE(app.mgr.executed.empty());
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"leds.xui"});
}

TEST_F(MenuElementTest, NodeStateEnablesAndMakesTheItemsCheckable) {
    // No node: disabled, not checkable; it binds when the node comes.
    EXPECT_FALSE(entry("Missing")->isEnabled());
    EXPECT_FALSE(entry("Missing")->isCheckable());
    // Not readable: enabled, but not checkable; writability is not consulted.
    m->flag.properties().setReadable(false);
    EXPECT_TRUE(entry("Flag")->isEnabled());
    EXPECT_FALSE(entry("Flag")->isCheckable());
    m->flag.properties().setReadable(true);
    m->flag.properties().setWritable(false);
    EXPECT_TRUE(entry("Flag")->isCheckable());
    EXPECT_TRUE(entry("Flag")->isEnabled());
    m->flag.properties().setEnabled(false);
    EXPECT_FALSE(entry("Flag")->isEnabled());
    // The model goes: every bound item is disabled.
    m.reset();
    EXPECT_FALSE(entry("Flag")->isEnabled());
    EXPECT_FALSE(entry("Item")->isEnabled());
    EXPECT_TRUE(entry("Open")->isEnabled());
}

TEST_F(MenuElementTest, MenuPropertiesTitleAndEnableTheMenu) {
    ASSERT_NE(top, nullptr);
    const QList<QAction*> actions = top->actions();
    ASSERT_EQ(actions.size(), 12);
    QMenu* const switchable = actions[10]->menu();
    ASSERT_NE(switchable, nullptr);
    EXPECT_TRUE(switchable->isEnabled());
    m->enabled = false;
    EXPECT_FALSE(switchable->isEnabled());
    m->enabled = true;
    EXPECT_TRUE(switchable->isEnabled());
    // A Label bound to an empty node writes "Menu" into it and follows it; a title without
    // access key gets its first letter as one ("Flash" in the hex view's popup).
    QMenu* const titled = actions[11]->menu();
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->title(), QString("&Menu"));
    runQueue();
    EXPECT_EQ(text(m->title.value()), "Menu");
    m->title = kucs::cString("Tools");
    EXPECT_EQ(titled->title(), QString("&Tools"));
    m->title = kucs::cString("1. T&ools");
    EXPECT_EQ(titled->title(), QString("1. T&ools"));
    // A language switch translates the titles and item texts again.
    locale.translator().addTranslation("Top", kucs::cString("Oben"));
    locale.translator().addTranslation("Flag", kucs::cString("Fahne"));
    locale.sigLocaleChanged();
    EXPECT_EQ(top->title(), QString("Oben"));
    EXPECT_NE(entry("Fahne"), nullptr);
}

TEST_F(MenuElementTest, ItemForgetsItsActionWhenTheMenuDeletesIt) {
    QAction* const flag = entry("Flag");
    ASSERT_NE(flag, nullptr);
    delete flag;
    // Changes of its node and of the language reach nothing.
    m->flag = true;
    m->flag.properties().setReadable(false);
    locale.sigLocaleChanged();
    EXPECT_EQ(entry("Flag"), nullptr);
}

} // namespace
