// JEDEC fuse map files: cVMMHexJedec reads and writes one fuse per buffer byte (0 or 1),
// framed by STX and ETX, fields ending with `*`.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupporthexjedec.h"

#include <cstdint>
#include <string_view>

/// The JEDEC format, index 5, filter "*.jed". Buffer address k holds fuse k, as the byte 0
/// or 1. Stateless between calls.
class cVMMHexJedec : public cVMMHex {
public:
    [[nodiscard]] kstd::cAsciiString filter() const override;
    [[nodiscard]] bool canLoad() const override { return true; }
    [[nodiscard]] bool canSave() const override { return true; }
    [[nodiscard]] bool isFuseMap() const override { return true; }
    /// Whether the file opens with a design field after STX (or at its start) and its
    /// next field has a known letter.
    [[nodiscard]] bool probe(const cVMMFileData& data) override;
    /// Stores the fuses of the L fields and the default fills of the F fields (up to the
    /// QF count, else 4096 fuses or the read window; only the fuses inside the window are
    /// filled) as bytes 0 and 1. Throws kstd::cRuntimeException with the line of the field:
    /// "Syntax error:\n <field>" for a missing or malformed design field, a second STX, a
    /// malformed number or fuse group; "field ... is not a JEDEC field (...)" for a field
    /// letter the format does not have (such a field may set fuses: it is not skipped);
    /// "File too big for buffer!" for fuses past the buffer or the 32-bit address space. A
    /// C checksum that differs from the fuses only reaches the debug output. Cost: one pass
    /// over the data and the fills it asks for.
    void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;
    /// Appends the header (design text, QF, F0, note ruler), L fields of up to 32 fuses
    /// and the C checksum of the written map, each line ending with LF, framed by STX
    /// and ETX. A buffer with bytes other than 0 and 1 below the limit is refused ("N bytes
    /// from 0x... hold values other than 0 and 1; ...") before anything is appended: the
    /// file would lose their other bits.
    void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size,
              const kstd::cAsciiString& text) override;

private:
    /// The fuse checksum of the buffer's mapped fuses below end. Cost: one walk over them.
    [[nodiscard]] static std::uint32_t fuseChecksum(const cAbstractVM& buffer, std::uint64_t end);
    /// Writes the field and the token that failed to the debug output.
    void reportBadField(std::string_view field, std::size_t position, std::string_view token);
};

/// Writes the fields of one JEDEC save into the output (borrowed from the save) and sums
/// the fuse checksum of what it wrote.
class cVMMTIJedecHandler : public cVMMHexHandler {
public:
    cVMMTIJedecHandler(cVMMAbstractFile& format, cByteArray& output, std::uint32_t offset,
                       std::uint32_t limit, const kstd::cAsciiString& text) noexcept
        : cVMMHexHandler(format, output, offset, limit, text) {}

    bool writeHeader(const cAbstractVM& buffer) override;
    bool writeData(std::uint32_t address, std::uint32_t size, const char* data) override;
    bool writeFooter(const cAbstractVM& buffer) override;

private:
    static constexpr std::uint32_t cMaxFusesPerField = 32;
    std::uint32_t miFusesPerField = cMaxFusesPerField;
    std::uint32_t miDefaultState = 0;
    /// Sum of the set fuses' bit values modulo 65536 (the map's default state is 0).
    std::uint32_t miChecksum = 0;
};
