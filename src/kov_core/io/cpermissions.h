// kio::cPermissions: the permission bits that file information reports and that a file
// system sets.
#pragma once

#include <cstdint>

namespace kio {

/// One 64-bit word of permission bits: read, write and execute of three groups at bits 3-5,
/// 6-8 and 9-11 (owner, group, others), the archive mark at bit 12 and the hidden mark at
/// bit 13. Value type.
class cPermissions {
public:
    /// No bit set.
    cPermissions() noexcept = default;

    /// Replaces all bits.
    void setPermission(std::uint64_t permission) noexcept { mPermission = permission; }
    /// All bits.
    [[nodiscard]] std::uint64_t permission() const noexcept { return mPermission; }

    /// Any of the read bits 3, 6, 9.
    [[nodiscard]] bool isReadable() const noexcept { return (mPermission & 0x248u) != 0; }
    /// Any of the write bits 4, 7, 10.
    [[nodiscard]] bool isWriteable() const noexcept { return (mPermission & 0x490u) != 0; }
    /// Any of the execute bits 5, 8, 11.
    [[nodiscard]] bool isExecutable() const noexcept { return (mPermission & 0x920u) != 0; }
    /// Bit 12.
    [[nodiscard]] bool isArchive() const noexcept { return (mPermission & 0x1000u) != 0; }

private:
    std::uint64_t mPermission = 0;
};

} // namespace kio
