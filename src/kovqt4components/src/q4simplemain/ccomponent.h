// kq4simplemain::cComponent: the component "KQ4BasicMain", a plain main window that answers
// the Qt application's requests for menus, the menu bar, tool bars and single-document
// widgets, and keeps the window's geometry in its settings.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"

#include <memory>

class QMenu;
class QMenuBar;
class QToolBar;
class cKQ4AppWidget;

namespace kq4simplemain {

class cMainWindow;

/// Owns the main window, made in the constructor and shown only by loadSettings. Answers
/// only places that begin with its prefix ("/" unless the module parameter names another;
/// the empty prefix answers every place) and leaves an answer another component gave alone.
/// Main thread only.
class cComponent : public cKQ4AbstractComponent {
public:
    /// Makes the window and connects to the application's four requests. The module
    /// parameter, when given, is a binary blob; unless it is empty its label "Prefix" (an
    /// ASCII string) must be there, else the deserializer's label-not-found error passes.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// "Geometry", a context without type name of "X", "Y", "W", "H" (32-bit signed).
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// With "Geometry" (each of its four labels must be there): size, position and
    /// showNormal; without it the window shows minimized.
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    [[nodiscard]] cMainWindow& window() const noexcept { return *mpWindow; }
    [[nodiscard]] const kstd::cAsciiString& prefix() const noexcept { return mPrefix; }

    piVoid sltFindMenu(kcs::cAbstractComponent* requester, const kstd::cAsciiString& place,
                       kstd::tSharedObject<QMenu>& answer);
    piVoid sltFindWidget(kcs::cAbstractComponent* requester, const kstd::cAsciiString& place,
                         kstd::tSharedObject<cKQ4AppWidget>& answer);
    piVoid sltFindMenuBar(kcs::cAbstractComponent* requester, const kstd::cAsciiString& name,
                          kstd::tSharedObject<QMenuBar>& answer);
    /// Takes every tool bar offered, whatever its place: adds it and sets the pointer to null.
    piVoid sltDeployToolBar(kcs::cAbstractComponent* requester, const kstd::cAsciiString& place,
                            QToolBar*& toolBar);

private:
    [[nodiscard]] bool answers(const kstd::cAsciiString& place) const;

    kstd::cAsciiString mPrefix = "/";
    std::unique_ptr<cMainWindow> mpWindow;
};

} // namespace kq4simplemain
