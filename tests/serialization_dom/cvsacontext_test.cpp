// ksa::cVSAContext: its type, owning and removing children, deep copies, and writing its
// children with or without labels.
#include "kov_core/sa/ccontext.h"
#include "serialization_dom/cserializedom.h"
#include "vsadump.h"

#include <gtest/gtest.h>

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
