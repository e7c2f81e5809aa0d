// kcs::cModuleMgr: the module manager, the registry that owns the components and the class
// loaders of the component libraries.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"

namespace kce {
class cCoreExtensionMgr;
}

namespace kpi {
class cAbstractClassLoader;
}

namespace kcs {

/// Owns the class loaders registered with it, in registration order; deleting a loader
/// unloads its library, so the manager must outlive the modules made from them. This is the
/// base the component system grows on: the components, their management work and the
/// unloading of unused loaders join it there.
class cModuleMgr {
public:
    /// No class loaders; the core-extension manager is not kept.
    explicit cModuleMgr(const kce::cCoreExtensionMgr& coreExtensions);
    cModuleMgr(const cModuleMgr&) = delete;
    cModuleMgr& operator=(const cModuleMgr&) = delete;
    /// Deletes the registered class loaders in registration order.
    virtual ~cModuleMgr();

    /// Appends loader to the class loaders; the manager owns it from then on. An empty
    /// pointer is ignored.
    void registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader> loader);

private:
    kstd::tPtrList<kpi::cAbstractClassLoader> mClassLoaders;
};

} // namespace kcs
