// cKQ4KMVAbstractMVIData: the item data that a form builder hands to a view plug-in's factory:
// the locale and search paths of the form being built, and the typed item data of the
// builder's target kind (dialog, menu or tool bar).
#pragma once

#include "kov_core/io/csearchpaths.h"

class cKQ4KMVDialogViewItemData;
class cKQ4KMVMenuViewItemData;
class cKQ4KMVToolbarViewItemData;

namespace kucs {
class cLILocale;
class cString;
} // namespace kucs

/// Borrows the locale (it outlives every item data of one build) and owns a copy of the
/// search paths. Each target kind derives from it and answers its own accessor; the other
/// two throw. Defined out of line with default visibility, so that plug-ins cast it to the
/// same type. Main thread only.
class cKQ4KMVAbstractMVIData {
public:
    /// paths may be null: the search paths are empty then.
    cKQ4KMVAbstractMVIData(kucs::cLILocale& locale, const kio::cSearchPaths* paths);
    /// The same locale, a copy of the search paths.
    cKQ4KMVAbstractMVIData(const cKQ4KMVAbstractMVIData& other);
    cKQ4KMVAbstractMVIData& operator=(const cKQ4KMVAbstractMVIData&) = delete;
    virtual ~cKQ4KMVAbstractMVIData();

    /// The dialog item data; here kstd::cRuntimeException "cKQ4KMVDialogViewItemData:
    /// Unsupported (abstract) MVI data type!".
    virtual cKQ4KMVDialogViewItemData& dialogData();
    /// The menu item data; here the same exception.
    virtual cKQ4KMVMenuViewItemData& menuData();
    /// The tool-bar item data; here the same exception.
    virtual cKQ4KMVToolbarViewItemData& toolBarData();

    /// The locale for the element's texts.
    [[nodiscard]] kucs::cLILocale& liLocale() const noexcept { return mLocale; }
    /// Where the element looks for its files.
    [[nodiscard]] kio::cSearchPaths& searchPaths() noexcept { return mSearchPaths; }
    [[nodiscard]] const kio::cSearchPaths& searchPaths() const noexcept { return mSearchPaths; }
    /// Deprecated: writes a debug line and throws kstd::cBugException
    /// "cKQ4KMVAbstractMVIData::tryFindResource is depricated!".
    [[noreturn]] void tryFindResource(const kucs::cString& name);

private:
    kucs::cLILocale& mLocale;
    kio::cSearchPaths mSearchPaths;
};
