// cKQ4KMVMenuForm: the form of a menu that the Qt data-view manager deployed under a parent
// menu or into a menu bar; dropping it removes the menu again.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <QPointer>

class QMenu;
class QMenuBar;

/// Holds a handle of the menu bar or of the parent menu it was made for (one of the two) and
/// owns the deployed menu. A menu that its Qt parent (the menu bar) deleted first is not
/// deleted again. Main thread only.
class cKQ4KMVMenuForm : public kmva::cDVFormBase {
public:
    /// For a menu in menuBar.
    explicit cKQ4KMVMenuForm(const kstd::tSharedObject<QMenuBar>& menuBar);
    /// For a sub-menu of parentMenu.
    explicit cKQ4KMVMenuForm(const kstd::tSharedObject<QMenu>& parentMenu);
    cKQ4KMVMenuForm(const cKQ4KMVMenuForm&) = delete;
    cKQ4KMVMenuForm& operator=(const cKQ4KMVMenuForm&) = delete;
    /// Drops both handles, then deletes the menu (Qt takes it out of its menu or bar).
    ~cKQ4KMVMenuForm() override;

    /// Takes over the built menu; a menu held before is deleted.
    void setMenu(kstd::tAutoPtr<QMenu> menu);
    /// The menu, or null.
    [[nodiscard]] QMenu* menu() const noexcept { return mMenu.data(); }

private:
    kstd::tSharedObject<QMenuBar> mMenuBar;
    kstd::tSharedObject<QMenu> mParentMenu;
    QPointer<QMenu> mMenu;
};
