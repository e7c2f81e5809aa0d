// Tests of the tree-view value: ids and versions, removing and clearing rows with the current
// row kept valid, copies that own their rows, row paths and the tree-view node.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/ctreeview.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using cRow = cTreeView::cRow;

std::vector<std::uint32_t> versionsUp(const cRow& row) {
    std::vector<std::uint32_t> versions;
    for (const cRow* r = &row; r; r = r->parent())
        versions.push_back(r->version());
    return versions;
}

std::string keyOf(const cTreeView::cItem& item) {
    const kstd::cAsciiString& key = item.text().key();
    return std::string(key.c_str(), key.length());
}

TEST(cTreeViewTest, NewTreeAndFirstRow) {
    cTreeView tree;
    EXPECT_EQ(tree.header().id(), 1u);
    EXPECT_EQ(tree.root().id(), 2u);
    EXPECT_EQ(&tree.current(), &tree.root());
    EXPECT_EQ(tree.root().childCount(), 0u);
    EXPECT_EQ(tree.root().version(), 1u);
    EXPECT_EQ(tree.root().parent(), nullptr);

    cRow& first = tree.root().addRow();
    EXPECT_EQ(first.id(), 3u);
    EXPECT_EQ(first.index(), 0u);
    EXPECT_EQ(first.version(), 1u);
    EXPECT_EQ(first.parent(), &tree.root());
    EXPECT_EQ(tree.root().version(), 2u);
    cRow& second = tree.root().addRow();
    EXPECT_EQ(second.id(), 4u);
    EXPECT_EQ(second.index(), 1u);
    EXPECT_EQ(&tree.root().child(1), &second);
}

TEST(cTreeViewTest, ChangesRaiseEveryVersionUpToTheRoot) {
    cTreeView tree;
    cRow& deep = tree.root().addRow().addRow().addRow();
    cRow& sibling = tree.root().addRow();
    const std::vector<std::uint32_t> before = versionsUp(deep);
    ASSERT_EQ(before.size(), 4u);

    deep.addItem(cTreeView::cItem("cell"));
    std::vector<std::uint32_t> after = versionsUp(deep);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 1) << "level " << i;
    EXPECT_EQ(sibling.version(), 1u);

    // A setter on a cell taken from the row reaches the row and everything above it.
    cTreeView::cItem& cell = deep.item(0);
    EXPECT_EQ(cell.owner(), &deep);
    EXPECT_EQ(cell.version(), 1u);
    cell.setText("plain");
    EXPECT_EQ(cell.version(), 2u);
    EXPECT_EQ(keyOf(cell), "plain");
    const std::vector<std::uint32_t> afterText = versionsUp(deep);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(afterText[i], after[i] + 1) << "level " << i;
    cell.setPixmap(cByteArray("\x89PNG", 4));
    EXPECT_EQ(cell.version(), 3u);
    EXPECT_EQ(deep.version(), afterText[0] + 1);

    // The header counts alone.
    tree.header().addItem(cTreeView::cItem("Title"));
    EXPECT_EQ(tree.header().version(), 2u);
    EXPECT_EQ(tree.header().item(0).owner(), &tree.header());
}

TEST(cTreeViewTest, CellConstructors) {
    const cTreeView::cItem plain("Demo");
    EXPECT_EQ(keyOf(plain), "%s%"); // the key without its translation marker
    kucs::cString shown;
    plain.text().untranslated(shown);
    EXPECT_EQ(shown, kucs::cString("Demo"));
    EXPECT_EQ(plain.owner(), nullptr);
    EXPECT_FALSE(plain.data().has_value());
    EXPECT_FALSE(plain.form());
    const cTreeView::cItem withImage(kucs::cLIMessage(kstd::cAsciiString("key")),
                                     cByteArray("ab", 2));
    EXPECT_EQ(keyOf(withImage), "key");
    EXPECT_EQ(withImage.pixmap().length(), 2u);
    // A free cell changes without an owner to tell.
    cTreeView::cItem free;
    free.setText("x");
    EXPECT_EQ(free.version(), 2u);
}

