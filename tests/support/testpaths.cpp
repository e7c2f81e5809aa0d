#include "testpaths.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

namespace kovtest {
namespace {

std::string listPath() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        std::fprintf(stderr, "kovtest: cannot find the test program's folder\n");
        std::abort();
    }
    std::string path(exe, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "kovtest-paths.txt";
}

std::map<std::string, std::string> readList(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "kovtest: cannot read %s (written by the build)\n", file.c_str());
        std::abort();
    }
    std::map<std::string, std::string> paths;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            paths[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return paths;
}

} // namespace

const std::string& testPath(const char* name) {
    static const std::string file = listPath();
    static const std::map<std::string, std::string> paths = readList(file);
    const auto it = paths.find(name);
    if (it == paths.end()) {
        std::fprintf(stderr, "kovtest: %s names no path %s\n", file.c_str(), name);
        std::abort();
    }
    return it->second;
}

} // namespace kovtest
