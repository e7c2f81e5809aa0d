// The editing commands and the clipboard: copy, cut, paste (by the shortcuts of an active
// window, offscreen), the clipboard menu with its numbered entries, remove and the moves,
// and where copies fit; with the linked-in factories, the test label and a menu type.
#include "formdesignertesthelpers.h"
#include "formeditortesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovformeditortest::cEditorParts;
using kovformeditortest::cEvent;
using kovformeditortest::countOf;
using kovformeditortest::firstOf;
using kovformeditortest::lastOf;

/// The labels of the children of element, in order.
std::vector<std::string> labels(const cQAbstractDialogLayoutItem& element) {
    std::vector<std::string> out;
    for (const cQAbstractDialogLayoutItem* const child : element.children())
        out.emplace_back(child->label().ascii('?').c_str());
    return out;
}

/// A form VBox [ "L1", "L2", "L3" ] in an active editor window.
class cEditTest : public ::testing::Test, public krmi::cConnectable {
protected:
    cEditTest() {
        env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
            new kovformdesignertest::cKindFactory({"TestMenu", 6, 2, true})));
        parts.registry.reloadFactories();
        parts.palette->createMenus();
        box = &parts.add(parts.root, "VBox");
        for (const char* label : {"L1", "L2", "L3"})
            l.push_back(&parts.add(*box, "TestLabel", label));
        parts.rebuild(nullptr);
        parts.window.show();
        parts.window.activateWindow();
        active = QTest::qWaitForWindowActive(&parts.window);
        parts.tree->setFocus();
    }

    /// Presses keys in the window, as the user does.
    void press(const char* keys) {
        ASSERT_TRUE(active) << "the editor window never became active";
        QTest::keySequence(parts.tree, QKeySequence(QString::fromLatin1(keys)));
    }
    /// The shortcuts of the clipboard menu's actions.
    [[nodiscard]] std::vector<std::string> clipboardKeys() const {
        std::vector<std::string> out;
        for (QAction* const action : parts.edit->clipboardMenu()->actions())
            out.push_back(action->shortcut().toString().toStdString());
        return out;
    }

    kovformtest::cFormEnv env;
    cEditorParts parts{env};
    cQModelViewDialogEditorEdit& edit = *parts.edit;
    cQAbstractDialogLayoutItem* box = nullptr;
    std::vector<cQAbstractDialogLayoutItem*> l;
    bool active = false;
    std::string seen;

public:
    /// Notes what a receiver of sigItemRemoved sees of the element.
    piVoid noteRemoved(cQAbstractDialogLayoutItem& element) {
        seen = std::string(element.label().ascii('?').c_str()) +
               (element.tryParent() == box ? " in the box" : " elsewhere");
        return {};
    }
};

TEST_F(cEditTest, BuildsTheEditMenuWithItsShortcuts) {
    std::vector<std::string> texts;
    for (QAction* const action : parts.editMenu->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"&Copy", "Cu&t", "&Paste", "-", "Re&move", "-",
                                               "C&lipboard", "-", "M&ove Up", "Move &Down", "-",
                                               "Insert"}));
    const std::vector<std::pair<QAction*, const char*>> keys = {
        {edit.removeAction(), "Del"},     {edit.copyAction(), "Ctrl+C"},
        {edit.cutAction(), "Ctrl+X"},     {edit.pasteAction(), "Ctrl+V"},
        {edit.moveUpAction(), "Ctrl+Up"}, {edit.moveDownAction(), "Ctrl+Down"}};
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut(), QKeySequence(key)) << action->text().toStdString();
}

