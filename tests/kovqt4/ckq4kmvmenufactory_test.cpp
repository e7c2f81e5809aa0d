// The menu and tool-bar builders: menus and sub-menus, menu bars, nesting limits, separators
// and inserted menu forms, tool bars and their container, and lists that end early.
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "formtesthelpers.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

using namespace kovformtest;

cElement item(const std::string& text) { return {"MenuButton", {}, text, "", {}}; }

cElement menu(const std::string& text, std::vector<cElement> children) {
    return {"Menu", std::move(children), text, "", {}};
}

/// A menu insert of the form file referenced.
cElement insert(const std::string& referenced) {
    return {"MenuInsert", {}, "", "", [referenced](ksa::cAbstractSerializer& s) {
                s.newLabel("MenuInsert");
                ksa::cContext properties(s.newContext("MenuInsert"));
                s.newLabel("Referenced").store(kucs::cString(referenced.c_str()));
                properties.release();
            }};
}

/// Menus nested so that levels lists are built (the top list counts one).
cElement nestedMenus(int levels) {
    cElement e = item("deepest");
    for (int i = 1; i < levels; ++i)
        e = menu("level", {e});
    return e;
}

/// The texts of a menu's actions ("-" for a separator, "title>" for a sub-menu).
std::vector<std::string> entries(const QMenu& m) {
    std::vector<std::string> out;
    for (QAction* action : m.actions()) {
        if (action->isSeparator())
            out.push_back("-");
        else if (action->menu() != nullptr)
            out.push_back(action->text().toStdString() + ">");
        else
            out.push_back(action->text().toStdString());
    }
    return out;
}

/// An XML menu form holding the menu "Tools" with its entries.
std::string xmlMenuForm(const std::string& entriesXml) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Form>\n"
           "<FormInfo ContextType=\"FormInfo\"><Type Type=\"AsciiString\">Menu</Type>"
           "<Name Type=\"AsciiString\">Tools</Name></FormInfo>\n"
           "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"Menu\">"
           "<Label Type=\"AsciiString\">Tools</Label>" +
           entriesXml + "</Element></ViewElement>\n</Form>\n";
}

std::string xmlItem(const std::string& text) {
    return "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"MenuButton\">"
           "<Label Type=\"AsciiString\">" +
           text + "</Label></Element></ViewElement>";
}

std::string xmlInsert(const std::string& referenced) {
    return "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"MenuInsert\">"
           "<MenuInsert ContextType=\"MenuInsert\"><Referenced Type=\"UCString\">" +
           referenced + "</Referenced></MenuInsert></Element></ViewElement>";
}

/// The registered factories and the tests' menu and tool-bar elements.
class cKQ4KMVMenuFactoryTest : public ::testing::Test {
protected:
    cKQ4KMVMenuFactoryTest() {
        addTestFactories(env.mgr);
        env.mgr.setUIRootPath(kucs::cString(forms.path("").c_str()));
    }

    kstd::tAutoPtr<QMenu> build(const tBytes& bytes) {
        ksa::cDeserializeBinary form = reader(bytes);
        cKQ4KMVMenuFactory builder(env.mgr, env.binding.locale, nullptr);
        return builder.createMenu(nullptr, env.args, form);
    }
    kstd::tAutoPtr<QMenu> build(const std::vector<cElement>& top) {
        return build(formBytes("Menu", "Test menu", top));
    }
    /// The exception text of building top, or "" when it builds.
    std::string failure(const std::vector<cElement>& top) {
        try {
            (void)build(top);
        } catch (const kstd::cAbstractException& e) {
            return kovtest::exceptionText(e);
        }
        return "";
    }

    kovtest::cTempDir forms;
    cFormEnv env;
};

TEST_F(cKQ4KMVMenuFactoryTest, MenuWithTwoItemsGivesAQMenuWithTwoActions) {
    const kstd::tAutoPtr<QMenu> m = build({menu("File", {item("Open"), item("Save")})});
    EXPECT_EQ(m->title(), QString("File"));
    EXPECT_EQ(entries(*m), (std::vector<std::string>{"Open", "Save"}));
}

TEST_F(cKQ4KMVMenuFactoryTest, SecondTopLevelMenuBecomesASubMenuOfTheFirst) {
    const kstd::tAutoPtr<QMenu> m =
        build({menu("File", {item("Open")}), menu("Edit", {item("Copy")})});
    EXPECT_EQ(m->title(), QString("File"));
    ASSERT_EQ(entries(*m), (std::vector<std::string>{"Open", "Edit>"}));
    EXPECT_EQ(entries(*m->actions()[1]->menu()), std::vector<std::string>{"Copy"});
}

