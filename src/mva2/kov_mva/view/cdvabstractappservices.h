// kmva::cDVAbstractAppServices: what the model/view library needs of the application object
// (its data-view manager, global form arguments and locale), declared at the library's own
// level so that it does not reach up into the application layer; cAbstractKovApp implements
// it.
#pragma once

class cAbstractKovApp;

namespace kcs {
class cModuleMgr;
}

namespace kucs {
class cLILocale;
}

namespace kmva {

class cDVAbstractDataViewMgr;
class cDVDataViewArgList;

/// The application as the model/view library sees it: a base part of the application object,
/// bound to it from construction to destruction, so that the library finds it from the
/// application object the module manager and kpi::system() hold. Owns nothing. Main work
/// queue only.
class cDVAbstractAppServices {
public:
    cDVAbstractAppServices(const cDVAbstractAppServices&) = delete;
    cDVAbstractAppServices& operator=(const cDVAbstractAppServices&) = delete;

    /// Whether the application has a data-view manager.
    [[nodiscard]] virtual bool supportsDataViewManagement() const = 0;
    /// The data-view manager, whose root model "/" receives the top-level models.
    [[nodiscard]] virtual cDVAbstractDataViewMgr& dataViewMgr() = 0;
    /// The global form argument list, used by a form until it gets its own parameters.
    [[nodiscard]] virtual cDVDataViewArgList& globalKMVArgList() = 0;
    /// The same list, read-only.
    [[nodiscard]] virtual const cDVDataViewArgList& globalKMVArgList() const = 0;
    /// The application's locale.
    [[nodiscard]] virtual kucs::cLILocale& liLocale() = 0;

    /// The services of mgr's application object (kcs::cModuleMgr::app(), which throws
    /// kstd::cBugException "No application object set!" without one). Cost: one step per
    /// live application object.
    [[nodiscard]] static cDVAbstractAppServices& of(kcs::cModuleMgr& mgr);
    /// The services of the application object of kpi::system() (kpi::cSystem::app(), which
    /// throws kstd::cBugException "No application object set!" without one).
    [[nodiscard]] static cDVAbstractAppServices& ofSystem();

protected:
    /// Binds these services to app, the application object of which they are a base part;
    /// app may still be under construction (only its address is kept).
    explicit cDVAbstractAppServices(const cAbstractKovApp& app) noexcept;
    /// Unbinds them.
    virtual ~cDVAbstractAppServices();

private:
    /// The services bound to app; an application object without services is a bug.
    [[nodiscard]] static cDVAbstractAppServices& bound(const cAbstractKovApp& app);

    const cAbstractKovApp* mpApp;
    /// The next bound services (an intrusive list of the live application objects).
    cDVAbstractAppServices* mpNext = nullptr;
};

} // namespace kmva
