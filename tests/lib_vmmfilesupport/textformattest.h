// Test helpers of the text buffer file formats: load and save through a format object
// in memory, and the mapped bytes of a buffer as a plain map to compare with.
#pragma once

#include "kov_core/std/casciistring.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vmmfiletest {

/// Address to byte of every mapped byte.
using tByteMap = std::map<std::uint32_t, unsigned char>;

/// Collects the mapped bytes of a walk.
class cCollector : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    explicit cCollector(tByteMap& bytes) : mBytes(bytes) {}
    bool handleBlock(cVMMPage& /*page*/, std::uint32_t address, std::uint32_t size,
                     char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            mBytes[address + i] = static_cast<unsigned char>(data[i]);
        return true;
    }

private:
    tByteMap& mBytes;
};

inline tByteMap mappedBytes(const cAbstractVM& buffer) {
    tByteMap bytes;
    cCollector collector(bytes);
    buffer.foreachMappedBlock(collector, 0);
    return bytes;
}

/// Writes every byte of the map into the buffer.
inline void storeBytes(cAbstractVM& buffer, const tByteMap& bytes) {
    for (const auto& [address, value] : bytes)
        buffer.setByte(address, static_cast<char>(value));
}

/// Loads text through the format, as a file of that content would be read.
inline void loadText(cVMMAbstractFile& format, std::string_view text, cAbstractVM& buffer,
                     std::uint32_t offset = 0, std::uint32_t size = 0, std::uint32_t flags = 0) {
    cByteArray data;
    data.append(text.data(), static_cast<unsigned int>(text.size()));
    kstd::cAsciiString reserved;
    format.load(cVMMFileData(data, 0), buffer, offset, size, reserved, flags);
}

/// The file image the format writes for the buffer.
inline std::string saveText(cVMMAbstractFile& format, cAbstractVM& buffer, std::uint32_t offset = 0,
                            std::uint32_t size = 0) {
    cByteArray out;
    format.save(out, buffer, offset, size, kstd::cAsciiString());
    return out.length() == 0 ? std::string() : std::string(out.data(), out.length());
}

} // namespace vmmfiletest
