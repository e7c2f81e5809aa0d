// The layout items: the tree operations, what the root and the view items answer, which
// children they accept, their records and their run-time names; the dialog item factories.
#include "formdesignertesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cexternaldialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutviewitem.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using kovformdesignertest::cKind;
using kovformdesignertest::cKindFactory;
using tItem = cQAbstractDialogLayoutItem;

/// A root and factories of the tests; items are made for a parent and inserted at once.
class cLayoutItemTest : public ::testing::Test {
protected:
    /// A new item of factory under parent, in front of before (null: at the end).
    tItem& add(tItem& parent, const cKindFactory& factory, tItem* before = nullptr) {
        kstd::tAutoPtr<tItem> item(new cQDialogLayoutViewItem(&parent, nullptr, factory));
        tItem& added = *item;
        parent.insertChild(before, item);
        return added;
    }
    /// The element names of parent's children, blank-separated.
    static std::string names(const tItem& parent) {
        std::string text;
        for (const tItem* child : parent.children())
            text += (text.empty() ? "" : " ") + std::string(child->label().ascii('?').c_str());
        return text;
    }
    /// A child labelled label.
    tItem& labelled(tItem& parent, const char* label, tItem* before = nullptr) {
        tItem& item = add(parent, leaf, before);
        item.tryFindProperty("Label")->isAsciiString()->setValue(label);
        return item;
    }

    // The items borrow their factories and their property sets count into them, so every
    // factory of an item under root is declared before root and outlives it.
    cKindFactory box{{"Box", 1, 1, true}};
    cKindFactory leaf{{"Leaf", 3, 1}};
    cKindFactory menuKind{{"Menu", 6, 2, true}};
    cKindFactory groupBoxKind{{"GroupBox", 0, 1}};
    cKindFactory boolLabelKind{{"BoolLabel", 3, 1, false, 1}};
    cKindFactory bareKind{{"Bare", 3, 1, false, 2}};
    cQDialogLayoutRootItem root{nullptr};
};

TEST_F(cLayoutItemTest, InsertChildAppendsOrInsertsInFront) {
    tItem& parent = add(root, box);
    tItem& a = labelled(parent, "a");
    EXPECT_EQ(names(parent), "a");
    EXPECT_EQ(a.previousSibling(), nullptr);
    EXPECT_EQ(a.nextSibling(), nullptr);
    tItem& b = labelled(parent, "b");
    EXPECT_EQ(names(parent), "a b");
    labelled(parent, "c", &a);
    EXPECT_EQ(names(parent), "c a b");
    labelled(parent, "d", &b);
    EXPECT_EQ(names(parent), "c a d b");
    EXPECT_EQ(std::string(a.nextSibling()->label().ascii('?').c_str()), "d");
    EXPECT_EQ(std::string(a.previousSibling()->label().ascii('?').c_str()), "c");
    EXPECT_EQ(b.nextSibling(), nullptr);
    EXPECT_EQ(&a.parent(), &parent);
    EXPECT_EQ(a.tryParent(), &parent);
}

TEST_F(cLayoutItemTest, InsertBeforeAnItemThatIsNoChildFailsAndDropsTheOffer) {
    tItem& parent = add(root, box);
    tItem& a = labelled(parent, "a");
    tItem& grandChild = labelled(a, "g");
    tItem& other = add(root, box);
    tItem& stranger = labelled(other, "s");
    kstd::tAutoPtr<tItem> notInserted(new cQDialogLayoutViewItem(&parent, nullptr, leaf));
    for (tItem* before : {&grandChild, &stranger, &other, notInserted.get()}) {
        const int destroyed = leaf.destroyed;
        kstd::tAutoPtr<tItem> item(new cQDialogLayoutViewItem(&parent, nullptr, leaf));
        try {
            parent.insertChild(before, item);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::messageOf(e), "cQAbstractDialogLayoutItem: no child before!");
            EXPECT_STREQ(e.sourceFileName(), "");
            EXPECT_EQ(e.sourceFileLine(), 0U);
        }
        EXPECT_EQ(leaf.destroyed, destroyed + 1) << "the offered item is destroyed";
        EXPECT_EQ(names(parent), "a");
    }
}

