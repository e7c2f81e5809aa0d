// Test helpers of the buffer file tests: buffers made from and compared with a plain map of
// address to byte, images saved to and loaded from strings, scratch files and tools.
#pragma once

#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vmmfiletest {

/// The plain model of a buffer: every mapped address and its byte.
using cByteMap = std::map<std::uint32_t, std::uint8_t>;

/// Collects the mapped bytes of a walk.
class cCollector : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            mBytes[address + i] = static_cast<std::uint8_t>(data[i]);
        return true;
    }
    cByteMap mBytes;
};

inline cByteMap mappedBytes(const cAbstractVM& buffer) {
    cCollector collector;
    buffer.foreachMappedBlock(collector, 0);
    return collector.mBytes;
}

inline void store(cAbstractVM& buffer, const cByteMap& bytes) {
    for (const auto& [address, value] : bytes)
        buffer.setByte(address, static_cast<char>(value));
}

/// Runs of random bytes at random places below limit, with a fixed seed.
inline cByteMap sparseBytes(std::uint32_t seed, std::uint32_t limit, unsigned int runs) {
    std::mt19937 random(seed);
    cByteMap bytes;
    for (unsigned int r = 0; r < runs; ++r) {
        const std::uint32_t start = random() % limit;
        const std::uint32_t length = 1 + random() % 300;
        for (std::uint32_t i = 0; i < length && start + i < limit; ++i)
            bytes[start + i] = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

inline std::string saveToString(cVMMAbstractFile& format, const cAbstractVM& buffer,
                                std::uint32_t offset = 0, std::uint32_t size = 0) {
    cByteArray out;
    format.save(out, buffer, offset, size, kstd::cAsciiString());
    return std::string(out.data(true), out.size());
}

inline void loadFromString(cVMMAbstractFile& format, const std::string& text, cAbstractVM& buffer,
                           std::uint32_t offset = 0, std::uint32_t size = 0,
                           std::uint32_t flags = 0) {
    const cByteArray bytes(text.data(), static_cast<unsigned int>(text.size()));
    const cVMMFileData view(bytes, 0);
    kstd::cAsciiString reserved;
    format.load(view, buffer, offset, size, reserved, flags);
}

/// A fresh folder under the system's temporary folder, removed with its files at the end.
class cScratchDir {
public:
    explicit cScratchDir(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~cScratchDir() { std::filesystem::remove_all(mPath); }
    cScratchDir(const cScratchDir&) = delete;
    cScratchDir& operator=(const cScratchDir&) = delete;
    [[nodiscard]] std::string file(const std::string& name) const {
        return (mPath / name).string();
    }
    [[nodiscard]] const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Whether a program of that name is on the search path.
inline bool haveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// Runs a shell command (arguments are test-made paths); true on exit status 0.
inline bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

} // namespace vmmfiletest
