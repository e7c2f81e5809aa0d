// The bulk buffer operations behind the buffer script methods: fill, copy, checksum,
// comparison, reorganisation into other data widths and word swap. They work on the mapped
// runs that block walks report (one virtual call per run or chunk, never per byte), so their
// cost follows the mapped bytes (and the bytes they write), not the address span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib_vmm/cabstractvm.h"

/// The mapped bytes of a buffer copied out in ascending address order; touching runs form
/// one piece. Lets an operation write into the buffer (or a window onto it) that it reads.
class cVMMMappedCopy {
public:
    /// A stretch of mapped bytes: address, size and offset into bytes().
    struct sPiece {
        std::uint32_t address;
        std::uint64_t size;
        std::size_t offset;
    };

    /// Copies every mapped byte of vm (window addresses for a window). Cost: one block walk
    /// and one copy of the mapped bytes.
    explicit cVMMMappedCopy(const cAbstractVM& vm);

    [[nodiscard]] const std::vector<sPiece>& pieces() const noexcept { return mPieces; }
    [[nodiscard]] const char* bytes(const sPiece& piece) const noexcept {
        return mBytes.data() + piece.offset;
    }
    /// Whether no byte is mapped.
    [[nodiscard]] bool empty() const noexcept { return mPieces.empty(); }

private:
    std::vector<sPiece> mPieces;
    std::vector<char> mBytes;
};

/// Static bulk operations. Errors are kstd::cRuntimeExceptions raised through
/// cVMMBufferOpsExceptions before anything is written, unless said otherwise; failures of
/// the buffers themselves pass unchanged.
class cVMMBufferOps {
public:
    /// Writes the pattern to the size bytes from start: byte i of each width / 8 bytes is
    /// byte i of the pattern counted from the least significant. Size 0 checks and writes
    /// nothing. Throws for a width above 64, not a multiple of 8, or 0, and for a range past
    /// 0xFFFFFFFF. Holds the buffer's notify counter raised (one change (0, 0) at the end).
    static void fill(cAbstractVM& vm, std::uint32_t start, std::uint32_t size, std::uint32_t width,
                     std::uint64_t pattern);

    /// Empties destination, then writes every mapped block of source at the same address.
    /// Uninitialised values stay. When both share one physical buffer the source is copied
    /// out first, so that its data survive. The destination's old page memory serves its new
    /// pages (a page memory hold), so the cost is about one memcpy of the mapped bytes.
    static void copy(const cAbstractVM& source, cAbstractVM& destination);

    /// The 64-bit sum over [start, start + size - 1] of each mapped byte (0..255) and, for
    /// every unmapped address, the uninitialised value of the physical buffer behind vm.
    /// Size 0 fails the assertion "iSize"; a range past 0xFFFFFFFF throws. Cost: the mapped
    /// bytes in the range.
    [[nodiscard]] static std::uint64_t simpleSum(const cAbstractVM& vm, std::uint32_t start,
                                                 std::uint64_t size);

    /// Compares a and b over [lo, hi], lo the lowest and hi the highest mapped address of
    /// either (an empty buffer counts as 0 and 0): an address differs when it is mapped in
    /// one buffer only, or when the bytes read differ (unmapped reads as the buffer's
    /// uninitialised value). Then empties diff and writes marker at every differing address.
    /// Returns the number of differing addresses. Reads everything before diff is touched,
    /// so diff may be a or b (or a window onto either). Holds the notify counters of a, b
    /// and diff raised.
    static std::uint64_t compare(cAbstractVM& a, cAbstractVM& b, cAbstractVM& diff, char marker);

    /// Exchanges each pair of adjacent units of width / 8 bytes, pairs counted from address 0,
    /// for every pair holding a mapped byte; such a pair ends fully mapped, others stay
    /// unmapped. Throws for a width above 64, not a multiple of 8, or 0, and (before writing)
    /// for a last pair past what the buffer can address. Holds the notify counter raised.
    static void swap(cAbstractVM& vm, std::uint32_t width);

    /// shuffleTo: cBufferShuffle from address 0 to the last mapped address of source.
    static void shuffleTo(cAbstractVM& source, cAbstractVM& destination,
                          std::uint32_t destinationOrg, std::uint32_t sourceOrg,
                          std::uint32_t position);
    /// splitTo: copies source out, empties destination, then cBufferSplit from address 0 to
    /// the last mapped address of source.
    static void splitTo(cAbstractVM& source, cAbstractVM& destination,
                        std::uint32_t destinationOrg, std::uint32_t sourceOrg,
                        std::uint32_t position);
};

/// Puts each source word of sourceOrg bits into slot position of the destination words of
/// destinationOrg bits. Holds the notify counters of both buffers raised while it lives;
/// the destructor lowers the source's, then the destination's.
class cBufferShuffle {
public:
    /// Checks the organisations (0, multiple of 8, destination a multiple of the source),
    /// then raises both counters. A failure raises none.
    cBufferShuffle(cAbstractVM& source, std::uint32_t sourceOrg, cAbstractVM& destination,
                   std::uint32_t destinationOrg);
    cBufferShuffle(const cBufferShuffle&) = delete;
    cBufferShuffle& operator=(const cBufferShuffle&) = delete;
    virtual ~cBufferShuffle() = default;

    /// Writes every mapped byte of source (a copy of the source buffer) in [first, last] to
    /// its destination address. Throws the position error before writing anything.
    void run(const cVMMMappedCopy& source, std::uint32_t first, std::uint32_t last,
             std::uint32_t position);
    /// (a - a mod w) * ratio + a mod w + position * w, w the source word size, wrapping at
    /// 2^32. Throws when position is not below the destination word size in bytes.
    [[nodiscard]] std::uint32_t destinationAddress(std::uint32_t address,
                                                   std::uint32_t position) const;

private:
    cAbstractVM& mSource;
    cAbstractVM& mDestination;
    std::uint32_t miSourceOrg;
    std::uint32_t miSourceWordSize;
    std::uint32_t miDestinationOrg;
    std::uint32_t miDestinationWordSize;
    std::uint32_t miRatio;
    // Declared destination first: the source's counter is lowered (and signals) first.
    cVMMNotifyLock mDestinationLock;
    cVMMNotifyLock mSourceLock;
};

/// Takes slot position out of every source word of sourceOrg bits and packs the slots into
/// the destination words of destinationOrg bits. Counters as cBufferShuffle.
class cBufferSplit {
public:
    /// Checks the organisations (0, multiple of 8, source larger than and a multiple of the
    /// destination), then raises both counters. A failure raises none.
    cBufferSplit(cAbstractVM& source, std::uint32_t sourceOrg, cAbstractVM& destination,
                 std::uint32_t destinationOrg);
    cBufferSplit(const cBufferSplit&) = delete;
    cBufferSplit& operator=(const cBufferSplit&) = delete;
    virtual ~cBufferSplit() = default;

    /// Source word k (from first + position * destination word size) gives its bytes
    /// 0 .. destination word size - 1, where mapped, to destination word k (from
    /// (first / source word size) * destination word size), for each k whose slot starts at
    /// or below last.
    void run(const cVMMMappedCopy& source, std::uint32_t first, std::uint32_t last,
             std::uint32_t position);

private:
    cAbstractVM& mSource;
    cAbstractVM& mDestination;
    std::uint32_t miSourceOrg;
    std::uint32_t miSourceWordSize;
    std::uint32_t miDestinationOrg;
    std::uint32_t miDestinationWordSize;
    cVMMNotifyLock mDestinationLock;
    cVMMNotifyLock mSourceLock;
};
