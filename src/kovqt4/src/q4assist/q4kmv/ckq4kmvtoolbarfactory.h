// cKQ4KMVToolbarFactory: builds a QToolBar from a form of type ToolBar, each element by the
// factory registered for its element type.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvformfactorybase.h"

class QToolBar;
class QWidget;
class cKQ4KMVDataViewMgr;
class cKQ4KMVToolbarViewItemData;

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

/// Borrows the manager, the locale and the search paths (may be null). All elements share
/// one item data: a tool-bar container sets the tool bar in it, the tool-bar elements add
/// their widgets to it. Lists are walked as in cKQ4KMVFormFactoryBase; there is no depth limit
/// of its own (the reader's context nesting limit bounds it). Main thread only.
class cKQ4KMVToolbarFactory : public cKQ4KMVFormFactoryBase {
public:
    cKQ4KMVToolbarFactory(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                          const kio::cSearchPaths* paths) noexcept;
    cKQ4KMVToolbarFactory(const cKQ4KMVToolbarFactory& other) noexcept;
    cKQ4KMVToolbarFactory& operator=(const cKQ4KMVToolbarFactory&) = delete;
    ~cKQ4KMVToolbarFactory() override;

    /// The tool bar that the form's container made on parent, its window title the header's
    /// Name (untranslated). Fails with the reader's errors, the registry's, "No parent
    /// toolbar!" when no tool bar was set (at the first tool-bar element, or at the end) and
    /// the factories' errors; the tool bar built so far is deleted then.
    [[nodiscard]] kstd::tAutoPtr<QToolBar> createToolBar(QWidget* parent,
                                                         kmva::cDVDataViewArgList& args,
                                                         ksa::cAbstractDeserializer& form);

private:
    /// Builds the entries of the current context into item; labelTaken: the reader stands
    /// behind the first entry's label already.
    void createElementsRecursive(cKQ4KMVToolbarViewItemData& item, kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& form, bool labelTaken);
    /// Builds one element (the reader in its property context) and a container's children.
    void createExternalElement(cKQ4KMVToolbarViewItemData& item, const kstd::cAsciiString& type,
                               kmva::cDVDataViewArgList& args, ksa::cAbstractDeserializer& form);
};
