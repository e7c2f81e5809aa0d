// kpi::cAbstractPlatformInfo: what a platform calls things: its name and the file-name parts
// of shared libraries and programs.
#pragma once

namespace kstd {
class cAsciiString;
}

namespace kucs {
class cString;
}

namespace kpi {

/// Answers about the running platform; holds nothing (copies carry only the type).
class cAbstractPlatformInfo {
public:
    cAbstractPlatformInfo();
    cAbstractPlatformInfo(const cAbstractPlatformInfo&) = default;
    cAbstractPlatformInfo& operator=(const cAbstractPlatformInfo&) = default;
    virtual ~cAbstractPlatformInfo();

    /// The platform's name.
    [[nodiscard]] virtual const kstd::cAsciiString platformName() const = 0;
    /// Turns a module name (a path) into the platform's shared-library file name in place:
    /// the file name gets the prefix (unless it starts with it), the suffix (unless it
    /// stands before the first "." already) and the extension (replacing everything from
    /// the first "." of the file name). Non-ASCII bytes of the three parts read "?".
    virtual void osSpecificSOName(kucs::cString& name) const;
    /// The extension of shared libraries, dot included.
    [[nodiscard]] virtual const kstd::cAsciiString osSharedObjectFileExtension() const = 0;
    /// The text in front of the name of shared libraries.
    [[nodiscard]] virtual const kstd::cAsciiString osSharedObjectFilePrefix() const = 0;
    /// The text between name and extension of shared libraries.
    [[nodiscard]] virtual const kstd::cAsciiString osSharedObjectFileSuffix() const = 0;
    /// The extension of programs, dot included; may be empty.
    [[nodiscard]] virtual const kstd::cAsciiString osAppFileExtension() const = 0;
};

} // namespace kpi