TEST_F(cEditTest, PasteTakesTheNewestCopiesAndTheMenuPastesAnyAgain) {
    for (cQAbstractDialogLayoutItem* const label : l) {
        parts.select(label);
        press("Ctrl+C");
    }
    ASSERT_EQ(countOf(edit.clipboard()), 3U);
    EXPECT_EQ(clipboardKeys(), (std::vector<std::string>{"Ctrl+1", "Ctrl+2", "Ctrl+3"}));
    const QRegularExpression time("^([01][0-9]|2[0-3]):[0-5][0-9]\\.[0-5][0-9]$");
    for (QAction* const action : edit.clipboardMenu()->actions())
        EXPECT_TRUE(time.match(action->text()).hasMatch()) << action->text().toStdString();

    parts.select(box);
    press("Ctrl+V");
    press("Ctrl+V");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3", "L3", "L2"}));
    ASSERT_EQ(countOf(edit.clipboard()), 1U);
    EXPECT_EQ(clipboardKeys(), (std::vector<std::string>{"Ctrl+1"}))
        << "consumed entries leave the menu";
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"pastedInto", box}, {"pastedInto", box}}));

    press("Ctrl+1");
    press("Ctrl+1");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3", "L3", "L2", "L1", "L1"}));
    EXPECT_EQ(countOf(edit.clipboard()), 1U) << "the menu keeps its entries";

    // The next copy takes the free digit.
    parts.select(l[1]);
    press("Ctrl+C");
    EXPECT_EQ(clipboardKeys(), (std::vector<std::string>{"Ctrl+1", "Ctrl+2"}));
}

TEST_F(cEditTest, TheTenthCopyHasNoShortcut) {
    parts.select(l[0]);
    for (int i = 0; i < 10; ++i)
        edit.copyAction()->trigger();
    const std::vector<std::string> keys = clipboardKeys();
    ASSERT_EQ(keys.size(), 10U);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(keys[i], "Ctrl+" + std::to_string(i + 1));
    EXPECT_EQ(keys[9], "");
}

TEST_F(cEditTest, PasteGoesIntoAHolderOrInFrontOfASibling) {
    parts.select(l[2]);
    edit.copyAction()->trigger();
    const cClipboardItem& entry = *firstOf(edit.clipboard());
    EXPECT_EQ(entry.kind(), 3U);
    EXPECT_EQ(entry.target(), 1U);

    ASSERT_TRUE(edit.pasteClipboardItem(*box, entry));
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3", "L3"}));
    ASSERT_TRUE(edit.pasteClipboardItem(*l[1], entry));
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L3", "L2", "L3", "L3"}));
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"pastedInto", box}, {"layoutChanged", l[1]}}));
    EXPECT_FALSE(edit.pasteClipboardItem(parts.root, entry)) << "the root holds its box";
}

TEST_F(cEditTest, CopiesHoldWholeSubtreesAndEachPasteMakesNewElements) {
    cQAbstractDialogLayoutItem& row = parts.add(*box, "HBox");
    parts.add(row, "TestLabel", "A");
    parts.add(row, "TestLabel", "B");
    parts.rebuild(&row);
    edit.copyAction()->trigger();
    QAction* const entry = edit.clipboardMenu()->actions().front();
    parts.select(l[0]);
    entry->trigger();
    parts.select(l[0]);
    entry->trigger();
    ASSERT_EQ(countOf(box->children()), 6U);
    cQAbstractDialogLayoutItem* const a = firstOf(box->children());
    cQAbstractDialogLayoutItem* const b = a->nextSibling();
    ASSERT_NE(a, b);
    for (const cQAbstractDialogLayoutItem* copy : {a, b}) {
        EXPECT_EQ(copy->elementTypeName(), "HBox");
        EXPECT_EQ(labels(*copy), (std::vector<std::string>{"A", "B"}));
    }
    EXPECT_EQ(countOf(edit.clipboard()), 1U);
}

