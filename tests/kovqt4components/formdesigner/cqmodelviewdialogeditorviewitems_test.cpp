// The element palette: its menus by category with unique shortcut letters, their enabled
// state for the current element, and appending and inserting new elements; offscreen, with
// the linked-in factories and the test label, or with factories of given kinds.
#include "formdesignertesthelpers.h"
#include "formeditortesthelpers.h"

#include <QAction>
#include <QKeySequence>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovformeditortest::cEditorParts;
using kovformeditortest::cEvent;
using kovformeditortest::countOf;
using kovformeditortest::firstOf;
using kovformeditortest::lastOf;

/// The submenus of menu: their titles, and the texts of their actions (without the keys shown
/// beside them).
std::vector<std::pair<std::string, std::vector<std::string>>> layoutOf(const QMenu& menu) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (QAction* const action : menu.actions()) {
        std::vector<std::string> texts;
        if (QMenu* const sub = action->menu())
            for (QAction* const entry : sub->actions())
                texts.push_back(entry->text().section(QLatin1Char('\t'), 0, 0).toStdString());
        out.emplace_back(action->text().toStdString(), texts);
    }
    return out;
}

/// The name of action: its text without the access key's "&" and the key shown beside it.
QString shownText(const QAction& action) {
    return action.text().section(QLatin1Char('\t'), 0, 0).remove('&');
}

/// The texts of the enabled append actions.
std::vector<std::string> enabledAppends(const cQModelViewDialogEditorViewItems& palette) {
    std::vector<std::string> out;
    for (const auto* const entry : palette.entries())
        if (entry->appendAction->isEnabled())
            out.push_back(shownText(*entry->appendAction).toStdString());
    return out;
}

/// The entry whose append action is titled text.
const cQModelViewDialogEditorViewItems::tViewItemActions*
entryOf(const cQModelViewDialogEditorViewItems& palette, const char* text) {
    for (const auto* const entry : palette.entries())
        if (shownText(*entry->appendAction) == text)
            return entry;
    ADD_FAILURE() << "no entry " << text;
    return nullptr;
}

/// The linked-in factories and the test label; a form VBox [ "L1", "L2" ].
class cPaletteTest : public ::testing::Test {
protected:
    cPaletteTest() {
        box = &parts.add(parts.root, "VBox");
        first = &parts.add(*box, "TestLabel", "L1");
        second = &parts.add(*box, "TestLabel", "L2");
        parts.rebuild(nullptr);
    }

    kovformtest::cFormEnv env;
    cEditorParts parts{env};
    cQModelViewDialogEditorViewItems& palette = *parts.palette;
    cQAbstractDialogLayoutItem* box = nullptr;
    cQAbstractDialogLayoutItem* first = nullptr;
    cQAbstractDialogLayoutItem* second = nullptr;
};

TEST_F(cPaletteTest, GroupsTheTypesByCategoryInFactoryOrderWithUniqueLetters) {
    using tLayout = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Each title and entry has an access key of its own in its menu, an entry its key's
    // letter where its name holds it.
    const tLayout expected = {{"&Groups",
                               {"&Vertical Box", "&Horizontal Box", "&Splitter", "&Tab Box",
                                "V&iew Container", "Vi&ew Page", "S&pacer"}},
                              {"&ToolBar", {"T&ool Bar"}},
                              {"&Menus", {"Sep&arator", "&Menu Insert"}},
                              {"&Display", {"Test &Label"}}};
    EXPECT_EQ(layoutOf(*parts.viewsMenu), expected);
    EXPECT_EQ(layoutOf(*parts.insertMenu), expected);

    const std::vector<std::pair<const char*, const char*>> letters = {
        {"Vertical Box", "V"},   {"Horizontal Box", "H"}, {"Splitter", "S"},  {"Tab Box", "T"},
        {"View Container", "I"}, {"View Page", "E"},      {"Spacer", "P"},    {"Tool Bar", "O"},
        {"Separator", "A"},      {"Menu Insert", "M"},    {"Test Label", "L"}};
    for (const auto& [name, letter] : letters) {
        SCOPED_TRACE(name);
        const auto* const entry = entryOf(palette, name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->appendKey, QKeySequence(letter));
        EXPECT_EQ(entry->insertKey, QKeySequence(QString("Alt+") + letter));
        // Shown beside the name, no shortcut of the action.
        EXPECT_TRUE(entry->appendAction->text().endsWith(QString("\t") + letter));
        EXPECT_TRUE(entry->insertAction->text().endsWith(QString("\tAlt+") + letter));
        EXPECT_TRUE(entry->appendAction->shortcut().isEmpty());
        EXPECT_TRUE(entry->insertAction->shortcut().isEmpty());
    }
}

