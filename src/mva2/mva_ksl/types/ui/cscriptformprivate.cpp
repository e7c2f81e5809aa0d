// Deploying and executing script forms, and the reloading of their translations.
#include "mva2/mva_ksl/types/ui/cscriptformprivate.h"

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/ui/ckvsformobject.h"

#include <string>

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

cScriptFormPrivate::cScriptFormPrivate(kucs::cLILocale* locale, kmva::cDVFormBase* form,
                                       kio::cSearchPaths* paths,
                                       const kucs::cString& translationBase,
                                       const kucs::cString& formPath)
    : mpLocale(locale), mpForm(form), mpPaths(paths), mTranslationBase(translationBase),
      mFormPath(formPath) {
    // First, so that the form is translated anew before anyone else reacts.
    mpLocale->sigLocaleChanged.connect(krmi::slotCall(*this, &cScriptFormPrivate::sltReload), 0);
    sltReload();
    mpForm->liLocale().sigLocaleChanged();
}

cScriptFormPrivate::~cScriptFormPrivate() = default;

piVoid cScriptFormPrivate::sltReload() {
    const kucs::cString file =
        cKSLFormDeployment::translationFile(*mpPaths, mTranslationBase, *mpLocale);
    if (file.empty())
        mpForm->liLocale().clear();
    else
        mpForm->liLocale().loadFromFile(file);
    return piVoid();
}

kucs::cString cKSLFormDeployment::translationFile(const kio::cSearchPaths& paths,
                                                  const kucs::cString& base,
                                                  const kucs::cLILocale& locale) {
    kucs::cString name = base;
    name.append(locale.name());
    name.appendC(".tr");
    return paths.tryFindFile(name, kio::cSearchPaths::File);
}

void cKSLFormDeployment::checkUIName(const kucs::cString& name) {
    const kstd::cAsciiString text = name.ascii('?');
    const std::string s(text.c_str(), text.length());
    bool bad = !s.empty() && (s[0] == '/' || s[0] == '\\');
    std::size_t start = 0;
    while (!bad && start <= s.size()) {
        const std::size_t end = std::min(s.find_first_of("/\\", start), s.size());
        bad = s.compare(start, end - start, "..") == 0;
        start = end + 1;
    }
    if (bad) {
        kucs::cLIMessage message;
        message << "$KTR$Form file name \"%file%\" must lie inside the UI search paths!" << text;
        throwRuntime(message);
    }
}

kstd::tSharedObject<kmva::cDVFormBase> cKSLFormDeployment::createForm(
    cMVA2KSL& core, const kucs::cString& file, const kucs::cString& translationBase,
    const kstd::cAsciiString& dock, const kstd::tSharedObject<ksl::cAbstractObject>& dockObject,
    kmva::cDVDataViewArgList* args, bool show) {
    kio::cSearchPaths& paths = core.uiSearchPaths();
    kucs::cString path = paths.tryFindFile(file, kio::cSearchPaths::File);
    if (path.empty())
        path = file;
    kmva::cDVDataViewArgList& arguments = args ? *args : core.viewArgList();
    kstd::tSharedObject<kmva::cDVFormBase> form;
    if (dockObject) {
        cAbstractKVSObject* const kvs = dockObject->isKVSObject();
        if (!kvs) {
            kucs::cLIMessage message;
            message << "$KTR$Expecting an object of \"Form\" as first argument to deploy when "
                       "specifying a local dock!";
            throwRuntime(message);
        }
        const kstd::cAsciiString other(dockObject->name());
        const kstd::tSharedObject<kmva::cDVFormBase> host = kvs->formObject().form();
        if (!host) {
            kucs::cLIMessage message;
            message << "$KTR$Form could not be deployed in other form (%otherFrm%)! %otherFrm% "
                       "is not deployed by itself!"
                    << other << other;
            throwRuntime(message);
        }
        form = host->deployForm(file, dock, core.locale(), arguments, &paths, show);
        if (!form) {
            kucs::cLIMessage message;
            message << "$KTR$Form objects \"%formObjectName%\" deployed dialog not provides a "
                       "dock named \"%dockName%\"!"
                    << other << dock;
            throwRuntime(message);
        }
    } else {
        if (core.form())
            form = core.form()->deployForm(file, dock, core.locale(), arguments, &paths, show);
        if (!form) {
            kstd::cAsciiString locations;
            if (core.form()) {
                locations += "DockForm (";
                locations += core.form()->title().key();
                locations += "), ";
            }
            locations += "ViewManager";
            kucs::cLIMessage message;
            message << "$KTR$Unable to deploy form (\"%file%\") to \"%dock%\"! Dock not found at "
                       "\"%locations%\"!"
                    << file << dock << locations;
            kstd::cRuntimeException error(message, nullptr, 0);
            try {
                form = core.viewMgr().deployUI(core.component(), path, dock, core.locale(),
                                               arguments, &paths, show);
            } catch (const kstd::cAbstractException& e) {
                // Why the data-view manager failed stays visible.
                error.link(e);
            }
            if (!form)
                throw error;
        }
    }
    form->setPrivate(kstd::tAutoPtr<kmva::cDVFormBase::cPrivate>(
        new cScriptFormPrivate(&core.locale(), form.get(), &paths, translationBase, path)));
    core.sigFormCreated(*form);
    return form;
}

unsigned int cKSLFormDeployment::executeForm(cMVA2KSL& core, const kucs::cString& file,
                                             const kucs::cString& translationBase,
                                             kmva::cDVDataViewArgList* args,
                                             kmva::cDVFormBase*& running) {
    kucs::cLILocale locale;
    locale.link(&core.locale());
    const kucs::cString found = translationFile(core.uiSearchPaths(), translationBase, core.locale());
    if (found.empty())
        locale.clear();
    else
        locale.loadFromFile(found);
    kmva::cDVDataViewArgList& arguments = args ? *args : core.viewArgList();
    const unsigned int code =
        core.viewMgr().executeForm(file, locale, arguments, &running, &core.uiSearchPaths(), nullptr);
    locale.link(nullptr);
    return code;
}