TEST_F(cEditTest, CutHandsOverTheElementAliveAndPasteBringsItBack) {
    parts.select(l[1]);
    // Put before the editor's slot, which rebuilds the tree.
    edit.sigItemRemoved.connect(krmi::slotCall(*this, &cEditTest::noteRemoved), 0);
    press("Ctrl+X");
    EXPECT_EQ(seen, "L2 in the box");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L3"}));
    ASSERT_EQ(parts.events.size(), 1U);
    EXPECT_EQ(parts.events[0].name, "removed");
    EXPECT_EQ(parts.edit->currentLayoutItem(), l[2]) << "the editor chose the next sibling";
    press("Ctrl+V");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_TRUE(edit.clipboard().empty());

    parts.select(l[2]);
    press("Del");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_TRUE(edit.clipboard().empty()) << "remove copies nothing";
}

TEST_F(cEditTest, MovesSwapWithTheNeighbourAndAlwaysReport) {
    parts.select(l[0]);
    EXPECT_FALSE(edit.moveUpAction()->isEnabled());
    EXPECT_TRUE(edit.moveDownAction()->isEnabled());
    edit.uiMoveUp(false);
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(parts.events, (std::vector<cEvent>{{"layoutChanged", l[0]}}));

    press("Ctrl+Down");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L2", "L1", "L3"}));
    EXPECT_EQ(edit.currentLayoutItem(), l[0]);
    press("Ctrl+Up");
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(parts.events.size(), 3U);
}

TEST_F(cEditTest, TheRootIsNeitherCopiedCutNorRemovedAlsoByShortcut) {
    parts.select(&parts.root);
    EXPECT_FALSE(edit.removeAction()->isEnabled());
    EXPECT_FALSE(edit.copyAction()->isEnabled());
    EXPECT_FALSE(edit.cutAction()->isEnabled());
    press("Ctrl+C");
    press("Ctrl+X");
    press("Del");
    edit.uiActCopy(false);
    edit.uiActCut(false);
    edit.uiActRemove(false);
    EXPECT_TRUE(edit.clipboard().empty());
    EXPECT_EQ(countOf(parts.root.children()), 1U);
    EXPECT_TRUE(parts.events.empty());
}

TEST_F(cEditTest, AnEmptyClipboardDisablesPasteAndItsMenu) {
    parts.select(box);
    EXPECT_FALSE(edit.pasteAction()->isEnabled());
    EXPECT_FALSE(edit.clipboardMenu()->isEnabled());
    edit.uiActPaste(false);
    EXPECT_TRUE(parts.events.empty());
    parts.select(l[0]);
    edit.copyAction()->trigger();
    EXPECT_TRUE(edit.pasteAction()->isEnabled());
    EXPECT_TRUE(edit.clipboardMenu()->isEnabled());
}

TEST_F(cEditTest, AMenuElementFitsNothingOfADialogFormAndStaysOnTheClipboard) {
    cQDialogLayoutRootItem menuForm(&env.mgr);
    cQAbstractDialogLayoutItem& menu = parts.add(menuForm, "TestMenu");
    cQAbstractDialogLayoutItem& separator = parts.add(menu, "MenuSeparator");
    parts.show(menuForm);
    parts.select(&separator);
    press("Ctrl+C");
    ASSERT_EQ(countOf(edit.clipboard()), 1U);

    parts.show(parts.root);
    for (cQAbstractDialogLayoutItem* const element : {box, l[0]}) {
        parts.select(element);
        EXPECT_FALSE(edit.pasteAction()->isEnabled());
        EXPECT_FALSE(firstOf(edit.clipboard())->action()->isEnabled());
        edit.uiActPaste(false);
        EXPECT_EQ(countOf(edit.clipboard()), 1U) << "nothing pasted, nothing consumed";
    }
    EXPECT_EQ(labels(*box), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_TRUE(parts.events.empty());

    // Back in the menu form it fits.
    parts.show(menuForm);
    parts.select(&menu);
    EXPECT_TRUE(edit.pasteAction()->isEnabled());
    press("Ctrl+V");
    EXPECT_EQ(countOf(menu.children()), 2U);
    EXPECT_TRUE(edit.clipboard().empty());
    parts.show(parts.root);
}

} // namespace
