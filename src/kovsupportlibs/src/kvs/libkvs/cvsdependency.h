// cVSDependency: a module's dependency on another version file, and the module read from
// that file once the dependency is resolved.
#pragma once

#include <memory>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kucs {
class cString;
}

class cVSModule;
class cVSVersion;

/// A dependency: the file name as written in the version file, the version level at which
/// it counts, and the module it resolves to (empty until resolved). Owns a private record
/// (never null) that holds all three; copies are deep, the module included.
class cVSDependency {
public:
    /// Empty file name, level 0, unresolved.
    cVSDependency();
    cVSDependency(const kucs::cString& fileName, unsigned int level);
    cVSDependency(const cVSDependency& other);
    /// Builds a new record from other's and replaces the own one.
    cVSDependency& operator=(const cVSDependency& other);
    ~cVSDependency();

    /// The file name as written.
    [[nodiscard]] const kucs::cString& name() const noexcept;
    [[nodiscard]] unsigned int level() const noexcept;
    /// True when the module has a name.
    [[nodiscard]] bool isResolved() const;
    /// The module's history version.
    [[nodiscard]] const cVSVersion& version() const;
    [[nodiscard]] cVSModule& module() noexcept;
    [[nodiscard]] const cVSModule& module() const noexcept;
    /// Exchanges the dependency's module with module.
    void swapModule(cVSModule& module) noexcept;

    /// Writes the dependency record: "FileName" and the name, "Level" and the level,
    /// "Module" and a context with the module record. An unresolved dependency throws
    /// "Unable to store unresolved dependency!" (cRuntimeException) before writing. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads a dependency record; a module without a name throws "Unable to load unresolved
    /// dependency!". The dependency changes only when the whole record was read. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    class cImpl;
    std::unique_ptr<cImpl> mpImpl;
};