TEST_F(cKQ4KMVMenuFactoryTest, MenuBarGetsEveryTopLevelMenu) {
    // One "ViewElement" context holding an "Element" per menu.
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    writeHeader(s, "Menu", "Bar");
    s.newLabel("ViewElement");
    {
        ksa::cContext list(s.newContext("ViewElement"));
        for (const char* title : {"File", "Edit"}) {
            s.newLabel("Element");
            ksa::cContext properties(s.newContext("Menu"));
            s.newLabel("Label").store(kstd::cAsciiString(title));
            writeElement(s, item(std::string(title) + " item"));
            properties.release();
        }
        // Something after the last menu ends the walk without building a menu again.
        s.newLabel("Note").store(kstd::cAsciiString("end"));
        list.release();
    }
    tBytes bytes;
    s.swapData(bytes);
    QMenuBar bar;
    ksa::cDeserializeBinary form = reader(bytes);
    cKQ4KMVMenuFactory builder(env.mgr, env.binding.locale, nullptr);
    builder.createMenuTo(bar, env.args, form);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->menu()->title(), QString("File"));
    EXPECT_EQ(entries(*bar.actions()[1]->menu()), std::vector<std::string>{"Edit item"});
}

TEST_F(cKQ4KMVMenuFactoryTest, MenuBarGetsTheMenusOfAMenuForm) {
    // The form createMenu turns into one menu with a sub-menu gives the bar two menus.
    const tBytes bytes =
        formBytes("Menu", "Bar", {menu("File", {item("Open")}), menu("Edit", {item("Copy")})});
    QMenuBar bar;
    ksa::cDeserializeBinary form = reader(bytes);
    cKQ4KMVMenuFactory builder(env.mgr, env.binding.locale, nullptr);
    builder.createMenuTo(bar, env.args, form);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(entries(*bar.actions()[0]->menu()), std::vector<std::string>{"Open"});
    EXPECT_EQ(entries(*bar.actions()[1]->menu()), std::vector<std::string>{"Copy"});
}

TEST_F(cKQ4KMVMenuFactoryTest, TenNestedListsBuildAndElevenFail) {
    const kstd::tAutoPtr<QMenu> m = build({nestedMenus(10)});
    int depth = 1;
    for (const QMenu* level = m.get(); !level->actions().isEmpty() && level->actions()[0]->menu();
         level = level->actions()[0]->menu())
        ++depth;
    EXPECT_EQ(depth, 9);
    EXPECT_EQ(failure({nestedMenus(11)}),
              "Menu structure is too complex! To avoid an infinite recursion the maximum depth is "
              "limited to 10 hierarchy levels.");
}

TEST_F(cKQ4KMVMenuFactoryTest, FailuresOfTheMenuBuilder) {
    env.mgr.addStaticPlugin(
        kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cTestFactory("Future", 7, 2, {})));
    struct {
        const char* name;
        std::vector<cElement> top;
        const char* text;
    } const cases[] = {
        {"kind above 6",
         {menu("File", {{"Future", {}, "", "", {}}})},
         "Unsupported type of menu item (7 / Future)!"},
        {"item before any menu", {item("Open")}, "No parent menu!"},
        {"separator before any menu", {{"MenuSeparator", {}, "", "", {}}}, "No parent menu!"},
        {"no menu made", {insert("")}, "No parent menu!"},
        {"no element at all",
         {},
         "Unable to deserialize - label (\"ViewElement\") not found in current context!"},
        {"unknown element",
         {menu("File", {{"Nope", {}, "", "", {}}})},
         "User interface extension \"Nope\" could not be found!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(c.top), c.text);
    }
}

TEST_F(cKQ4KMVMenuFactoryTest, SeparatorGoesBetweenItems) {
    const kstd::tAutoPtr<QMenu> m =
        build({menu("File", {item("Open"), {"MenuSeparator", {}, "", "", {}}, item("Quit")})});
    EXPECT_EQ(entries(*m), (std::vector<std::string>{"Open", "-", "Quit"}));
}

TEST_F(cKQ4KMVMenuFactoryTest, InsertBuildsTheReferencedFormWhereItStands) {
    kovtest::writeFile(forms.path("tools.xui"), xmlMenuForm(xmlItem("Run") + xmlItem("Stop")));
    const kstd::tAutoPtr<QMenu> m =
        build({menu("Edit", {item("Copy"), insert("tools.xui"), insert(""), item("Paste")})});
    ASSERT_EQ(entries(*m), (std::vector<std::string>{"Copy", "Tools>", "Paste"}));
    EXPECT_EQ(entries(*m->actions()[1]->menu()), (std::vector<std::string>{"Run", "Stop"}));
}