TEST(cTreeViewTest, OutOfRangeLeavesTheTreeAlone) {
    cTreeView tree;
    cRow& row = tree.root().addRow();
    const std::uint32_t version = tree.root().version();
    EXPECT_THROW((void)tree.root().child(1), kstd::cOutOfRangeException);
    EXPECT_THROW((void)row.item(0), kstd::cOutOfRangeException);
    EXPECT_THROW(tree.removeRow(tree.root(), 1), kstd::cOutOfRangeException);
    EXPECT_EQ(tree.root().childCount(), 1u);
    EXPECT_EQ(tree.root().version(), version);
}

TEST(cTreeViewTest, RemoveChildRenumbers) {
    cTreeView tree;
    cRow& parent = tree.root().addRow();
    parent.addRow();
    cRow& b = parent.addRow();
    cRow& c = parent.addRow();
    parent.removeChild(0);
    ASSERT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(&parent.child(0), &b);
    EXPECT_EQ(b.index(), 0u);
    EXPECT_EQ(c.index(), 1u);
}

TEST(cTreeViewTest, Siblings) {
    cTreeView tree;
    cRow& a = tree.root().addRow();
    cRow& b = tree.root().addRow();
    std::uint32_t index = 99;
    EXPECT_EQ(a.previousSibling(&index), nullptr);
    EXPECT_EQ(b.nextSibling(&index), nullptr);
    EXPECT_EQ(index, 99u);
    EXPECT_EQ(tree.root().previousSibling(&index), nullptr);
    EXPECT_EQ(a.nextSibling(&index), &b);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(b.previousSibling(&index), &a);
    EXPECT_EQ(index, 0u);
}

