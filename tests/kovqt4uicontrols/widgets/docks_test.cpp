// The menu dock and the linear dock: named places that menu forms and dialog forms are
// deployed into, found through the containing form or the application binding.
#include "docktest.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>

namespace {

using namespace kovviewtest;

/// A menu dock element: inside a menu it is a hidden action with a sub-menu.
cElement menuDock(const char* id, const char* label, std::vector<cElement> children = {},
                  cProps props = cProps()) {
    return {"MenuDock", std::move(children), label, "", props.text("DockId", id).write()};
}

/// A menu form's top-level menu labelled label with the items.
std::vector<cElement> menuForm(const char* label, std::vector<const char*> items) {
    std::vector<cElement> children;
    for (const char* item : items)
        children.push_back(menuItem(item));
    return {menu(label, std::move(children))};
}

using DockPlugInRegistrationTest = cDockTest;

TEST_F(DockPlugInRegistrationTest, EachLibraryRegistersItsFactoryUnderItsKey) {
    struct cRegistration {
        const char* key;
        const char* category;
        unsigned int structure;
        unsigned int target;
        bool container;
        const char* propertiesType;
    };
    const cRegistration registrations[] = {
        {"MenuDock", "Docks", 6, 2, true, "MenuDock"},
        {"ModelMenu", "Menus", 6, 2, false, "ModelBasedMenu"},
        {"Linear Dock", "Docks", 3, 1, false, "Linear Dock"},
    };
    for (const cRegistration& r : registrations) {
        SCOPED_TRACE(r.key);
        const cKQ4KMVAbstractMVItemFactory& factory = app.mgr.dataViewElementExtension(r.key);
        EXPECT_EQ(factory.elementTypeName(), kstd::cAsciiString(r.key));
        EXPECT_EQ(factory.categoryName(), kstd::cAsciiString(r.category));
        EXPECT_EQ(factory.structureType(), r.structure);
        EXPECT_EQ(factory.targetType(), r.target);
        EXPECT_EQ(factory.acceptsChildElements(), r.container);
        EXPECT_NE(dynamic_cast<const cKQ4KMVViewPlugInFactory*>(&factory), nullptr);
        const kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> defaults =
            factory.createDefaultProperties();
        ASSERT_NE(defaults.get(), nullptr);
        EXPECT_EQ(defaults->typeName(), kstd::cAsciiString(r.propertiesType));
    }
}

/// Menu forms with menu docks; the nodes "Root.Dev.clear" (void) and "Root.Dev.title".
class MenuDockTest : public cDockTest {
protected:
    MenuDockTest() {
        devModel.addNode(clear);
        devModel.addNode(title);
    }

    kmva::cDMDataModel devModel{"Dev", root, nullptr};
    tVoidNode clear{"clear"};
    tStringNode title{"title"};
};

TEST_F(MenuDockTest, DockInAMenuTakesMenuFormsDeployedAtItsId) {
    const std::unique_ptr<QMenu> top =
        buildMenu({menu("Top", {menuItem("First"), menuDock("X", "Docked"), menuItem("Last")})});
    ASSERT_NE(top, nullptr);
    // The action stays hidden; its sub-menu stands where the element does.
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"First", "Docked>", "Last"}));
    QMenu* const docked = entry(*top, "Docked")->menu();
    const auto one = deploy("Menu", menuForm("One", {"1"}), "X");
    const auto two = deploy("Menu", menuForm("Two", {"2"}), "X");
    EXPECT_EQ(entries(*docked), (std::vector<std::string>{"One>", "Two>"}));
    // "ClearBefore" empties the sub-menu first.
    const auto three = deploy("Menu", menuForm("Three", {"3"}), "XClearBefore");
    EXPECT_EQ(entries(*docked), std::vector<std::string>{"Three>"});
    EXPECT_EQ(entries(*entry(*docked, "Three")->menu()), std::vector<std::string>{"3"});
}

