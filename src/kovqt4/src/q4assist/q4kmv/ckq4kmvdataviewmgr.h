// cKQ4KMVDataViewMgr: the data-view manager of the Qt application. It keeps the registry of
// view plug-ins (one item factory per element type, found by the form builders for every
// element), the form root folder and the rule by which a form name becomes a path.
#pragma once

#include "kov_core/kcs/cpluginmgr.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <QPoint>
#include <memory>
#include <optional>

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class cKQ4AppWidget;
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
    /// loadDataViewElement, but a plug-in whose element type is already known is unloaded
    /// again and false returned instead of the failure.
    bool tryLoadDataViewElement(const kucs::cString& file, ksa::cReferenceFrame& arguments);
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

    // Forms (ckq4kmvdataviewmgrforms.cpp). Every form file is opened with openForm; the
    // reader's, the builders' and the registry's errors pass on, and Qt objects built before
    // a failure are deleted.

    using kmva::cDVAbstractDataViewMgr::deployStdDialog;
    using kmva::cDVAbstractDataViewMgr::executeForm;

    /// Runs the form modally: a Dialog is built (locale linked to its own), run with
    /// execute(shown) and deleted, returning its close code (running holds it meanwhile); a
    /// Menu pops up at the mouse: 1 when an entry was chosen, else 0; any other type builds
    /// nothing and returns 0.
    unsigned int executeForm(ksa::cAbstractDeserializer& form, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override;
    /// The same for a form file.
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override;
    /// Deploys the form into the place the application binding finds for owner: a Menu under
    /// the parent menu offered there, else into the menu bar offered there; a ToolBar to
    /// whoever accepts it; a Dialog into the form widget offered there (a top-level one is
    /// cut to 90 % × 80 % of the screen under the mouse and centred on it; shown when show).
    /// The result's locale is linked to locale. An unknown type throws "Form is of unknown
    /// / unsupported type!"; a place nobody offers throws "Target place "<place>" does not
    /// exist (is not provided by any component)!" caused by "Unable to integrate form!".
    kstd::tSharedObject<kmva::cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, ksa::cAbstractDeserializer& form,
             const kstd::cAsciiString& place, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show) override;
    /// The same for a form file.
    kstd::tSharedObject<kmva::cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
             const kstd::cAsciiString& place, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show) override;
    /// Runs the standard dialog id (cQ4StdDialogs) modally and returns its result.
    unsigned int executeStdDialog(unsigned int id, kucs::cLILocale& locale,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                                  const kio::cSearchPaths* paths, tSigShown* shown) override;
    /// Always throws "DeployStdDialog is not supported yet by qt4 backend!".
    virtual kstd::tSharedObject<kmva::cDVFormBase>
    deployStdDialog(unsigned int id, const kstd::cAsciiString& place, kucs::cLILocale& locale,
                    kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                    tSigShown* shown);
    /// The whole form file, labels included, in the binary serialization.
    void formFileToBinary(const kucs::cString& file, kstd::tArray<char>& bytes,
                          const kio::cSearchPaths* paths) override;
    /// Busy pushes the wait cursor, Normal pops one, Custom and any other shape push the
    /// arrow (a custom cursor is not supported).
    void setCursorShape(const kmva::cDVCursor& cursor) override;

    /// A dialog built from form (Qt parent: parentWidget; with parentForm built into that
    /// form), its locale linked to locale and the change signal emitted. The caller owns it.
    [[nodiscard]] kstd::tAutoPtr<cKQ4AppWidget>
    createDialog(ksa::cAbstractDeserializer& form, kucs::cLILocale& locale,
                 kmva::cDVDataViewArgList& args, cKQ4AppWidget* parentForm, QWidget* parentWidget,
                 const kio::cSearchPaths* paths);
    /// The same for a form file.
    [[nodiscard]] kstd::tAutoPtr<cKQ4AppWidget>
    createDialog(const kucs::cString& file, kucs::cLILocale& locale,
                 kmva::cDVDataViewArgList& args, cKQ4AppWidget* parentForm, QWidget* parentWidget,
                 const kio::cSearchPaths* paths);
    /// A tool bar built from form, without Qt parent. The caller owns it.
    [[nodiscard]] kstd::tAutoPtr<QToolBar> createToolBar(ksa::cAbstractDeserializer& form,
                                                         kucs::cLILocale& locale,
                                                         kmva::cDVDataViewArgList& args,
                                                         const kio::cSearchPaths* paths);
    /// The same for a form file.
    [[nodiscard]] kstd::tAutoPtr<QToolBar> createToolBar(const kucs::cString& file,
                                                         kucs::cLILocale& locale,
                                                         kmva::cDVDataViewArgList& args,
                                                         const kio::cSearchPaths* paths);
    /// A menu built from form, added to menuBar (its Qt parent) when one is given. The
    /// caller owns it.
    [[nodiscard]] kstd::tAutoPtr<QMenu> createMenu(ksa::cAbstractDeserializer& form,
                                                   kucs::cLILocale& locale,
                                                   kmva::cDVDataViewArgList& args,
                                                   QMenuBar* menuBar,
                                                   const kio::cSearchPaths* paths);
    /// Builds the menu of the form file into menuBar, which keeps it; nothing without one.
    void deployMenu(const kucs::cString& file, kucs::cLILocale& locale,
                    kmva::cDVDataViewArgList& args, QMenuBar* menuBar,
                    const kio::cSearchPaths* paths);
    /// The next menu form that executeForm runs pops up at global (screen coordinates), once;
    /// without one it pops up at the mouse pointer.
    void setMenuPosition(const QPoint& global) { mMenuPosition = global; }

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
    std::optional<QPoint> mMenuPosition;
};
