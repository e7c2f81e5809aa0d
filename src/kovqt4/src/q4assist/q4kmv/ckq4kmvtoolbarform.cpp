// The form of a deployed tool bar.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarform.h"

#include <QToolBar>

cKQ4KMVToolBarForm::cKQ4KMVToolBarForm() = default;

cKQ4KMVToolBarForm::~cKQ4KMVToolBarForm() { mToolBar = kstd::tSharedObject<QToolBar>(); }

void cKQ4KMVToolBarForm::setToolBar(const kstd::tSharedObject<QToolBar>& toolBar) {
    mToolBar = toolBar;
}
