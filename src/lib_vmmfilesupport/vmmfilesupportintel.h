// The Intel hex format: records 00 to 05 (any other type is refused), read with 64-bit address arithmetic and written
// with segment (02) records below 1 MiB and linear (04) records above.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupporthexjedec.h"

/// Format index 2, filter "*.hex". Every character of a record is checked, and a record
/// with a wrong checksum or with bytes past 0xFFFFFFFF fails the load with its line.
class cVMMHexIntel : public cVMMHex {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return true; }
    [[nodiscard]] bool isFuseMap() const override { return false; }
    /// Whether the first line that starts with ':' holds a well-formed record.
    [[nodiscard]] bool probe(const cVMMFileData& data) override;
    /// The text reader loop; the base address starts at 0.
    void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;
    /// The records, then the end record ":00000001FF".
    void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              const kstd::cAsciiString& text) override;

protected:
    bool readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) override;
    [[nodiscard]] bool isRecordLine(std::string_view line) const override;
    [[nodiscard]] const char* recordName() const override;

private:
    /// "a record of type <type> holds <count> data bytes at address 0000, this one <found>
    /// at <address>".
    [[noreturn]] static void throwBadRecordShape(std::uint32_t type, std::uint32_t count,
                                                 std::uint32_t found, std::uint32_t address,
                                                 std::uint32_t lineNumber);
    /// The base address of the following data records.
    std::uint64_t miBase = 0;
    /// Whether a segment (02) record set the base: a record's bytes then wrap within the
    /// 64 KiB segment; else (none, or a linear 04 record) they run on linearly.
    bool mbSegment = false;
};

/// Writes runs as data records of up to 16 bytes, none crossing a 64 KiB block, each block
/// from the second on announced by one address record. Lines end with CR LF.
class cVMMIntelHexHandler : public cVMMHexHandler {
public:
    using cVMMHexHandler::cVMMHexHandler;
    bool writeData(std::uint32_t address, std::uint32_t size, const char* data) override;

private:
    /// The output address of the last address record.
    std::uint64_t miLastExtended = 0;
};
