// The element registry: its factories from the data-view manager's extensions, and element
// records written and read back (binary, as previews and the clipboard use them), with the
// tolerant and the strict reading of unknown element types.
#include "formdesignertesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovformdesignertest::cKind;
using kovformdesignertest::cKindFactory;
using kovformtest::cElement;
using tBytes = kovformtest::tBytes;
using tItem = cQAbstractDialogLayoutItem;

/// The tree below item as "Type(Label)[children]", e.g. "VBox[Spacer TestLabel(L1)]".
std::string tree(const tItem& item) {
    std::string text;
    for (const tItem* child : item.children()) {
        text += (text.empty() ? "" : " ") + std::string(child->elementTypeName().c_str());
        if (!child->label().empty())
            text += "(" + std::string(child->label().ascii('?').c_str()) + ")";
        if (!child->children().empty())
            text += "[" + tree(*child) + "]";
    }
    return text;
}

/// The manager with the linked-in factories and the label leaf, a registry on it and the
/// root of a form.
class cElementRegistryTest : public ::testing::Test {
protected:
    cElementRegistryTest() { registry.reloadFactories(); }

    /// A new element of type under parent (at the end).
    tItem& add(tItem& parent, const char* type) {
        const cAbstractDialogItemFactory* factory = registry.tryFindFactory(type);
        EXPECT_NE(factory, nullptr) << type;
        kstd::tAutoPtr<tItem> item = factory->createItem(&parent, &env.mgr);
        tItem& added = *item;
        parent.insertChild(nullptr, item);
        return added;
    }
    /// The records of root's children, binary.
    tBytes store(const tItem& parent) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        for (const tItem* child : parent.children())
            registry.storeElement(*child, s);
        tBytes bytes;
        s.swapData(bytes);
        return bytes;
    }
    /// Reads the records of bytes into parent.
    void load(tItem& parent, const tBytes& bytes, bool tolerant, tItem* before = nullptr) {
        ksa::cDeserializeBinary d = kovformtest::reader(bytes);
        registry.loadElements(parent, before, d, tolerant);
    }

    kovformtest::cFormEnv env;
    cElementRegistry registry{env.mgr};
    cQDialogLayoutRootItem root{&env.mgr};
};

TEST_F(cElementRegistryTest, WrapsEveryExtensionInTheManagersOrder) {
    std::vector<std::string> extensions;
    for (const cQUIDataViewItemExtension* extension : env.mgr.dataViewElementExtensions())
        extensions.emplace_back(extension->factory().elementTypeName().c_str());
    std::vector<std::string> factories;
    for (const cAbstractDialogItemFactory* factory : registry.factories())
        factories.emplace_back(factory->elementTypeName().c_str());
    EXPECT_EQ(factories, extensions);
    EXPECT_EQ(factories.back(), "TestLabel");
    EXPECT_EQ(std::string(registry.tryFindFactory("HBox")->elementName().c_str()),
              "Horizontal Box");
    EXPECT_EQ(std::string(registry.tryFindFactory("TestLabel")->category().c_str()), "Display");
    EXPECT_EQ(registry.tryFindFactory("Unknown"), nullptr);
    EXPECT_EQ(&registry.dataViewMgr(), &env.mgr);

    env.mgr.addStaticPlugin(
        kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cKindFactory({"Menu", 6, 2, true})));
    EXPECT_EQ(registry.tryFindFactory("Menu"), nullptr) << "until reloaded";
    registry.reloadFactories();
    ASSERT_NE(registry.tryFindFactory("Menu"), nullptr);
    EXPECT_TRUE(registry.tryFindFactory("Menu")->isTopLevelElement());
    unsigned int count = 0;
    for (const cAbstractDialogItemFactory* factory : registry.factories())
        count += factory != nullptr ? 1 : 0;
    EXPECT_EQ(count, extensions.size() + 1);
}

TEST_F(cElementRegistryTest, RecordsReadBackToTheSameTree) {
    tItem& box = add(root, "VBox");
    add(box, "Spacer");
    tItem& label = add(box, "TestLabel");
    label.tryFindProperty("Label")->isString()->setValue("L1");
    label.tryFindProperty("Model")->isModel()->setBinding(
        kmva::cDMDataModelDescriptor("data", "X"));
    tItem& inner = add(box, "HBox");
    add(inner, "TestLabel");
    add(root, "HBox");
    const tBytes bytes = store(root);

    cQDialogLayoutRootItem copy(&env.mgr);
    load(copy, bytes, false);
    EXPECT_EQ(tree(copy), "VBox[Spacer TestLabel(L1) HBox[TestLabel]] HBox");
    const tBytes again = store(copy);
    EXPECT_EQ(std::string(again.data(true), again.length()),
              std::string(bytes.data(true), bytes.length()));
}

TEST_F(cElementRegistryTest, RecordsGoInFrontOfTheGivenElement) {
    tItem& last = add(root, "HBox");
    cQDialogLayoutRootItem source(&env.mgr);
    add(source, "VBox");
    add(source, "Spacer");
    load(root, store(source), false, &last);
    EXPECT_EQ(tree(root), "VBox Spacer HBox");
    EXPECT_TRUE((*root.children().begin())->children().empty());
}

