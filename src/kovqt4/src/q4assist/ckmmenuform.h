// cKMMenuForm and cKMToolBarForm: the forms that the main window hands back for a menu or a
// tool bar deployed into it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvformbase.h"

class QMenu;
class QToolBar;

/// Holds a handle to a menu that the main window deployed; the menu goes when the last
/// handle to it goes or one of them is invalidated. The form operations are the base's.
/// Main thread only.
class cKMMenuForm : public kmva::cDVFormBase {
public:
    explicit cKMMenuForm(const kstd::tSharedObject<QMenu>& menu);
    cKMMenuForm(const cKMMenuForm&) = delete;
    cKMMenuForm& operator=(const cKMMenuForm&) = delete;
    ~cKMMenuForm() override;

    /// The menu; null once it was invalidated.
    [[nodiscard]] const kstd::tSharedObject<QMenu>& menu() const noexcept { return mMenu; }

private:
    kstd::tSharedObject<QMenu> mMenu;
};

/// Holds a handle to a tool bar that the main window deployed, as cKMMenuForm does a menu.
class cKMToolBarForm : public kmva::cDVFormBase, public krmi::cConnectable {
public:
    explicit cKMToolBarForm(const kstd::tSharedObject<QToolBar>& toolBar);
    cKMToolBarForm(const cKMToolBarForm&) = delete;
    cKMToolBarForm& operator=(const cKMToolBarForm&) = delete;
    ~cKMToolBarForm() override;

    /// The tool bar; null once it was invalidated.
    [[nodiscard]] const kstd::tSharedObject<QToolBar>& toolBar() const noexcept { return mToolBar; }

private:
    kstd::tSharedObject<QToolBar> mToolBar;
};
