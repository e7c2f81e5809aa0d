// The fault table of the file writers: each step of the file layer (open for writing, write,
// fsync, rename) failing with ENOSPC, EROFS, EPERM and EIO through kio::faults, and the rule
// every writer of a user's file keeps under it.
#pragma once

#include "kov_core/io/faultseam.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kovtest {

/// One row: the step that fails and the error it fails with.
struct cFileFault {
    kio::faults::cStep step;
    const char* stepName;
    int error;
};

/// Every step with every error.
inline std::vector<cFileFault> fileFaults() {
    using kio::faults::cStep;
    std::vector<cFileFault> rows;
    const std::pair<cStep, const char*> steps[] = {
        {cStep::Open, "open"}, {cStep::Write, "write"}, {cStep::Sync, "fsync"},
        {cStep::Rename, "rename"}};
    for (const auto& [step, name] : steps)
        for (const int error : {ENOSPC, EROFS, EPERM, EIO})
            rows.push_back({step, name, error});
    return rows;
}

/// The fault of row armed for the paths that begin with prefix, from the n-th step on,
/// while it lives.
class cArmedFault {
public:
    cArmedFault(const cFileFault& row, const std::string& prefix, unsigned int n = 1) {
        kio::faults::arm(row.step, prefix, n, row.error);
    }
    ~cArmedFault() { kio::faults::disarm(); }
    cArmedFault(const cArmedFault&) = delete;
    cArmedFault& operator=(const cArmedFault&) = delete;
    /// Whether the armed step happened (and failed, when n is 1).
    [[nodiscard]] bool hit() const { return kio::faults::counted() > 0; }
};

/// The names in folder that hold ".tmp-" (temporary files of saves).
inline std::vector<std::string> temporaryFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

/// The whole content of the file at path ("" when there is none).
inline std::string contentOf(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

/// Runs every row of the table on one writer of target. Before each row, prepare() makes
/// target hold old; save() writes it with the fault armed and returns what it reported:
/// "" for success, else the failure's text as the user sees it. A fault that was hit must
/// end in a failure that names named (the target as the user gave it) and the system's
/// text for the error, with target still holding old; a fault that was not hit, in success
/// with a file that isNew accepts. No row leaves a temporary file beside target.
inline void runFaultTable(const std::string& target, const std::string& old,
                          const std::function<std::string()>& save,
                          const std::function<bool(const std::string&)>& isNew,
                          const std::string& named = std::string()) {
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const std::string shown = named.empty() ? target : named;
    for (const cFileFault& row : fileFaults()) {
        SCOPED_TRACE(std::string(row.stepName) + " fails with " + std::strerror(row.error));
        {
            std::FILE* f = std::fopen(target.c_str(), "wb");
            ASSERT_NE(f, nullptr) << target;
            std::fwrite(old.data(), 1, old.size(), f);
            std::fclose(f);
        }
        std::string reported;
        bool hit = false;
        {
            const cArmedFault fault(row, target);
            reported = save();
            hit = fault.hit();
        }
        if (hit) {
            EXPECT_NE(reported, "") << "a failed save reported success";
            EXPECT_NE(reported.find(shown), std::string::npos) << reported;
            EXPECT_NE(reported.find(std::strerror(row.error)), std::string::npos) << reported;
            EXPECT_EQ(reported.find(".tmp-"), std::string::npos) << reported;
            EXPECT_EQ(contentOf(target), old);
        } else {
            EXPECT_EQ(reported, "");
            EXPECT_TRUE(isNew(contentOf(target)));
        }
        EXPECT_EQ(temporaryFiles(folder), std::vector<std::string>{});
    }
}

} // namespace kovtest
