// cScriptFormPrivate: the part a script form keeps to follow the binding's language, and
// cKSLFormDeployment: deploying and executing form files for the script type Form.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvformbase.h"

namespace kio {
class cSearchPaths;
} // namespace kio
namespace kmva {
class cDVDataViewArgList;
} // namespace kmva
namespace ksl {
class cAbstractObject;
} // namespace ksl

class cMVA2KSL;

/// Borrows the binding locale, the form (its owner) and the search paths, which outlive
/// it. Reloads the form's translations whenever the binding locale changes.
class cScriptFormPrivate : public kmva::cDVFormBase::cPrivate, public krmi::cConnectable {
public:
    /// Connects to the binding locale's change signal (first), reloads once and tells the
    /// form's locale.
    cScriptFormPrivate(kucs::cLILocale* locale, kmva::cDVFormBase* form, kio::cSearchPaths* paths,
                       const kucs::cString& translationBase, const kucs::cString& formPath);
    ~cScriptFormPrivate() override;

    [[nodiscard]] const kucs::cString& formPath() const noexcept { return mFormPath; }

private:
    piVoid sltReload();

    kucs::cLILocale* mpLocale;
    kmva::cDVFormBase* mpForm;
    kio::cSearchPaths* mpPaths;
    kucs::cString mTranslationBase;
    kucs::cString mFormPath;
};

/// The core's form operations; holds nothing.
class cKSLFormDeployment {
public:
    cKSLFormDeployment() = delete;

    /// Deploys file into dock: of the dock object's form when one is given, else of the
    /// core's form, else of the application (the data-view manager; its errors are linked
    /// as the cause). args null: the core's argument list. Never empty; failures raise
    /// kstd::cRuntimeException. The form gets a cScriptFormPrivate and sigFormCreated is
    /// emitted.
    static kstd::tSharedObject<kmva::cDVFormBase>
    createForm(cMVA2KSL& core, const kucs::cString& file, const kucs::cString& translationBase,
               const kstd::cAsciiString& dock, const kstd::tSharedObject<ksl::cAbstractObject>& dockObject,
               kmva::cDVDataViewArgList* args, bool show);
    /// Runs file modally with a locale loaded from its translation file (falling back to the
    /// binding locale); running holds the form while it runs. Returns the close code.
    static unsigned int executeForm(cMVA2KSL& core, const kucs::cString& file,
                                    const kucs::cString& translationBase,
                                    kmva::cDVDataViewArgList* args, kmva::cDVFormBase*& running);
    /// The translation file (base, locale name, ".tr") in paths; empty when none.
    [[nodiscard]] static kucs::cString translationFile(const kio::cSearchPaths& paths,
                                                       const kucs::cString& base,
                                                       const kucs::cLILocale& locale);
    /// A name from a script that must resolve inside the UI search paths: an absolute name
    /// or a ".." segment raises kstd::cRuntimeException "Form file name "%file%" must lie
    /// inside the UI search paths!".
    static void checkUIName(const kucs::cString& name);
};
