// cKovQtHostWindow: the Qt host's main window. It places the forms of the application
// (the binding's widget, menu, menu-bar and tool-bar requests), offers its control model to
// forms and scripts as the global form argument "MainWindow", and keeps its geometry in a
// settings file of its own.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"

#include <memory>

class QMenu;
class QMenuBar;
class QToolBar;
class cKQ4AppWidget;
class cKQ4Application;
class cKQ4MainWindow;
class cKovAppLoader;
class cKovHostOptions;

namespace kcs {
class cAbstractComponent;
}
namespace kstd {
class cAsciiString;
}

/// The window of the options (title key, MDI or central widget, exit on close) with the dock
/// places "DeviceTreeParent" (left) and "MessageLogParent" (bottom), shown with the geometry
/// of the settings file (else filling the screen under the mouse); its docks take the
/// settings file's layout once the application has started. Owns the window; borrows
/// the application, which must outlive it. Main thread only.
class cKovQtHostWindow : public krmi::cConnectable {
public:
    /// The settings file: "kovqthost/window.xml" below $XDG_CONFIG_HOME, else below
    /// $HOME/.config; empty when neither is set.
    [[nodiscard]] static kucs::cString settingsFile();

    /// Makes and shows the window and answers the application's place requests from it. A
    /// settings file that cannot be read is reported on standard error and ignored.
    cKovQtHostWindow(cKQ4Application& app, const cKovHostOptions& options);
    cKovQtHostWindow(const cKovQtHostWindow&) = delete;
    cKovQtHostWindow& operator=(const cKovQtHostWindow&) = delete;
    /// Withdraws the form argument and the menu-bar handles, then the window goes with what
    /// it placed.
    ~cKovQtHostWindow() override;

    [[nodiscard]] cKQ4MainWindow& window() noexcept { return *mpWindow; }
    /// Writes the window's geometry and dock layout into the settings file (the folder made when missing);
    /// a failure is reported on standard error.
    void saveGeometry() const;

private:
    piVoid sltFindWidget(kcs::cAbstractComponent* component, const kstd::cAsciiString& place,
                         kstd::tSharedObject<cKQ4AppWidget>& result);
    piVoid sltFindMenu(kcs::cAbstractComponent* component, const kstd::cAsciiString& place,
                       kstd::tSharedObject<QMenu>& result);
    piVoid sltFindMenuBar(kcs::cAbstractComponent* component, const kstd::cAsciiString& place,
                          kstd::tSharedObject<QMenuBar>& result);
    /// Takes the tool bar into the window (and sets the pointer null).
    piVoid sltDeployToolBar(kcs::cAbstractComponent* component, const kstd::cAsciiString& place,
                            QToolBar*& toolBar);
    /// The title anew after a language change.
    piVoid sltLanguageChanged();
    /// Once the application has started (its forms deployed), the docks get the layout of the
    /// settings file.
    piVoid sltProgress(const cKovAppLoader& loader);

    cKQ4Application& mApp;
    kucs::cString mSettingsFile;
    std::unique_ptr<cKQ4MainWindow> mpWindow;
    /// Handed out for the window's menu bar, which the window owns.
    kstd::tSharedObject<QMenuBar> mMenuBar;
};
