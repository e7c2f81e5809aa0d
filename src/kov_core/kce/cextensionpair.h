// kce::cExtensionPair: one entry of the core-extension manager, an extension together with
// the plug-in it came from or the extension object it owns.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kcs {
class cAbstractPlugIn;
}

namespace kce {

class cAbstractCoreExtension;

/// Made either from a loaded plug-in (the extension is the plug-in's coreExtension(), the
/// pair owns the plug-in) or from an extension object (the pair owns it, no plug-in).
/// Invariant: the extension is never null. Neither copied nor assigned.
class cExtensionPair {
public:
    /// Takes the plug-in over; its coreExtension() is the pair's extension. A plug-in that
    /// has no extension throws that failure, and the plug-in is deleted with its class
    /// loader. The pointer must not be empty (failed assertion).
    explicit cExtensionPair(kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn);
    /// Takes the extension over. The pointer must not be empty (failed assertion).
    explicit cExtensionPair(kstd::tAutoPtr<cAbstractCoreExtension> extension);
    cExtensionPair(const cExtensionPair&) = delete;
    cExtensionPair& operator=(const cExtensionPair&) = delete;
    /// With a plug-in: reads its class loader, deletes the plug-in, then the loader (which
    /// unloads the library); then the owned extension, if any.
    ~cExtensionPair();

    [[nodiscard]] const cAbstractCoreExtension& extension() const noexcept { return *mpExtension; }

private:
    /// Deletes the plug-in, then its class loader.
    static void deletePlugIn(kcs::cAbstractPlugIn* plugIn) noexcept;

    const cAbstractCoreExtension* mpExtension;
    kcs::cAbstractPlugIn* mpPlugIn;
    kstd::tAutoPtr<cAbstractCoreExtension> mExtension;
};

} // namespace kce
