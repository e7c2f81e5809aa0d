// The platform factory on POSIX: the native_posix classes behind the abstract interfaces,
// and the host, user, folder and environment queries.
#include "kov_core/pi/cplatform.h"

#include "kov_core/io/cproxyfs.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixclassloader.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixmuteximpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatforminfo.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixprocessevents.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixthreadimpl.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kpi {

cPlatform::cPlatform() = default;

cPlatform::~cPlatform() = default;

kstd::tAutoPtr<cAbstractRunnableImpl> cPlatform::createThread(void (*fn)(void*), void* arg) {
    return kstd::tAutoPtr<cAbstractRunnableImpl>(new cPosixThreadImpl(fn, arg));
}

kstd::tAutoPtr<kio::cAbstractFsImpl> cPlatform::createFsImpl(kio::cFs& fileSystem) {
    kstd::tAutoPtr<kio::cAbstractFsImpl> native(new cPosixFsImpl(fileSystem));
    kstd::tAutoPtr<kio::cAbstractFsImpl> proxy(new kio::cProxyFs(fileSystem));
    proxy->bind(native);
    return proxy;
}

kstd::tAutoPtr<cAbstractMutexImpl> cPlatform::createMutexImpl() {
    return kstd::tAutoPtr<cAbstractMutexImpl>(new cPosixMutexImpl());
}

kstd::tAutoPtr<cAbstractProcessEvents> cPlatform::createProcessEvents() {
    return kstd::tAutoPtr<cAbstractProcessEvents>(new cPosixProcessEvents());
}

void cPlatform::yield() {
    const timespec oneMillisecond{0, 1000000};
    nanosleep(&oneMillisecond, nullptr);
}

char cPlatform::osSpecificPathDelimiter() noexcept { return '/'; }

namespace {

/// The C library's text for code in locale (English in the C locale) without line breaks;
/// empty for a code without a name.
std::string errorText(int code, locale_t locale) {
    // glibc has a text for every code ("Unknown error <n>"); only known codes have a name.
    if (locale == nullptr || strerrorname_np(code) == nullptr)
        return {};
    std::string text;
    for (const char* c = strerror_l(code, locale); c != nullptr && *c != '\0'; ++c)
        if (*c != '\n' && *c != '\r')
            text += *c;
    return text;
}

locale_t cLocale() {
    static const locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
    return made;
}

bool isLocaleName(const std::string& name) {
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && std::strchr("_.@-", c) == nullptr)
            return false;
    return !name.empty();
}

/// The first installed locale of the blank-separated names (messages and character set
/// only), or null; made once per list and kept for the process.
locale_t firstInstalledLocale(const std::string& names) {
    static std::mutex guard;
    // Never destroyed: the locales stay in use until the process ends.
    static auto* made = new std::map<std::string, locale_t>;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = made->find(names);
    if (found != made->end())
        return found->second;
    locale_t locale = nullptr;
    std::string name;
    for (std::size_t at = 0; locale == nullptr && at < names.size(); at += name.size() + 1) {
        const std::size_t end = std::min(names.find(' ', at), names.size());
        name = names.substr(at, end - at);
        if (isLocaleName(name))
            locale = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name.c_str(), nullptr);
    }
    made->emplace(names, locale);
    return locale;
}

} // namespace

kstd::cAsciiString cPlatform::osFileIOErrorString(int code) {
    kstd::cAsciiString result(errorText(code, cLocale()).c_str());
    if (result.empty())
        result = "Unable to get error string!";
    return result;
}

kucs::cString cPlatform::osErrorStringIn(int code, const kstd::cAsciiString& localeNames) {
    const std::string text = errorText(code, firstInstalledLocale(localeNames.c_str()));
    kucs::cString result;
    if (text.empty() || text == errorText(code, cLocale()))
        return result;
    try {
        result.fromUTF8(kucs::cString::tConstByteRef(
            kstd::cConstCStringRef(text.c_str(), static_cast<unsigned int>(text.size())), 0));
    } catch (const kstd::cAbstractException&) {
        // A locale of another character set than UTF-8: not usable here.
    }
    return result;
}

kstd::tAutoPtr<cAbstractPlatformInfo> cPlatform::createPlatformInfo() {
    return kstd::tAutoPtr<cAbstractPlatformInfo>(new cPosixPlatformInfo());
}

kstd::tAutoPtr<cAbstractClassLoader> cPlatform::createClassLoader(const kucs::cString& path) {
    return kstd::tAutoPtr<cAbstractClassLoader>(new cPosixClassLoader(path));
}

kstd::cAsciiString cPlatform::hostname() {
    char buffer[1025] = {};
    if (::gethostname(buffer, 1024) != 0)
        return "unknown";
    buffer[1024] = '\0';
    return buffer;
}

kstd::cAsciiString cPlatform::userName() {
    if (const char* const user = std::getenv("USER"); user != nullptr && *user != 0)
        return user;
    // No $USER (a service, a cron job): the name of the process's account.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr && *found->pw_name != 0)
        return found->pw_name;
    return "unknown";
}

kucs::cString cPlatform::homeDirectory() {
    kucs::cString path;
    posix_getSpecialPath(path, UserHome);
    return path;
}

kucs::cString cPlatform::osDirectory() {
    kucs::cString path;
    posix_getSpecialPath(path, OSDirectory);
    return path;
}

kucs::cString cPlatform::applicationsDirectory() {
    kucs::cString path;
    posix_getSpecialPath(path, InstallPrefix);
    return path;
}

kucs::cString cPlatform::programDirectory() {
    kucs::cString path;
    posix_getProgramDirectory(path);
    return path;
}

unsigned int cPlatform::pid() { return static_cast<unsigned int>(::getpid()); }

kstd::cAsciiString cPlatform::getEnv(const kstd::cAsciiString& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

void cPlatform::buildChecks() {}

} // namespace kpi
