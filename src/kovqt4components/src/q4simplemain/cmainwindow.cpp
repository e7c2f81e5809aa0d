// The plain main window: its central widget, the menus per place and the single-document
// widgets.
#include "kovqt4components/src/q4simplemain/cmainwindow.h"

#include "kov_core/pi/debugline.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

namespace kq4simplemain {

cQCenterWidget::cQCenterWidget(QWidget* parent) : QWidget(parent) { (void)new QHBoxLayout(this); }

cMainWindow::cMainWindow() : mpCenter(new cQCenterWidget(this)) {
    setCentralWidget(mpCenter);
    setMinimumSize(640, 480);
    mMenuBar = *menuBar();
}

cMainWindow::~cMainWindow() {
    // The owned objects go before Qt deletes the children; handles elsewhere turn null.
    for (tMenuPlacePair& entry : mMenus) {
        kstd::tSharedObject<QMenu> menu(entry.menu);
        menu.invalidateObject();
    }
    for (cWidgetPlacePair& entry : mWidgets) {
        kstd::tSharedObject<cKQ4AppWidget> widget(entry.widget);
        widget.invalidateObject();
    }
    mMenuBar.invalidateObject();
}

kstd::tSharedObject<QMenu> cMainWindow::menuForPlace(const kstd::cAsciiString& place) {
    kstd::tSharedObject<QMenu> result;
    for (auto it = mMenus.begin(); it != mMenus.end(); ++it) {
        tMenuPlacePair& entry = *it;
        if (entry.menu.null()) {
            it.eraseLater();
            continue;
        }
        if (result.null() && entry.place == place)
            result = entry.menu;
    }
    mMenus.purge();
    if (!result.null())
        return result;
    result.reset(new QMenu(nullptr));
    mMenus.insert(mMenus.end(), tMenuPlacePair{result, place});
    menuBar()->addMenu(result.get());
    return result;
}

kstd::tSharedObject<cKQ4AppWidget> cMainWindow::widgetForPlace(const kstd::cAsciiString& place) {
    kpi::debugLine(__FILE_NAME__, __LINE__, "cMainWindow:: purge...");
    for (auto it = mWidgets.begin(); it != mWidgets.end(); ++it)
        if ((*it).widget.null())
            it.eraseLater();
    mWidgets.purge();
    kstd::tSharedObject<cKQ4AppWidget> result;
    if (!(place == "/sdi"))
        return result;
    result.reset(new cKQ4AppWidget(mpCenter));
    mpCenter->layout()->addWidget(result.get());
    mWidgets.insert(mWidgets.end(), cWidgetPlacePair{result});
    return result;
}

} // namespace kq4simplemain
