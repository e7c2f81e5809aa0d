// The model menu: entries for the sub-models of a model group at the element's place, kept
// in step with registrations and removals, labels and icons from the models, and the paths
// of the hovered and chosen entries written into the bound nodes.
#include "../../gui/keyfaults.h"
#include "../../gui/untranslated.h"
#include "docktest.h"
#include "kov_core/std/cbugexception.h"

#include <QIcon>

namespace {

using namespace kovviewtest;

/// A group "Root.Grp" (argument "grp") whose sub-models a test makes and destroys by path,
/// and the nodes "Root.Dev.selected" and "Root.Dev.focused" (argument "dev").
class ModelMenuTest : public cDockTest {
protected:
    ModelMenuTest() {
        args.setParameter("grp", kcs::cComponentAddr(0, 0), "Root.Grp");
        devModel.addNode(selected);
        devModel.addNode(focused);
    }
    /// Makes the sub-model path ("b.d") below the group; its parent must exist.
    kmva::cDMDataModel& add(const std::string& path) { return subModels.add(path); }
    /// Destroys the sub-model path and the ones below it.
    void drop(const std::string& path) { subModels.drop(path); }

    /// A menu form: Before, the model menu with props, After.
    std::unique_ptr<QMenu> build(cProps props) {
        props.bound("selected", "dev", "selected").bound("focused", "dev", "focused");
        return buildMenu({menu(
            "Top",
            {menuItem("Before"), {"ModelMenu", {}, "", "", props.write()}, menuItem("After")})});
    }
    static cProps group() { return cProps().text("rootModelPath", "grp"); }

    kmva::cDMDataModel grp{"Grp", root, nullptr};
    kmva::cDMDataModel devModel{"Dev", root, nullptr};
    tStringNode selected{"selected"};
    tStringNode focused{"focused"};
    cSubModels subModels{grp};
};

TEST_F(ModelMenuTest, ShowsItemsAndSubMenusAtTheElementsPlace) {
    add("a");
    add("b");
    add("b.c");
    add("b.d");
    const std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "b>", "After"}));
    QAction* const b = entry(*top, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(entries(*b->menu()), (std::vector<std::string>{"c", "d"}));
}

TEST_F(ModelMenuTest, ChoosingAndHoveringWriteTheEntrysModelPath) {
    add("a");
    add("b");
    add("b.c");
    add("b.d");
    const std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    QMenu* const b = entry(*top, "b")->menu();
    // The parent menu reports the actions of its sub-menus too.
    Q_EMIT top->triggered(entry(*b, "d"));
    runQueue();
    EXPECT_EQ(text(selected.value()), "b.d");
    Q_EMIT top->triggered(entry(*top, "a"));
    runQueue();
    EXPECT_EQ(text(selected.value()), "a");
    Q_EMIT top->hovered(entry(*b, "c"));
    runQueue();
    EXPECT_EQ(text(focused.value()), "b.c");
    // Other actions and the sub-menu's own entry report nothing.
    Q_EMIT top->triggered(entry(*top, "Before"));
    Q_EMIT top->hovered(entry(*top, "b"));
    runQueue();
    EXPECT_EQ(text(selected.value()), "a");
    EXPECT_EQ(text(focused.value()), "b.c");
}

TEST_F(ModelMenuTest, FollowsRegistrationsAndRemovalsWithoutRebuilding) {
    add("a");
    add("b");
    const std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    // A new sub-model of the group goes before the anchor.
    add("e");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "b", "e", "After"}));
    // A first sub-model below a turns a into a sub-menu at the same place, and back.
    add("a.x");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a>", "b", "e", "After"}));
    EXPECT_EQ(entries(*entry(*top, "a")->menu()), std::vector<std::string>{"x"});
    add("a.x.y");
    EXPECT_EQ(entries(*entry(*entry(*top, "a")->menu(), "x")->menu()),
              std::vector<std::string>{"y"});
    drop("a.x");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "b", "e", "After"}));
    drop("b");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "e", "After"}));
    add("b");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "e", "b", "After"}));
}

