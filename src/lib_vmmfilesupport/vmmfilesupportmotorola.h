// Motorola S-record files: cVMMHexMotorola reads S1/S2/S3 data records and writes one
// address width per file, chosen from the highest address written and the file's extension.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupporthexjedec.h"

#include <cstdint>
#include <string_view>

/// The S-record format, index 3, filter "*.mhx". Keeps between saves only the least record
/// kind that fitToFile took from a file name.
class cVMMHexMotorola : public cVMMHex {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return true; }
    [[nodiscard]] bool isFuseMap() const override { return false; }
    /// Whether the first line starting with `S` or `s` holds a record type digit and a
    /// count; false when there is no such line.
    [[nodiscard]] bool probe(const cVMMFileData& data) override;
    /// Appends the S0 header, records of up to 16 data bytes (S1, S2 or S3 after the
    /// highest output address, at least the kind fitToFile set) and the matching end record,
    /// each line ending with CR LF.
    void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              const kstd::cAsciiString& text) override;
    /// A file named "*.s28" gets at least S2 records, "*.s37" S3 records (any case); any
    /// other name lets the highest address choose alone.
    void fitToFile(const kucs::cString& fileName) override;

protected:
    /// Stores an S1, S2 or S3 record; true for S7, S8 and S9 (the end of the file); S0, S5
    /// and S6 store nothing. Throws kstd::cRuntimeException with the line, saying what was
    /// expected and found: a malformed data record (every character up to the checksum is
    /// checked), a data record whose checksum differs ("checksum 0x6D computed, 0x00 in
    /// the file"), the reserved type S4 and other types, and "File too big for buffer!"
    /// for bytes past the buffer or the 32-bit address space.
    bool readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) override;
    [[nodiscard]] bool isRecordLine(std::string_view line) const override;
    [[nodiscard]] const char* recordName() const override;

private:
    /// 1 to 3: the least record kind of a save.
    std::uint16_t miLeastKind = 1;

    /// The failure of a data record whose count of bytes the line does not hold.
    [[noreturn]] static void throwCutShort(std::string_view line, std::string_view body,
                                           std::uint32_t count, std::uint32_t lineNumber);
};

/// Writes the records of one S-record save into the output (borrowed from the save).
class cVMMMotorolaHexHandler : public cVMMHexHandler {
public:
    /// end is the end of the image in buffer addresses; it chooses the record kind, which is
    /// at least leastKind (1 to 3).
    cVMMMotorolaHexHandler(cVMMAbstractFile& format, cByteArray& output, std::uint32_t offset,
                           std::uint32_t limit, const kstd::cAsciiString& text,
                           std::uint32_t end, std::uint16_t leastKind = 1) noexcept
        : cVMMHexHandler(format, output, offset, limit, text), miLeastKind(leastKind),
          miEnd(end) {}

    bool writeHeader(const cAbstractVM& buffer) override;
    bool writeData(std::uint32_t address, std::uint32_t size, const char* data) override;
    bool writeFooter(const cAbstractVM& buffer) override;

private:
    /// 1 for S1/S9, 2 for S2/S8, 3 for S3/S7; 0 until the header is written.
    std::uint16_t miKind = 0;
    std::uint16_t miLeastKind;
    std::uint32_t miEnd;
};
