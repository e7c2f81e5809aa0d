// Test helpers of the file-system tests: a temporary folder made and removed with the
// standard library (independent of the code under test), and string conversions.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kovtest {

/// The code points of s as 8-bit text ('?' for anything beyond ASCII).
inline std::string str(const kucs::cString& s) {
    const kstd::cAsciiString ascii = s.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

/// A folder made fresh under the system's temporary directory, removed with everything
/// below it when the object goes.
class cTempFolder {
public:
    cTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovfsXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        mRoot = pattern;
    }
    ~cTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    cTempFolder(const cTempFolder&) = delete;
    cTempFolder& operator=(const cTempFolder&) = delete;

    /// The folder, without a closing "/".
    [[nodiscard]] const std::string& root() const { return mRoot; }
    /// root + "/" + relative.
    [[nodiscard]] std::string at(const std::string& relative) const {
        return mRoot + "/" + relative;
    }
    /// at(relative) as a code-point string.
    [[nodiscard]] kucs::cString path(const std::string& relative) const {
        return kucs::cString(at(relative).c_str());
    }
    /// Writes a file with the given content (directories above must exist).
    void file(const std::string& relative, const std::string& content = "data") const {
        std::ofstream(at(relative)) << content;
    }
    /// Creates the directory and the ones above it.
    void dir(const std::string& relative) const {
        std::filesystem::create_directories(at(relative));
    }
    /// Creates the symbolic link relative pointing at target.
    void link(const std::string& target, const std::string& relative) const {
        std::filesystem::create_symlink(target, at(relative));
    }
    [[nodiscard]] bool exists(const std::string& relative) const {
        return std::filesystem::symlink_status(at(relative)).type() !=
               std::filesystem::file_type::not_found;
    }

private:
    std::string mRoot;
};

} // namespace kovtest
