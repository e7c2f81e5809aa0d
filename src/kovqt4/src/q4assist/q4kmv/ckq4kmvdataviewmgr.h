// cKQ4KMVDataViewMgr: the data-view manager of the Qt application. It keeps the registry of
// view plug-ins (one item factory per element type, found by the form builders for every
// element), the form root folder and the rule by which a form name becomes a path.
#pragma once

#include "kov_core/kcs/cpluginmgr.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <memory>

class cKQ4KMVAbstractMVItemFactory;
class cQ4KMVAbstractAppBinding;
class cQUIDataViewItemExtension;

/// Owns the registered extensions (in registration order, element types unique) and an
/// index of them by element type, so that a lookup costs one hash of the type name. Borrows
/// the application binding. Factories, and the libraries they come from, stay until the
/// manager ends; every widget built through them must end before. Main thread only.
class cKQ4KMVDataViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    /// The abstract manager on mgr at address; an empty registry and form root.
    cKQ4KMVDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address,
                       cQ4KMVAbstractAppBinding& binding);
    cKQ4KMVDataViewMgr(const cKQ4KMVDataViewMgr&) = delete;
    cKQ4KMVDataViewMgr& operator=(const cKQ4KMVDataViewMgr&) = delete;
    /// Removes the model views, unloads the plug-in manager's plug-ins, then deletes the
    /// extensions (owned factories, then guards with their plug-ins and libraries).
    ~cKQ4KMVDataViewMgr() override;

    /// The application locale (the binding's).
    [[nodiscard]] kucs::cLILocale& liLocale();
    [[nodiscard]] cQ4KMVAbstractAppBinding& appBinding() const noexcept { return mBinding; }

    /// The form root: text parsed as a path (backslashes become "/", "." and ".." resolved,
    /// a closing "/" added) and made absolute against the working directory.
    void setUIRootPath(const kucs::cString& text);
    /// The form root, absolute and ending with "/" (empty before setUIRootPath).
    [[nodiscard]] const kucs::cString& uiRootPath() const noexcept { return mFormRoot; }
    /// The path of a form file: an absolute name unchanged; else the form root followed by
    /// name when that exists, else the first hit of paths (when given), else the form root
    /// followed by name.
    [[nodiscard]] kucs::cString uiFormPath(const kucs::cString& name,
                                           const kio::cSearchPaths* paths) const;
    /// Whether uiFormPath(file, no search paths) exists: only the form root is looked in.
    [[nodiscard]] bool formExists(const kucs::cString& file) override;
    /// A reader of the form file: the "XML-Config" deserializer of the module manager's
    /// core extensions over uiFormPath(name, paths). The extension's and reader's errors
    /// pass on.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    openForm(const kucs::cString& name, const kio::cSearchPaths* paths) const;

    /// Loads the view plug-in library file (its plug-in entry gets arguments) and registers
    /// its factory at the end. A plug-in of another type name throws kstd::cRuntimeException
    /// "The file <file> is not a user interface extension!"; a factory whose element type is
    /// registered throws "User interface extension <file> already loaded!"; the plug-in
    /// manager's errors pass on. After a failure the registry is unchanged and the library
    /// unloaded.
    void loadDataViewElement(const kucs::cString& file, ksa::cReferenceFrame& arguments);
    /// Registers a factory linked into the program; the registry owns it. An element type
    /// already registered throws "User interface extension <type> already loaded!" and the
    /// factory is deleted.
    void addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory> factory);
    /// All registered extensions, in registration order.
    [[nodiscard]] const kstd::tPtrList<cQUIDataViewItemExtension>&
    dataViewElementExtensions() const noexcept {
        return mExtensions;
    }
    /// The factory for an element type; none throws kstd::cRuntimeException "User interface
    /// extension "<type>" could not be found!". Cost: one hash of type.
    [[nodiscard]] const cKQ4KMVAbstractMVItemFactory&
    dataViewElementExtension(const kstd::cAsciiString& type) const;

private:
    class cIndex;

    /// Appends extension and indexes its factory under key (not yet registered).
    void registerExtension(kstd::tAutoPtr<cQUIDataViewItemExtension> extension,
                           const kstd::cAsciiString& key);

    cQ4KMVAbstractAppBinding& mBinding;
    kcs::cPlugInMgr mPlugInMgr;
    kstd::tPtrList<cQUIDataViewItemExtension> mExtensions;
    kucs::cString mFormRoot;
    std::unique_ptr<cIndex> mpIndex;
};
