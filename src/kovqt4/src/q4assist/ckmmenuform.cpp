// The forms of deployed menus and tool bars.
#include "kovqt4/src/q4assist/ckmmenuform.h"

#include <QMenu>
#include <QToolBar>

cKMMenuForm::cKMMenuForm(const kstd::tSharedObject<QMenu>& menu) : mMenu(menu) {}

cKMMenuForm::~cKMMenuForm() = default;

cKMToolBarForm::cKMToolBarForm(const kstd::tSharedObject<QToolBar>& toolBar) : mToolBar(toolBar) {}

cKMToolBarForm::~cKMToolBarForm() = default;
