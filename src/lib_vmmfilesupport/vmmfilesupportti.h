// TI tagged object files: cVMMHexTI reads the load address, data word and checksum tags;
// the format cannot be written.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupporthexjedec.h"

#include <cstdint>
#include <string_view>

/// The TI tagged format, index 4, filter "*.ti", read only. Keeps the byte address of one
/// load from line to line.
class cVMMHexTI : public cVMMHex {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return false; }
    [[nodiscard]] bool isFuseMap() const override { return false; }
    /// Whether the first record scans as tags with four hexadecimal digits each (true for
    /// a file without records).
    [[nodiscard]] bool probe(const cVMMFileData& data) override;
    /// Stores the data words (low byte first) of every record up to the `:` tag; the load
    /// address of a `9` tag holds across lines. Cost: one pass over the data.
    void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;
    /// Appends nothing: the format cannot be written.
    void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              const kstd::cAsciiString& text) override;

protected:
    /// Reads the first token of the line as a record; true after the `:` tag. Throws
    /// kstd::cRuntimeException with the line, saying what was expected and found, for a tag
    /// other than K, 9, B, 7 and `:`, a tag without four hexadecimal digits, a `K` length of
    /// 0 or past the record, and a checksum that does not match; "File too big for buffer!"
    /// for bytes past the buffer.
    bool readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) override;
    [[nodiscard]] const char* recordName() const override;

private:
    std::uint64_t miAddress = 0;
};