TEST_F(ModelMenuTest, UntouchedEntriesKeepTheirActions) {
    add("a");
    add("b");
    const std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    QAction* const a = entry(*top, "a");
    QAction* const b = entry(*top, "b");
    add("c");
    add("b.x");
    drop("c");
    EXPECT_EQ(entry(*top, "a"), a);
    EXPECT_NE(entry(*top, "b"), b);
    Q_EMIT top->triggered(a);
    runQueue();
    EXPECT_EQ(text(selected.value()), "a");
}

TEST_F(ModelMenuTest, AnItemDeletedElsewhereIsForgotten) {
    add("a");
    const std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    delete entry(*top, "a");
    // An action made at the freed address is not taken for the entry.
    auto* const other = new QAction("other", top.get());
    top->addAction(other);
    Q_EMIT top->triggered(other);
    runQueue();
    EXPECT_EQ(text(selected.value()), "");
    // The entry makes its item anew when its model changes.
    add("a.x");
    drop("a.x");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "After", "other"}));
    Q_EMIT top->triggered(entry(*top, "a"));
    runQueue();
    EXPECT_EQ(text(selected.value()), "a");
}

TEST_F(ModelMenuTest, StopElementHidesOnlyDeeperModelsThatHoldIt) {
    tIntNode aStop{"stop"}, cStop{"stop"};
    add("a").addNode(aStop);
    add("b");
    add("b.c").addNode(cStop);
    add("b.c.deep");
    add("b.d");
    add("b.e");
    add("b.e.stop"); // a sub-model of that name counts too
    const std::unique_ptr<QMenu> top = build(group().text("stopElement", "stop"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "b>", "After"}));
    EXPECT_EQ(entries(*entry(*top, "b")->menu()), std::vector<std::string>{"d"});
}

TEST_F(ModelMenuTest, LabelsComeFromNamesOrLabelNodes) {
    locale.translator().addTranslation("greeting", kucs::cString("Hello"));
    locale.translator().addTranslation("a", kucs::cString("Translated a"));
    tStringNode aLabel{"label", kucs::cString("greeting")};
    tMessageNode bLabel{"label"};
    kucs::cLIMessage message;
    message << "greeting";
    bLabel = message;
    tIntNode dLabel{"label", 5};
    add("a").addNode(aLabel);
    add("b").addNode(bLabel);
    add("c");
    add("d").addNode(dLabel);
    struct cCase {
        const char* name;
        cProps props;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {"names", group(), {"Before", "a", "b", "c", "d", "After"}},
        {"names translated",
         group().flag("translateLabels", true),
         {"Before", "Translated a", "b", "c", "d", "After"}},
        // Without a label node, or with one of another type, the text is empty.
        {"label nodes",
         group().flag("useNames", true),
         {"Before", "greeting", "greeting", "", "", "After"}},
        {"label nodes translated",
         group().flag("useNames", true).flag("translateLabels", true),
         {"Before", "Hello", "Hello", "", "", "After"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMenu> top = build(c.props);
        ASSERT_NE(top, nullptr);
        std::vector<std::string> texts;
        for (const QAction* const a : top->actions())
            if (a->isVisible())
                texts.push_back(a->text().toStdString());
        EXPECT_EQ(texts, c.expected);
    }
}

TEST_F(ModelMenuTest, TranslatedLabelsFollowALanguageSwitch) {
    add("a");
    add("b");
    add("b.c");
    const std::unique_ptr<QMenu> top = build(group().flag("translateLabels", true));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "a", "b>", "After"}));
    locale.translator().addTranslation("a", kucs::cString("Alpha"));
    locale.translator().addTranslation("b", kucs::cString("Beta"));
    locale.translator().addTranslation("c", kucs::cString("Gamma"));
    locale.sigLocaleChanged();
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "Alpha", "Beta>", "After"}));
    EXPECT_EQ(entries(*entry(*top, "Beta")->menu()), std::vector<std::string>{"Gamma"});
}

