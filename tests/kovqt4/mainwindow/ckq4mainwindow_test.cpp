// The main window's places, menus, geometry and close: "/", "/central", "/mdi" and the dock
// names give their places and fail as documented; the "/central" widget replaced is deleted
// once; menus by place; the geometry record with the docks' layout, a layout off every
// screen; exit on close and the "Quit" node ask the application.
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "kovqt4/src/q4assist/ckq4mwdockwidget.h"
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"
#include "mainwindowtesthelpers.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using namespace kq4mwtest;

using cKQ4MainWindowPlacesTest = cMainWindowTest;

TEST_F(cKQ4MainWindowPlacesTest, EachPlaceGivesItsWidget) {
    struct cCase {
        const char* place;
        Qt::DockWidgetArea area; ///< NoDockWidgetArea: not a dock
        bool recorded;
    };
    const cCase cases[] = {
        {"/", Qt::NoDockWidgetArea, false},      {"/central", Qt::NoDockWidgetArea, true},
        {"/left", Qt::LeftDockWidgetArea, true}, {"/right", Qt::RightDockWidgetArea, true},
        {"/top", Qt::TopDockWidgetArea, true},   {"/bottom", Qt::BottomDockWidgetArea, true},
    };
    int records = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.place);
        const kstd::tSharedObject<cKQ4AppWidget> widget = window->getWidget(c.place);
        ASSERT_FALSE(widget.null());
        if (c.recorded)
            ++records;
        EXPECT_EQ(count(window->widgetRecords()), records);
        auto* const dock = qobject_cast<QDockWidget*>(widget->parentWidget());
        if (c.area == Qt::NoDockWidgetArea) {
            EXPECT_EQ(dock, nullptr);
        } else {
            ASSERT_NE(dock, nullptr);
            EXPECT_EQ(window->dockWidgetArea(dock), c.area);
            EXPECT_EQ(dock->widget(), widget.get());
            EXPECT_NE(dynamic_cast<cMyDockAppWidget*>(widget.get()), nullptr);
        }
    }
    // The free window has no parent and keeps its locale linked to the window's.
    const kstd::tSharedObject<cKQ4AppWidget> root = window->getWidget("/");
    EXPECT_EQ(root->parentWidget(), nullptr);
    EXPECT_EQ(root->liLocale().fallback(), &app->liLocale());
    EXPECT_EQ(root->liLocale().debugName(), "Root Widgets locale.");
    const kstd::tSharedObject<cKQ4AppWidget> central = window->getWidget("/central");
    EXPECT_EQ(window->centralWidget(), central.get());
    EXPECT_NE(dynamic_cast<cSDIWidget*>(central.get()), nullptr);
    EXPECT_TRUE(window->getWidget("/nowhere").null());
    EXPECT_TRUE(window->getWidget("").null());
}

TEST_F(cKQ4MainWindowPlacesTest, TheModeDecidesBetweenCentralAndMdi) {
    EXPECT_EQ(failureOf([&] { (void)window->getWidget("/mdi"); }),
              "KQ4MainWidget is not configured to work as MDI provider!");
    EXPECT_EQ(count(window->widgetRecords()), 0);
    window->setupMDI();
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(failureOf([&] { (void)window->getWidget("/central"); }),
              "KQ4MainWidget is configured to work as MDI provider! Please use /mdi as "
              "dock!");
    EXPECT_EQ(window->centralWidget(), area);
    EXPECT_EQ(count(window->widgetRecords()), 0);
    // A second setupMDI keeps the area.
    window->setupMDI();
    EXPECT_EQ(window->centralWidget(), area);

    const kstd::tSharedObject<cKQ4AppWidget> document = window->getWidget("/mdi");
    ASSERT_FALSE(document.null());
    auto* const subWindow = qobject_cast<cKQ4MWSubWindow*>(document->parentWidget());
    ASSERT_NE(subWindow, nullptr);
    EXPECT_EQ(subWindow->widget(), document.get());
    EXPECT_EQ(subWindow->mdiArea(), area);
    EXPECT_TRUE(area->subWindowList().contains(subWindow));
    EXPECT_EQ(subWindow->appWidget().get(), document.get());
    EXPECT_EQ(document->liLocale().debugName(), "MDI Widget's locale");
    EXPECT_TRUE(visible("Documents.Document.Visible"));
    EXPECT_EQ(count(window->widgetRecords()), 1);
}