TEST_F(cPaletteTest, EachCategoryMenuAddsOnceAlsoAfterARebuild) {
    palette.createMenus();
    EXPECT_EQ(parts.viewsMenu->actions().size(), 4);
    EXPECT_EQ(parts.viewsMenu->findChildren<QMenu*>().size(), 4) << "old submenus are gone";
    parts.select(box);
    entryOf(palette, "Spacer")->appendAction->trigger();
    parts.select(first);
    entryOf(palette, "Spacer")->insertAction->trigger();
    ASSERT_EQ(parts.events.size(), 2U) << "one connection per submenu";
    EXPECT_EQ(parts.events[0].name, "appended");
    EXPECT_EQ(parts.events[1].name, "inserted");
    EXPECT_EQ(countOf(box->children()), 4U);
}

// On the empty form every type that may go there is enabled: a top-level type goes into
// the form itself, any other that a box takes into a new box of the form.
TEST_F(cPaletteTest, TheEmptyFormTakesEveryTypeByAppendAndInsert) {
    const std::vector<std::string> enabled{"Vertical Box", "Horizontal Box", "Splitter",
                                           "Tab Box",      "View Container", "View Page",
                                           "Spacer",       "Tool Bar",       "Test Label"};
    cQDialogLayoutRootItem form(&env.mgr);
    parts.show(form);
    EXPECT_TRUE(parts.insertMenu->isEnabled());
    std::vector<std::string> inserts;
    for (const auto* const entry : palette.entries())
        if (entry->insertAction->isEnabled())
            inserts.push_back(shownText(*entry->appendAction).toStdString());
    EXPECT_EQ(inserts, enabled);
    EXPECT_EQ(enabledAppends(palette), enabled);
    entryOf(palette, "Vertical Box")->insertAction->trigger();
    ASSERT_EQ(countOf(form.children()), 1U);
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"inserted", firstOf(form.children())}}));
    parts.events.clear();

    // A label: into a new vertical box of the form.
    cQDialogLayoutRootItem labelled(&env.mgr);
    parts.show(labelled);
    entryOf(palette, "Test Label")->insertAction->trigger();
    ASSERT_EQ(countOf(labelled.children()), 1U);
    const cQAbstractDialogLayoutItem* const made = firstOf(labelled.children());
    EXPECT_EQ(std::string(made->elementTypeName().c_str()), "VBox");
    ASSERT_EQ(countOf(made->children()), 1U);
    EXPECT_EQ(std::string(firstOf(made->children())->elementTypeName().c_str()), "TestLabel");
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"inserted", firstOf(made->children())}}));
    parts.events.clear();

    cQDialogLayoutRootItem empty(&env.mgr);
    parts.show(empty);
    EXPECT_TRUE(parts.viewsMenu->isEnabled());
    entryOf(palette, "Tool Bar")->appendAction->trigger();
    ASSERT_EQ(countOf(empty.children()), 1U);
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"appended", firstOf(empty.children())}}));
    // The root holds its one element: nothing more goes there.
    parts.select(&empty);
    EXPECT_TRUE(enabledAppends(palette).empty());
    EXPECT_FALSE(parts.viewsMenu->isEnabled());
    EXPECT_FALSE(parts.insertMenu->isEnabled());
}

TEST_F(cPaletteTest, NoCurrentItemOrAnItemOfAnotherTypeDisablesBothMenus) {
    parts.select(first);
    ASSERT_TRUE(parts.viewsMenu->isEnabled());
    ASSERT_TRUE(parts.insertMenu->isEnabled());
    parts.select(nullptr);
    ASSERT_EQ(parts.tree->currentItem(), nullptr);
    EXPECT_FALSE(parts.viewsMenu->isEnabled());
    EXPECT_FALSE(parts.insertMenu->isEnabled());
    EXPECT_TRUE(enabledAppends(palette).empty());

    auto* const plain = new QTreeWidgetItem(parts.tree, QStringList{"plain"});
    parts.tree->setCurrentItem(plain);
    parts.activate();
    EXPECT_EQ(palette.currentLayoutItem(), nullptr);
    EXPECT_FALSE(parts.viewsMenu->isEnabled());
    palette.uiMnuAppend(entryOf(palette, "Test Label")->appendAction);
    palette.uiMnuInsert(entryOf(palette, "Test Label")->insertAction);
    EXPECT_TRUE(parts.events.empty());
}

