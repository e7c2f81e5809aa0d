// TI tagged object files: cVMMHexTI reads the load address, data word and checksum tags;
// the format cannot be written.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <cstdint>

/// The TI tagged format, index 4, filter "*.ti", read only. Stateless between calls.
class cVMMHexTI : public cVMMHex {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return false; }
    [[nodiscard]] bool isFuseMap() const override { return false; }
    /// Whether the first record scans as tags with four hexadecimal digits each (true for
    /// a file without records).
    [[nodiscard]] bool probe(const kstd::tConstArrayRef<char>& data) override;
    /// Stores the data words (low byte first) of every record up to the `:` tag; the load
    /// address of a `9` tag holds across lines. Throws kstd::cRuntimeException "Syntax error"
    /// with the line for an unknown tag, a tag without four hexadecimal digits, a `K` length
    /// of 0 or past the record, and a checksum that does not match; "File too big for
    /// buffer!" for bytes past the buffer. Cost: one pass over the data.
    void load(const kstd::tConstArrayRef<char>& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;
    /// Appends nothing: the format cannot be written.
    void save(cByteArray& out, cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              kstd::cAsciiString& text) override;
};
