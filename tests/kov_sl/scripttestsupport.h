// The whole-script fixture with a scratch folder for files that scripts include.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ksltest {

class cScratchScriptTest : public cScriptTest {
protected:
    cScratchScriptTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kslXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        mFolder = pattern;
    }
    ~cScratchScriptTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    /// Writes text to the file at relative path below the scratch folder; returns its
    /// directory's full path.
    std::string writeFile(const std::string& path, const std::string& text) {
        const std::filesystem::path full = mFolder / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.parent_path().string();
    }
    /// The scratch folder joined with sub.
    [[nodiscard]] std::string folder(const std::string& sub = std::string()) const {
        return sub.empty() ? mFolder.string() : (mFolder / sub).string();
    }
    static kucs::cString ucs(const std::string& text) {
        kstd::cAsciiString ascii;
        ascii.append(text.data(), static_cast<unsigned int>(text.size()));
        return kucs::cString(ascii, '?');
    }

private:
    std::filesystem::path mFolder;
};

} // namespace ksltest