TEST_F(cKQ4KMVMenuFactoryTest, FormThatInsertsItselfFailsWithTheDepthError) {
    kovtest::writeFile(forms.path("loop.xui"),
                       xmlMenuForm(xmlItem("Again") + xmlInsert("loop.xui")));
    EXPECT_EQ(failure({menu("Edit", {insert("loop.xui")})}),
              "Menu structure is too complex! To avoid an infinite recursion the maximum depth is "
              "limited to 10 hierarchy levels.");
    // The factory counts inserts per build: a later build works again.
    kovtest::writeFile(forms.path("tools.xui"), xmlMenuForm(xmlItem("Run")));
    EXPECT_EQ(failure({menu("Edit", {insert("tools.xui")})}), "");
}

TEST_F(cKQ4KMVMenuFactoryTest, MissingInsertedFormFailsWithTheReadersError) {
    EXPECT_NE(failure({menu("Edit", {insert("missing.xui")})}), "");
}

TEST_F(cKQ4KMVMenuFactoryTest, ValuesAfterTheEntriesEndTheListOnce) {
    // A menu whose entries are followed by a labelled value: each entry is built once.
    cElement file = menu("File", {item("Open"), item("Save")});
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    writeHeader(s, "Menu", "x");
    s.newLabel("ViewElement");
    {
        ksa::cContext entry(s.newContext("ViewElement"));
        s.newLabel("Element");
        ksa::cContext properties(s.newContext("Menu"));
        s.newLabel("Label").store(kstd::cAsciiString("File"));
        for (const cElement& child : file.children)
            writeElement(s, child);
        s.newLabel("Enabled").store(true);
        s.newLabel("Enabled").newLabel("Enabled").store(std::int64_t(3));
        properties.release();
        entry.release();
    }
    tBytes bytes;
    s.swapData(bytes);
    const kstd::tAutoPtr<QMenu> m = build(bytes);
    EXPECT_EQ(entries(*m), (std::vector<std::string>{"Open", "Save"}));
}

/// Builds a tool bar.
class cKQ4KMVToolbarFactoryTest : public cKQ4KMVMenuFactoryTest {
protected:
    kstd::tAutoPtr<QToolBar> buildBar(const std::vector<cElement>& top) {
        const tBytes bytes = formBytes("ToolBar", "Main tools", top);
        ksa::cDeserializeBinary form = reader(bytes);
        cKQ4KMVToolbarFactory builder(env.mgr, env.binding.locale, nullptr);
        return builder.createToolBar(nullptr, env.args, form);
    }
};

std::vector<std::string> labelsOf(const QToolBar& bar) {
    std::vector<std::string> out;
    for (QAction* action : bar.actions())
        if (auto* label = qobject_cast<QLabel*>(bar.widgetForAction(action)))
            out.push_back(label->text().toStdString());
    return out;
}

TEST_F(cKQ4KMVToolbarFactoryTest, ContainerMakesTheToolBarItsItemsGoInto) {
    auto* const skipped = new cTestFactory("Future", 7, 3, {});
    env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(skipped));
    const kstd::tAutoPtr<QToolBar> bar =
        buildBar({{"ToolBar",
                   {{"ToolBarLabel", {}, "A", "", {}},
                    {"Future", {{"ToolBarLabel", {}, "hidden", "", {}}}, "", "", {}},
                    {"ToolBarLabel", {}, "B", "", {}}},
                   "",
                   "",
                   {}}});
    EXPECT_EQ(bar->windowTitle(), QString("Main tools"));
    EXPECT_EQ(labelsOf(*bar), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(skipped->created, 0);
}

TEST_F(cKQ4KMVToolbarFactoryTest, ContainersNestWithoutDepthLimit) {
    cElement e{"ToolBarLabel", {}, "deepest", "", {}};
    for (int i = 0; i < 60; ++i)
        e = cElement{"ToolBar", {e}, "", "", {}};
    const kstd::tAutoPtr<QToolBar> bar = buildBar({e});
    EXPECT_EQ(labelsOf(*bar), std::vector<std::string>{"deepest"});
}

TEST_F(cKQ4KMVToolbarFactoryTest, ToolBarFormWithoutContainerFails) {
    try {
        (void)buildBar({{"ToolBarLabel", {}, "A", "", {}}});
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No parent toolbar!");
    }
    // Nothing that makes a tool bar: the failure comes at the end.
    env.mgr.addStaticPlugin(
        kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cTestFactory("Future", 7, 3, {})));
    try {
        (void)buildBar({{"Future", {}, "", "", {}}});
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No parent toolbar!");
    }
}

} // namespace
