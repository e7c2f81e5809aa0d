// kmva::cDVFormBase: signals, title and private part of a form, deploying a form file into
// it, and the rule that keeps form file names inside the working directory and the search
// paths.
#include "mva2/kov_mva/view/cdvformbase.h"

#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <exception>

namespace krmi {
template class tLocalSignalBase<piVoid, bool&>;
template class tLocalSignal<piVoid, bool&>;
template class tLocalSignalBase<piVoid, const kmva::cDVFormBase&>;
template class tLocalSignal<piVoid, const kmva::cDVFormBase&>;
template class tLocalSignalBase<piVoid, ksa::cAbstractDeserializer&,
                                kstd::tSharedObject<kmva::cDVFormBase>&, const kstd::cAsciiString&,
                                kucs::cLILocale&, kmva::cDVDataViewArgList&,
                                const kio::cSearchPaths*, bool>;
template class tLocalSignal<piVoid, ksa::cAbstractDeserializer&,
                            kstd::tSharedObject<kmva::cDVFormBase>&, const kstd::cAsciiString&,
                            kucs::cLILocale&, kmva::cDVDataViewArgList&, const kio::cSearchPaths*,
                            bool>;
} // namespace krmi

namespace kmva {

namespace {

/// Whether text begins with prefix.
bool startsWith(const kucs::cString& text, const kucs::cString& prefix) {
    if (text.length() < prefix.length())
        return false;
    for (unsigned int i = 0; i < prefix.length(); ++i) {
        if (text[i] != prefix[i])
            return false;
    }
    return true;
}

/// Whether the normalized absolute path lies in the directory root (a relative root counts
/// from the working directory).
bool liesIn(const kucs::cString& path, const kucs::cString& root, const kio::cPath& workDir) {
    kio::cPath base(root, true);
    base.makeAbsolute(workDir);
    return startsWith(path, base.path());
}

} // namespace

cDVFormBase::cPrivate::~cPrivate() = default;

cDVFormBase::cDVFormBase() {
    sigCloseRequested.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigCloseRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFormDestroyed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFocused.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigDeployForm.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFlushDocks.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTitleChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cDVFormBase::~cDVFormBase() { supplyDestroyed(); }

void cDVFormBase::showForm() {}

void cDVFormBase::setStayOnTop(bool) {}

unsigned int cDVFormBase::execute(krmi::localSignal0<piVoid>*) { return 0; }

kstd::tSharedObject<cDVFormBase>
cDVFormBase::deployForm(const kucs::cString& file, const kstd::cAsciiString& place,
                        kucs::cLILocale& locale, cDVDataViewArgList& args,
                        const kio::cSearchPaths* paths, bool show) {
    const kucs::cString resolved = resolveFormFile(file, paths);
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
        kpi::system().coreExtensionMgr.createDeserializer("XML-Config", resolved);
    KSTD_ASSERT(form.get() != nullptr, "mva2/kov_mva/view/cdvformbase");
    return deployForm(*form, place, locale, args, paths, show);
}

kstd::tSharedObject<cDVFormBase>
cDVFormBase::deployForm(ksa::cAbstractDeserializer& form, const kstd::cAsciiString& place,
                        kucs::cLILocale& locale, cDVDataViewArgList& args,
                        const kio::cSearchPaths* paths, bool show) {
    kstd::tSharedObject<cDVFormBase> result;
    sigDeployForm(form, result, place, locale, args, paths, show);
    return result;
}

void cDVFormBase::flushDocks() { sigFlushDocks(); }

void cDVFormBase::requestClose(unsigned int code) { sigCloseRequested(code); }

void cDVFormBase::setTitle(const kucs::cLIMessage& title) {
    mTitle = title;
    mLocale.setDebugName(mTitle.key());
    sigTitleChanged();
}

void cDVFormBase::setPrivate(kstd::tAutoPtr<cPrivate> part) { mpPrivate = part; }

cDVFormBase::cPrivate& cDVFormBase::getPrivate() {
    if (!mpPrivate.get())
        cMVAExceptions::throwNoFormPrivate();
    return *mpPrivate;
}

const cDVFormBase::cPrivate& cDVFormBase::getPrivate() const {
    if (!mpPrivate.get())
        cMVAExceptions::throwNoFormPrivate();
    return *mpPrivate;
}

kucs::cString cDVFormBase::resolveFormFile(const kucs::cString& file,
                                           const kio::cSearchPaths* paths) {
    const kio::cPath parsed(file, true);
    if (parsed.isAbsolute()) {
        const kio::cPath workDir;
        const kucs::cString normalized = parsed.path();
        bool inside = liesIn(normalized, workDir.path(), workDir);
        for (unsigned int i = 0; paths && !inside && i < paths->size(); ++i)
            inside = liesIn(normalized, (*paths)[i], workDir);
        if (!inside)
            cMVAExceptions::throwFormFileOutsideRoots(file);
        return file;
    }
    // A relative name stays below whatever directory it is looked up in unless its ".."
    // segments climb above its start, which normalization keeps as a leading "../".
    if (startsWith(parsed.path(), kucs::cString("../")))
        cMVAExceptions::throwFormFileOutsideRoots(file);
    if (kpi::system().fileSystem.exists(file, true, nullptr, kio::cFileInfoFlags::LastWrite))
        return file;
    if (paths) {
        kucs::cString found = paths->tryFindFile(file, kio::cSearchPaths::File);
        if (!found.empty())
            return found;
    }
    return file;
}

void cDVFormBase::supplyDestroyed() noexcept {
    // The toolkit layer reports first, with its widget whole; this destructor then does not.
    if (mDestroyedSupplied)
        return;
    mDestroyedSupplied = true;
    try {
        sigFormDestroyed(*this);
    } catch (const kstd::cAbstractException& error) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "cDVFormBase::supplyDestroyed: a listener failed\n"
            << kpi::cAbstractOut::clearDebugMessage();
        error.dump();
    } catch (const std::exception& error) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "cDVFormBase::supplyDestroyed: a listener failed: " << error.what() << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
}

} // namespace kmva
