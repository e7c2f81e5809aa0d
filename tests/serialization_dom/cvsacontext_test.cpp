// ksa::cVSAContext: its type, owning, ordering and removing children, positions, deep copies
// and shared names, and writing its children with or without labels.
#include "kov_core/sa/ccontext.h"
#include "serialization_dom/cserializedom.h"
#include "vsadump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ksa::cVSAContext;
using ksa::cVSATreeElement;
using tElement = kstd::tAutoPtr<cVSATreeElement>;

/// Root{@a u32:1 Inner{@b A"x"}}
cVSAContext sampleTree() {
    cVSAContext root("Root");
    root.addChild(tElement(new ksa::cVSALabel("a")));
    root.addChild(tElement(new ksa::cVSAUInt32(1)));
    auto* inner = root.addChild(tElement(new cVSAContext("Inner")))->isContext();
    inner->addChild(tElement(new ksa::cVSALabel("b")));
    inner->addChild(tElement(new ksa::cVSAAsciiString("x")));
    return root;
}

TEST(cVSAContextTest, EmptyTypeBecomesSectionOnlyAtConstruction) {
    EXPECT_EQ(kovtest::textOf(cVSAContext().type()), "Section");
    EXPECT_EQ(kovtest::textOf(cVSAContext("").type()), "Section");
    cVSAContext modules("Modules");
    EXPECT_STREQ(modules.typeName(), "Section"); // the element type, whatever the own type
    modules.setType("");
    EXPECT_TRUE(modules.type().empty());
}

TEST(cVSAContextTest, RemoveChildDeletesChildrenOnly) {
    cVSAContext root = sampleTree();
    ksa::cVSAUInt32 stranger(7);
    root.removeChild(&stranger); // not a child: nothing changes, nothing is deleted
    EXPECT_EQ(kovtest::dumpChildren(root), "@a u32:1 Inner{@b A\"x\"}");

    cVSATreeElement* value = *(++root.children().begin());
    root.removeChild(value);
    EXPECT_EQ(kovtest::dumpChildren(root), "@a Inner{@b A\"x\"}");
    root.clear();
    EXPECT_TRUE(root.children().empty());
}

/// A child that counts its deletions and is told apart by its row.
class cCountedChild final : public cVSATreeElement {
public:
    cCountedChild(unsigned int row, int& deleted) : mDeleted(deleted) { setRow(row); }
    ~cCountedChild() override { ++mDeleted; }
    [[nodiscard]] const char* typeName() const override { return "Counted"; }
    void serialize(ksa::cAbstractSerializer&) const override {}

private:
    int& mDeleted;
};

/// The rows of the children, in order.
std::vector<unsigned int> rowsOf(const cVSAContext& context) {
    std::vector<unsigned int> rows;
    for (const cVSATreeElement* child : context.children())
        rows.push_back(child->row());
    return rows;
}

TEST(cVSAContextTest, ChildrenKeepTheirOrderAndAreDeletedOnce) {
    // Sizes around the steps where the child array grows.
    for (const unsigned int n : {0u, 1u, 4u, 5u, 6u, 7u, 9u, 10u, 13u, 14u, 100u}) {
        SCOPED_TRACE(n);
        int deleted = 0;
        {
            cVSAContext context;
            std::vector<unsigned int> expected;
            for (unsigned int i = 0; i < n; ++i) {
                cVSATreeElement* added = context.addChild(tElement(new cCountedChild(i, deleted)));
                EXPECT_EQ(added->row(), i);
                expected.push_back(i);
            }
            EXPECT_EQ(rowsOf(context), expected);
            EXPECT_EQ(context.children().empty(), n == 0);
            if (n != 0) {
                EXPECT_EQ((*context.children().last())->row(), n - 1);
            }
            EXPECT_EQ(deleted, 0);
        }
        EXPECT_EQ(deleted, static_cast<int>(n));
    }
}

TEST(cVSAContextTest, RemovingAChildKeepsTheOrderOfTheOthers) {
    struct cCase {
        unsigned int removed;
        std::vector<unsigned int> left;
    };
    const cCase cases[] = {
        {0, {1, 2, 3, 4}},
        {2, {0, 1, 3, 4}},
        {4, {0, 1, 2, 3}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.removed);
        int deleted = 0;
        cVSAContext context;
        std::vector<cVSATreeElement*> children;
        for (unsigned int i = 0; i < 5; ++i)
            children.push_back(context.addChild(tElement(new cCountedChild(i, deleted))));
        context.removeChild(children[c.removed]);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(rowsOf(context), c.left);
        context.addChild(tElement(new cCountedChild(9, deleted))); // appends behind the rest
        EXPECT_EQ(rowsOf(context).back(), 9u);
        context.clear();
        EXPECT_EQ(deleted, 6);
        EXPECT_TRUE(context.children().empty());
    }
}

