// The buffer script methods that work on whole ranges or whole buffers: copyTo, fill,
// lastMappedAddr, firstMappedAddr, mappedBytes, checksum, compare, shuffleTo, splitTo, swap. Each resolves its buffers
// and hands the work to cVMMBufferOps, which goes by mapped runs, never byte by byte.
#pragma once

#include "lib_vmmksl/ksltypes/cvmmmethod.h"

#include <cstdint>

/// copyTo(destination): empties the destination, then writes every mapped block of the
/// object's buffer to it at the same address. Uninitialised values stay. A destination
/// that is the source or shares its physical buffer is written from a copy.
class cMthCopy : public cVMMMethod {
public:
    cMthCopy(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// fill(start, size, width, pattern): the pattern's bytes from the least significant on,
/// restarting every width / 8 bytes; width errors before any write, a range past
/// 0xFFFFFFFF raises the range error. One change (0, 0) at the end.
class cMthFill : public cVMMMethod {
public:
    cMthFill(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// lastMappedAddr(): the highest mapped address as int; "Object "<name>" has no mapped
/// data!" for an empty buffer.
class cMthLastMappedAddr : public cVMMMethod {
public:
    cMthLastMappedAddr(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;

private:
    /// The last address a block walk of vm reports; found tells whether it reported any.
    [[nodiscard]] static std::uint64_t getLastMappedAddr(const cAbstractVM& vm, bool& found);
};

/// firstMappedAddr(from): the lowest mapped address at or above from as int; -1 when no
/// byte there is mapped (or from lies beyond the 32-bit space). One block walk from from.
class cMthFirstMappedAddr : public cVMMMethod {
public:
    cMthFirstMappedAddr(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// mappedBytes(from): the number of mapped bytes at or above from, by mapped runs (one block
/// walk from from); 0 for from beyond the 32-bit space.
class cMthMappedBytes : public cVMMMethod {
public:
    cMthMappedBytes(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// checksum(kind, start, size): for kind "simpleSum" "   CS: " and the 64-bit sum of the
/// range (unmapped bytes count as the uninitialised value) in upper-case hexadecimal; any
/// other kind gives "UNKNOWN CS.". Size 0 fails the assertion "iSize"; a range past
/// 0xFFFFFFFF raises the range error.
class cMthChecksum : public cVMMMethod {
public:
    cMthChecksum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// compare(other, difference, marker): empties difference and writes the marker's low
/// byte at every address (from the lowest to the highest mapped address of either) where
/// the object's buffer and other differ; returns their number.
class cMthCompare : public cVMMMethod {
public:
    cMthCompare(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// The reorganising methods: (destination, uiDestDataOrg, uiSrcDataOrg, DI) handed to one
/// cVMMBufferOps operation with the object's buffer as source.
class cVMMReorganiseMethod : public cVMMMethod {
public:
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;

protected:
    using tOperation = void (*)(cAbstractVM& source, cAbstractVM& destination,
                                std::uint32_t destinationOrg, std::uint32_t sourceOrg,
                                std::uint32_t position);
    cVMMReorganiseMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType,
                         const char* name, tOperation operation);

private:
    tOperation mOperation;
};

/// shuffleTo(destination, uiDestDataOrg, uiSrcDataOrg, DI): each source word into slot DI
/// of the wider destination words (cBufferShuffle).
class cMthShuffle : public cVMMReorganiseMethod {
public:
    cMthShuffle(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
};

/// splitTo(destination, uiDestDataOrg, uiSrcDataOrg, DI): empties the destination, then
/// slot DI of every wider source word packed into it (cBufferSplit).
class cMthSplit : public cVMMReorganiseMethod {
public:
    cMthSplit(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
};

/// swap(width): exchanges adjacent units of width / 8 bytes from address 0 on, for every
/// pair holding a mapped byte. Width errors (above 64, not a multiple of 8, 0) come before
/// the buffer or its notify counter is touched. One change (0, 0) at the end.
class cMthSwap : public cVMMMethod {
public:
    cMthSwap(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};