TEST_F(cPaletteTest, DialogElementLeavesMenuAndToolBarTypesDisabled) {
    parts.select(box);
    EXPECT_EQ(enabledAppends(palette),
              (std::vector<std::string>{"Vertical Box", "Horizontal Box", "Splitter", "Tab Box",
                                        "View Container", "View Page", "Spacer", "Test Label"}));
    // The root holds the box already: Insert puts the element first into the box.
    EXPECT_TRUE(parts.insertMenu->isEnabled());
    std::vector<std::string> inserts;
    for (const auto* const entry : palette.entries())
        if (entry->insertAction->isEnabled())
            inserts.push_back(shownText(*entry->appendAction).toStdString());
    EXPECT_EQ(inserts, enabledAppends(palette));
    entryOf(palette, "Spacer")->insertAction->trigger();
    EXPECT_EQ(std::string(firstOf(box->children())->elementTypeName().c_str()), "Spacer");

    parts.select(first);
    for (const char* other : {"Tool Bar", "Separator", "Menu Insert"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(entryOf(palette, other)->appendAction->isEnabled());
        EXPECT_FALSE(entryOf(palette, other)->insertAction->isEnabled());
    }
    EXPECT_TRUE(entryOf(palette, "Test Label")->insertAction->isEnabled());
}

TEST_F(cPaletteTest, AppendAddsToAHolderAndElseInFrontOfTheCurrentElement) {
    parts.select(box);
    entryOf(palette, "Test Label")->appendAction->trigger();
    ASSERT_EQ(countOf(box->children()), 3U);
    cQAbstractDialogLayoutItem* const last = lastOf(box->children());
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"appended", last}}));
    EXPECT_EQ(last->elementTypeName(), "TestLabel");
    EXPECT_EQ(palette.currentLayoutItem(), box) << "a leaf selects its parent";

    // A label holds nothing; its parent takes the new one in front of it.
    parts.events.clear();
    parts.select(second);
    entryOf(palette, "Horizontal Box")->appendAction->trigger();
    ASSERT_EQ(countOf(box->children()), 4U);
    cQAbstractDialogLayoutItem* const added = second->previousSibling();
    ASSERT_NE(added, first);
    EXPECT_EQ(added->elementTypeName(), "HBox");
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"inserted", added}}));
}

TEST_F(cPaletteTest, InsertPutsTheNewElementInFrontAndStaleActionsDoNothing) {
    parts.select(second);
    entryOf(palette, "Spacer")->insertAction->trigger();
    ASSERT_EQ(countOf(box->children()), 3U);
    EXPECT_EQ(second->previousSibling()->elementTypeName(), "Spacer");
    EXPECT_EQ(parts.events.size(), 1U);

    QAction stale(QStringLiteral("Test Label"));
    palette.uiMnuAppend(&stale);
    palette.uiMnuInsert(&stale);
    EXPECT_EQ(parts.events.size(), 1U);
    EXPECT_EQ(countOf(box->children()), 3U);
}

TEST(cPaletteShortcutTest, FindsTheFirstLetterNotGivenOutIgnoringCase) {
    struct cCase {
        const char* name;
        const char* known;
        bool found;
        char letter;
    } const cases[] = {
        {"Slider", "", true, 'S'},  {"Spin Box", "S", true, 'P'},
        {"spin", "S", true, 'P'},   // the known letter matches either case
        {"S pin", "SP", true, 'I'}, // spaces are skipped
        {"ab", "BA", false, 0},     // every letter given out
        {"", "", false, 0},         // an empty name
        {"   ", "", false, 0},      // spaces only
        {"x1-Y", "X", true, 'Y'},   // only letters count
    };
    kovformtest::cFormEnv env(false);
    cElementRegistry registry(env.mgr);
    cQModelViewDialogLayoutTreeWidget tree(nullptr);
    tree.sigItemActivated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    QMenu append;
    QMenu insert;
    cQModelViewDialogEditorViewItems palette(env.mgr, tree, registry, append, insert);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kstd::cAsciiString known = c.known;
        char letter = 0;
        EXPECT_EQ(palette.findShortCut(c.name, known, letter), c.found);
        if (c.found) {
            EXPECT_EQ(letter, c.letter);
        }
        EXPECT_EQ(known, c.known) << "the known letters stay";
    }
}

TEST(cPaletteShortcutTest, TwoTypesBeginningWithSGetSAndTheNextFreeLetter) {
    kovformtest::cFormEnv env(false);
    for (const char* type : {"Slider", "Spin", "Sss"})
        env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
            new kovformdesignertest::cKindFactory({type, 3, 1})));
    cEditorParts parts(env);
    // The names are "Shown Slider", "Shown Spin" and "Shown Sss".
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"Shown Slider", "S"}, {"Shown Spin", "H"}, {"Shown Sss", "O"}};
    for (const auto& [name, letter] : expected) {
        SCOPED_TRACE(name);
        const auto* const entry = entryOf(*parts.palette, name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->appendKey, QKeySequence(letter));
        EXPECT_EQ(entry->insertKey, QKeySequence(QString("Alt+") + letter));
    }
}

TEST(cPaletteEmptyTest, NoFactoriesLeaveBothMenusEmptyAndDisabled) {
    kovformtest::cFormEnv env(false);
    cEditorParts parts(env);
    EXPECT_TRUE(parts.viewsMenu->actions().isEmpty());
    EXPECT_TRUE(parts.insertMenu->actions().isEmpty());
    EXPECT_FALSE(parts.viewsMenu->isEnabled());
    EXPECT_FALSE(parts.insertMenu->isEnabled());
}

} // namespace
