// cResourceBufferSend: brings the device's copy of a buffer window up to date, sending only
// the pages whose versions differ, as patch fragments.
#pragma once

#include "lib_vmm/core/cvmmversion.h"
#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"

#include <memory>

class cVMMLogical;
class cVMMPatchStream;
class cBufferWindow;
namespace ksa {
class cAbstractDeserializer;
}

/// Reads the device's buffer request at construction (window and the device's version
/// list) and then sends one patch fragment per part, ending with an empty part that has
/// LastPart set. Owns its window and patch stream; borrows the buffer, which must outlive
/// it. Type "ResourceBuffer", transfer type "send".
class cResourceBufferSend : public cAbstractResourceSendObject {
public:
    /// An own empty buffer and no request: only for asking the type; never sent.
    explicit cResourceBufferSend(char unInitializedValue);
    /// Reads request: Header (type, identifier and id must match), Meta with Offset and
    /// Size (unsigned 64-bit) and VersionList. Throws on an empty request, a mismatching
    /// header, a window of offset 0 and size 0, a window that does not lie inside the
    /// buffer (checked in 64 bits) and with the deserializer's errors on a malformed one.
    cResourceBufferSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                        const tBytes& request, cAbstractVM& buffer, std::uint32_t dataBlockSize);
    ~cResourceBufferSend() override;

    /// Writes and emits the next part: Header, Meta (BufferUnInitializedValue, LastPart)
    /// and BufferData/Data with the next fragment (empty, with LastPart, after the last).
    void sendPart(const kstd::cAsciiString& docId) override;
    bool isFinished() override { return mbFinished; }
    bool isCanceled() override { return mbCanceled; }
    void cancel() override { mbCanceled = true; }
    /// The patch stream's progress; 0 without one.
    std::uint32_t progress() override;
    /// CRC-16 of the window's bytes up to its last written one (unwritten bytes as the
    /// uninitialised value).
    std::uint64_t checksum() override;

private:
    void readRequest(const tBytes& request);

    cVmmHnd mBuffer;
    std::unique_ptr<cBufferWindow> maprWindow;
    tVMMVersionList mlDiffVersionList;
    std::unique_ptr<cVMMPatchStream> maprVMMPatchStream;
    bool mbCanceled = false;
    std::uint32_t muiDataBlockSize = 0;
    bool mbFinished = false;
};

/// CRC-16/ARC of the bytes of buffer from address 0 up to and including its last mapped
/// address, unmapped bytes counting as the uninitialised value; a buffer without a mapped
/// byte gives the CRC of its byte at address 0. Cost: one block walk and one read of that
/// range in page-sized blocks.
[[nodiscard]] std::uint16_t bufferChecksum(cAbstractVM& buffer);

/// Checks that the window [offset, offset + size) lies inside buffer, in 64 bits; else
/// throws the window error naming identifier.
void checkWindow(const cAbstractVM& buffer, const kstd::cAsciiString& identifier,
                 std::uint64_t offset, std::uint64_t size);

/// The window [offset, offset + size) of a buffer, as checkWindow lets it pass. A window's
/// size is a 32-bit count: the whole 32-bit space of a physical buffer (offset 0, size 2^32)
/// is the buffer itself, so that its last address, 0xFFFFFFFF, is inside. Borrows the buffer,
/// which must outlive it.
class cBufferWindow {
public:
    cBufferWindow(cAbstractVM& buffer, std::uint64_t offset, std::uint64_t size);
    cBufferWindow(const cBufferWindow&) = delete;
    cBufferWindow& operator=(const cBufferWindow&) = delete;
    ~cBufferWindow();

    /// The window as a buffer, with window addresses.
    [[nodiscard]] cAbstractVM& vm() noexcept;

private:
    cAbstractVM& mBuffer;
    std::unique_ptr<cVMMLogical> mpWindow; ///< none for the whole space
};

/// Appends the version list context that follows in d to list (the deserializer's errors on
/// a malformed one).
void readVersionList(ksa::cAbstractDeserializer& d, tVMMVersionList& list);
