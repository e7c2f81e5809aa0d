// kcs::cPlugInMgr: loads plug-in libraries into guards and keeps the guards handed to it,
// so that their plug-ins and libraries can be unloaded one by one or all at once.
#pragma once

#include "kov_core/kcs/cpluginguard.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"

namespace ksa {
class cReferenceFrame;
}
namespace kucs {
class cString;
}

namespace kcs {

class cAbstractPlugIn;

/// Owns the registered guards (a list in guard mode DeleteObject), in the order of
/// registration. Guards returned by loadPlugIn belong to the caller until registered. What
/// kind of plug-in a library makes is not checked here; callers check it themselves.
class cPlugInMgr {
public:
    /// No guards.
    cPlugInMgr();
    cPlugInMgr(const cPlugInMgr&) = delete;
    cPlugInMgr& operator=(const cPlugInMgr&) = delete;
    /// Deletes the registered guards, in list order.
    virtual ~cPlugInMgr();

    /// loadPlugIn(path, arguments) with an empty reference frame.
    [[nodiscard]] kstd::tAutoPtr<cPlugInGuard> loadPlugIn(const kucs::cString& path);
    /// Loads the library for path (made the platform's shared-object file name, e.g.
    /// "dir/View" -> "dir/libView.so"), lets its plug-in entry make the plug-in with
    /// arguments, gives the plug-in its class loader with an empty context and returns a
    /// new, unregistered guard over it. Failures are the class loader's: the
    /// kstd::cRuntimeException "Unable to component ..." with a kcs::cModuleLoadException
    /// (kind 0 or 2) as cause when the library cannot be loaded or is no module, and
    /// kcs::cModuleLoadException kind 1 when it has no plug-in entry or the entry makes no
    /// object. After a failure nothing stays loaded.
    [[nodiscard]] kstd::tAutoPtr<cPlugInGuard> loadPlugIn(const kucs::cString& path,
                                                          ksa::cReferenceFrame& arguments);
    /// Appends guard to the registered guards; the manager owns it from then on. An empty
    /// auto pointer fails the assertion (kstd::cBugException) and nothing is appended.
    void registerPlugIn(kstd::tAutoPtr<cPlugInGuard> guard);
    /// Deletes every registered guard whose plug-in is plugIn (with the plug-in and its
    /// library); nothing happens when none matches.
    void unloadPlugIn(cAbstractPlugIn* plugIn);
    /// Deletes all registered guards, in list order.
    void unloadAll();
    /// The registered guards, in the order of registration.
    [[nodiscard]] const kstd::tPtrList<cPlugInGuard>& plugIns() const noexcept { return mGuards; }

private:
    kstd::tPtrList<cPlugInGuard> mGuards;
};

} // namespace kcs
