// cKQ4AbstractComponent: the base of every component that shows Qt user interface. It takes
// the Qt application out of the reference frame it is created with, translates message keys
// with the application locale and re-translates when that locale changes.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"

class QString;
class cKQ4Application;

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cLIMessage;
}

/// Borrows the application, which outlives its components (it removes them before it
/// ends). Listens to the application locale's change signal while it lives; the
/// connection goes with the component. Main thread only.
class cKQ4AbstractComponent : public kcs::cAbstractComponent {
public:
    /// Reads the frame's next element, a cKQ4Exchange pointer (the frame then stands on the
    /// next element for a subclass): an element of another type raises the type-mismatch
    /// error (expected "cKQ4Exchange-v0.1"); an exchange without application the assertion
    /// failure "mpApp != 0". Then listens to the application locale, behind the slots
    /// connected before.
    cKQ4AbstractComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cKQ4AbstractComponent(const cKQ4AbstractComponent&) = delete;
    cKQ4AbstractComponent& operator=(const cKQ4AbstractComponent&) = delete;
    ~cKQ4AbstractComponent() override;

    [[nodiscard]] cKQ4Application& app() const noexcept { return *mpApp; }
    /// The message translated with the application locale.
    [[nodiscard]] QString qtr(const kucs::cLIMessage& message) const;
    /// The message made of key (its first value), translated as above.
    [[nodiscard]] QString qtr(const kstd::cAsciiString& key) const;

    /// Called after every change of the application locale; nothing here. Subclasses
    /// translate their widgets anew.
    virtual void languageChanged();

private:
    piVoid sltLanguageChanged();

    cKQ4Application* mpApp = nullptr;
};
