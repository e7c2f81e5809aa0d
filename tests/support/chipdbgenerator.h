// Generated chip databases for tests and benchmarks: definition files on key paths in a
// temporary folder, deterministic for a seed.
#pragma once

#include <string>
#include <vector>

namespace chipdbgen {

/// A new folder below the system's temporary folder, removed with everything in it when the
/// object goes.
class cTempDir {
public:
    cTempDir();
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;
    ~cTempDir();

    [[nodiscard]] const std::string& path() const noexcept { return mPath; }

private:
    std::string mPath;
};

/// Writes count definition files below root (created when missing), one per device folder:
/// root/mn<maker>.fm<family>/dn<device>.pk<package>.md<module>.ed<ed>/ev<codes>.cfg over a
/// few makers and families, several packages per device name, md values such as DIL48,
/// DIL48+A1 and ADP7, and ev codes such as "2,V4,V5X", "V4-V5F,V5X" and "QN". Returns the
/// files' paths relative to root in the order they were made.
std::vector<std::string> generate(const std::string& root, unsigned int count, unsigned int seed);

/// Writes an empty file (and the folders above it) at root/relative.
void touch(const std::string& root, const std::string& relative);

} // namespace chipdbgen
