// cResourceBufferFetchSend: fetches a buffer window back from the programmer device, one
// request and reply per step, applying the device's patch fragments to the window.
#pragma once

#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmversion.h"
#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include <memory>

class cVMMLogical;

/// Type "ResourceBuffer", transfer type "fetchsend". Owns its window onto the buffer, which
/// it borrows (the buffer must outlive it). Replies are outside data: header, uninitialised
/// value and every address the fragment touches are checked before anything is applied.
class cResourceBufferFetchSend : public cAbstractResourceSendObject {
public:
    /// A window from offset with size onto buffer (checked in 64 bits against the buffer)
    /// and the window's version list, taken now.
    cResourceBufferFetchSend(const kstd::cAsciiString& identifier, std::uint64_t offset,
                             std::uint64_t size, std::uint32_t id, cAbstractVM& buffer,
                             std::uint32_t dataBlockSize);
    ~cResourceBufferFetchSend() override;

    /// Emits the next request through sigResourceFetch and applies the reply left in the
    /// bytes. A reply with another header, uninitialised value or with records outside the
    /// window is refused (nothing of it applied); a malformed one fails with the
    /// deserializer's errors.
    void sendPart(const kstd::cAsciiString& docId) override;
    bool isFinished() override { return mbFinished; }
    bool isCanceled() override;
    void cancel() override;
    /// The device's progress from the last reply; 0 before it.
    std::uint32_t progress() override { return mhReceivedHeader.progress(); }
    std::uint64_t checksum() override;

private:
    void applyReply(const tBytes& reply);
    /// Throws unless every record of fragment stays inside the window.
    void checkFragment(const cVMMPatchStream::tFragmentView& fragment) const;

    cVmmHnd mBuffer;
    std::unique_ptr<cVMMLogical> maprVMMLogical;
    tVMMVersionList mlSenderVersionList;
    bool mbCanceled = false;
    bool mbInitPartSent = false;
    std::uint32_t muiDataBlockSize;
    bool mbFinished = false;
    std::uint32_t muiOffset;
    std::uint32_t muiSize;
    cTransferHeader mhReceivedHeader;
    /// The request, then the device's reply; reused from step to step.
    tBytes mBytes;
};