TEST_F(cLayoutItemTest, MovesChangeNothingAtTheEnds) {
    struct cCase {
        const char* what;
        int index;
        bool up;
        const char* expected;
    };
    const cCase cases[] = {
        {"up on the first", 0, true, "a b c"},  {"down on the last", 2, false, "a b c"},
        {"up on the second", 1, true, "b a c"}, {"down on the first", 0, false, "b a c"},
        {"up on the last", 2, true, "a c b"},   {"down on the second", 1, false, "a c b"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQDialogLayoutRootItem form(nullptr);
        tItem& parent = add(form, box);
        std::vector<tItem*> items{&labelled(parent, "a"), &labelled(parent, "b"),
                                  &labelled(parent, "c")};
        if (c.up)
            items[c.index]->moveUp();
        else
            items[c.index]->moveDown();
        EXPECT_EQ(names(parent), c.expected);
        // The places stay right for the next operations.
        std::string walked;
        for (tItem* item = *parent.children().begin(); item != nullptr; item = item->nextSibling())
            walked += (walked.empty() ? "" : " ") + std::string(item->label().ascii('?').c_str());
        EXPECT_EQ(walked, c.expected);
    }
    root.moveUp();
    root.moveDown();
    EXPECT_EQ(root.previousSibling(), nullptr);
    EXPECT_EQ(root.nextSibling(), nullptr);
}

TEST_F(cLayoutItemTest, RemovingAnItemDestroysItsSubtree) {
    tItem& parent = add(root, box);
    tItem& a = labelled(parent, "a");
    tItem& inner = add(parent, box);
    labelled(inner, "x");
    labelled(inner, "y");
    labelled(parent, "b");
    const int leaves = leaf.destroyed;
    const int boxes = box.destroyed;
    inner.removeFromParent();
    EXPECT_EQ(leaf.destroyed, leaves + 2);
    EXPECT_EQ(box.destroyed, boxes + 1);
    EXPECT_EQ(names(parent), "a b");
    a.removeFromParent();
    EXPECT_EQ(names(parent), "b");
    parent.deleteChildren();
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(leaf.destroyed, leaves + 4);
}

TEST_F(cLayoutItemTest, TheRootHasNoParent) {
    struct cCase {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    kstd::tAutoPtr<tItem> notInserted(new cQDialogLayoutViewItem(&root, nullptr, leaf));
    const cCase cases[] = {
        {"parent", [this] { (void)root.parent(); }, "cQAbstractDialogLayoutItem No parent!"},
        {"removeFromParent", [this] { root.removeFromParent(); },
         "cQAbstractDialogLayoutItem: No parent!"},
        {"removeFromParent of an item not inserted",
         [&notInserted] { notInserted->removeFromParent(); },
         "cQAbstractDialogLayoutItem: No parent!"},
    };
    labelled(add(root, box), "a");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::messageOf(e), c.message);
            EXPECT_STREQ(e.sourceFileName(), "");
        }
    }
    EXPECT_EQ(root.tryParent(), nullptr);
    EXPECT_EQ(root.children().begin() != root.children().end(), true);
    EXPECT_EQ(notInserted->previousSibling(), nullptr);
    EXPECT_EQ(notInserted->nextSibling(), nullptr);
}

TEST_F(cLayoutItemTest, AViewItemNeedsAParent) {
    try {
        cQDialogLayoutViewItem item(nullptr, nullptr, leaf);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::messageOf(e).find("(pParent != 0)"), std::string::npos)
            << kovtest::messageOf(e);
    }
}

TEST_F(cLayoutItemTest, TheRootTakesOneTopLevelElement) {
    EXPECT_TRUE(root.acceptsChild(6, 2, true));
    EXPECT_TRUE(root.acceptsChild(1, 1, true));
    EXPECT_FALSE(root.acceptsChild(3, 1, false));
    EXPECT_EQ(root.targetKind(), 0);
    add(root, menuKind);
    EXPECT_EQ(root.targetKind(), 2);
    EXPECT_FALSE(root.acceptsChild(6, 2, true));
    EXPECT_FALSE(root.acceptsChild(1, 1, false));
    // Loading does not ask: a second element may stand there; the first decides the kind.
    add(root, box);
    EXPECT_EQ(root.targetKind(), 2);
    EXPECT_EQ(root.elementKind(), 0);
    EXPECT_TRUE(root.isRoot());
    EXPECT_FALSE(root.isTopLevelElement());
    EXPECT_EQ(std::string(root.elementName().c_str()), "/");
    EXPECT_EQ(std::string(root.elementTypeName().c_str()), "Dialog");
    EXPECT_TRUE(root.label().empty());
    EXPECT_EQ(root.properties(), nullptr);
    EXPECT_EQ(root.tryFindProperty("Label"), nullptr);
    EXPECT_FALSE(root.createDefaultProperties());
}

