// kq4errorbox::cComponent: the error dialog "KQ4ErrorBox". Every framework exception the Qt
// application reports is shown in a modal, always-on-top window with its causes, a link to
// the call stack, and Skip and Retry while the application starts.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"

#include <functional>
#include <memory>

class QScreen;

namespace kstd {
class cAbstractException;
}

namespace kq4errorbox {

class cErrorDialog;
class cExtendedDialog;

/// Owns the open error window (none while nothing is shown) and the details window (made
/// on demand beside it, dropped when the window closes or the next exception is shown). One
/// window at a time: an exception reported while it is open becomes its new page. Main
/// thread only.
class cComponent : public cKQ4AbstractComponent {
public:
    /// Listens to the application's exception signal.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// The open window's texts anew.
    void languageChanged() override;

    /// Shows e: opens the window and waits in a local event loop (a QEventLoop) until it is
    /// hidden or the application leaves its loops, then skips or retries the failed start-up
    /// step as the window's last button said. While a window is open, e becomes its new page
    /// and the call returns at once.
    piVoid sltShow(const kstd::cAbstractException& e);
    /// Shows the chain and call stack of e in the details window (not modal), beside the
    /// open window.
    piVoid sltDetails(const kstd::cAbstractException& e);

    /// The open window, or null.
    [[nodiscard]] cErrorDialog* window() const noexcept { return mpWindow; }
    /// The details window, or null.
    [[nodiscard]] cExtendedDialog* details() const noexcept { return mpDetails.get(); }
    /// Called once the window is shown, before the local loop waits (tests act on it).
    void setShownHook(std::function<void(cComponent&)> hook) { mShownHook = std::move(hook); }

private:
    cErrorDialog* mpWindow = nullptr;
    std::unique_ptr<cExtendedDialog> mpDetails;
    std::function<void(cComponent&)> mShownHook;
};

} // namespace kq4errorbox
