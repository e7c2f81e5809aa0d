// The binary format.
#include "lib_vmmfilesupport/vmmfilesupportbin.h"

#include "kov_core/std/casciistring.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"

#include <algorithm>

kstd::cAsciiString cVMMBin::filter() const { return "*.bin"; }

bool cVMMBin::probe(const cVMMFileData&) { return true; }

void cVMMBin::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                   std::uint32_t size, kstd::cAsciiString&, std::uint32_t flags) {
    clearWarnings();
    std::uint32_t from = 0;
    std::uint32_t count = 0;
    checkReadArgs(data, offset, size, flags, from, count, buffer);
    if ((flags & cVMMLoadKeepContent) == 0)
        buffer.unmapAll();
    constexpr std::uint32_t cChunk = 4096;
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t n = std::min(cChunk, count - done);
        buffer.setBlock(from + done, data.proxyProvideData(from + done, n), n);
        done += n;
    }
}

void cVMMBin::save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                   std::uint32_t size, const kstd::cAsciiString&) {
    // The image grows by gaps of any length: refuse one past what a file can take.
    const std::uint64_t total =
        out.size() + std::uint64_t{offset} + (size != 0 ? size : getvmmdatasize(buffer));
    if (total > 0xFFFFFFFFu)
        cVMMFileExceptions::throwImageTooLarge(total);
    out.appendElements(offset, '\0');
    cVMMBinHandler writer(*this, out, offset, size);
    buffer.foreachMappedBlock(writer, 0);
}

bool cVMMBinHandler::writeData(std::uint32_t, std::uint32_t size, const char* data) {
    output().append(data, size);
    return true;
}

bool cVMMBinHandler::writeGap(std::uint32_t, std::uint32_t size) {
    // In pieces, so that a sink takes a long gap as it grows.
    while (size != 0) {
        const std::uint32_t n = std::min(size, cDrainSize);
        output().appendElements(n, '\0');
        drainOutput();
        size -= n;
    }
    return true;
}