TEST_F(cElementRegistryTest, UnknownTypesAreSkippedWhenTolerantAndFailOtherwise) {
    const tBytes bytes =
        kovformtest::formBytes("Dialog", "F",
                               {{"VBox",
                                 {{"TestLabel", {}, "L1", "", {}},
                                  {"Unknown", {{"TestLabel", {}, "lost", "", {}}}, "", "", {}},
                                  {"TestLabel", {}, "L2", "", {}}},
                                 "",
                                 "",
                                 {}}});
    load(root, bytes, true);
    EXPECT_EQ(tree(root), "VBox[TestLabel(L1) TestLabel(L2)]");

    cQDialogLayoutRootItem strict(&env.mgr);
    try {
        load(strict, bytes, false);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovformdesignertest::chain(e),
                  "Unable to load dialog in context VBox! / Unable to load dialog in context "
                  "Unknown! / ViewElement \"Unknown\" is not loaded!");
        EXPECT_EQ(kovtest::chainTypes(e), "cRuntimeException cRuntimeException cRuntimeException");
    }
    EXPECT_TRUE(strict.children().empty()) << "the box was not inserted";
}

TEST_F(cElementRegistryTest, ElementsBeforeAFailureStay) {
    const tBytes bytes = kovformtest::formBytes(
        "Dialog", "F", {{"HBox", {}, "", "", {}}, {"Unknown", {}, "", "", {}}});
    try {
        load(root, bytes, false);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to load dialog in context Unknown!");
    }
    EXPECT_EQ(tree(root), "HBox");
}

TEST_F(cElementRegistryTest, ARecordWithoutElementFails) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("ViewElement");
    ksa::cContext entry(s.newContext("ViewElement"));
    s.newLabel("Other").store(kstd::cAsciiString("x"));
    entry.release();
    tBytes bytes;
    s.swapData(bytes);
    try {
        load(root, bytes, true);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to load dialog in context !");
        ASSERT_NE(e.history(), nullptr);
    }
    EXPECT_TRUE(root.children().empty());
}

TEST_F(cElementRegistryTest, ContentAfterTheRecordsEndsTheList) {
    // A search for a further record would start over at the first: the reading must end.
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between ? "between records" : "behind the records");
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        kovformtest::writeElement(s, {"HBox", {}, "", "", {}});
        s.newLabel("Junk").store(kstd::cAsciiString("x"));
        if (between)
            kovformtest::writeElement(s, {"VBox", {}, "", "", {}});
        tBytes bytes;
        s.swapData(bytes);
        cQDialogLayoutRootItem form(&env.mgr);
        load(form, bytes, true);
        EXPECT_EQ(tree(form), "HBox");
    }
}

TEST_F(cElementRegistryTest, AnElementWithoutPropertiesWritesAnEmptyContext) {
    env.mgr.addStaticPlugin(
        kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cKindFactory({"Bare", 3, 1, false, 2})));
    registry.reloadFactories();
    add(add(root, "VBox"), "Bare");
    const tBytes bytes = store(root);
    ksa::cDeserializeBinary d = kovformtest::reader(bytes);
    ksa::cContext entry(d.getContext("ViewElement"));
    d.findLabel("Element");
    ksa::cContext box(d.getContext("VBox"));
    ksa::cContext inner(d.getContext("ViewElement"));
    d.findLabel("Element");
    EXPECT_EQ(std::string(d.getNextContextTypeName().c_str()), "Bare");
    ksa::cContext bare(d.getContext("Bare"));
    EXPECT_TRUE(d.eoc());
    bare.release();
    inner.release();
    box.release();
    entry.release();
    cQDialogLayoutRootItem copy(&env.mgr);
    load(copy, bytes, false);
    EXPECT_EQ(tree(copy), "VBox[Bare]");
}

/// Collects the "DebugInfo" of every element record of the current context, depth first.
void collectNames(ksa::cAbstractDeserializer& d, std::vector<std::string>& names) {
    while (!d.eoc()) {
        ksa::cContext entry(d.getContext("ViewElement"));
        d.findLabel("Element");
        ksa::cContext element(d.getContext(nullptr));
        kstd::cAsciiString name("<none>");
        if (d.tryFindLabel("DebugInfo"))
            d.load(name);
        names.emplace_back(name.c_str());
        if (d.tryFindLabel("ViewElement"))
            collectNames(d, names);
        element.release();
        entry.release();
    }
}

TEST_F(cElementRegistryTest, APreviewSerializationNamesEveryElement) {
    tItem& box = add(root, "VBox");
    add(box, "Spacer");
    add(add(box, "HBox"), "TestLabel");
    root.assignDebugInfo();
    const tBytes bytes = store(root);
    ksa::cDeserializeBinary d = kovformtest::reader(bytes);
    std::vector<std::string> names;
    collectNames(d, names);
    std::vector<std::string> expected;
    std::vector<const tItem*> pending{&box};
    while (!pending.empty()) {
        const tItem* item = pending.back();
        pending.pop_back();
        expected.emplace_back(item->debugInfo().c_str());
        std::vector<const tItem*> children;
        for (const tItem* child : item->children())
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 4U);
}

} // namespace
