// The Linux class loader: dlopen by absolute path, dlsym of the module entry points.
#include "kov_core/pi/platform/dependend/native_posix/cposixclassloader.h"

#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatformexceptions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatforminfo.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kpi {

namespace {

/// The function that dlsym found under name, or null.
template <class F> F lookUp(void* handle, const char* name) {
    return reinterpret_cast<F>(::dlsym(handle, name));
}

/// "(<code>): "<text>"" with the loader's text on one line. Built in one piece: the text may
/// repeat a long path.
kstd::cAsciiString loadError(int code, const char* text) {
    if (text == nullptr || *text == '\0')
        text = "Unable to get error string!";
    // Appended piece by piece: "(" + ... makes GCC 12 warn falsely (-Wrestrict).
    const std::string number = std::to_string(code);
    std::string error;
    error.reserve(number.size() + std::strlen(text) + 5);
    error += '(';
    error += number;
    error += "): \"";
    while (*text != '\0') {
        const std::size_t line = std::strcspn(text, "\r\n");
        error.append(text, line);
        text += line;
        text += std::strspn(text, "\r\n");
    }
    error += '"';
    kstd::cAsciiString result;
    result.append(error.data(), static_cast<unsigned int>(error.size()));
    return result;
}

/// Refuses os, the file-system form of path, before the dynamic loader sees it when one of
/// its names is longer than NAME_MAX bytes or the whole is PATH_MAX bytes or longer.
void checkPathLength(const std::string& os, const kucs::cString& path) {
    std::size_t longest = 0;
    for (std::size_t from = 0; from <= os.size();) {
        std::size_t end = os.find('/', from);
        if (end == std::string::npos)
            end = os.size();
        longest = std::max(longest, end - from);
        from = end + 1;
    }
    std::string detail;
    if (longest > NAME_MAX)
        detail = ": a name of " + std::to_string(longest) + " bytes, at most " +
                 std::to_string(NAME_MAX);
    else if (os.size() >= PATH_MAX)
        detail = ": a path of " + std::to_string(os.size()) + " bytes, at most " +
                 std::to_string(PATH_MAX - 1);
    else
        return;
    const std::string text = std::strerror(ENAMETOOLONG) + detail;
    cPosixPlatformExceptions::throwOSRefusedModule(path, loadError(ENAMETOOLONG, text.c_str()));
}

/// The error code of a failed dlopen of path: errno when the loader set one, else the code
/// of opening the file for reading (0 when the file opens: it exists but is no loadable
/// library).
int loadErrorCode(int savedErrno, const std::string& path) {
    if (savedErrno != 0)
        return savedErrno;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

/// path, or path under the program's folder when it is relative.
kucs::cString absoluteModulePath(const kucs::cString& path) {
    if (path.length() > 0 && (path[0] == '/' || path[0] == '\\'))
        return path;
    kucs::cString full;
    try {
        posix_getProgramDirectory(full);
    } catch (const kstd::cAbstractException&) {
        cPosixPlatformExceptions::throwUnresolvableModulePath(path);
    }
    full.append('/');
    full.append(path);
    return full;
}

} // namespace

cPosixClassLoader::cPosixClassLoader(const kucs::cString& path) : cAbstractClassLoader(path) {
    try {
        loadLibrary(path);
    } catch (const kstd::cAbstractException& e) {
        unloadLibrary();
        cPosixPlatformExceptions::throwUnableToLoadModule(path, e);
    } catch (...) {
        unloadLibrary();
        throw;
    }
}

cPosixClassLoader::~cPosixClassLoader() { unloadLibrary(); }

void cPosixClassLoader::loadLibrary(const kucs::cString& path) {
    unloadLibrary();
    const std::string os = cPosixFsImpl::osPath(absoluteModulePath(path), "dlopen");
    checkPathLength(os, path);
    ::dlerror(); // drop a stale text
    errno = 0;
    mpHandle = ::dlopen(os.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mpHandle == nullptr) {
        const int savedErrno = errno;
        const char* text = ::dlerror();
        const kstd::cAsciiString error = loadError(loadErrorCode(savedErrno, os), text);
        cPosixPlatformExceptions::throwOSRefusedModule(path, error);
    }
    mpInitPlugIn = lookUp<tInitPlugIn>(mpHandle, "moduleInitPlugIn");
    mpInitComponent = lookUp<tInitComponent>(mpHandle, "moduleInitComponent");
    if (mpInitPlugIn == nullptr && mpInitComponent == nullptr)
        cPosixPlatformExceptions::throwMissingModuleInit(path);
    mpModuleVersion = lookUp<tVersion>(mpHandle, "moduleVersion");
    if (mpModuleVersion == nullptr)
        cPosixPlatformExceptions::throwMissingModuleVersion(path);
    mpKovVersion = lookUp<tVersion>(mpHandle, "kovVersion");
    if (mpKovVersion == nullptr)
        cPosixPlatformExceptions::throwMissingKovVersion(path);
}

void cPosixClassLoader::unloadLibrary() noexcept {
    if (mpHandle != nullptr) {
        ::dlclose(mpHandle);
        mpHandle = nullptr;
    }
}

kcs::cAbstractComponent* cPosixClassLoader::instance(ksa::cReferenceFrame& frame,
                                                     kcs::cModuleMgr& mgr) {
    if (mpInitComponent == nullptr)
        cPosixPlatformExceptions::throwNoComponent(libFileName());
    kcs::cAbstractComponent* result = nullptr;
    mpInitComponent(&result, mgr, frame);
    if (result == nullptr)
        cPosixPlatformExceptions::throwNoComponentInstance(libFileName());
    incRef();
    return result;
}

kcs::cAbstractPlugIn* cPosixClassLoader::instance(ksa::cReferenceFrame& frame) {
    if (mpInitPlugIn == nullptr)
        cPosixPlatformExceptions::throwNotAPlugIn(libFileName());
    kcs::cAbstractPlugIn* result = nullptr;
    mpInitPlugIn(&result, frame);
    if (result == nullptr)
        cPosixPlatformExceptions::throwNoPlugInInstance(libFileName());
    incRef();
    return result;
}

void cPosixClassLoader::getModuleVersion(unsigned int& major, unsigned int& minor) const {
    if (mpModuleVersion != nullptr)
        mpModuleVersion(major, minor);
}

void cPosixClassLoader::getModuleKovVersion(unsigned int& major, unsigned int& minor) const {
    if (mpKovVersion != nullptr)
        mpKovVersion(major, minor);
}

} // namespace kpi
