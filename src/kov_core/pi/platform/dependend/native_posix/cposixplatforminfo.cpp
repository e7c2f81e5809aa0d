// The Linux platform information and the special folders: the home directory from the
// environment or the account database, the install prefix from the program's own path.
#include "kov_core/pi/platform/dependend/native_posix/cposixplatforminfo.h"

#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatformexceptions.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kpi {

cPosixPlatformInfo::cPosixPlatformInfo() = default;

cPosixPlatformInfo::~cPosixPlatformInfo() = default;

const kstd::cAsciiString cPosixPlatformInfo::platformName() const { return "Linux"; }

const kstd::cAsciiString cPosixPlatformInfo::osSharedObjectFileExtension() const { return ".so"; }

const kstd::cAsciiString cPosixPlatformInfo::osSharedObjectFilePrefix() const { return "lib"; }

const kstd::cAsciiString cPosixPlatformInfo::osSharedObjectFileSuffix() const { return ""; }

const kstd::cAsciiString cPosixPlatformInfo::osAppFileExtension() const { return ""; }

namespace {

/// The home directory: $HOME when absolute, else the account entry's; empty when neither.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 1024u);
    passwd entry{};
    passwd* found = nullptr;
    int rc = 0;
    while ((rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

/// The folder of /proc/self/exe without trailing "/"; empty when the system does not tell.
std::string programDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<std::size_t>(n));
            if (path.empty() || path[0] != '/')
                return {};
            const std::size_t slash = path.rfind('/');
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        if (buffer.size() >= (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2); // the link may be longer than the buffer
    }
}

/// The folder above dir ("/" above a folder in the root and above "/" itself).
std::string parentDirectory(const std::string& dir) {
    const std::size_t slash = dir.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : dir.substr(0, slash);
}

} // namespace

void posix_getSpecialPath(kucs::cString& out, SpecialPath which) {
    std::string path;
    switch (which) {
    case UserHome:
        path = homeDirectory();
        break;
    case OSDirectory:
        path = "/usr";
        break;
    case InstallPrefix:
        path = programDirectory();
        if (!path.empty())
            path = parentDirectory(path);
        break;
    }
    if (path.empty())
        cPosixPlatformExceptions::throwNoSpecialPath();
    out = cPosixFsImpl::fromOsName(path.data(), path.size());
}

void posix_getProgramDirectory(kucs::cString& out) {
    const std::string path = programDirectory();
    if (path.empty())
        cPosixPlatformExceptions::throwNoSpecialPath();
    out = cPosixFsImpl::fromOsName(path.data(), path.size());
}

} // namespace kpi
