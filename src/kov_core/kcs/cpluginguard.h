// kcs::cPlugInGuard: the owner of one loaded plug-in, which keeps the plug-in's library
// loaded for as long as the plug-in lives.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kcs {

class cAbstractPlugIn;

/// Owns a plug-in (may be null) and, through it, the class loader that made it: the plug-in
/// refers to its loader without owning it, the guard deletes the loader after the plug-in.
/// Handed around in a kstd::tAutoPtr; neither copied nor assigned.
class cPlugInGuard {
public:
    /// Takes the plug-in over (the auto pointer's type is not looked at: the plug-in is
    /// deleted as one object).
    explicit cPlugInGuard(kstd::tAutoPtr<cAbstractPlugIn> plugIn) noexcept;
    cPlugInGuard(const cPlugInGuard&) = delete;
    cPlugInGuard& operator=(const cPlugInGuard&) = delete;
    /// With a plug-in: reads its class loader, deletes the plug-in, then the loader (if
    /// any), which unloads the library. The plug-in's code is still loaded while its
    /// destructor runs.
    ~cPlugInGuard();

    /// The plug-in, or null.
    [[nodiscard]] cAbstractPlugIn* plugIn() const noexcept { return mpPlugIn; }
    /// The plug-in, or null.
    [[nodiscard]] cAbstractPlugIn* operator->() const noexcept { return mpPlugIn; }

private:
    cAbstractPlugIn* mpPlugIn;
};

} // namespace kcs
