// The life of what the main window places: the "Visible" nodes of docks and documents in
// step with them, documents and docks removed by the flush work after their form closed or
// went (never inside the form's own signal), the focus of activated documents, and every
// object deleted exactly once when the window goes, also with handles held outside.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckmmenuform.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "kovqt4/src/q4assist/ckq4mwdockwidget.h"
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"
#include "mainwindowtesthelpers.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <functional>

namespace {

using namespace kq4mwtest;

using cKQ4MWPlacesTest = cMainWindowTest;

/// The dock holding widget.
QDockWidget* dockOf(const kstd::tSharedObject<cKQ4AppWidget>& widget) {
    return qobject_cast<QDockWidget*>(widget->parentWidget());
}

TEST_F(cKQ4MWPlacesTest, DocksGetWindowModelsWithVisibleNodes) {
    window->show();
    kstd::tSharedObject<cKQ4AppWidget> docks[] = {
        window->getWidget("/left"), window->getWidget("/right"), window->getWidget("/left")};
    for (const char* path : {"DockWidgets.Window.Visible", "DockWidgets.Window0.Visible",
                             "DockWidgets.Window1.Visible"})
        EXPECT_TRUE(visible(path)) << path;
    QDockWidget* const dock = dockOf(docks[1]);
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));

    // The node hides the dock and unchecks its toggle action; the action brings both back.
    setVisible("DockWidgets.Window0.Visible", false);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(dock->toggleViewAction()->isChecked());
    EXPECT_TRUE(dockOf(docks[0])->isVisible());
    dock->toggleViewAction()->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(visible("DockWidgets.Window0.Visible"));
    // Closing the dock itself (its title button) sets the node too.
    dock->close();
    EXPECT_FALSE(visible("DockWidgets.Window0.Visible"));
    setVisible("DockWidgets.Window0.Visible", true);
    EXPECT_TRUE(dock->isVisible());

    // A dock that goes takes its model along; the next one takes the free name.
    docks[0].invalidateObject();
    EXPECT_EQ(controlNode("DockWidgets.Window.Visible"), nullptr);
    (void)window->getWidget("/top");
    EXPECT_TRUE(visible("DockWidgets.Window.Visible"));
}

TEST_F(cKQ4MWPlacesTest, ADocumentsNodeShowsAndHidesItsWidgetAndSubWindow) {
    window->setupMDI();
    window->show();
    kstd::tSharedObject<kmva::cDVFormBase> form = deploy(dialogForm("Doc"), "/mdi");
    auto* const document = dynamic_cast<cDocumentWidget*>(form.get());
    ASSERT_NE(document, nullptr);
    QWidget* const subWindow = document->parentWidget();
    ASSERT_TRUE(document->isVisible());
    setVisible("Documents.Document.Visible", false);
    EXPECT_TRUE(document->isHidden());
    // No empty frame stays behind.
    EXPECT_TRUE(subWindow->isHidden());
    setVisible("Documents.Document.Visible", true);
    EXPECT_TRUE(document->isVisible());
    EXPECT_TRUE(subWindow->isVisible());
}

/// Counts the calls of a function on a form's close signal, running it each time.
class cOnClose : public krmi::cConnectable {
public:
    cOnClose(kmva::cDVFormBase& form, std::function<void()> f) : mF(std::move(f)) {
        form.sigCloseRequested.connect(krmi::slotCall(*this, &cOnClose::sltClosed), 1);
        form.sigFormDestroyed.connect(krmi::slotCall(*this, &cOnClose::sltDestroyed), 1);
    }
    int closed = 0;
    int destroyed = 0;

private:
    piVoid sltClosed(unsigned int) {
        ++closed;
        mF();
        return {};
    }
    piVoid sltDestroyed(const kmva::cDVFormBase&) {
        if (destroyed++ == 0)
            mF();
        return {};
    }

    std::function<void()> mF;
};