TEST_F(cKQ4MainWindowPlacesTest, DockNamesAreThePlaceNames) {
    window->setLDockName("x");
    EXPECT_TRUE(window->getWidget("/left").null());
    const kstd::tSharedObject<cKQ4AppWidget> left = window->getWidget("x");
    ASSERT_FALSE(left.null());
    auto* const dock = qobject_cast<QDockWidget*>(left->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);

    // Two areas of one name: the later of left, right, top, bottom.
    window->setRDockName("d");
    window->setBDockName("d");
    const kstd::tSharedObject<cKQ4AppWidget> shared = window->getWidget("d");
    auto* const sharedDock = qobject_cast<QDockWidget*>(shared->parentWidget());
    ASSERT_NE(sharedDock, nullptr);
    EXPECT_EQ(window->dockWidgetArea(sharedDock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(count(window->widgetRecords()), 2);
}

// The right click's menu of the docks gives each entry a key of its own that shows.
TEST_F(cKQ4MainWindowPlacesTest, TheDocksMenuGivesEachDockAKey) {
    window->setLDockName("a");
    window->setRDockName("b");
    window->setBDockName("c");
    const char* const titles[] = {"Gerätebaum", "Geräte", "Protokollmeldungen"};
    const char* const places[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        const kstd::tSharedObject<cKQ4AppWidget> widget = window->getWidget(places[i]);
        ASSERT_FALSE(widget.null());
        widget->parentWidget()->setWindowTitle(QString::fromUtf8(titles[i]));
    }
    const std::unique_ptr<QMenu> menu(window->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* const action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("&Gerätebaum"),
                                  QString::fromUtf8("&Protokollmeldungen"),
                                  QString::fromUtf8("G&eräte")}))
        << texts.join(" | ").toStdString();
}