// Which row becomes current when a row is removed: a table over the tree
//   root: a (a1 (a11), a2), b, c
TEST(cTreeViewTest, RemovingRowsKeepsTheCurrentRowAlive) {
    struct Case {
        const char* what;
        const char* current;  // the row current before
        const char* parent;   // the removed row's parent
        unsigned int index;   // the removed row's index
        const char* expected; // the row current after
    };
    const Case cases[] = {
        {"current with a previous sibling", "b", "root", 1, "a"},
        {"current first child: next sibling", "a", "root", 0, "b"},
        {"current only child: parent", "a11", "a1", 0, "a1"},
        {"current below the removed row: its parent", "a11", "root", 0, "root"},
        {"current below, deeper parent", "a11", "a", 0, "a"},
        {"current elsewhere stays", "c", "root", 0, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cTreeView tree;
        std::map<std::string, cRow*> rows{{"root", &tree.root()}};
        rows["a"] = &tree.root().addRow();
        rows["b"] = &tree.root().addRow();
        rows["c"] = &tree.root().addRow();
        rows["a1"] = &rows["a"]->addRow();
        rows["a2"] = &rows["a"]->addRow();
        rows["a11"] = &rows["a1"]->addRow();
        tree.setCurrent(*rows[c.current]);
        tree.removeRow(*rows[c.parent], c.index);
        EXPECT_EQ(&tree.current(), rows[c.expected]);
    }
    // Removing the only child of the root makes the root current.
    cTreeView tree;
    tree.setCurrent(tree.root().addRow());
    tree.removeRow(tree.root(), 0);
    EXPECT_EQ(&tree.current(), &tree.root());
}

TEST(cTreeViewTest, ClearingRowsKeepsTheCurrentRowAlive) {
    cTreeView tree;
    cRow& a = tree.root().addRow();
    cRow& a1 = a.addRow();
    cRow& a11 = a1.addRow();
    tree.setCurrent(a11);
    tree.clearRow(a);
    EXPECT_EQ(&tree.current(), &a);
    EXPECT_EQ(a.childCount(), 0u);

    // The cleared row itself: its parent; the root: the root.
    cRow& b = tree.root().addRow();
    b.addRow();
    tree.setCurrent(b);
    tree.clearRow(b);
    EXPECT_EQ(&tree.current(), &tree.root());
    tree.clearRow(tree.root());
    EXPECT_EQ(&tree.current(), &tree.root());
    EXPECT_EQ(tree.root().childCount(), 0u);
}

TEST(cTreeViewTest, CopiesOwnTheirRows) {
    auto source = std::make_unique<cTreeView>();
    source->header().addItem(cTreeView::cItem("Name"));
    cRow& a = source->root().addRow();
    a.addItem(cTreeView::cItem("A"));
    a.item(0).data() = std::string("payload");
    cRow& a1 = a.addRow();
    a1.addItem(cTreeView::cItem("A1"));
    source->root().addRow();
    source->setCurrent(a1);

    cTreeView copy;
    copy.root().addRow().addRow(); // rows the assignment replaces
    copy = *source;
    const std::uint32_t rootVersion = source->root().version();
    const std::uint32_t a1Version = a1.version();
    source.reset(); // a copy that shared rows would dangle from here on

    EXPECT_EQ(copy.header().id(), 1u);
    EXPECT_EQ(copy.header().itemCount(), 1u);
    EXPECT_EQ(copy.header().item(0).owner(), &copy.header());
    EXPECT_EQ(copy.root().version(), rootVersion);
    ASSERT_EQ(copy.root().childCount(), 2u);
    cRow& copiedA = copy.root().child(0);
    EXPECT_EQ(copiedA.id(), 3u);
    EXPECT_EQ(copiedA.parent(), &copy.root());
    EXPECT_EQ(copiedA.item(0).owner(), &copiedA);
    EXPECT_EQ(std::any_cast<std::string>(copiedA.item(0).data()), "payload");
    cRow& copiedA1 = copiedA.child(0);
    EXPECT_EQ(copiedA1.id(), 4u);
    EXPECT_EQ(copiedA1.version(), a1Version);
    EXPECT_EQ(copiedA1.parent(), &copiedA);
    EXPECT_EQ(&copy.current(), &copiedA1);
    EXPECT_EQ(copy.root().child(1).index(), 1u);

    // The copy goes on counting where the source stood, and changes reach its own root.
    cRow& added = copiedA1.addRow();
    EXPECT_EQ(added.id(), 6u);
    EXPECT_EQ(copy.root().version(), rootVersion + 1);
    copiedA.item(0).setText("changed");
    EXPECT_EQ(copy.root().version(), rootVersion + 2);

    // Copy construction and a root that is current.
    cTreeView second(copy);
    second.setCurrent(second.root());
    cTreeView third;
    third = second;
    EXPECT_EQ(&third.current(), &third.root());
    EXPECT_EQ(third.root().addRow().id(), 7u);
    auto& same = third;
    third = same;
    EXPECT_EQ(third.root().childCount(), 3u);
}

TEST(cTreeViewTest, ParsePath) {
    struct Case {
        const char* text;
        std::vector<std::uint32_t> numbers;
    };
    const Case cases[] = {
        {"1/2/3", {1, 2, 3}}, {" 1 /2/3", {1, 2, 3}},      {"", {}},
        {"  7  ", {7}},       {"4\t/\r\n5//6", {4, 5, 6}}, {"4294967295", {4294967295u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kstd::tVector<std::uint32_t> out;
        parsePath(kucs::cString(c.text), out);
        std::vector<std::uint32_t> got;
        for (std::uint32_t n : out)
            got.push_back(n);
        EXPECT_EQ(got, c.numbers);
    }
    kstd::tVector<std::uint32_t> out;
    EXPECT_THROW(parsePath(kucs::cString("1/x"), out), kstd::cAbstractException);
    EXPECT_THROW(parsePath(kucs::cString("4294967296"), out), kstd::cOutOfRangeException);
}

TEST(cTreeViewTest, NodeHoldsTreeAndRefusesSerialization) {
    tTreeViewNode node(kstd::cAsciiString("tree"));
    EXPECT_EQ(node.typeName(), kstd::cAsciiString("cTreeView"));
    node.object().root().addRow();
    tTreeViewNode view(node);
    EXPECT_EQ(view.value().root().childCount(), 1u);

    cTreeView replacement;
    replacement.root().addRow();
    replacement.root().addRow();
    node = replacement;
    EXPECT_EQ(view.value().root().childCount(), 2u);
    EXPECT_EQ(&view.value().current(), &view.value().root());

    ksa::cSerializeBinary out;
    try {
        node.serialize(out, 1);
        ADD_FAILURE() << "a tree was serialized";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("cTreeView"), std::string::npos)
            << kovtest::exceptionText(e);
    }
    ksa::cDeserializeBinary in;
    in.setPreferNoLabels(true);
    EXPECT_THROW(node.deserialize(in, 1), kstd::cBugException);
}

} // namespace
