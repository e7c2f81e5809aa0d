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
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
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

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one fills buf.
[[maybe_unused]] const char* errorText(const char* text, const char*) { return text; }
[[maybe_unused]] const char* errorText(int result, const char* buf) {
    return result == 0 ? buf : nullptr;
}

} // namespace

kstd::cAsciiString cPlatform::osFileIOErrorString(int code) {
    kstd::cAsciiString result;
    // glibc has a text for every code ("Unknown error <n>"); only known codes have a name.
    if (strerrorname_np(code) != nullptr) {
        char buf[256] = {};
        const char* text = errorText(strerror_r(code, buf, sizeof buf), buf);
        if (text != nullptr)
            result = text;
    }
    if (result.empty())
        result = "Unable to get error string!";
    kstd::cAsciiString oneLine;
    for (unsigned int i = 0; i < result.length(); ++i) {
        if (result[i] != '\n' && result[i] != '\r')
            oneLine += result[i];
    }
    if (oneLine.empty())
        oneLine.addNum32(code);
    return oneLine;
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
