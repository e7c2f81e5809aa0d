// Helpers of the file-layer tests: a temporary folder removed afterwards, whole-file reads
// and writes with the C library, message texts of exceptions, and a capture of the system's
// debug output.
#pragma once

#include "kov_core/io/cabstractioblockdevice.h"
#include "../debugcapture.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace kovtest {

/// A fresh folder under the test temp dir, removed with everything in it at the end.
class cTempDir {
public:
    cTempDir() {
        std::string pattern = ::testing::TempDir() + "kovioXXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        mPath = pattern;
    }
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;
    ~cTempDir() {
        std::error_code ignored;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(mPath, ignored);
    }

    /// The path of name inside the folder.
    [[nodiscard]] std::string path(const std::string& name) const { return mPath + "/" + name; }
    /// The same as a framework string.
    [[nodiscard]] kucs::cString str(const std::string& name) const {
        return kucs::fromSystemBytes(path(name));
    }
    [[nodiscard]] const std::string& root() const { return mPath; }

private:
    std::string mPath;
};

/// The exit code (-1 when the program did not exit normally) and the output of a run.
struct cProgramRun {
    int exitCode;
    std::string output; // standard output and standard error
};

/// The locales a user may run the programs in, as "env" prefixes of a command line: none
/// (the C locale), C.UTF-8, and a UTF-8 locale that is named but not installed.
inline const char* const cUserLocales[] = {
    "env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES",
    "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C.UTF-8",
    "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=de_DE.UTF-8",
};

/// A folder name that is not ASCII ("pr\u00FCfung" in UTF-8).
inline const char* const cNonAsciiFolder = "pr\xC3\xBC" "fung";

/// Runs a shell command line and collects its standard output and standard error.
inline cProgramRun runProgram(const std::string& commandLine) {
    cProgramRun run{-1, {}};
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "popen failed";
        return run;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// Writes bytes to path with the C library (replacing the file).
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

/// The bytes of path read with the C library; "<missing>" when it cannot be opened.
inline std::string readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) != 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

#if defined(__has_feature)
#define KOVTEST_HAS_FEATURE(x) __has_feature(x)
#else
#define KOVTEST_HAS_FEATURE(x) 0
#endif

/// Makes path a sparse file of size bytes (no disk blocks): a size check meets it at once.
inline void writeSparseFile(const std::string& path, std::uintmax_t size) {
    writeFile(path, "");
    std::filesystem::resize_file(path, size);
}

/// A shell prefix under which a program's allocation of more than mb MiB fails (malloc
/// gives null, operator new throws std::bad_alloc): the sanitizer's option in a sanitized
/// build, where an address-space limit cannot work, else such a limit of twice that.
inline std::string allocationCap(unsigned int mb) {
#if defined(__SANITIZE_ADDRESS__) || KOVTEST_HAS_FEATURE(address_sanitizer)
    const char* const options = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS='" + std::string(options != nullptr ? options : "") +
           ":allocator_may_return_null=1:max_allocation_size_mb=" + std::to_string(mb) + "' ";
#else
    return "ulimit -v " + std::to_string(2 * 1024 * mb) + " && ";
#endif
}

/// The UTF-8 bytes of a framework string.
inline std::string utf8(const kucs::cString& text) {
    const kucs::cString::tByteArray bytes = text.toUTF8();
    return std::string(bytes.data(true), bytes.length());
}

/// The untranslated message of one chain element ("" without message).
inline std::string messageOf(const kstd::cAbstractException& e) {
    if (e.liMessage() == nullptr)
        return "";
    kstd::cAsciiString text;
    e.liMessage()->untranslated(text);
    return text.c_str();
}

/// The type names of the chain, blank-separated, from e on.
inline std::string chainTypes(const kstd::cAbstractException& e) {
    std::string types;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        types += std::string(types.empty() ? "" : " ") + p->typeName().c_str();
    return types;
}

/// A block device over a std::string. readLimit caps the bytes one read returns,
/// writeLimit the bytes one write takes. Like a file implementation it forgets the
/// measured size when it writes, seeks or truncates.
class cMemoryDevice : public kio::cAbstractIOBlockDevice {
public:
    explicit cMemoryDevice(std::string initial) : bytes(std::move(initial)) {}

    std::uint64_t read(void* buffer, std::uint64_t count) override {
        ++reads;
        const std::uint64_t left = position < bytes.size() ? bytes.size() - position : 0;
        const std::uint64_t n = std::min({count, left, readLimit});
        std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    }
    std::uint64_t write(const void* data, std::uint64_t count) override {
        ++writes;
        touchSize();
        const std::uint64_t n = std::min(count, writeLimit);
        if (bytes.size() < position + n)
            bytes.resize(position + n);
        std::memcpy(bytes.data() + position, data, n);
        position += n;
        return n;
    }
    [[nodiscard]] const kucs::cString& name() const override { return mName; }
    void seek(std::int64_t offset, kio::SeekMode mode) override {
        ++seeks;
        touchSize();
        const std::int64_t base = mode == kio::SeekCurrent ? std::int64_t(position)
                                  : mode == kio::SeekEnd   ? std::int64_t(bytes.size())
                                                           : 0;
        position = static_cast<std::uint64_t>(base + offset);
    }
    [[nodiscard]] std::uint64_t pos() const override { return position; }
    void truncate(unsigned int size) override {
        bytes.resize(size);
        touchSize();
    }
    void mmap() override {}

    std::string bytes;
    std::uint64_t position = 0;
    std::uint64_t readLimit = UINT64_MAX;
    std::uint64_t writeLimit = UINT64_MAX;
    unsigned int reads = 0;
    unsigned int writes = 0;
    unsigned int seeks = 0;

private:
    kucs::cString mName{"memory"};
};

} // namespace kovtest
