// The plain main window loaded by the Qt application from a configuration of the tests, on a
// real X server: window geometry from its settings, a menu form on the menu bar and one below a
// place of its own, a tool bar and two single-document forms side by side; xdotool opens the
// File menu. Screenshots show the window and the open menu.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kovqt4app/apptesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

using cBasicMainXvfb = kq4apptest::cAppTest;

/// The "uiDeploy" setting of forms, each with its target.
std::string deployAll(const std::vector<std::pair<std::string, std::string>>& forms) {
    std::string xml = "<uiDeploy ContextType=\"List\">";
    for (const auto& [form, target] : forms)
        xml += "<Deploy ContextType=\"Deploy\"><Form Type=\"UCString\">" + form +
               "</Form><Target Type=\"AsciiString\">" + target + "</Target></Deploy>";
    return xml + "</uiDeploy>";
}

/// The texts of the labels below widget.
QStringList labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST_F(cBasicMainXvfb, TheWindowHoldsTheMenusToolBarAndFormsOfItsConfiguration) {
    kovtest::cTempDir dir;
    const std::string settings =
        "<ModuleSettings ContextType=\"ModuleSpecific\"><Geometry ContextType=\"Geometry\">"
        "<X Type=\"Int32\">20</X><Y Type=\"Int32\">30</Y><W Type=\"Int32\">820</W>"
        "<H Type=\"Int32\">560</H></Geometry></ModuleSettings>";
    std::string config = kq4apptest::configXml(
        {{"AppComponent", "KQ4BasicMain", "BasicMain", "DirectUI", ""},
         {"AppComponent", "KPQtKMVMenuBar", "", "KMVAView", ""},
         {"AppComponent", "KPQtKMVMenuPushButton", "", "KMVAView", ""},
         {"AppComponent", "KPQtKMVToolPushButton", "", "KMVAView", ""},
         {"AppComponent", "KPQtKMVTextLabel", "", "KMVAView", ""}},
        "<uiRootPath Type=\"UCString\">" + std::string(KOV_TEST_PATH("KOV_BASICMAIN_FORMS_DIR")) +
            "</uiRootPath>" +
            deployAll({{"filemenu.xui", "MainMenuBar"},
                       {"viewmenu.xui", "/View"},
                       {"tools.xui", "/tools"},
                       {"left.xui", "/sdi"},
                       {"right.xui", "/sdi"}}));
    // The window's settings go with the main window's module entry.
    const std::string close = "</ModuleParameter></AppComponent>";
    config.replace(config.find(close), close.size(),
                   "</ModuleParameter>" + settings + "</AppComponent>");
    kq4apptest::writeText(dir.path("app.xml"), config);
    app->loadFromFile(kucs::cString(dir.path("app.xml").c_str()));
    for (int i = 0; i < 5000 && app->loader() != nullptr; ++i) {
        (void)app->loader()->poll();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(app->loader(), nullptr) << "loading did not end";

    QMainWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            window = main;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(kovqttest::waitForWindow(*window));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->size(), QSize(820, 560));

    // "MainMenuBar" is the menu bar itself; "/View" a menu without title that holds the form's.
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[1]->text(), "");
    ASSERT_NE(bar[1]->menu(), nullptr);
    ASSERT_EQ(bar[1]->menu()->actions().size(), 1);
    EXPECT_EQ(bar[1]->menu()->actions()[0]->text(), "&View");

    const QList<QToolBar*> toolBars = window->findChildren<QToolBar*>();
    ASSERT_EQ(toolBars.size(), 1);
    ASSERT_EQ(toolBars[0]->actions().size(), 1);

    QLayout* const center = window->centralWidget()->layout();
    ASSERT_NE(center, nullptr);
    ASSERT_EQ(center->count(), 2);
    EXPECT_EQ(labelTexts(*center->itemAt(0)->widget()),
              QStringList{"The left single-document form."});
    EXPECT_EQ(labelTexts(*center->itemAt(1)->widget()),
              QStringList{"The right single-document form."});
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*window), "basicmain-window"));

    // A click on "File" opens its menu.
    const QPoint file =
        window->menuBar()->mapToGlobal(window->menuBar()->actionGeometry(bar[0]).center());
    ASSERT_TRUE(kovqttest::runXdotool(
        {"mousemove", QString::number(file.x()), QString::number(file.y()), "click", "1"}));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000));
    QWidget* const popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, bar[0]->menu());
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(0), "basicmain-file-menu"));
    popup->close();
}

} // namespace
