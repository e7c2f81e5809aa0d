// cDemoTransfer: the demo device's own side of resource transfers: it writes the requests
// with which the device asks the host for a parameter, a file or a buffer window, reads the
// transfer parts the host sends back, reassembles parameters and files, applies buffer
// fragments to the chip memory and computes the CRC-16/ARC of what it received. Written
// apart from the host's transfer code, so that the two check each other.
#pragma once

#include "demodevice/cdemoframe.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmversion.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cVMMPhysical;
class cVMMPatchStream;
class cVMMLogical;
namespace ksa {
class cSerializeBinary;
}

/// Borrows the chip memory (it must outlive the object). Keeps one record per requested
/// resource: its kind, the bytes received so far (parameter, file) or the window (buffer),
/// and one record per buffer fetch of the host. Parts of resources it did not request, or
/// that break the layout, are refused with the serializer's errors or
/// cDemoDeviceExceptions::throwBadFrame.
class cDemoTransfer {
public:
    /// Largest fragment a fetch reply carries, whatever the host asks for, so that a reply
    /// fits into one frame.
    static constexpr std::uint32_t cFetchBlockLimit = 512U << 10;

    explicit cDemoTransfer(cVMMPhysical& memory) noexcept;
    cDemoTransfer(const cDemoTransfer&) = delete;
    cDemoTransfer& operator=(const cDemoTransfer&) = delete;
    ~cDemoTransfer();

    /// The device identity that the headers of later requests carry (EDInfoType, EDInfoID,
    /// EDInfoCustom), so that the host's listeners know which device asks; none before.
    void setDeviceInfo(const kstd::cAsciiString& type, const kstd::cAsciiString& serial,
                       const kstd::cAsciiString& custom);

    /// The request for a parameter ("ResourceParam") or a file ("ResourceFile"): a header.
    /// Records the resource as requested.
    tDemoBytes request(const kstd::cAsciiString& type, const kstd::cAsciiString& identifier,
                       std::uint32_t id);
    /// The request for the buffer window [offset, offset + size): header and Meta with
    /// Offset, Size and the version list of the chip's copy of the window. The window lies
    /// in the 32-bit space (offset + size <= 2^32); size 2^32 is the whole space.
    tDemoBytes bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                             std::uint32_t offset, std::uint64_t size);
    /// The same for a window of target (borrowed until the next request of identifier): the
    /// version list is target's, and the parts received are applied to target.
    tDemoBytes bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                             std::uint32_t offset, std::uint64_t size, cVMMPhysical& target);

    /// Answers a buffer fetch request of the host for identifier: the first request
    /// (InitPart) opens the window onto the chip memory and takes the pages in which the
    /// chip differs from the host's version list; every request gets the next patch
    /// fragment of at most the requested DataBlockSize (cFetchBlockLimit at most), the last
    /// reply an empty fragment with LastPart. The reply is written through reply at its
    /// position, the chip's bytes straight into it. last tells whether this was the last
    /// reply. Requests of another type, a window outside the 32-bit space, a follow-up
    /// without first request or another erased value throw
    /// cDemoDeviceExceptions::throwBadFrame, before anything is written.
    void fetch(const kstd::cAsciiString& identifier, const tDemoBytesView& request,
               ksa::cSerializeBinary& reply, bool& last);

    /// Reads one part for identifier where it lies; true when it completed the resource. A
    /// file whose bytes do not give the announced checksum is refused when it completes.
    bool receive(const kstd::cAsciiString& identifier, const tDemoBytesView& part);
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
        std::uint64_t size = 0;
        cVMMPhysical* target = nullptr; ///< where buffer parts go
        bool complete = false;
    };
    /// A buffer fetch in progress.
    struct cFetch {
        std::uint32_t id = 0;
        std::uint32_t blockSize = 0;
        std::unique_ptr<cVMMLogical> window;
        tVMMVersionList diff;
        std::unique_ptr<cVMMPatchStream> stream;
        bool finished = false;
        cFetch();
        ~cFetch();
    };
    [[nodiscard]] const cResource& find(const kstd::cAsciiString& identifier) const;

    /// The header of a request with the device identity, when one is set.
    void writeRequestHeader(ksa::cSerializeBinary& s, const kstd::cAsciiString& type,
                            const kstd::cAsciiString& identifier, std::uint32_t id) const;

    cVMMPhysical& mMemory;
    bool mHasDeviceInfo = false;
    kstd::cAsciiString mEDInfoType;
    kstd::cAsciiString mEDInfoID;
    kstd::cAsciiString mEDInfoCustom;
    std::map<std::string, cResource> mResources;
    std::map<std::string, cFetch> mFetches;
};
