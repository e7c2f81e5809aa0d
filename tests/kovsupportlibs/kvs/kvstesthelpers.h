// Helpers of the version-system tests: texts as std::string, exception messages, reading
// version text, and a temporary folder for version files.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsmodule.h"
#include "kvs/libkvs/cvsparser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kvstest {

inline std::string str(const kucs::cString& s) {
    const kucs::cString::tByteArray bytes = s.toUTF8();
    return bytes.empty() ? std::string() : std::string(bytes.data(), bytes.length());
}

inline std::string str(const kstd::cAsciiString& s) { return s.c_str(); }

inline kucs::cString ucs(const std::string& s) {
    kucs::cString out;
    if (!s.empty()) {
        const kstd::cConstCStringRef bytes(s.data(), static_cast<unsigned int>(s.size()));
        out.fromUTF8(kstd::tConstArrayRef<char>(bytes, 0));
    }
    return out;
}

/// The untranslated message of one chain element.
inline std::string message(const kstd::cAbstractException& e) {
    kucs::cString out;
    if (e.liMessage() != nullptr)
        e.liMessage()->untranslated(out);
    return str(out);
}

/// The message of the element linked behind e ("" without one).
inline std::string linkedMessage(const kstd::cAbstractException& e) {
    return e.history() != nullptr ? message(*e.history()) : std::string();
}

/// Reads text as a version file named "test.vsh".
inline void readText(const std::string& text, cVSModule& module) {
    const kstd::cConstCStringRef bytes(text.data(), static_cast<unsigned int>(text.size()));
    cVSParser::fromFile(kstd::tConstArrayRef<char>(bytes, 0), module, kucs::cString("test.vsh"));
}

/// The message of what reading text throws ("" when nothing is thrown).
inline std::string readError(const std::string& text) {
    cVSModule module;
    try {
        readText(text, module);
    } catch (const kstd::cAbstractException& e) {
        return message(e);
    }
    return std::string();
}

/// The module as version-file text.
inline std::string written(const cVSModule& module) {
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    kstd::tArrayRef<char> out(bytes, 0);
    cVSParser::writeModule(module, out);
    return bytes.empty() ? std::string() : std::string(bytes.data(), bytes.length());
}

/// A fresh folder below the system's temporary folder, removed with the object.
class cTempDir {
public:
    cTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvs-test-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
    }
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;
    ~cTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    /// Writes text to the file at the relative path (folders created) and returns its path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(mPath) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    [[nodiscard]] const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace kvstest
