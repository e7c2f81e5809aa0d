// The binary format: a plain image of buffer addresses, unmapped bytes written as 0x00.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupportbase.h"

/// Format index 1, filter "*.bin". Byte k of the file is buffer address k (minus the save
/// offset); a read window selects bytes without moving them.
class cVMMBin : public cVMMBase {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return true; }
    [[nodiscard]] bool isFuseMap() const override { return false; }
    /// Any content.
    [[nodiscard]] bool probe(const cVMMFileData& data) override;
    /// checkReadArgs, then the bytes in blocks of at most 4096 bytes.
    void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;
    /// offset zero bytes, then every address up to the end of the last mapped run (or up to
    /// size), unmapped ones as 0x00.
    void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              const kstd::cAsciiString& text) override;
};

/// Appends runs as they are and gaps as zero bytes.
class cVMMBinHandler : public cVMMHandler {
public:
    using cVMMHandler::cVMMHandler;
    bool writeData(std::uint32_t address, std::uint32_t size, const char* data) override;
    bool writeGap(std::uint32_t address, std::uint32_t size) override;
};
