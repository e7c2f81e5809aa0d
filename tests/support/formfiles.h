// Finding the form files of a folder tree, for the tests that read every form that ships.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kovtest {

/// The form files (.xui and .dlg) below dir, sorted.
inline std::vector<std::string> formsBelow(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".xui" || ext == ".dlg"))
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace kovtest
