// cQUIDataViewItemExtension: one registered view-element factory, with the plug-in guard that
// keeps its library loaded, or owning a factory linked into the program.
#pragma once

#include "kov_core/std/tautoptr.h"

class cKQ4KMVAbstractMVItemFactory;

namespace kcs {
class cPlugInGuard;
}

/// Either the guard (whose plug-in is the factory) or the owned factory is set. The
/// destructor first deletes an owned factory, then drops the guard, which deletes the
/// plug-in's factory and releases its library.
class cQUIDataViewItemExtension {
public:
    /// A loaded factory: factory is the plug-in that guard holds.
    cQUIDataViewItemExtension(kstd::tAutoPtr<kcs::cPlugInGuard> guard,
                              cKQ4KMVAbstractMVItemFactory& factory) noexcept;
    /// A factory linked into the program, owned from now on.
    explicit cQUIDataViewItemExtension(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory> factory);
    /// Takes both owners over from other, which then owns nothing.
    cQUIDataViewItemExtension(cQUIDataViewItemExtension& other) noexcept;
    cQUIDataViewItemExtension& operator=(const cQUIDataViewItemExtension&) = delete;
    ~cQUIDataViewItemExtension();

    [[nodiscard]] cKQ4KMVAbstractMVItemFactory& factory() const noexcept { return mFactory; }

private:
    kstd::tAutoPtr<kcs::cPlugInGuard> mpGuard;
    cKQ4KMVAbstractMVItemFactory& mFactory;
    kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory> mpOwned;
};
