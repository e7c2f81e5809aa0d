// kpi::cPlatform: the static factory through which the core asks the operating system for
// its implementation objects, and the host, user, folder, environment and error-text queries.
#pragma once

#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/tautoptr.h"

namespace kstd {
class cAsciiString;
}

namespace kucs {
class cString;
}

namespace kio {
class cAbstractFsImpl;
class cFs;
} // namespace kio

namespace kpi {

class cAbstractClassLoader;
class cAbstractMutexImpl;
class cAbstractPlatformInfo;
class cAbstractProcessEvents;
class cAbstractRunnableImpl;

/// Static factory of the platform's implementation objects (every object is handed to the
/// caller, who owns it) and the platform queries. Everything is static except buildInfo();
/// callers that load a module make an object on the stack. Keeps no state.
class cPlatform {
public:
    /// Holds a default build info.
    cPlatform();
    cPlatform(const cPlatform&) = default;
    cPlatform& operator=(const cPlatform&) = default;
    ~cPlatform();

    /// A new, not started thread object that runs fn(arg) on each start().
    [[nodiscard]] static kstd::tAutoPtr<cAbstractRunnableImpl> createThread(void (*fn)(void*),
                                                                            void* arg);
    /// The file-system implementation of a new file system: a proxy (kio::cProxyFs) for
    /// fileSystem with the platform's own implementation (cPosixFsImpl) bound as its default.
    [[nodiscard]] static kstd::tAutoPtr<kio::cAbstractFsImpl> createFsImpl(kio::cFs& fileSystem);
    /// A new recursive mutex, not held.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractMutexImpl> createMutexImpl();
    /// The platform's default events object of a work queue: a new cPosixProcessEvents.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractProcessEvents> createProcessEvents();
    /// Gives up the processor by sleeping 1 ms.
    static void yield();
    /// The system's English text for an error code, on one line, whatever the process's
    /// locale; "Unable to get error string!" for a code the system has no text for. Never
    /// fails.
    [[nodiscard]] static kstd::cAsciiString osFileIOErrorString(int code);
    /// The system's text for an error code, on one line, in the language of the first of the
    /// system locales named in localeNames (blank-separated, e.g. "de_DE.UTF-8 de_AT.UTF-8")
    /// that is installed. Empty when none is, when the code has no text, or when the system
    /// answers in English (its messages of that language are not installed). Each list is
    /// opened once and kept for the process; thread-safe. Names holding other characters
    /// than letters, digits and "_.@-" are passed over.
    [[nodiscard]] static kucs::cString osErrorStringIn(int code,
                                                       const kstd::cAsciiString& localeNames);
    /// The separator of path components that the operating system uses: "/".
    [[nodiscard]] static char osSpecificPathDelimiter() noexcept;

    /// A new cPosixPlatformInfo.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractPlatformInfo> createPlatformInfo();
    /// A new cPosixClassLoader that has loaded the module library at path (a relative path
    /// is taken relative to the program's folder); its failures pass to the caller (see
    /// cPosixClassLoader).
    [[nodiscard]] static kstd::tAutoPtr<cAbstractClassLoader>
    createClassLoader(const kucs::cString& path);
    /// The computer's host name (gethostname), or "unknown" when the system gives none.
    [[nodiscard]] static kstd::cAsciiString hostname();
    /// The login name: the environment variable USER, else the name of the process's
    /// account, else "unknown".
    [[nodiscard]] static kstd::cAsciiString userName();
    /// The user's home directory ($HOME when absolute, else the account's); throws
    /// kstd::cRuntimeException "Unable to find out os specific path!" when there is none.
    [[nodiscard]] static kucs::cString homeDirectory();
    /// The tree of the operating system's programs and libraries: "/usr".
    [[nodiscard]] static kucs::cString osDirectory();
    /// The install prefix of the running program: the folder above its folder; throws like
    /// homeDirectory() when the system does not tell the program's path.
    [[nodiscard]] static kucs::cString applicationsDirectory();
    /// The folder of the running program's file (/proc/self/exe), without a trailing "/";
    /// throws like homeDirectory() when the system does not tell it.
    [[nodiscard]] static kucs::cString programDirectory();
    /// The process id.
    [[nodiscard]] static unsigned int pid();
    /// The value of the environment variable name; empty when it is not set.
    [[nodiscard]] static kstd::cAsciiString getEnv(const kstd::cAsciiString& name);
    /// Hook that kpi::system() calls before it builds the system facade; nothing here.
    static void buildChecks();

    /// The build info held by this object (a default one).
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const noexcept { return mBuildInfo; }

private:
    kstd::cBuildInfo mBuildInfo;
};

} // namespace kpi
