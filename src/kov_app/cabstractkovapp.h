// cAbstractKovApp: the application object, the component that both applications of the
// system (with and without a GUI) derive from. Header only: everything is inline or pure.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

namespace kucs {
class cLILocale;
}

/// The application: a component of the module manager it is built with (not owned), with
/// its data-view manager, global form arguments and locale.
class cAbstractKovApp : public kcs::cAbstractComponent {
public:
    explicit cAbstractKovApp(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
    ~cAbstractKovApp() override = default;

    /// Whether the application has a data-view manager.
    [[nodiscard]] virtual bool supportsDataViewManagement() const = 0;
    /// The data-view manager, whose root model "/" receives the top-level models.
    [[nodiscard]] virtual kmva::cDVAbstractDataViewMgr& dataViewMgr() = 0;
    /// The global form argument list, used by a form until it gets its own parameters.
    [[nodiscard]] virtual kmva::cDVDataViewArgList& globalKMVArgList() = 0;
    /// The same list; writable also through a const application.
    [[nodiscard]] virtual kmva::cDVDataViewArgList& globalKMVArgList() const = 0;
    /// The application's locale.
    [[nodiscard]] virtual kucs::cLILocale& liLocale() = 0;
};
