// Forms deployed into the main window: dialogs to "/", "/mdi" and the docks, menus into the
// menu bar (a second one under the first), tool bars with their "Visible" node; a deployment
// with its result already set does nothing at all; other form types and places fail or
// build nothing.
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckmmenuform.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"
#include "mainwindowtesthelpers.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

using namespace kq4mwtest;

using cKQ4MainWindowDeployTest = cMainWindowTest;

/// The texts of the labels below widget, in creation order.
QStringList labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST_F(cKQ4MainWindowDeployTest, ADialogForTheFreePlaceIsNotRecorded) {
    app->liLocale().translator().addTranslation("Status", "Zustand");
    const kovformtest::tBytes form = dialogForm("$KTR$Status", 2);
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        const kstd::tSharedObject<kmva::cDVFormBase> result = deploy(form, "/", show);
        auto* const dialog = dynamic_cast<cKQ4AppWidget*>(result.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(dialog->isVisible(), show);
        EXPECT_EQ(labelTexts(*dialog), QStringList({"L1", "L2"}));
        // Its locale is linked to the window's: the title is translated.
        EXPECT_EQ(dialog->liLocale().fallback(), &app->liLocale());
        EXPECT_EQ(dialog->windowTitle(), "Zustand");
        EXPECT_EQ(count(window->widgetRecords()), 0);
    }
}

TEST_F(cKQ4MainWindowDeployTest, ADialogForMdiBecomesADocument) {
    EXPECT_EQ(failureOf([&] { (void)deploy(dialogForm("Doc"), "/mdi"); }),
              "KQ4MainWidget is not configured to work as MDI provider!");
    EXPECT_EQ(count(window->widgetRecords()), 0);
    window->setupMDI();
    window->show();
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());

    const kstd::tSharedObject<kmva::cDVFormBase> result = deploy(dialogForm("Doc", 2), "/mdi");
    auto* const container = dynamic_cast<cDocumentWidget*>(result.get());
    ASSERT_NE(container, nullptr);
    auto* const subWindow = qobject_cast<cKQ4MWSubWindow*>(container->parentWidget());
    ASSERT_NE(subWindow, nullptr);
    EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow*>({subWindow}));
    EXPECT_TRUE(subWindow->isVisible());
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(subWindow->windowTitle(), "Doc");
    // The dialog fills the container and its locale hangs on the container's.
    const std::vector<cKQ4AppWidget*> dialogs = childrenOf<cKQ4AppWidget>(*container);
    ASSERT_EQ(dialogs.size(), 1U);
    cKQ4AppWidget* const dialog = dialogs[0];
    EXPECT_EQ(dialog->parentWidget(), container);
    EXPECT_EQ(dialog->liLocale().fallback(), &container->liLocale());
    EXPECT_EQ(container->liLocale().fallback(), &app->liLocale());
    EXPECT_EQ(labelTexts(*container), QStringList({"L1", "L2"}));
    EXPECT_EQ(count(window->widgetRecords()), 1);
    EXPECT_TRUE(visible("Documents.Document.Visible"));

    // Hidden: the sub-window too.
    const kstd::tSharedObject<kmva::cDVFormBase> hidden =
        deploy(dialogForm("Hidden"), "/mdi", false);
    auto* const hiddenContainer = dynamic_cast<cDocumentWidget*>(hidden.get());
    ASSERT_NE(hiddenContainer, nullptr);
    EXPECT_FALSE(hiddenContainer->parentWidget()->isVisible());
    EXPECT_TRUE(visible("Documents.Document0.Visible"));
}

