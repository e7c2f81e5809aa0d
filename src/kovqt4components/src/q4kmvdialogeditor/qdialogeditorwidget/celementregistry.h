// cElementRegistry: the form designer's element factories, one per view-element extension of
// the data-view manager, and the writer and reader of element records (the ViewElement tree
// of form files, previews and the clipboard).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"

#include <memory>

class cAbstractDialogItemFactory;
class cKQ4KMVDataViewMgr;
class cQAbstractDialogLayoutItem;

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

/// Owns its factories (in the manager's registration order) and an index of them by element
/// type name that keeps the first of equal names, so that reading a record costs one hash.
/// Borrows the manager, whose factories the registry's factories wrap: reload after the
/// manager's extensions change, and never keep the registry beyond them. Main thread only.
class cElementRegistry {
public:
    using tFactories = kstd::tPtrList<cAbstractDialogItemFactory>;

    /// An empty list; call reloadFactories.
    explicit cElementRegistry(cKQ4KMVDataViewMgr& mgr);
    cElementRegistry(const cElementRegistry&) = delete;
    cElementRegistry& operator=(const cElementRegistry&) = delete;
    ~cElementRegistry();

    /// Replaces the factories by one cExternalDialogItemFactory for each view-element
    /// extension of the manager, in its order. On failure the list stays as it was.
    void reloadFactories();
    [[nodiscard]] const tFactories& factories() const noexcept { return mFactories; }
    /// The first factory whose elementTypeName is type, or null.
    [[nodiscard]] const cAbstractDialogItemFactory*
    tryFindFactory(const kstd::cAsciiString& type) const;
    [[nodiscard]] cKQ4KMVDataViewMgr& dataViewMgr() const noexcept { return mMgr; }

    /// Writes the element record of element into the current context: label "ViewElement",
    /// a context "ViewElement" holding label "Element" and a context named after the
    /// element's elementTypeName with what the element's store writes, then the records of
    /// its children in order. Serializer errors pass on.
    void storeElement(const cQAbstractDialogLayoutItem& element, ksa::cAbstractSerializer& s) const;
    /// Reads the element records of the current context into parent, each in front of
    /// before (null: appended): finds the first "ViewElement" label anywhere in the context,
    /// then reads records while one follows the other (content other than a record after
    /// them ends the list). Each record's element is made by the factory of its type,
    /// reads its properties and its children (appended), and is then inserted. A type that
    /// no factory knows is skipped with its children when tolerant, else it fails with
    /// "ViewElement "<type>" is not loaded!". Every failure inside a record is thrown as
    /// kstd::cRuntimeException "Unable to load dialog in context <type>!" with the cause
    /// linked (one per enclosing record). Elements inserted before a failure stay. When
    /// skipped is given, the type of every record skipped is appended to it.
    void loadElements(cQAbstractDialogLayoutItem& parent, cQAbstractDialogLayoutItem* before,
                      ksa::cAbstractDeserializer& d, bool tolerant,
                      kstd::tList<kstd::cAsciiString>* skipped = nullptr) const;

private:
    class cIndex;

    /// Reads the one record that stands next.
    void loadRecord(cQAbstractDialogLayoutItem& parent, cQAbstractDialogLayoutItem* before,
                    ksa::cAbstractDeserializer& d, bool tolerant,
                    kstd::tList<kstd::cAsciiString>* skipped) const;

    cKQ4KMVDataViewMgr& mMgr;
    tFactories mFactories;
    std::unique_ptr<cIndex> mpIndex;
};
