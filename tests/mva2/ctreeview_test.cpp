// Tests of the tree-view value: ids and versions, removing and clearing rows with the current
// row kept valid, copies that own their rows, the journal of row changes, row paths and the
// tree-view node.
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/ctreeview.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

using cJournal = cTreeViewJournal;
using Change = cTreeViewJournal::Change;
using tChanges = std::vector<std::pair<std::uint32_t, Change>>;

/// The changes after mark as (row id, kind) pairs; nullopt when the journal cannot tell.
std::optional<tChanges> changesSince(const cTreeView& tree, std::uint64_t mark) {
    std::vector<cJournal::cEntry> out{{99, Change::Cells}}; // kept in front by an answer
    if (!tree.journal().since(mark, out)) {
        EXPECT_EQ(out.size(), 1u) << "a journal without an answer wrote to out";
        return std::nullopt;
    }
    EXPECT_EQ(out.front().id, 99u);
    tChanges pairs;
    for (std::size_t i = 1; i < out.size(); ++i)
        pairs.emplace_back(out[i].id, out[i].change);
    return pairs;
}

TEST(cTreeViewTest, JournalRecordsTheRowEachChangeWasMadeOn) {
    cTreeView tree;
    const std::uint64_t start = tree.journal().mark();
    EXPECT_EQ(changesSince(tree, start), tChanges{});
    cRow& a = tree.root().addRow();                  // id 3
    a.addItem(cTreeView::cItem("a"));                // a's cells
    cRow& a1 = a.addRow();                           // id 4
    a1.addItem(cTreeView::cItem("a1"));              // a1's cells
    tree.header().addItem(cTreeView::cItem("Name")); // the header is not recorded
    cRow& b = tree.root().addRow();                  // id 5
    const std::uint64_t middle = tree.journal().mark();
    a1.item(0).setText("A1"); // a cell setter
    a1.item(0).setPixmap(cByteArray("x", 1));
    a1.changed();                   // the row told directly
    tree.removeRow(tree.root(), 0); // a and a1 go; b moves to index 0
    b.addRow();                     // id 6
    tree.clearRow(b);
    const tChanges first{{2, Change::Appended},
                         {3, Change::Cells},
                         {3, Change::Appended},
                         {4, Change::Cells},
                         {2, Change::Appended}};
    const tChanges second{{4, Change::Cells},    {4, Change::Cells},
                          {4, Change::Cells},    {2, Change::Restructured},
                          {5, Change::Appended}, {5, Change::Restructured}};
    tChanges all = first;
    all.insert(all.end(), second.begin(), second.end());
    EXPECT_EQ(changesSince(tree, start), all);
    EXPECT_EQ(changesSince(tree, middle), second);
    EXPECT_EQ(changesSince(tree, tree.journal().mark()), tChanges{});
    // A failed change records nothing.
    const std::uint64_t end = tree.journal().mark();
    EXPECT_THROW(tree.removeRow(tree.root(), 3), kstd::cOutOfRangeException);
    EXPECT_EQ(tree.journal().mark(), end);
}

// Readers at different marks: each learns the changes after its own, and a mark the journal
// never gave (0, ahead of it) gets no answer.
TEST(cTreeViewTest, JournalAnswersEveryReaderFromItsOwnMark) {
    cTreeView tree;
    cRow& row = tree.root().addRow();
    const std::uint64_t early = tree.journal().mark();
    row.addItem(cTreeView::cItem("x"));
    const std::uint64_t late = tree.journal().mark();
    row.item(0).setText("y");
    EXPECT_EQ(changesSince(tree, early), (tChanges{{3, Change::Cells}, {3, Change::Cells}}));
    EXPECT_EQ(changesSince(tree, late), (tChanges{{3, Change::Cells}}));
    // Reading changes nothing: the early reader is answered again.
    EXPECT_EQ(changesSince(tree, early)->size(), 2u);
    EXPECT_EQ(changesSince(tree, 0), std::nullopt);
    EXPECT_EQ(changesSince(tree, tree.journal().mark() + 1), std::nullopt);
}

// The journal holds at least the last cCapacity changes and never more than twice as many;
// a reader behind what it holds gets no answer and compares the tree instead.
TEST(cTreeViewTest, AnOverflowedJournalSendsOldReadersToTheVersions) {
    cTreeView tree;
    cRow& row = tree.root().addRow();
    row.addItem(cTreeView::cItem("x"));
    cTreeView::cItem& cell = row.item(0);
    std::vector<std::uint64_t> marks{tree.journal().mark()};
    const std::size_t changes = 3 * cJournal::cCapacity + 7;
    for (std::size_t i = 0; i < changes; ++i) {
        cell.setText("again");
        marks.push_back(tree.journal().mark());
    }
    // The marks older than the held changes get no answer, every later one all its changes.
    std::vector<cJournal::cEntry> out;
    const auto answered = [&](std::size_t i) {
        out.clear();
        const bool answer = tree.journal().since(marks[i], out);
        EXPECT_EQ(out.size(), answer ? changes - i : 0u) << "mark " << i;
        return answer;
    };
    std::size_t oldest = marks.size();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Walk in big steps to the first answered mark, then one by one back from there.
        if (i + 64 < marks.size() && !answered(i + 64)) {
            i += 63;
            continue;
        }
        if (answered(i)) {
            oldest = i;
            break;
        }
    }
    ASSERT_LT(oldest, marks.size());
    EXPECT_GE(changes - oldest, cJournal::cCapacity);
    EXPECT_LE(changes - oldest, 2 * cJournal::cCapacity);
    EXPECT_FALSE(answered(oldest - 1));
    for (std::size_t i = oldest; i < marks.size(); i += 97)
        EXPECT_TRUE(answered(i));
    EXPECT_TRUE(answered(marks.size() - 1));
    EXPECT_EQ(changesSince(tree, marks.front()), std::nullopt);
}

// An assigned tree may hold other rows under the same ids: no earlier reader is answered. A
// copy starts a journal of its own.
TEST(cTreeViewTest, AssignmentResetsTheJournal) {
    cTreeView source;
    source.root().addRow().addItem(cTreeView::cItem("source"));
    cTreeView tree;
    tree.root().addRow().addItem(cTreeView::cItem("own"));
    const std::uint64_t upToDate = tree.journal().mark();
    tree = source;
    EXPECT_EQ(changesSince(tree, upToDate), std::nullopt);
    const std::uint64_t after = tree.journal().mark();
    tree.root().child(0).item(0).setText("changed");
    EXPECT_EQ(changesSince(tree, after), (tChanges{{3, Change::Cells}}));
    // The source's journal goes on by itself.
    const std::uint64_t sourceMark = source.journal().mark();
    source.root().addRow();
    EXPECT_EQ(changesSince(source, sourceMark), (tChanges{{2, Change::Appended}}));
    EXPECT_EQ(changesSince(tree, after)->size(), 1u);

    const cTreeView copy(tree);
    EXPECT_EQ(changesSince(copy, 0), std::nullopt);
    EXPECT_EQ(changesSince(copy, copy.journal().mark()), tChanges{});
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
