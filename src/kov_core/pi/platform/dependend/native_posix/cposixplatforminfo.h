// kpi::cPosixPlatformInfo: the platform information on Linux, and the special folders of
// the system (home, system tree, install prefix, program folder).
#pragma once

#include "kov_core/pi/cabstractplatforminfo.h"

namespace kucs {
class cString;
}

namespace kpi {

/// Linux: shared libraries are named lib<name>.so, programs have no extension.
class cPosixPlatformInfo : public cAbstractPlatformInfo {
public:
    cPosixPlatformInfo();
    ~cPosixPlatformInfo() override;

    /// "Linux".
    [[nodiscard]] const kstd::cAsciiString platformName() const override;
    /// ".so".
    [[nodiscard]] const kstd::cAsciiString osSharedObjectFileExtension() const override;
    /// "lib".
    [[nodiscard]] const kstd::cAsciiString osSharedObjectFilePrefix() const override;
    /// Empty.
    [[nodiscard]] const kstd::cAsciiString osSharedObjectFileSuffix() const override;
    /// Empty.
    [[nodiscard]] const kstd::cAsciiString osAppFileExtension() const override;
};

/// The special folders the platform answers for (numbered after the shell folders they
/// stand in for).
enum SpecialPath : int {
    /// The user's home directory: $HOME when it is an absolute path, else the home
    /// directory of the user's account entry.
    UserHome = 5,
    /// The tree holding the operating system's programs and libraries: "/usr".
    OSDirectory = 36,
    /// The install prefix of the running program: the folder above the program's folder
    /// (a program in /opt/kov/bin gives /opt/kov).
    InstallPrefix = 38
};

/// out becomes the path of the special folder. When the system gives none, throws
/// kstd::cRuntimeException "Unable to find out os specific path!" and leaves out unchanged.
/// Paths are decoded as UTF-8 (bytes that are no UTF-8 become one code point each).
void posix_getSpecialPath(kucs::cString& out, SpecialPath which);

/// out becomes the folder of the running program's file (/proc/self/exe), without a
/// trailing "/" ("/" for a program in the root). Throws like posix_getSpecialPath and
/// leaves out unchanged when the system does not tell.
void posix_getProgramDirectory(kucs::cString& out);

} // namespace kpi