// The area places a document's window before its form is built into it; when the form then
// grows it past the area's edge, the window moves back inside as far as it fits. A window
// the user moved past the edge stays there.
TEST_F(cKQ4MainWindowDeployTest, ADocumentGrowingPastTheAreaMovesBackInside) {
    window->setupMDI();
    window->resize(800, 600);
    window->show();
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    const kstd::tSharedObject<kmva::cDVFormBase> result = deploy(dialogForm("Doc"), "/mdi");
    auto* const container = dynamic_cast<cDocumentWidget*>(result.get());
    ASSERT_NE(container, nullptr);
    QWidget* const subWindow = container->parentWidget();
    const QSize space = area->viewport()->size();

    subWindow->setGeometry(space.width() - 150, space.height() - 100, 100, 80);
    EXPECT_EQ(subWindow->pos(), QPoint(space.width() - 150, space.height() - 100));
    subWindow->resize(300, 200);
    EXPECT_EQ(subWindow->geometry(),
              QRect(space.width() - 300, space.height() - 200, 300, 200));
    // Wider than the area: at its left edge.
    subWindow->resize(space.width() + 50, 200);
    EXPECT_EQ(subWindow->pos().x(), 0);
    // Moved by the user, shrunk: left alone.
    subWindow->setGeometry(space.width() - 40, 10, 100, 80);
    EXPECT_EQ(subWindow->pos(), QPoint(space.width() - 40, 10));
}

TEST_F(cKQ4MainWindowDeployTest, ADialogForADockShowsItsTranslatedName) {
    app->liLocale().translator().addTranslation("Status", "Zustand");
    window->show();
    const kstd::tSharedObject<kmva::cDVFormBase> result =
        deploy(dialogForm("$KTR$Status"), "/right");
    auto* const container = dynamic_cast<cMyDockAppWidget*>(result.get());
    ASSERT_NE(container, nullptr);
    auto* const dock = qobject_cast<QDockWidget*>(container->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Zustand");
    EXPECT_EQ(dock->toggleViewAction()->text(), "Zustand");
    EXPECT_EQ(labelTexts(*container), QStringList({"L1"}));
    EXPECT_EQ(count(window->widgetRecords()), 1);

    // The title follows the locale.
    app->liLocale().translator().clear();
    app->liLocale().translator().addTranslation("Status", "Etat");
    app->liLocale().sigLocaleChanged();
    EXPECT_EQ(dock->windowTitle(), "Etat");
    EXPECT_EQ(dock->toggleViewAction()->text(), "Etat");

    // Deployed hidden: the container is hidden.
    const kstd::tSharedObject<kmva::cDVFormBase> hidden =
        deploy(dialogForm("Quiet"), "/bottom", false);
    auto* const hiddenContainer = dynamic_cast<cKQ4AppWidget*>(hidden.get());
    ASSERT_NE(hiddenContainer, nullptr);
    EXPECT_TRUE(hiddenContainer->isHidden());
}

TEST_F(cKQ4MainWindowDeployTest, OtherPlacesAndTypesBuildNothing) {
    // "/central" and unknown places leave the result empty.
    for (const char* place : {"/central", "/nowhere"}) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(deploy(dialogForm("Nothing"), place).null());
        EXPECT_EQ(count(window->widgetRecords()), 0);
        EXPECT_EQ(window->centralWidget(), nullptr);
    }
    EXPECT_EQ(failureOf([&] { (void)deploy(kovformtest::formBytes("Wizard", "W", {}), "/"); }),
              "MainWindow does not support requested form !");
    // A builder's error passes on; the container made for it is gone.
    const QList<QDockWidget*> before = window->findChildren<QDockWidget*>();
    EXPECT_ANY_THROW((void)deploy(
        kovformtest::formBytes("Dialog", "Bad", {{"NoSuchElement", {}, "", "", {}}}), "/left"));
    EXPECT_EQ(count(window->widgetRecords()), 0);
    EXPECT_TRUE(childrenOf<cMyDockAppWidget>(*window).empty());
    EXPECT_EQ(window->findChildren<QDockWidget*>().size(), before.size() + 1);
}