TEST_F(cKQ4MainWindowPlacesTest, AReplacedCentralWidgetIsDeletedOnce) {
    // A second "/central", then setupMDI: the widget before goes through its handle, and
    // Qt's own deletion of a replaced central widget finds nothing left (ASan checks).
    kstd::tSharedObject<cKQ4AppWidget> first = window->getWidget("/central");
    const QPointer<cKQ4AppWidget> firstWidget(first.get());
    kstd::tSharedObject<cKQ4AppWidget> second = window->getWidget("/central");
    EXPECT_TRUE(firstWidget.isNull());
    EXPECT_TRUE(first.null());
    EXPECT_EQ(window->centralWidget(), second.get());
    const QPointer<cKQ4AppWidget> secondWidget(second.get());
    window->setupMDI();
    EXPECT_TRUE(secondWidget.isNull());
    EXPECT_TRUE(second.null());
    EXPECT_NE(qobject_cast<QMdiArea*>(window->centralWidget()), nullptr);
    // The flush work drops the dead records.
    EXPECT_TRUE(waitFor([&] { return count(window->widgetRecords()) == 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(qobject_cast<QMdiArea*>(window->centralWidget()), nullptr);
}

TEST_F(cKQ4MainWindowPlacesTest, MenusAreFoundByTheirPlace) {
    EXPECT_TRUE(window->tryFindMenu("File").null());
    kstd::tSharedObject<QMenu> file = window->getMenu("File");
    ASSERT_FALSE(file.null());
    EXPECT_TRUE(file->title().isEmpty());
    EXPECT_EQ(window->getMenu("File"), file);
    EXPECT_EQ(window->tryFindMenu("File"), file);
    EXPECT_TRUE(window->tryFindMenu("file").null());
    const kstd::tSharedObject<QMenu> edit = window->getMenu("Edit");
    ASSERT_EQ(window->menuBar()->actions().size(), 2);
    EXPECT_EQ(window->menuBar()->actions()[0], file->menuAction());

    // An invalidated menu leaves the bar; the next lookup passing it drops its record.
    const QPointer<QMenu> fileMenu(file.get());
    file.invalidateObject();
    EXPECT_TRUE(fileMenu.isNull());
    EXPECT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(count(window->menuRecords()), 2);
    EXPECT_TRUE(window->tryFindMenu("File").null());
    EXPECT_EQ(count(window->menuRecords()), 1);
    EXPECT_EQ(window->tryFindMenu("Edit"), edit);
}

TEST_F(cKQ4MainWindowPlacesTest, TheTitleIsTheTranslatedKey) {
    app->liLocale().translator().addTranslation("Kov programmer", "Kov-Programmierer");
    cKQ4MainWindow translated(app->kmvMgr(), app->liLocale(), "$KTR$Kov programmer");
    EXPECT_EQ(translated.windowTitle(), "Kov-Programmierer");
    app->liLocale().translator().clear();
    app->liLocale().translator().addTranslation("Kov programmer", "Kov programmer");
    EXPECT_EQ(translated.windowTitle(), "Kov-Programmierer");
    translated.languageChanged();
    EXPECT_EQ(translated.windowTitle(), "Kov programmer");
    EXPECT_EQ(window->windowTitle(), "Main window");
}

TEST_F(cKQ4MainWindowPlacesTest, TheControlModelHangsUnderAParentModel) {
    EXPECT_EQ(window->ctrlModel().name(), "MainWindow");
    for (const char* name : {"DockWidgets", "ToolBars", "Documents"})
        EXPECT_NE(window->ctrlModel().tryFindModel(name, kcs::cComponentAddr(0, 0)), nullptr);
    kmva::cDMDataModel parent("Host");
    {
        cKQ4MainWindow child(app->kmvMgr(), app->liLocale(), "$KNTR$x", parent);
        EXPECT_EQ(parent.tryFindModel("MainWindow.Documents", kcs::cComponentAddr(0, 0)),
                  &child.ctrlModel().findModel("Documents", kcs::cComponentAddr(0, 0)));
    }
    EXPECT_EQ(parent.tryFindModel("MainWindow", kcs::cComponentAddr(0, 0)), nullptr);
}

/// Geometry records: the window's position and size in a context of the caller's.
kovformtest::tBytes geometryRecord(int x, int y, int w, int h, const char* missing = "") {
    ksa::cSerializeBinary s;
    ksa::cContext context(s.newContext("Geometry"));
    const std::pair<const char*, int> values[] = {{"X", x}, {"Y", y}, {"W", w}, {"H", h}};
    for (const auto& [label, value] : values) {
        if (std::string(label) != missing)
            s.newLabel(label).store(value);
    }
    context.release();
    kovformtest::tBytes out;
    s.swapData(out);
    return out;
}

/// The geometry record that window stores, in a context of its own.
kovformtest::tBytes storedGeometry(const cKQ4MainWindow& window) {
    ksa::cSerializeBinary s;
    ksa::cContext context(s.newContext("Geometry"));
    window.storeGeometry(s);
    context.release();
    kovformtest::tBytes stored;
    s.swapData(stored);
    return stored;
}

TEST_F(cKQ4MainWindowPlacesTest, TheGeometryIsLoadedAppliedAndStored) {
    const kovformtest::tBytes record = geometryRecord(10, 20, 800, 600);
    ksa::cDeserializeBinary d = kovformtest::reader(record);
    window->loadGeometry(d);
    window->applyGeometry();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    EXPECT_EQ(window->size(), QSize(800, 600));

    const kovformtest::tBytes stored = storedGeometry(*window);
    ksa::cDeserializeBinary again = kovformtest::reader(stored);
    cKQ4MainWindow other(app->kmvMgr(), app->liLocale(), "$KNTR$other");
    other.loadGeometry(again);
    other.applyGeometry();
    EXPECT_EQ(other.pos(), QPoint(10, 20));
    EXPECT_EQ(other.size(), QSize(800, 600));
}

TEST_F(cKQ4MainWindowPlacesTest, WithoutAGeometryTheWindowFillsTheCursorsScreen) {
    // A record without "H" is refused and leaves nothing remembered.
    const kovformtest::tBytes broken = geometryRecord(1, 2, 3, 4, "H");
    ksa::cDeserializeBinary d = kovformtest::reader(broken);
    EXPECT_ANY_THROW(window->loadGeometry(d));
    window->applyGeometry();
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(window->geometry().size(), screen->geometry().size());
    EXPECT_EQ(window->pos(), screen->geometry().topLeft());
}

TEST_F(cKQ4MainWindowPlacesTest, ALayoutOffEveryScreenFallsBackToTheDefault) {
    // Kept on a screen that is gone: left of, below or larger than every screen today.
    const QRect cases[] = {{-5000, 20, 800, 600}, {10, 20000, 800, 600}, {0, 0, 90000, 600}};
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    for (const QRect& kept : cases) {
        SCOPED_TRACE(kept.x());
        cKQ4MainWindow other(app->kmvMgr(), app->liLocale(), "$KNTR$other");
        const kovformtest::tBytes record =
            geometryRecord(kept.x(), kept.y(), kept.width(), kept.height());
        ksa::cDeserializeBinary d = kovformtest::reader(record);
        other.loadGeometry(d);
        other.applyGeometry();
        EXPECT_EQ(other.pos(), screen->geometry().topLeft());
        EXPECT_EQ(other.geometry().size(), screen->geometry().size());
    }
}

TEST_F(cKQ4MainWindowPlacesTest, TheDocksLayoutIsStoredAndGivenToTheDocksOfTheNextRun) {
    // Two docks on the left, the second hidden and moved to the right.
    auto docksOf = [](cKQ4MainWindow& w) {
        std::vector<QDockWidget*> docks;
        for (const char* place : {"/left", "/left"}) {
            const kstd::tSharedObject<cKQ4AppWidget> widget = w.getWidget(place);
            docks.push_back(qobject_cast<QDockWidget*>(widget->parentWidget()));
        }
        return docks;
    };
    window->applyGeometry();
    const std::vector<QDockWidget*> first = docksOf(*window);
    window->addDockWidget(Qt::RightDockWidgetArea, first[1]);
    first[0]->show();
    first[1]->hide();
    const kovformtest::tBytes stored = storedGeometry(*window);

    cKQ4MainWindow next(app->kmvMgr(), app->liLocale(), "$KNTR$next");
    ksa::cDeserializeBinary d = kovformtest::reader(stored);
    next.loadGeometry(d);
    next.applyGeometry();
    const std::vector<QDockWidget*> again = docksOf(next);
    for (QDockWidget* dock : again)
        dock->show();
    EXPECT_EQ(next.dockWidgetArea(again[1]), Qt::LeftDockWidgetArea);
    next.applyDockLayout();
    EXPECT_EQ(next.dockWidgetArea(again[0]), Qt::LeftDockWidgetArea);
    EXPECT_EQ(next.dockWidgetArea(again[1]), Qt::RightDockWidgetArea);
    EXPECT_FALSE(again[1]->isVisibleTo(&next));
    EXPECT_TRUE(again[0]->isVisibleTo(&next));
}

/// A component that advises against closing the application.
class cObjecting : public kcs::cAbstractComponent {
public:
    explicit cObjecting(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp&) override { return false; }
};

/// Runs the application: asks to close (close returns whether the window closed), then, if
/// the loop still runs, notes it and quits by force. Returns what close returned.
bool closeInRun(cKQ4Application& app, const std::function<bool()>& close, bool& running) {
    bool accepted = false;
    running = false;
    QTimer::singleShot(0, [&] {
        accepted = close();
        QTimer::singleShot(0, [&] {
            running = true;
            app.quitLater(true);
        });
    });
    EXPECT_TRUE(kq4apptest::runBounded(app));
    return accepted;
}

/// Adds a component that objects to every close of the application.
void addObjecting(cKQ4Application& app) {
    auto* const objecting = new cObjecting(app.componentMgr());
    app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(objecting),
                                    app.address());
}

TEST_F(cKQ4MainWindowPlacesTest, WithoutExitOnCloseTheApplicationRunsOn) {
    window->show();
    bool running = false;
    EXPECT_TRUE(closeInRun(*app, [&] { return window->close(); }, running));
    EXPECT_TRUE(running);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(cKQ4MainWindowPlacesTest, ExitOnCloseAsksTheComponents) {
    addObjecting(*app);
    window->setExitOnClose(true);
    window->show();
    bool running = false;
    EXPECT_FALSE(closeInRun(*app, [&] { return window->close(); }, running));
    EXPECT_TRUE(running);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(cKQ4MainWindowPlacesTest, TheQuitNodeClosesTheWindowAsItsCloseButtonDoes) {
    // Asked like a close: a component that objects keeps the window and the application.
    addObjecting(*app);
    window->setExitOnClose(true);
    window->show();
    bool running = false;
    (void)closeInRun(
        *app,
        [&] {
            window->quitNode() = piVoid();
            // The node's close comes after the caller returned: the window shows still.
            return window->isVisible();
        },
        running);
    EXPECT_TRUE(running);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(cKQ4MainWindowPlacesTest, TheQuitNodeQuitsWhenAllAgree) {
    window->setExitOnClose(true);
    window->show();
    QTimer::singleShot(0, [&] { window->quitNode() = piVoid(); });
    EXPECT_TRUE(kq4apptest::runBounded(*app));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(cKQ4MainWindowPlacesTest, ExitOnCloseQuitsWhenAllAgree) {
    window->setExitOnClose(true);
    window->show();
    QTimer::singleShot(0, [&] { EXPECT_TRUE(window->close()); });
    // The close alone ends the run; the guard would report a time-out.
    EXPECT_TRUE(kq4apptest::runBounded(*app));
    EXPECT_FALSE(window->isVisible());
}

} // namespace