// Labels of models are data (a script's name): an "&" shows as written. When the menu opens,
// every entry without an access key gets one that no other entry of the menu uses.
TEST_F(ModelMenuTest, LabelsShowAsWrittenAndEveryEntryHasItsOwnKeyOnceTheMenuOpens) {
    const char* const names[] = {"Save & check", "Example one", "Example two", "&Erase"};
    std::vector<std::unique_ptr<tStringNode>> labels;
    char path[] = "a";
    for (const char* const name : names) {
        labels.push_back(std::make_unique<tStringNode>("label", kucs::cString(name)));
        add(path).addNode(*labels.back());
        ++path[0];
    }
    const std::unique_ptr<QMenu> top = build(group().flag("useNames", true));
    ASSERT_NE(top, nullptr);
    Q_EMIT top->aboutToShow();
    std::vector<std::string> shown;
    for (const QAction* const a : top->actions())
        if (a->isVisible())
            shown.push_back(kuntranslated::readable(a->text()).toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Before", "Save & check", "Example one",
                                               "Example two", "&Erase", "After"}));
    EXPECT_EQ(kaccesskeytest::menuKeyFaults(top->actions(), "Top"), std::vector<std::string>{});
}

TEST_F(ModelMenuTest, SyncedLabelsAndIconsFollowTheirNodes) {
    tStringNode label{"label", kucs::cString("one")};
    tBytesNode icon{"icon"};
    kmva::cDMDataModel& a = add("a");
    a.addNode(label);
    a.addNode(icon);
    const std::unique_ptr<QMenu> top = build(group()
                                                 .flag("useIcons", true)
                                                 .flag("useNames", true)
                                                 .flag("syncIcons", true)
                                                 .flag("syncLabels", true));
    ASSERT_NE(top, nullptr);
    QAction* const item = entry(*top, "one");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->icon().isNull());
    label = kucs::cString("two");
    EXPECT_EQ(item->text(), QString("two"));
    icon = pngBytes(8, 8);
    EXPECT_FALSE(item->icon().isNull());
    // Not an image: the icon stays.
    icon = tBytes("junk", 4);
    EXPECT_FALSE(item->icon().isNull());
}

TEST_F(ModelMenuTest, RootPathWhoseArgumentComesLaterStaysEmptyUntilThen) {
    add("a");
    add("b");
    add("b.c");
    for (const char* path : {"later", "later.b"}) {
        SCOPED_TRACE(path);
        args.removeParameter("later");
        const std::unique_ptr<QMenu> top = build(cProps().text("rootModelPath", path));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "After"}));
        args.setParameter("later", kcs::cComponentAddr(0, 0), "Root.Grp");
        const std::vector<std::string> expected =
            std::string(path) == "later" ? std::vector<std::string>{"Before", "a", "b>", "After"}
                                         : std::vector<std::string>{"Before", "c", "After"};
        EXPECT_EQ(entries(*top), expected);
        args.unsetParameter("later");
        EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "After"}));
    }
}

TEST_F(ModelMenuTest, DestroyedGroupLeavesAnEmptyMenu) {
    auto other = std::make_unique<kmva::cDMDataModel>("Other", root, nullptr);
    kmva::cDMDataModel x{"x", *other, nullptr};
    args.setParameter("other", kcs::cComponentAddr(0, 0), "Root.Other");
    const std::unique_ptr<QMenu> top = build(cProps().text("rootModelPath", "other"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "x", "After"}));
    other.reset();
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Before", "After"}));
}

TEST_F(ModelMenuTest, OutsideAMenuTheFormFailsWithTheAssertion) {
    const kovformtest::tBytes bytes =
        kovformtest::formBytes("Menu", "Test", {{"ModelMenu", {}, "", "", group().write()}});
    ksa::cDeserializeBinary form = kovformtest::reader(bytes);
    try {
        (void)app.mgr.createMenu(form, locale, args, nullptr, nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("pParentMenu != 0"), std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST_F(ModelMenuTest, MenuDeletedBeforeTheModelsLeavesNoListener) {
    add("a");
    std::unique_ptr<QMenu> top = build(group());
    ASSERT_NE(top, nullptr);
    top.reset();
    // The models' signals no longer reach the deleted entries.
    add("a.x");
    add("b");
    drop("a");
}

} // namespace
