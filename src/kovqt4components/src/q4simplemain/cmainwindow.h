// kq4simplemain::cMainWindow: the plain main window of the component KQ4BasicMain. It makes
// one top-level menu per place name and a new single-document widget per request for "/sdi",
// side by side in its central widget.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

#include <QMainWindow>
#include <QWidget>

class QMenu;
class QMenuBar;
class cKQ4AppWidget;

namespace kq4simplemain {

/// The central widget: a plain widget whose layout (a QHBoxLayout) holds the
/// single-document widgets side by side.
class cQCenterWidget : public QWidget {
public:
    explicit cQCenterWidget(QWidget* parent);
};

/// Owns its menus and single-document widgets through owning shared handles: every handle
/// handed out shares them, and whoever holds one may delete the object for all with
/// invalidateObject; the record is dropped at the next search. The destructor deletes the
/// objects still there, so handles kept elsewhere turn null. The menu bar is handed out by a
/// handle that does not own it and turns null when the window goes. Minimum size 640 x 480.
/// Main thread only.
class cMainWindow : public QMainWindow {
public:
    /// A top-level menu of the menu bar and its place name.
    struct tMenuPlacePair {
        kstd::tSharedObject<QMenu> menu;
        kstd::cAsciiString place;
    };
    /// A single-document widget in the central widget.
    struct cWidgetPlacePair {
        kstd::tSharedObject<cKQ4AppWidget> widget;
    };

    cMainWindow();
    cMainWindow(const cMainWindow&) = delete;
    cMainWindow& operator=(const cMainWindow&) = delete;
    ~cMainWindow() override;

    /// The menu of place: the one made for that exact name before, else a new menu without
    /// title appended to the menu bar. Dead records are dropped on the way. Cost: linear in
    /// the menus.
    kstd::tSharedObject<QMenu> menuForPlace(const kstd::cAsciiString& place);
    /// For "/sdi" a new widget in the central widget's layout, beside the earlier ones; any
    /// other place gets a null handle. Dead records are dropped first.
    kstd::tSharedObject<cKQ4AppWidget> widgetForPlace(const kstd::cAsciiString& place);
    /// The menu bar, shared without ownership.
    [[nodiscard]] kstd::tSharedObject<QMenuBar> sharedMenuBar() const { return mMenuBar; }

    [[nodiscard]] cQCenterWidget& centerWidget() const noexcept { return *mpCenter; }
    /// The live records (after the last search dropped the dead ones).
    [[nodiscard]] const kstd::tList<tMenuPlacePair>& menus() const noexcept { return mMenus; }
    [[nodiscard]] const kstd::tList<cWidgetPlacePair>& widgets() const noexcept { return mWidgets; }

private:
    cQCenterWidget* mpCenter;
    kstd::tSharedObject<QMenuBar> mMenuBar;
    kstd::tList<tMenuPlacePair> mMenus;
    kstd::tList<cWidgetPlacePair> mWidgets;
};

} // namespace kq4simplemain
