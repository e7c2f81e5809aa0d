// cResourceParamFetchSend: fetches the bytes of a parameter back from the programmer
// device, one request and reply per step.
#pragma once

#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

/// Type "ResourceParam", transfer type "fetchsend". Owns (shares) the collected bytes.
/// Replies are outside data: the first reply's Length is the announced size; every later
/// Length must equal it and every part must end inside it (checked in 64 bits) before it is
/// stored. A part may not start behind a gap, so the bytes grow (geometrically) only with
/// the data received; a reply with LastPart must complete the announced size.
class cResourceParamFetchSend : public cAbstractResourceSendObject {
public:
    cResourceParamFetchSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                            std::uint32_t dataBlockSize);

    /// Emits the request (Header with progress 0, Meta with DataBlockSize) and stores the
    /// part of the reply left in the bytes. Nothing once canceled or finished.
    void sendPart(const kstd::cAsciiString& docId) override;
    bool isFinished() override { return mbFinished; }
    bool isCanceled() override { return mbCanceled; }
    void cancel() override { mbCanceled = true; }
    std::uint32_t progress() override { return mhReceivedHeader.progress(); }
    /// CRC-16 of the bytes received.
    std::uint64_t checksum() override;

    /// The bytes received so far; the whole parameter once finished.
    [[nodiscard]] const tBytes& data() const noexcept { return mData.origin(); }
    [[nodiscard]] const kstd::tSharedObject<tBytes>& sharedData() const noexcept {
        return mData.shared();
    }

private:
    cByteArrayHnd mData;
    bool mbCanceled = false;
    std::uint32_t muiDataBlockSize;
    std::uint32_t muiLastOffset = 0;
    std::uint32_t muiLastLength = 0;
    bool mbSizeKnown = false;
    bool mbFinished = false;
    std::uint32_t muiLength = 0;
    std::uint64_t mui64End = 0;
    cTransferHeader mhReceivedHeader;
};
