// cDemoTransfer: the demo device's own side of resource transfers: it writes the requests
// with which the device asks the host for a parameter, a file or a buffer window, reads the
// transfer parts the host sends back, reassembles parameters and files, applies buffer
// fragments to the chip memory and computes the CRC-16/ARC of what it received. Written
// apart from the host's transfer code, so that the two check each other.
#pragma once

#include "demodevice/cdemoframe.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cVMMPhysical;

/// Borrows the chip memory (it must outlive the object). Keeps one record per requested
/// resource: its kind, the bytes received so far (parameter, file) or the window (buffer).
/// Parts of resources it did not request, or that break the layout, are refused with the
/// serializer's errors or cDemoDeviceExceptions::throwBadFrame.
class cDemoTransfer {
public:
    explicit cDemoTransfer(cVMMPhysical& memory) noexcept : mMemory(memory) {}

    /// The request for a parameter ("ResourceParam") or a file ("ResourceFile"): a header.
    /// Records the resource as requested.
    tDemoBytes request(const kstd::cAsciiString& type, const kstd::cAsciiString& identifier,
                       std::uint32_t id);
    /// The request for the buffer window [offset, offset + size): header and Meta with
    /// Offset, Size and the version list of the chip's copy of the window.
    tDemoBytes bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                             std::uint32_t offset, std::uint32_t size);

    /// Reads one part for identifier; true when it completed the resource. A file whose
    /// bytes do not give the announced checksum is refused when it completes.
    bool receive(const kstd::cAsciiString& identifier, const tDemoBytes& part);
    /// CRC-16/ARC of a received parameter or file, or of a buffer window from its start up
    /// to its last written byte (unwritten bytes as the chip's erased value). Unknown
    /// identifier: cDemoDeviceExceptions::throwBadFrame.
    [[nodiscard]] std::uint16_t crc(const kstd::cAsciiString& identifier) const;

    /// The reassembled bytes of a parameter or file.
    [[nodiscard]] const std::vector<char>& bytes(const kstd::cAsciiString& identifier) const;

    /// Bitwise CRC-16/ARC of the bytes, continuing from crc.
    [[nodiscard]] static std::uint16_t crc16(std::uint16_t crc, const char* data,
                                             std::size_t size) noexcept;

private:
    struct cResource {
        std::string type;
        std::uint32_t id = 0;
        std::vector<char> bytes;
        std::uint64_t announced = 0; ///< Length or FileSize of the first part
        std::uint64_t fileCheckSum = 0;
        std::uint32_t offset = 0; ///< buffer window
        std::uint32_t size = 0;
        bool complete = false;
    };
    [[nodiscard]] const cResource& find(const kstd::cAsciiString& identifier) const;

    cVMMPhysical& mMemory;
    std::map<std::string, cResource> mResources;
};
