// Locales: the fallback link, translation along the fallback chain, swapping and clearing,
// and the debug-output operator of messages. Locale files are read in clilocalefile.cpp.
#include "kov_core/ucs/clilocale.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"

#include <cerrno>

namespace kucs {

namespace {

/// Whether the chain from start loops when a is linked to aNext and b to bNext (a and b may
/// be null) and every other locale to its own fallback. Tortoise and hare, so the walk ends
/// also on a loop that does not pass start.
bool wouldLoop(const cLILocale* start, const cLILocale* a, const cLILocale* aNext,
               const cLILocale* b, const cLILocale* bNext) {
    const auto next = [&](const cLILocale* l) -> const cLILocale* {
        if (l == a)
            return aNext;
        if (l == b)
            return bNext;
        return l->fallback();
    };
    const cLILocale* slow = start;
    const cLILocale* fast = start;
    for (;;) {
        if (fast == nullptr)
            return false;
        fast = next(fast);
        if (fast == nullptr)
            return false;
        fast = next(fast);
        slow = next(slow);
        if (fast != nullptr && fast == slow)
            return true;
    }
}

/// The system locales of a language (blank-separated names), whose error texts it takes.
constexpr const char* cSystemLocalesKey =
    "$KTR$System locales of this language (blank-separated), for the system's error texts";

/// The common system errors with texts of their own, for a language whose system locale is
/// not installed.
struct cCommonError {
    int code;
    const char* key;
};
constexpr cCommonError cCommonErrors[] = {
    {ENOENT, "$KTR$No such file or directory"},
    {EACCES, "$KTR$Permission denied"},
    {EPERM, "$KTR$Operation not permitted"},
    {EEXIST, "$KTR$File exists"},
    {EISDIR, "$KTR$Is a directory"},
    {ENOTDIR, "$KTR$Not a directory"},
    {ENOSPC, "$KTR$No space left on device"},
    {EROFS, "$KTR$Read-only file system"},
    {EBUSY, "$KTR$Device or resource busy"},
    {ENAMETOOLONG, "$KTR$File name too long"},
    {ELOOP, "$KTR$Too many levels of symbolic links"},
    {EMFILE, "$KTR$Too many open files"},
    {EIO, "$KTR$Input/output error"},
    {EINVAL, "$KTR$Invalid argument"},
    {ENOMEM, "$KTR$Cannot allocate memory"},
    {EAGAIN, "$KTR$Resource temporarily unavailable"},
    {ECONNREFUSED, "$KTR$Connection refused"},
    {ETIMEDOUT, "$KTR$Connection timed out"},
    {EADDRINUSE, "$KTR$Address already in use"},
};

/// key without its "$KTR$".
kstd::cAsciiString unmarked(const char* key) { return kstd::cAsciiString(key + 5); }

} // namespace

cLILocale::cLocaleLink::cLocaleLink(cLILocale& fallbackLocale, cLILocale& ownerLocale)
    : mpFallback(&fallbackLocale), mpOwner(&ownerLocale) {
    fallbackLocale.sigLocaleChanged.connect(krmi::slotCall(*this, &cLocaleLink::sltFallbackChanged),
                                            1);
}

cLILocale::cLocaleLink::~cLocaleLink() = default;

piVoid cLILocale::cLocaleLink::sltFallbackChanged() { return mpOwner->sigLocaleChanged(); }

cLILocale::cLILocale(const char* debugName) {
    sigLocaleChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    if (debugName != nullptr)
        mDebugName = debugName;
}

cLILocale::~cLILocale() { mpLink.reset(); }

void cLILocale::link(cLILocale* newFallback) {
    if (newFallback != nullptr)
        KSTD_ASSERT(!wouldLoop(this, this, newFallback, nullptr, nullptr),
                    "kov_core/ucs/clilocale");
    mpLink.reset();
    if (newFallback != nullptr)
        mpLink = std::make_unique<cLocaleLink>(*newFallback, *this);
}

cLILocale* cLILocale::fallback() const noexcept { return mpLink ? &mpLink->fallback() : nullptr; }

const cString* cLILocale::lookup(const kstd::cAsciiString& key) const {
    for (const cLILocale* locale = this; locale != nullptr; locale = locale->fallback())
        if (const cLITrItem* item = locale->mTable.hasTranslation(key))
            return &item->text;
    return nullptr;
}

cString cLILocale::osErrorText(int code) const {
    if (const cString* names = lookup(unmarked(cSystemLocalesKey))) {
        kstd::cAsciiString ascii;
        names->toAscii(ascii, '?');
        cString text = kpi::cPlatform::osErrorStringIn(code, ascii);
        if (!text.empty())
            return text;
    }
    for (const cCommonError& common : cCommonErrors)
        if (common.code == code) {
            if (const cString* own = lookup(unmarked(common.key)))
                return *own;
            break;
        }
    return cString(kpi::cPlatform::osFileIOErrorString(code), '?');
}

bool cLILocale::translate(const cLIMessage& message, cString& out, const cLILocale* asking) const {
    if (message.holdsOSErrorCodes() || message.holdsMessages()) {
        cLIMessage resolved(message);
        resolved.resolveOSErrorCodes([this](int code) { return osErrorText(code); });
        resolved.resolveMessages([this](const kstd::cAsciiString& key) { return lookup(key); });
        return translate(resolved, out, asking);
    }
    if (mTable.translation(message, out))
        return true;
    if (mpLink)
        return mpLink->fallback().translate(message, out, this);
    if (sigMissingTranslation)
        (*sigMissingTranslation)(asking != nullptr ? *asking : *this, message);
    return false;
}

bool cLILocale::translate(const kstd::cAsciiString& key, cString& out,
                          const cLILocale* asking) const {
    cLIMessage message;
    message << key;
    return translate(message, out, asking);
}

cString cLILocale::translate(const cLIMessage& message) const {
    cString out;
    (void)translate(message, out, nullptr);
    return out;
}

cString cLILocale::translate(const kstd::cAsciiString& key) const {
    cString out;
    (void)translate(key, out, nullptr);
    return out;
}

void cLILocale::loadFromFile(const cString& path) {
    cString fileName(path);
    cLILocale loaded;
    loaded.link(fallback());
    unsigned int depth = 0;
    loadFromFile(path, loaded, depth, mFileRules);
    swapContent(loaded);
    mFileName.swap(fileName);
}

void cLILocale::clear() {
    mName.clear();
    mFlag.clear();
    mTable.clear();
    mFileName.clear();
}

void cLILocale::swapContent(cLILocale& other) noexcept {
    mName.swap(other.mName);
    mFlag.swap(other.mFlag);
    mTable.swap(other.mTable);
    mpLink.swap(other.mpLink);
    if (mpLink)
        mpLink->setOwner(*this);
    if (other.mpLink)
        other.mpLink->setOwner(other);
}

void cLILocale::swap(cLILocale& other) {
    if (&other == this)
        return;
    // Afterwards this falls back to other's fallback and other to this one's.
    const cLILocale* const mine = other.fallback();
    const cLILocale* const theirs = fallback();
    KSTD_ASSERT(!wouldLoop(this, this, mine, &other, theirs) &&
                    !wouldLoop(&other, this, mine, &other, theirs),
                "kov_core/ucs/clilocale");
    swapContent(other);
    mFileName.swap(other.mFileName);
    mDebugName.swap(other.mDebugName);
}

void cLILocale::setDebugName(const kstd::cAsciiString& debugName) { mDebugName = debugName; }

kpi::cAbstractOut& operator<<(kpi::cAbstractOut& out, const cLIMessage& message) {
    return out << kpi::system().locale.translate(message);
}

} // namespace kucs

template class krmi::tLocalSignalBase<piVoid, const kucs::cLILocale&, const kucs::cLIMessage&>;
template class krmi::tLocalSignal<piVoid, const kucs::cLILocale&, const kucs::cLIMessage&>;
