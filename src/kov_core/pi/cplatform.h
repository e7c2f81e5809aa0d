// kpi::cPlatform: the static factory through which the core asks the operating system for
// its implementation objects.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kstd {
class cAsciiString;
}

namespace kio {
class cAbstractFsImpl;
class cFs;
} // namespace kio

namespace kpi {

class cAbstractMutexImpl;
class cAbstractRunnableImpl;

/// Static factory of the platform's implementation objects. Every object is handed to the
/// caller, who owns it.
class cPlatform {
public:
    /// A new, not started thread object that runs fn(arg) on each start().
    [[nodiscard]] static kstd::tAutoPtr<cAbstractRunnableImpl> createThread(void (*fn)(void*),
                                                                            void* arg);
    /// The file-system implementation of a new file system: a proxy (kio::cProxyFs) for
    /// fileSystem with the platform's own implementation (cPosixFsImpl) bound as its default.
    [[nodiscard]] static kstd::tAutoPtr<kio::cAbstractFsImpl> createFsImpl(kio::cFs& fileSystem);
    /// A new recursive mutex, not held.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractMutexImpl> createMutexImpl();
    /// The system's text for an error code, on one line; "Unable to get error string!" for
    /// a code the system has no text for. Never fails.
    [[nodiscard]] static kstd::cAsciiString osFileIOErrorString(int code);
    /// The separator of path components that the operating system uses: "/".
    [[nodiscard]] static char osSpecificPathDelimiter() noexcept;
};

} // namespace kpi
