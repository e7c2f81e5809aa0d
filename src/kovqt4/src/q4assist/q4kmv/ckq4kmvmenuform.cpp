// The form of a deployed menu.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuform.h"

#include <QMenu>
#include <QMenuBar>

cKQ4KMVMenuForm::cKQ4KMVMenuForm(const kstd::tSharedObject<QMenuBar>& menuBar)
    : mMenuBar(menuBar) {}

cKQ4KMVMenuForm::cKQ4KMVMenuForm(const kstd::tSharedObject<QMenu>& parentMenu)
    : mParentMenu(parentMenu) {}

cKQ4KMVMenuForm::~cKQ4KMVMenuForm() {
    mMenuBar = kstd::tSharedObject<QMenuBar>();
    mParentMenu = kstd::tSharedObject<QMenu>();
    delete mMenu.data();
}

void cKQ4KMVMenuForm::setMenu(kstd::tAutoPtr<QMenu> menu) {
    QMenu* const previous = mMenu.data();
    mMenu = menu.release();
    delete previous;
}