TEST(cVSAContextTest, PositionsStayValidWhileChildrenAreAdded) {
    int deleted = 0;
    cVSAContext context;
    context.addChild(tElement(new cCountedChild(0, deleted)));
    context.addChild(tElement(new cCountedChild(1, deleted)));
    const auto second = ++context.children().begin();
    const auto oldEnd = context.children().end();
    for (unsigned int i = 2; i < 50; ++i) // the child array moves several times
        context.addChild(tElement(new cCountedChild(i, deleted)));
    EXPECT_EQ((*second)->row(), 1u);
    // The old end is the position of the first child added after it.
    ASSERT_FALSE(oldEnd == context.children().end());
    EXPECT_EQ((*oldEnd)->row(), 2u);
}

TEST(cVSAContextTest, SwapExchangesChildrenAndType) {
    cVSAContext a = sampleTree();
    cVSAContext b("Other");
    b.addChild(tElement(new ksa::cVSALabel("z")));
    a.swap(b);
    EXPECT_EQ(kovtest::dumpElement(a), "Other{@z}");
    EXPECT_EQ(kovtest::dumpElement(b), "Root{@a u32:1 Inner{@b A\"x\"}}");
}

TEST(cVSAContextTest, CopiesAreDeep) {
    cVSAContext original = sampleTree();
    cVSAContext copy(original);
    cVSAContext assigned;
    assigned = original;

    (*(++original.children().begin()))->isUInt32()->setValue(99);
    (*original.children().last())->isContext()->clear();
    original.setType("Changed");

    EXPECT_EQ(kovtest::dumpElement(original), "Changed{@a u32:99 Inner{}}");
    EXPECT_EQ(kovtest::dumpElement(copy), "Root{@a u32:1 Inner{@b A\"x\"}}");
    EXPECT_EQ(kovtest::dumpElement(assigned), "Root{@a u32:1 Inner{@b A\"x\"}}");
}

TEST(cVSAContextTest, CopiesShareNamesButChangeThemAlone) {
    cVSAContext original = sampleTree();
    const cVSAContext copy(original);
    ksa::cVSALabel* label = (*original.children().begin())->isLabel();
    const ksa::cVSALabel* copiedLabel = (*copy.children().begin())->isLabel();
    EXPECT_EQ(&label->value(), &copiedLabel->value()); // one string for both
    EXPECT_EQ(&original.type(), &copy.type());

    label->setValue("renamed");
    original.setType("Changed");
    kstd::cAsciiString swapped("swapped");
    ksa::cVSALabel other(*copiedLabel);
    other.swapValue(swapped);
    EXPECT_EQ(kovtest::textOf(swapped), "a");
    EXPECT_EQ(kovtest::textOf(other.value()), "swapped");
    EXPECT_EQ(kovtest::dumpElement(original), "Changed{@renamed u32:1 Inner{@b A\"x\"}}");
    EXPECT_EQ(kovtest::dumpElement(copy), "Root{@a u32:1 Inner{@b A\"x\"}}");
}

TEST(cVSAContextTest, NamesAreStoredAsFreshStringsWouldBe) {
    // Pool and grow step are those of a string built from the same text.
    const std::string longName(100, 'n');
    for (const char* text : {"a", "Item", longName.c_str()}) {
        SCOPED_TRACE(text);
        const kstd::cAsciiString fresh(text);
        const ksa::cVSALabel label(text);
        const cVSAContext context(text);
        for (const kstd::cAsciiString* name : {&label.value(), &context.type()}) {
            EXPECT_EQ(name->_poolSize(), fresh._poolSize());
            EXPECT_EQ(name->growStep(), fresh.growStep());
        }
        ksa::cVSALabel copy(label);
        copy.setValue(fresh);
        const kstd::cAsciiString assigned = fresh;
        EXPECT_EQ(copy.value()._poolSize(), assigned._poolSize());
    }
}

TEST(cVSAContextTest, CopiesKeepTheRowsOfTheirElements) {
    cVSAContext original = sampleTree();
    EXPECT_EQ(original.row(), 0u); // not read from a text
    original.setRow(1);
    unsigned int row = 2;
    for (cVSATreeElement* child : original.children())
        child->setRow(row++);
    const cVSAContext copy(original);
    EXPECT_EQ(copy.row(), 1u);
    row = 2;
    for (const cVSATreeElement* child : copy.children())
        EXPECT_EQ(child->row(), row++);
}

TEST(cVSAContextTest, SerializeChildrenLeavesLabelsOutWhenNoLabelsPreferred) {
    const cVSAContext root = sampleTree();
    struct cCase {
        bool noLabels;
        const char* expected;
    };
    const cCase cases[] = {
        {false, "@a u32:1 Inner{@b A\"x\"}"},
        {true, "u32:1 Inner{A\"x\"}"}, // nested contexts leave theirs out too
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.expected);
        ksa::cSerializeDOM target;
        target.setPreferNoLabels(c.noLabels);
        root.serializeChildren(target);
        EXPECT_EQ(kovtest::dumpChildren(target.rootContext()), c.expected);
    }
}

} // namespace
