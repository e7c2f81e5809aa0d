// kce::cCoreExtensionMgr: the manager of the core extensions loaded into the process; the
// system singleton holds the one instance for the whole run.
#pragma once

#include "kov_core/kce/cextensionpair.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"

namespace kce {

class cAbstractCoreExtension;

/// Owns its extension pairs, in load order. This is the base the core extensions grow on:
/// loading extension libraries and the lookups by kind and name join it there.
class cCoreExtensionMgr {
public:
    /// No extensions.
    cCoreExtensionMgr();
    cCoreExtensionMgr(const cCoreExtensionMgr&) = delete;
    cCoreExtensionMgr& operator=(const cCoreExtensionMgr&) = delete;
    /// Deletes the remaining pairs as clear() does.
    virtual ~cCoreExtensionMgr();

    /// Removes and deletes every pair in load order (each pair deletes its plug-in, then the
    /// plug-in's class loader, then its own extension). Empty and usable afterwards; raises
    /// nothing by itself.
    void clear() noexcept;
    /// Appends a pair that owns extension (an extension built in code rather than loaded).
    /// An empty pointer fails the pair's assertion and nothing is appended.
    void add(kstd::tAutoPtr<cAbstractCoreExtension> extension);

private:
    kstd::tPtrList<cExtensionPair> mPairs;
};

} // namespace kce
