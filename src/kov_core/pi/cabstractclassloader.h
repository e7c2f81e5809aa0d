// kpi::cAbstractClassLoader: loads one module library by path and creates its component or
// plug-in through the library's entry points, counting the objects it has handed out.
#pragma once

#include "kov_core/ucs/cstring.h"

namespace ksa {
class cReferenceFrame;
}

namespace kcs {
class cAbstractComponent;
class cAbstractPlugIn;
class cModuleMgr;
} // namespace kcs

namespace kpi {

/// A loaded module library and the count of the objects made from it. Whoever destroys such
/// an object calls decRef() once for it (the module base does so); once isUnused() the
/// owner may delete the loader, which unloads the library. Copies are member-wise: the path
/// and the same count (a copy of a loader in use is not unused).
class cAbstractClassLoader {
public:
    /// Count 0; stores the path.
    explicit cAbstractClassLoader(const kucs::cString& libFileName);
    cAbstractClassLoader(const cAbstractClassLoader&) = default;
    cAbstractClassLoader& operator=(const cAbstractClassLoader&) = default;
    virtual ~cAbstractClassLoader();

    /// A new component made by the library with the frame of creation parameters and the
    /// module manager; the caller owns it. Throws kcs::cModuleLoadException (kind 1) when the
    /// library offers no component or makes none; the count rises only on success.
    [[nodiscard]] virtual kcs::cAbstractComponent* instance(ksa::cReferenceFrame& frame,
                                                            kcs::cModuleMgr& mgr) = 0;
    /// A new plug-in made by the library with the frame; the caller owns it. Throws
    /// kcs::cModuleLoadException (kind 1) when the library offers no plug-in or makes none;
    /// the count rises only on success.
    [[nodiscard]] virtual kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame& frame) = 0;
    /// The module's own version: major into major, minor into minor.
    virtual void getModuleVersion(unsigned int& major, unsigned int& minor) const = 0;
    /// The framework version the module was built against, the same way.
    virtual void getModuleKovVersion(unsigned int& major, unsigned int& minor) const = 0;

    /// Count + 1.
    void incRef() noexcept { ++mReferences; }
    /// Count - 1; called once per object handed out, never more often.
    void decRef() noexcept { --mReferences; }
    /// True when the count is 0.
    [[nodiscard]] bool isUnused() const noexcept { return mReferences == 0; }
    [[nodiscard]] unsigned int numReferences() const noexcept { return mReferences; }
    /// The library path given to the constructor.
    [[nodiscard]] const kucs::cString& libFileName() const noexcept { return mLibFileName; }

private:
    unsigned int mReferences;
    kucs::cString mLibFileName;
};

} // namespace kpi