TEST_F(MenuDockTest, OnlyTheFirstDockOfAnIdAnswers) {
    const std::unique_ptr<QMenu> first = buildMenu({menu("A", {menuDock("X", "In A")})});
    const std::unique_ptr<QMenu> second = buildMenu({menu("B", {menuDock("X", "In B")})});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto form = deploy("Menu", menuForm("One", {"1"}), "X");
    EXPECT_EQ(entries(*entry(*first, "In A")->menu()), std::vector<std::string>{"One>"});
    EXPECT_TRUE(entries(*entry(*second, "In B")->menu()).empty());
}

TEST_F(MenuDockTest, TitlesOfDocksWithAndWithoutLabel) {
    const std::unique_ptr<QMenu> inner =
        buildMenu({menu("Top", {menuDock("X", ""), menuDock("Y", "Named")})});
    ASSERT_NE(inner, nullptr);
    const QList<QAction*> actions = inner->actions();
    std::vector<std::string> titles;
    for (const QAction* const a : actions)
        if (a->menu() != nullptr)
            titles.push_back(a->menu()->title().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"", "Named"}));
    const std::unique_ptr<QMenu> top = buildMenu({menuDock("Z", "")});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->title(), QString("Menu"));
    // A bound label follows its node.
    const std::unique_ptr<QMenu> bound =
        buildMenu({menuDock("W", "", {}, cProps().bound("Label", "dev", "title"))});
    ASSERT_NE(bound, nullptr);
    title = kucs::cString("Changed");
    EXPECT_EQ(bound->title(), QString("Changed"));
}

TEST_F(MenuDockTest, ALanguageSwitchRetitlesTheDocks) {
    const std::unique_ptr<QMenu> inner = buildMenu({menu("Top", {menuDock("X", "Hello")})});
    const std::unique_ptr<QMenu> top = buildMenu({menuDock("Y", "Hello")});
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(top, nullptr);
    locale.translator().addTranslation("Hello", kucs::cString("Hallo"));
    locale.sigLocaleChanged();
    ASSERT_NE(entry(*inner, "Hallo"), nullptr);
    EXPECT_NE(entry(*inner, "Hallo")->menu(), nullptr);
    EXPECT_EQ(top->title(), QString("Hallo"));
}

TEST_F(MenuDockTest, TopLevelDockHoldsItsElementsAndIsEmptiedByItsClearNode) {
    const std::unique_ptr<QMenu> top = buildMenu(
        {menuDock("Y", "Dock", {menuItem("Inside")}, cProps().bound("Clear", "dev", "clear"))});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(entries(*top), std::vector<std::string>{"Inside"});
    const auto form = deploy("Menu", menuForm("One", {"1"}), "Y");
    EXPECT_EQ(entries(*top), (std::vector<std::string>{"Inside", "One>"}));
    // The top-level form has no "ClearBefore".
    EXPECT_THROW((void)deploy("Menu", menuForm("Two", {"2"}), "YClearBefore"),
                 kstd::cAbstractException);
    clear = piVoid();
    EXPECT_TRUE(entries(*top).empty());
    // Still a place.
    const auto again = deploy("Menu", menuForm("Three", {"3"}), "Y");
    EXPECT_EQ(entries(*top), std::vector<std::string>{"Three>"});
}

