// cKQ4KMVMenuFactory: builds a QMenu from a form of type Menu (or fills a menu bar with the
// form's top-level menus), each element by the factory registered for its element type.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvformfactorybase.h"

class QMenu;
class QMenuBar;
class QWidget;
class cKQ4KMVDataViewMgr;
class cKQ4KMVMenuViewItemData;

namespace kio {
class cSearchPaths;
}
namespace kmva {
class cDVDataViewArgList;
}
namespace ksa {
class cAbstractDeserializer;
}
namespace kstd {
class cAsciiString;
template <class T> class tAutoPtr;
} // namespace kstd
namespace kucs {
class cLILocale;
}

/// Borrows the manager, the locale and the search paths (may be null), which every item
/// data gets. Keeps no state between calls. Main thread only. Lists of entries are walked
/// as cKQ4KMVFormFactoryBase says.
class cKQ4KMVMenuFactory : public cKQ4KMVFormFactoryBase {
public:
    /// Deepest nesting of element lists that is built.
    static constexpr unsigned int cMaxDepth = 10;

    cKQ4KMVMenuFactory(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                       const kio::cSearchPaths* paths) noexcept;
    cKQ4KMVMenuFactory(const cKQ4KMVMenuFactory& other) noexcept;
    cKQ4KMVMenuFactory& operator=(const cKQ4KMVMenuFactory&) = delete;
    ~cKQ4KMVMenuFactory() override;

    /// The menu that the form's first top-level menu element creates (parent is offered to
    /// it as Qt parent; further top-level menus become its sub-menus). Fails with the
    /// reader's errors (also for a form without "ViewElement"), the registry's, the depth
    /// error beyond cMaxDepth levels, "Unsupported type of menu item (<kind> / <type>)!" for
    /// structure kinds above 6, "No parent menu!" when no menu was created, and the
    /// factories' errors; the menu built so far is deleted then.
    [[nodiscard]] kstd::tAutoPtr<QMenu> createMenu(QWidget* parent, kmva::cDVDataViewArgList& args,
                                                   ksa::cAbstractDeserializer& form);
    /// Builds every top-level menu of the form into menuBar, which owns them: each element
    /// of the form's "ViewElement" context (which may hold several "Element" entries), then
    /// those of the "ViewElement" entries that follow it. Fails like createMenu; menus added
    /// before the failure stay in the bar.
    void createMenuTo(QMenuBar& menuBar, kmva::cDVDataViewArgList& args,
                      ksa::cAbstractDeserializer& form);
    /// Builds the top-level entries of another menu form (form at its start) into item, as
    /// if they stood where the caller's element stands: what a menu insert element does.
    /// Fails like createMenu, but leaves deleting to the owner of item's menus.
    void insertMenu(cKQ4KMVMenuViewItemData& item, kmva::cDVDataViewArgList& args,
                    ksa::cAbstractDeserializer& form);

private:
    /// Builds the entries of the current context into item; labelTaken: the reader stands
    /// behind the first entry's label already.
    void createElementsRecursive(cKQ4KMVMenuViewItemData& item, kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& form, unsigned int& depth,
                                 bool labelTaken);
    /// Builds one element (the reader in its property context) and a container's children.
    void createExternalElement(cKQ4KMVMenuViewItemData& item, const kstd::cAsciiString& type,
                               kmva::cDVDataViewArgList& args, ksa::cAbstractDeserializer& form,
                               unsigned int& depth);
};