TEST_F(cKQ4MainWindowDeployTest, AMenuDeployedTwiceToOnePlaceNests) {
    const kstd::tSharedObject<kmva::cDVFormBase> first =
        deploy(menuForm("File", {"Open", "Save"}), "File");
    auto* const firstForm = dynamic_cast<cKMMenuForm*>(first.get());
    ASSERT_NE(firstForm, nullptr);
    QMenu* const top = firstForm->menu().get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(window->tryFindMenu("File").get(), top);
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions()[0], top->menuAction());

    kstd::tSharedObject<kmva::cDVFormBase> second = deploy(menuForm("Recent", {"a.hex"}), "File");
    auto* const secondForm = dynamic_cast<cKMMenuForm*>(second.get());
    ASSERT_NE(secondForm, nullptr);
    QMenu* const sub = secondForm->menu().get();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(window->menuBar()->actions().size(), 1);
    ASSERT_EQ(top->actions().size(), 3);
    EXPECT_EQ(top->actions()[2], sub->menuAction());
    EXPECT_EQ(sub->title(), "Recent");
    EXPECT_EQ(count(window->menuRecords()), 1);

    // The sub-menu lives as long as its form.
    const QPointer<QMenu> subMenu(sub);
    second.invalidateObject();
    EXPECT_TRUE(subMenu.isNull());
    EXPECT_EQ(top->actions().size(), 2);
}

TEST_F(cKQ4MainWindowDeployTest, AToolBarGetsAVisibleNode) {
    const kstd::tSharedObject<kmva::cDVFormBase> result = deploy(toolBarForm("Tools"), "tools");
    auto* const form = dynamic_cast<cKMToolBarForm*>(result.get());
    ASSERT_NE(form, nullptr);
    kstd::tSharedObject<QToolBar> toolBar = form->toolBar();
    ASSERT_FALSE(toolBar.null());
    EXPECT_EQ(toolBar->parentWidget(), window.get());
    EXPECT_EQ(window->toolBarArea(toolBar.get()), Qt::TopToolBarArea);
    EXPECT_EQ(count(window->toolBarRecords()), 1);
    window->show();
    EXPECT_TRUE(visible("ToolBars.ToolBar.Visible"));

    // Node and toggle action follow each other.
    setVisible("ToolBars.ToolBar.Visible", false);
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(toolBar->toggleViewAction()->isChecked());
    toolBar->toggleViewAction()->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_TRUE(visible("ToolBars.ToolBar.Visible"));

    // An invalidated tool bar loses its record at the next flush, with its node.
    const QPointer<QToolBar> bar(toolBar.get());
    toolBar.invalidateObject();
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(controlNode("ToolBars.ToolBar.Visible"), nullptr);
    EXPECT_EQ(count(window->toolBarRecords()), 1);
    (void)window->getWidget("/nowhere");
    EXPECT_EQ(count(window->toolBarRecords()), 0);
}

TEST_F(cKQ4MainWindowDeployTest, ASetResultLeavesEverythingAlone) {
    const kstd::tSharedObject<kmva::cDVFormBase> bar = deploy(toolBarForm("Tools"), "tools");
    auto* const barForm = dynamic_cast<cKMToolBarForm*>(bar.get());
    ASSERT_NE(barForm, nullptr);
    kstd::tSharedObject<QToolBar> toolBar = barForm->toolBar();
    toolBar.invalidateObject();
    ASSERT_EQ(count(window->toolBarRecords()), 1);

    // Another listener deployed it already: no form is built, not even a flush runs.
    cKQ4AppWidget taken;
    kstd::tSharedObject<kmva::cDVFormBase> result(static_cast<kmva::cDVFormBase&>(taken));
    const kovformtest::tBytes bytes = dialogForm("Doc");
    ksa::cDeserializeBinary form = kovformtest::reader(bytes);
    window->sigDeployForm(form, result, "/", app->liLocale(), args, nullptr, true);
    EXPECT_EQ(result.get(), &taken);
    EXPECT_EQ(count(window->toolBarRecords()), 1);
    EXPECT_TRUE(taken.findChildren<QWidget*>().isEmpty());
    result.invalidateObject();

    // Its own flush signal flushes.
    window->flushDocks();
    EXPECT_EQ(count(window->toolBarRecords()), 0);
}

} // namespace