TEST_F(MenuDockTest, APlaceNoDockHasIsNotFound) {
    const std::unique_ptr<QMenu> top = buildMenu({menu("Top", {menuDock("X", "Docked")})});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(app.binding.abFindParentMenu(nullptr, "Nowhere").get(), nullptr);
    try {
        (void)deploy("Menu", menuForm("One", {"1"}), "Nowhere");
        ADD_FAILURE() << "deployed";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("Target place \"Nowhere\" does not exist"),
                  std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST_F(MenuDockTest, ADestroyedDockNoLongerAnswersAndItsFormsSeeItGone) {
    auto top = buildMenu({menu("Top", {menuDock("X", "Docked")})});
    auto dockMenu = buildMenu({menuDock("Y", "")});
    ASSERT_NE(top, nullptr);
    ASSERT_NE(dockMenu, nullptr);
    auto inAction = deploy("Menu", menuForm("One", {"1"}), "X");
    auto inMenu = deploy("Menu", menuForm("Two", {"2"}), "Y");
    top.reset();
    dockMenu.reset();
    EXPECT_THROW((void)deploy("Menu", menuForm("Three", {"3"}), "X"), kstd::cAbstractException);
    EXPECT_THROW((void)deploy("Menu", menuForm("Four", {"4"}), "Y"), kstd::cAbstractException);
    // The deployed forms go after their docks without touching them.
    inAction = {};
    inMenu = {};
}

TEST_F(MenuDockTest, ADockActionMakesItsMenuAgainWhenItWasDeleted) {
    const std::unique_ptr<QMenu> top = buildMenu({menu("Top", {menuDock("X", "Docked")})});
    ASSERT_NE(top, nullptr);
    auto one = deploy("Menu", menuForm("One", {"1"}), "X");
    delete entry(*top, "Docked")->menu();
    EXPECT_TRUE(entries(*top).empty());
    one = {};
    const auto two = deploy("Menu", menuForm("Two", {"2"}), "X");
    EXPECT_EQ(entries(*top), std::vector<std::string>{"Docked>"});
    EXPECT_EQ(entries(*entry(*top, "Docked")->menu()), std::vector<std::string>{"Two>"});
}

/// A linear dock named name (DebugInfo "dock").
cElement linearDock(const char* name, std::int64_t orientation, bool applicationWide = false) {
    return {"Linear Dock",
            {},
            "",
            "dock",
            cProps()
                .number("DockOrientation", orientation)
                .flag("ApplicationWide", applicationWide)
                .text("DockName", name)
                .write()};
}

/// A dialog form with one label, its object name name.
std::vector<cElement> page(const char* name) {
    return {{"VBox", {{"Label", {}, name, name, {}}}, "", "", {}}};
}

/// A dialog form with the element in a box.
std::vector<cElement> boxed(cElement e) { return {{"VBox", {std::move(e)}, "", "", {}}}; }

class LinearDockTest : public cDockTest {
protected:
    /// The dock of form (DebugInfo "dock") and its pages.
    static QWidget* dockOf(QWidget& form) { return form.findChild<QWidget*>("dock"); }
    static QList<cKQ4AppWidget*> pagesOf(QWidget& dock) {
        return dock.findChildren<cKQ4AppWidget*>(Qt::FindDirectChildrenOnly);
    }
    /// Deploys a form of type with a label at place on form.
    kstd::tSharedObject<kmva::cDVFormBase> deployOn(cKQ4AppWidget& form, const char* type,
                                                    const char* label, const char* place) {
        const kovformtest::tBytes bytes = kovformtest::formBytes(type, label, page(label));
        ksa::cDeserializeBinary reader = kovformtest::reader(bytes);
        return form.deployForm(reader, place, locale, args, nullptr, false);
    }
};

TEST_F(LinearDockTest, DialogsStandSideBySideOrStackedWithoutGaps) {
    for (const std::int64_t orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        const std::unique_ptr<cKQ4AppWidget> form =
            buildDialog(boxed(linearDock("Pages", orientation)));
        ASSERT_NE(form, nullptr);
        QWidget* const dock = dockOf(*form);
        ASSERT_NE(dock, nullptr);
        const auto one = deployOn(*form, "Dialog", "one", "Pages");
        const auto two = deployOn(*form, "Dialog", "two", "Pages");
        const QList<cKQ4AppWidget*> pages = pagesOf(*dock);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(one.get(), static_cast<kmva::cDVFormBase*>(pages[0]));
        EXPECT_EQ(two.get(), static_cast<kmva::cDVFormBase*>(pages[1]));
        EXPECT_NE(pages[0]->findChild<QLabel*>("one"), nullptr);
        EXPECT_NE(pages[1]->findChild<QLabel*>("two"), nullptr);
        form->resize(400, 300);
        form->show();
        form->layout()->activate();
        dock->layout()->activate();
        const QRect a = pages[0]->geometry();
        const QRect b = pages[1]->geometry();
        EXPECT_EQ(a.topLeft(), QPoint(0, 0));
        if (orientation == 0) {
            EXPECT_EQ(b.left(), a.right() + 1);
            EXPECT_EQ(b.top(), 0);
            EXPECT_EQ(b.right() + 1, dock->width());
        } else {
            EXPECT_EQ(b.top(), a.bottom() + 1);
            EXPECT_EQ(b.left(), 0);
            EXPECT_EQ(b.bottom() + 1, dock->height());
        }
    }
}

TEST_F(LinearDockTest, OtherFormTypesAndOtherPlacesInsertNothing) {
    const std::unique_ptr<cKQ4AppWidget> form = buildDialog(boxed(linearDock("Pages", 0)));
    ASSERT_NE(form, nullptr);
    QWidget* const dock = dockOf(*form);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(deployOn(*form, "Menu", "menu", "Pages").get(), nullptr);
    EXPECT_EQ(deployOn(*form, "ToolBar", "tools", "Pages").get(), nullptr);
    EXPECT_EQ(deployOn(*form, "Dialog", "elsewhere", "Other").get(), nullptr);
    EXPECT_TRUE(pagesOf(*dock).isEmpty());
}

TEST_F(LinearDockTest, ClosingTheFormPassesItsCodeToEachPage) {
    const std::unique_ptr<cKQ4AppWidget> form = buildDialog(boxed(linearDock("Pages", 0)));
    ASSERT_NE(form, nullptr);
    const auto one = deployOn(*form, "Dialog", "one", "Pages");
    const auto two = deployOn(*form, "Dialog", "two", "Pages");
    // A page gone before the close is passed over.
    const auto three = deployOn(*form, "Dialog", "three", "Pages");
    delete dynamic_cast<cKQ4AppWidget*>(three.get());
    EXPECT_EQ(three.get(), nullptr);
    form->requestClose(7);
    for (const auto& p : {one, two}) {
        auto* const widget = dynamic_cast<cKQ4AppWidget*>(p.get());
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->closed());
        EXPECT_EQ(widget->closeReturnValue(), 7u);
    }
}

TEST_F(LinearDockTest, ApplicationWideDocksOfOneNameEachMakeAPage) {
    const std::unique_ptr<cKQ4AppWidget> first = buildDialog(boxed(linearDock("Shared", 1, true)));
    const std::unique_ptr<cKQ4AppWidget> second = buildDialog(boxed(linearDock("Shared", 0, true)));
    const std::unique_ptr<cKQ4AppWidget> local = buildDialog(boxed(linearDock("Shared", 0, false)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(local, nullptr);
    const auto deployed = deploy("Dialog", page("shared"), "Shared");
    const QList<cKQ4AppWidget*> firstPages = pagesOf(*dockOf(*first));
    const QList<cKQ4AppWidget*> secondPages = pagesOf(*dockOf(*second));
    ASSERT_EQ(firstPages.size(), 1);
    ASSERT_EQ(secondPages.size(), 1);
    EXPECT_TRUE(pagesOf(*dockOf(*local)).isEmpty());
    // The holder keeps the page of the dock that answered last; the form is built there.
    EXPECT_EQ(deployed.get(), static_cast<kmva::cDVFormBase*>(secondPages[0]));
    EXPECT_NE(secondPages[0]->findChild<QLabel*>("shared"), nullptr);
    EXPECT_EQ(firstPages[0]->findChild<QLabel*>("shared"), nullptr);
}

TEST_F(LinearDockTest, ADestroyedDockDeletesItsPagesAndNoLongerAnswers) {
    auto form = buildDialog(boxed(linearDock("Shared", 0, true)));
    ASSERT_NE(form, nullptr);
    const auto onForm = deployOn(*form, "Dialog", "one", "Shared");
    const auto wide = deploy("Dialog", page("two"), "Shared");
    ASSERT_NE(onForm.get(), nullptr);
    ASSERT_NE(wide.get(), nullptr);
    form.reset();
    EXPECT_EQ(onForm.get(), nullptr);
    EXPECT_EQ(wide.get(), nullptr);
    EXPECT_THROW((void)deploy("Dialog", page("three"), "Shared"), kstd::cAbstractException);
}

} // namespace
