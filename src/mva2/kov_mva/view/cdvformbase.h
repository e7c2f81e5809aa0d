// kmva::cDVFormBase: the base of every form object that the toolkit layer builds (dialogs,
// menus, tool bars, the main window). It carries title and locale, the signals between the
// toolkit layer and the form's users, and the virtual form operations.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"

namespace ksa {
class cAbstractDeserializer;
}
namespace kio {
class cSearchPaths;
}
namespace kucs {
class cString;
}

namespace kmva {

class cDVDataViewArgList;
class cDVFormBase;

} // namespace kmva

// The signal types of forms, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, bool&>;
extern template class tLocalSignal<piVoid, bool&>;
extern template class tLocalSignalBase<piVoid, const kmva::cDVFormBase&>;
extern template class tLocalSignal<piVoid, const kmva::cDVFormBase&>;
extern template class tLocalSignalBase<piVoid, ksa::cAbstractDeserializer&,
                                       kstd::tSharedObject<kmva::cDVFormBase>&,
                                       const kstd::cAsciiString&, kucs::cLILocale&,
                                       kmva::cDVDataViewArgList&, const kio::cSearchPaths*, bool>;
extern template class tLocalSignal<piVoid, ksa::cAbstractDeserializer&,
                                   kstd::tSharedObject<kmva::cDVFormBase>&,
                                   const kstd::cAsciiString&, kucs::cLILocale&,
                                   kmva::cDVDataViewArgList&, const kio::cSearchPaths*, bool>;
} // namespace krmi

namespace kmva {

/// A form of the toolkit layer. Owns its locale (empty, no name; the toolkit layer links it
/// to the locale it receives), its title and its private part (set by the toolkit layer).
/// The seven signals are public and have invocation behaviour 1. The operations here do no
/// toolkit work: the toolkit layer overrides showForm, setStayOnTop, execute and
/// requestClose. Not copyable. Main work queue only.
class cDVFormBase {
public:
    /// Data the toolkit layer hangs onto a form; derive from it.
    class cPrivate {
    public:
        cPrivate() = default;
        cPrivate(const cPrivate&) = default;
        cPrivate& operator=(const cPrivate&) = default;
        virtual ~cPrivate();
    };

    using tSigDeployForm =
        krmi::localSignal7<piVoid, ksa::cAbstractDeserializer&, kstd::tSharedObject<cDVFormBase>&,
                           const kstd::cAsciiString&, kucs::cLILocale&, cDVDataViewArgList&,
                           const kio::cSearchPaths*, bool>;

    /// The close code: by requestClose, and by the toolkit layer when the form closes in
    /// another way.
    krmi::localSignal1<piVoid, unsigned int> sigCloseRequested;
    /// Asked by the toolkit layer before the form's window closes (its close button, its
    /// shortcut, requestClose); a slot that sets the flag to false keeps the form open.
    krmi::localSignal1<piVoid, bool&> sigCloseRequest;
    /// The form, from supplyDestroyed.
    krmi::localSignal1<piVoid, const cDVFormBase&> sigFormDestroyed;
    /// The form, by the toolkit layer when it receives the focus.
    krmi::localSignal1<piVoid, const cDVFormBase&> sigFocused;
    /// Asks a listener to deploy a form into this one: the opened form file, the result
    /// (the listener stores the deployed form there), the place (a dock of this form), the
    /// locale, the arguments, the search paths (may be null) and whether to show it.
    tSigDeployForm sigDeployForm;
    /// From flushDocks.
    krmi::localSignal0<piVoid> sigFlushDocks;
    /// From setTitle.
    krmi::localSignal0<piVoid> sigTitleChanged;

    /// Empty locale and title, no private part.
    cDVFormBase();
    cDVFormBase(const cDVFormBase&) = delete;
    cDVFormBase& operator=(const cDVFormBase&) = delete;
    /// supplyDestroyed(), then the members.
    virtual ~cDVFormBase();

    /// Shows the form; does nothing here.
    virtual void showForm();
    /// Keeps the form above the others; does nothing here.
    virtual void setStayOnTop(bool onTop);
    /// Runs the form modally: emits shown (when not null) once the form is up and returns
    /// the close code. Returns 0 here.
    virtual unsigned int execute(krmi::localSignal0<piVoid>* shown);
    /// Deploys the form file into this form at place: resolves file (see resolveFormFile),
    /// opens it with the system's "XML-Config" deserializer and returns what the
    /// deserializer form of deployForm returns. Refused names and errors of opening the
    /// file pass on.
    virtual kstd::tSharedObject<cDVFormBase>
    deployForm(const kucs::cString& file, const kstd::cAsciiString& place, kucs::cLILocale& locale,
               cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show);
    /// Emits sigDeployForm and returns what a listener stored; empty without listener.
    virtual kstd::tSharedObject<cDVFormBase> deployForm(ksa::cAbstractDeserializer& form,
                                                        const kstd::cAsciiString& place,
                                                        kucs::cLILocale& locale,
                                                        cDVDataViewArgList& args,
                                                        const kio::cSearchPaths* paths, bool show);
    /// Emits sigFlushDocks.
    virtual void flushDocks();
    /// Emits sigCloseRequested with code (the toolkit layer then closes the form).
    virtual void requestClose(unsigned int code);

    /// The form's locale.
    [[nodiscard]] kucs::cLILocale& liLocale() noexcept { return mLocale; }
    [[nodiscard]] const kucs::cLILocale& liLocale() const noexcept { return mLocale; }
    /// The form's title; empty at first.
    [[nodiscard]] const kucs::cLIMessage& title() const noexcept { return mTitle; }
    /// Stores title, names the locale after the title's key and emits sigTitleChanged.
    void setTitle(const kucs::cLIMessage& title);
    /// Takes ownership of the private part; a previous one is deleted.
    void setPrivate(kstd::tAutoPtr<cPrivate> part);
    /// The private part; without one kstd::cBugException "cDVFormBase: No private!".
    [[nodiscard]] cPrivate& getPrivate();
    [[nodiscard]] const cPrivate& getPrivate() const;

    /// The path under which deployForm opens file: an absolute name as it is, a relative
    /// name that exists below the working directory as it is, else the first hit of paths
    /// (when given), else the name as it is. Only names inside the working directory or
    /// one of the search directories are accepted: an absolute name outside them, or a
    /// relative name whose ".." segments climb out, raises kstd::cRuntimeException "Form
    /// file "<file>" lies outside the forms root and the search paths!".
    [[nodiscard]] static kucs::cString resolveFormFile(const kucs::cString& file,
                                                       const kio::cSearchPaths* paths);

protected:
    /// Emits sigFormDestroyed with this form, once per form: later calls do nothing. Errors
    /// of listeners are reported to the debug output and dropped. The toolkit layer calls
    /// it first in its destructor.
    void supplyDestroyed() noexcept;

private:
    kucs::cLILocale mLocale;
    kucs::cLIMessage mTitle;
    kstd::tAutoPtr<cPrivate> mpPrivate;
    bool mDestroyedSupplied = false;
};

} // namespace kmva
