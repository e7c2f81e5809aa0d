// Helpers of the device search tests: a plug-in folder "lib/edPlugins" in the test's working
// folder filled with copies of the fixture plug-ins, and a look at the libraries this process
// has mapped.
#pragma once

#include "../../support/testpaths.h"
#include "../unitmgr/unitmgrfixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kovtest {

/// The working folder of cScriptFolder with an empty plug-in folder "lib/edPlugins".
class cPluginFolder : public cScriptFolder {
public:
    cPluginFolder() { std::filesystem::create_directories(plugins()); }

    /// The plug-in folder's path.
    [[nodiscard]] std::string plugins() const { return dir.path("lib/edPlugins"); }
    /// Copies the library file as name into the plug-in folder.
    void addLibrary(const char* file, const std::string& name) {
        std::filesystem::copy_file(file, plugins() + "/" + name);
    }
    /// The demo plug-in and the plug-in without "sltEDInfo" under their library names.
    void addBothPlugins() {
        addLibrary(KOV_SEARCH_DEMO_PLUGIN, "liblcUnitDemo.so");
        addLibrary(KOV_SEARCH_NOINFO_PLUGIN, "liblcNoEDInfo.so");
    }
    /// Writes text as the file name into the plug-in folder.
    void addFile(const std::string& name, const std::string& text) {
        std::ofstream(plugins() + "/" + name) << text;
    }
};

/// Whether this process has a file below folder mapped (a library still loaded).
inline bool mapsFileBelow(const std::string& folder) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(folder) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace kovtest
