// Developer aids of the buffer library: the block dump handler and the memory layout report
// of a physical buffer (a map of every mapped byte and a hex dump of every block).
#pragma once

#include "lib_vmm/cabstractvm.h"

#include <cstdint>
#include <iosfwd>
#include <string>

/// Dumps every block of a walk: a header line on the debug output and, on the text stream
/// (not owned; may be null), the header, an underline and a hex dump of 16 bytes per line.
/// Without a stream or data it stops the walk at the first block.
class cVMMDbgHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    explicit cVMMDbgHandler(std::ostream* out) noexcept : mpOut(out) {}

    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;
    /// Writes "----------- no more blocks ----------" and a line end to the stream.
    virtual void noMoreBlocks();

private:
    std::ostream* mpOut;
};

/// The layout report of physical buffers.
class cVMMDebug {
public:
    /// Writes the report of buffer to the file (replacing it): memory model, address space,
    /// page figures, the map of addresses 0 to the end of the last mapped page (129 per
    /// line; "." unmapped, letters, digits and blanks as themselves, "?" else; lines
    /// without a mapped byte are counted, not written) and the block dump. A file that
    /// cannot be opened gives no output and no error. Cost: O(mapped pages * page size +
    /// number of lines up to the last page); meant for development.
    static void writeVMMLayout(const std::string& fileName, cVMMPhysical& buffer);
};
