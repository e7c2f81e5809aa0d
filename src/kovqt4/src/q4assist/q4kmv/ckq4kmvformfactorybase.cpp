// The shared part of the menu and tool-bar factories: the walk over a list of entries.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvformfactorybase.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"

cKQ4KMVFormFactoryBase::cKQ4KMVFormFactoryBase(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                                               const kio::cSearchPaths* paths) noexcept
    : mMgr(mgr), mLocale(locale), mpPaths(paths) {}

cKQ4KMVFormFactoryBase::cKQ4KMVFormFactoryBase(const cKQ4KMVFormFactoryBase& other) noexcept =
    default;

cKQ4KMVFormFactoryBase::~cKQ4KMVFormFactoryBase() = default;

void cKQ4KMVFormFactoryBase::forEachEntry(
    ksa::cAbstractDeserializer& form, bool labelTaken,
    const std::function<void(const kstd::cAsciiString&)>& element) {
    bool first = true;
    while (!form.eoc()) {
        if (!labelTaken && !cKQ4FormEntries::next(form, cKQ4FormEntries::viewElementLabel(), first))
            break;
        labelTaken = false;
        first = false;
        ksa::cContext entry(form.getContext(nullptr));
        form.findLabel(cKQ4FormEntries::elementLabel());
        const kstd::cAsciiString type = form.getNextContextTypeName();
        ksa::cContext properties(form.getContext(nullptr));
        element(type);
        properties.release();
        entry.release();
    }
}