TEST_F(cKQ4MWPlacesTest, AClosedDocumentGoesInTheNextQueuePass) {
    window->setupMDI();
    window->show();
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    struct cCase {
        const char* how;
        std::function<void(cKQ4AppWidget&)> close;
    };
    const cCase cases[] = {
        {"request", [](cKQ4AppWidget& w) { w.requestClose(3); }},
        {"frame", [](cKQ4AppWidget& w) { w.parentWidget()->close(); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.how);
        kstd::tSharedObject<kmva::cDVFormBase> form = deploy(dialogForm("Doc", 2), "/mdi");
        auto* const document = dynamic_cast<cDocumentWidget*>(form.get());
        ASSERT_NE(document, nullptr);
        const QPointer<QWidget> widget(document);
        const QPointer<QWidget> subWindow(document->parentWidget());
        // Another place asked for inside the close: nothing goes within the signal.
        cOnClose inClose(*document, [&] { (void)window->getWidget("/nowhere"); });
        c.close(*document);
        EXPECT_GE(inClose.closed, 1);
        EXPECT_FALSE(widget.isNull());
        EXPECT_FALSE(subWindow.isNull());
        EXPECT_EQ(count(window->widgetRecords()), 1);
        ASSERT_TRUE(waitFor([&] { return subWindow.isNull(); }));
        EXPECT_TRUE(widget.isNull());
        EXPECT_TRUE(form.null());
        EXPECT_EQ(count(window->widgetRecords()), 0);
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_EQ(controlNode("Documents.Document.Visible"), nullptr);
    }
}

TEST_F(cKQ4MWPlacesTest, ADocumentInvalidatedByAHolderGoesToo) {
    window->setupMDI();
    kstd::tSharedObject<cKQ4AppWidget> document = window->getWidget("/mdi");
    const QPointer<QWidget> subWindow(document->parentWidget());
    // A place asked for while the form is being destroyed deletes nothing there.
    cOnClose inDestruction(*document, [&] { (void)window->getWidget("/nowhere"); });
    document.invalidateObject();
    EXPECT_EQ(inDestruction.destroyed, 1); // the form widget reports, the form base not again
    EXPECT_FALSE(subWindow.isNull());
    ASSERT_TRUE(waitFor([&] { return subWindow.isNull(); }));
    EXPECT_EQ(count(window->widgetRecords()), 0);
}

TEST_F(cKQ4MWPlacesTest, ADockClosesWithItsFormAndGoesWithIt) {
    window->show();
    kstd::tSharedObject<cKQ4AppWidget> widget = window->getWidget("/bottom");
    const QPointer<QDockWidget> dock(dockOf(widget));
    ASSERT_FALSE(dock.isNull());
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
    widget->requestClose(0);
    EXPECT_FALSE(dock->isVisible());
    // The dock and the record stay while the form does.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dock.isNull());
    EXPECT_EQ(count(window->widgetRecords()), 1);
    cOnClose inDestruction(*widget, [&] { (void)window->getWidget("/nowhere"); });
    widget.invalidateObject();
    EXPECT_FALSE(dock.isNull());
    ASSERT_TRUE(waitFor([&] { return dock.isNull(); }));
    EXPECT_EQ(count(window->widgetRecords()), 0);
}

/// Records the forms that report the focus.
class cFocusRecorder : public krmi::cConnectable {
public:
    void watch(kmva::cDVFormBase& form) {
        form.sigFocused.connect(krmi::slotCall(*this, &cFocusRecorder::sltFocused), 1);
    }
    std::vector<const kmva::cDVFormBase*> focused;

private:
    piVoid sltFocused(const kmva::cDVFormBase& form) {
        focused.push_back(&form);
        return {};
    }
};

TEST_F(cKQ4MWPlacesTest, AnActivatedDocumentReportsTheFocusOnce) {
    window->setupMDI();
    window->resize(800, 600);
    window->show();
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    kstd::tSharedObject<kmva::cDVFormBase> first = deploy(dialogForm("One"), "/mdi");
    kstd::tSharedObject<kmva::cDVFormBase> second = deploy(dialogForm("Two"), "/mdi");
    auto* const one = dynamic_cast<cKQ4AppWidget*>(first.get());
    auto* const two = dynamic_cast<cKQ4AppWidget*>(second.get());
    ASSERT_TRUE(one != nullptr && two != nullptr);
    auto* const subOne = qobject_cast<QMdiSubWindow*>(one->parentWidget());
    auto* const subTwo = qobject_cast<QMdiSubWindow*>(two->parentWidget());
    cFocusRecorder recorder;
    recorder.watch(*one);
    recorder.watch(*two);

    area->setActiveSubWindow(subOne);
    ASSERT_TRUE(waitFor([&] { return area->activeSubWindow() == subOne; }));
    EXPECT_EQ(recorder.focused, std::vector<const kmva::cDVFormBase*>({one}));
    area->setActiveSubWindow(subOne);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.focused.size(), 1U);
    area->setActiveSubWindow(subTwo);
    ASSERT_TRUE(waitFor([&] { return area->activeSubWindow() == subTwo; }));
    EXPECT_EQ(recorder.focused, std::vector<const kmva::cDVFormBase*>({one, two}));
}

TEST_F(cKQ4MWPlacesTest, TheWindowDeletesEverythingOnceAndNullsTheHandles) {
    window->setupMDI();
    window->show();
    kstd::tSharedObject<cKQ4AppWidget> widgets[] = {
        window->getWidget("/mdi"), window->getWidget("/left"), window->getWidget("/top")};
    kstd::tSharedObject<kmva::cDVFormBase> forms[] = {
        deploy(dialogForm("Doc"), "/mdi"), deploy(dialogForm("Dock"), "/right"),
        deploy(menuForm("File", {"Open"}), "File"), deploy(menuForm("Sub", {"x"}), "File"),
        deploy(toolBarForm("Tools"), "tools")};
    const kstd::tSharedObject<QMenu> edit = window->getMenu("Edit");
    // A document closed and a dock invalidated just before the window goes.
    widgets[0]->requestClose(0);
    widgets[2].invalidateObject();

    std::vector<QPointer<QObject>> made;
    for (QObject* child : window->findChildren<QObject*>())
        made.emplace_back(child);
    made.emplace_back(dynamic_cast<cKMMenuForm*>(forms[2].get())->menu().get());
    made.emplace_back(edit.get());
    const QPointer<QMenu> subMenu(dynamic_cast<cKMMenuForm*>(forms[3].get())->menu().get());
    window.reset();
    for (const QPointer<QObject>& object : made)
        EXPECT_TRUE(object.isNull()) << object->metaObject()->className();
    for (const kstd::tSharedObject<cKQ4AppWidget>& widget : widgets)
        EXPECT_TRUE(widget.null());
    // The window's forms are gone; the menu and tool-bar forms keep null handles.
    for (int i : {0, 1})
        EXPECT_TRUE(forms[i].null());
    EXPECT_TRUE(edit.null());
    EXPECT_TRUE(dynamic_cast<cKMMenuForm*>(forms[2].get())->menu().null());
    EXPECT_TRUE(dynamic_cast<cKMToolBarForm*>(forms[4].get())->toolBar().null());
    // The sub-menu belongs to its form alone, which deletes it.
    ASSERT_FALSE(subMenu.isNull());
    forms[3].invalidateObject();
    EXPECT_TRUE(subMenu.isNull());
}

} // namespace
