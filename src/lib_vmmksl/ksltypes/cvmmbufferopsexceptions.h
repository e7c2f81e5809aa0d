// cVMMBufferOpsExceptions: the throw functions of the bulk buffer operations behind the
// buffer script methods (fill, checksum, compare, reorganisation, word swap).
#pragma once

#include <cstdint>

/// Static throw functions; none returns. Each throws kstd::cRuntimeException with the
/// message key given and no source location.
class cVMMBufferOpsExceptions {
public:
    /// "Address out of range at address <address>!": a range whose last address lies
    /// above 0xFFFFFFFF.
    [[noreturn]] static void throwAddressOutOfRange(std::uint64_t address);
    /// "Data width is too big ( > 64).".
    [[noreturn]] static void throwWidthTooBig();
    /// "Data width is not a even multiple of 8 Bit.".
    [[noreturn]] static void throwWidthNotByteMultiple();
    /// "Index too big.": a data width of 0.
    [[noreturn]] static void throwIndexTooBig();
    /// "Invalid source buffer organization "0"." / "... destination ...".
    [[noreturn]] static void throwOrganizationZero(bool source);
    /// "Invalid source buffer organization. The Organization must be a even multiple of 8
    /// Bit." / "... destination ...".
    [[noreturn]] static void throwOrganizationNotByteMultiple(bool source);
    /// "Invalid shuffle operation requested. The destination byte orientation must be even
    /// multiple of the source orientation.".
    [[noreturn]] static void throwShuffleNotMultiple();
    /// "Invalid split operation requested. The source data width must be larger than the
    /// destination data width.".
    [[noreturn]] static void throwSplitNotLarger();
    /// "Invalid shuffle operation requested. The source byte orientation must be even
    /// multiple of the destination orientation.".
    [[noreturn]] static void throwSplitNotMultiple();
    /// "Byte position too big for destination buffer organization.".
    [[noreturn]] static void throwPositionTooBig();
};