TEST_F(cLayoutItemTest, AViewItemAcceptsChildrenByItsKind) {
    // Own kind, then the kinds 0 to 7 it accepts with the same target (while empty).
    struct cCase {
        unsigned int kind;
        const char* accepted;
    };
    const cCase cases[] = {
        {0, "1"}, {1, "0 1 2 3 5 6 7"}, {2, ""}, {3, ""}, {4, ""}, {5, "4"}, {6, "3 6"}, {7, ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.kind);
        cKindFactory own({"Own", c.kind, 2});
        cQDialogLayoutRootItem form(nullptr);
        tItem& item = add(form, own);
        std::string accepted;
        for (int kind = 0; kind <= 7; ++kind) {
            if (item.acceptsChild(kind, 2, false) != item.acceptsChild(kind, 2, true))
                ADD_FAILURE() << "the top-level flag counts for kind " << kind;
            if (item.acceptsChild(kind, 2, false))
                accepted += (accepted.empty() ? "" : " ") + std::to_string(kind);
            for (int target : {0, 1, 3})
                EXPECT_FALSE(item.acceptsChild(kind, target, false)) << "target " << target;
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST_F(cLayoutItemTest, AGroupBoxTakesOneElementAndAMenuItsEntriesAndSubMenus) {
    tItem& group = add(add(root, box), groupBoxKind);
    EXPECT_TRUE(group.acceptsChild(1, 1, false));
    add(group, box);
    EXPECT_FALSE(group.acceptsChild(1, 1, false));

    cKindFactory menuFactory({"Menu", 6, 2, true});
    cKindFactory entry({"MenuButton", 3, 2});
    cKindFactory tool({"ToolBarLabel", 4, 3});
    cQDialogLayoutRootItem menuForm(nullptr);
    tItem& menu = add(menuForm, menuFactory);
    add(menu, entry);
    for (const cKindFactory* child : {&entry, &menuFactory})
        EXPECT_TRUE(menu.acceptsChild(child->structureType(), child->targetType(), false));
    EXPECT_FALSE(menu.acceptsChild(tool.structureType(), tool.targetType(), false));
    EXPECT_FALSE(menu.acceptsChild(leaf.structureType(), leaf.targetType(), false));
}

TEST_F(cLayoutItemTest, AViewItemAnswersThroughItsFactory) {
    tItem& item = add(root, menuKind);
    EXPECT_EQ(item.elementKind(), 6);
    EXPECT_EQ(item.targetKind(), 2);
    EXPECT_TRUE(item.isTopLevelElement());
    EXPECT_FALSE(item.isRoot());
    EXPECT_EQ(std::string(item.elementName().c_str()), "Shown Menu");
    EXPECT_EQ(std::string(item.elementTypeName().c_str()), "Menu");
    ASSERT_NE(item.properties(), nullptr);
    EXPECT_EQ(item.properties()->properties().begin() != item.properties()->properties().end(),
              true)
        << "the defaults are declared";
    EXPECT_NE(item.tryFindProperty("Flag"), nullptr);
    EXPECT_EQ(item.tryFindProperty("Missing"), nullptr);
    EXPECT_TRUE(item.createDefaultProperties());
    EXPECT_EQ(item.context(), nullptr);
}

TEST_F(cLayoutItemTest, TheLabelIsTheAsciiLabelProperty) {
    tItem& parent = add(root, box);
    EXPECT_EQ(std::string(labelled(parent, "Hello").label().ascii('?').c_str()), "Hello");
    EXPECT_TRUE(add(parent, boolLabelKind).label().empty());
    tItem& noSet = add(parent, bareKind);
    EXPECT_TRUE(noSet.label().empty());
    EXPECT_EQ(noSet.properties(), nullptr);
    EXPECT_EQ(noSet.tryFindProperty("Label"), nullptr);
}

/// The labels of one element context: "DebugInfo" or the property labels, in order.
std::vector<std::string> labelsOf(const tItem& item) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    {
        ksa::cContext context(s.newContext("Element"));
        item.store(s);
        context.release();
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    ksa::cContext context(d.getContext("Element"));
    std::vector<std::string> labels;
    while (!d.eoc()) {
        const kstd::cAsciiString label = d.getNextLabelName();
        labels.emplace_back(label.c_str());
        d.findLabel(label);
        if (label == "DebugInfo") {
            kstd::cAsciiString value;
            d.load(value);
            labels.back() += "=" + std::string(value.c_str());
        } else if (label == "Flag") {
            bool value = false;
            d.load(value);
        } else {
            kstd::cAsciiString value;
            d.load(value);
        }
    }
    context.release();
    return labels;
}

TEST_F(cLayoutItemTest, StoreWritesTheRunTimeNameBeforeTheProperties) {
    tItem& parent = add(root, box);
    tItem& a = labelled(parent, "a");
    tItem& b = add(parent, bareKind);
    using tLabels = std::vector<std::string>;
    EXPECT_EQ(labelsOf(a), tLabels{"Label"});
    EXPECT_EQ(labelsOf(b), tLabels{});
    root.assignDebugInfo();
    const std::string name = a.debugInfo().c_str();
    EXPECT_EQ(labelsOf(a), (tLabels{"DebugInfo=" + name, "Label"}));
    EXPECT_EQ(labelsOf(b), tLabels{"DebugInfo=" + std::string(b.debugInfo().c_str())});
    EXPECT_EQ(labelsOf(root), tLabels{});
    root.clearDebugInfo();
    for (const tItem* item : {static_cast<tItem*>(&root), &parent, &a, &b})
        EXPECT_TRUE(item->debugInfo().empty());
    EXPECT_EQ(labelsOf(a), tLabels{"Label"});
}

TEST_F(cLayoutItemTest, RunTimeNamesAreDistinctNumbers) {
    tItem& parent = add(root, box);
    labelled(parent, "a");
    labelled(add(parent, box), "b");
    parent.assignDebugInfo();
    EXPECT_TRUE(root.debugInfo().empty()) << "only the subtree gets names";
    std::set<std::string> names;
    std::vector<const tItem*> pending{&parent};
    while (!pending.empty()) {
        const tItem* item = pending.back();
        pending.pop_back();
        const std::string name = item->debugInfo().c_str();
        EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
        EXPECT_EQ(name, std::to_string(reinterpret_cast<std::uintptr_t>(item)));
        names.insert(name);
        for (const tItem* child : item->children())
            pending.push_back(child);
    }
    EXPECT_EQ(names.size(), 4U);
}

TEST_F(cLayoutItemTest, AnItemLoadsItsProperties) {
    tItem& item = labelled(add(root, box), "before");
    item.properties()->tryFindProperty("Flag")->isBool()->setValue(true);
    const std::vector<std::string> stored = labelsOf(item);
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Label").store(kstd::cAsciiString("loaded"));
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    item.load(d);
    EXPECT_EQ(std::string(item.label().ascii('?').c_str()), "loaded");
    EXPECT_FALSE(item.properties()->tryFindProperty("Flag")->isBool()->value()) << "default";
    EXPECT_EQ(stored, (std::vector<std::string>{"Label", "Flag"}));
}

TEST(cExternalDialogItemFactoryTest, ForwardsToThePlugInFactory) {
    cKindFactory plugIn({"Menu", 6, 2, true});
    const cExternalDialogItemFactory factory(plugIn);
    EXPECT_EQ(&factory.factory(), &plugIn);
    EXPECT_EQ(factory.elementKind(), 6);
    EXPECT_EQ(factory.targetKind(), 2);
    EXPECT_TRUE(factory.isTopLevelElement());
    EXPECT_EQ(std::string(factory.elementName().c_str()), "Shown Menu");
    EXPECT_EQ(std::string(factory.elementTypeName().c_str()), "Menu");
    EXPECT_EQ(std::string(factory.category().c_str()), "Tests");
    EXPECT_EQ(std::string(factory.createDefaultProperties()->typeName().c_str()), "TestProperties");
    cQDialogLayoutRootItem root(nullptr);
    kstd::tAutoPtr<tItem> item = factory.createItem(&root, nullptr);
    auto* const view = dynamic_cast<cQDialogLayoutViewItem*>(item.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->factory(), &plugIn);
    EXPECT_EQ(item->tryParent(), &root);
    EXPECT_TRUE(root.children().empty()) << "made, not inserted";
}

} // namespace
