// cKQ4KMVFormFactoryBase: what the menu and the tool-bar factories share: the manager, the
// locale and the search paths they build with, and the walk over a form's list of entries.
#pragma once

#include <functional>

class cKQ4KMVDataViewMgr;

namespace kio {
class cSearchPaths;
}
namespace ksa {
class cAbstractDeserializer;
}
namespace kstd {
class cAsciiString;
}
namespace kucs {
class cLILocale;
}

/// Borrows the manager, the locale and the search paths (may be null). Keeps no state
/// between calls. Main thread only.
///
/// A list of entries is walked once: before each entry the label "ViewElement" is looked
/// for (the first time with the reader's own search, then forward only), and the list ends
/// where there is none.
class cKQ4KMVFormFactoryBase {
public:
    cKQ4KMVFormFactoryBase(const cKQ4KMVFormFactoryBase& other) noexcept;
    cKQ4KMVFormFactoryBase& operator=(const cKQ4KMVFormFactoryBase&) = delete;
    virtual ~cKQ4KMVFormFactoryBase();

protected:
    cKQ4KMVFormFactoryBase(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                           const kio::cSearchPaths* paths) noexcept;

    /// Walks the entries of the current context; labelTaken: the reader stands behind the
    /// first entry's label already. Calls element with each entry's element type name, the
    /// reader in the element's property context; its errors and the reader's pass on.
    static void forEachEntry(ksa::cAbstractDeserializer& form, bool labelTaken,
                             const std::function<void(const kstd::cAsciiString&)>& element);

    cKQ4KMVDataViewMgr& mMgr;
    kucs::cLILocale& mLocale;
    const kio::cSearchPaths* mpPaths;
};
