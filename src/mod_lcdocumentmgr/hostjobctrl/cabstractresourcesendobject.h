// cAbstractResourceSendObject: the base of the objects that transfer one resource between
// the host and the programmer device part by part (senders and fetchers).
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <cstdint>
#include <memory>

namespace ksa {
class cSerializeBinary;
}
class cTransferHeader;

/// One transfer of one resource, driven one part per sendPart call by its owner (the
/// document's resource control). Owns its two signals, which may be emitted with no slot
/// connected, and the writer and array of its parts, reused from part to part. Not copyable.
/// Main work queue only.
class cAbstractResourceSendObject {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Once per sent part: (document id, identifier, part bytes); the bytes are valid during
    /// the emission.
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const tBytes&>
        sigResourceSend;
    /// Once per fetch step: (document id, identifier, request bytes); the slot replaces the
    /// bytes with the device's reply before it returns.
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, tBytes&>
        sigResourceFetch;

    cAbstractResourceSendObject(const kstd::cAsciiString& identifier,
                                const kstd::cAsciiString& type,
                                const kstd::cAsciiString& transferType, std::uint32_t id);
    cAbstractResourceSendObject(const cAbstractResourceSendObject&) = delete;
    cAbstractResourceSendObject& operator=(const cAbstractResourceSendObject&) = delete;
    virtual ~cAbstractResourceSendObject();

    /// Produces and emits the next part (fetchers: the next request and reply). Nothing
    /// once canceled.
    virtual void sendPart(const kstd::cAsciiString& docId) = 0;
    [[nodiscard]] virtual bool isFinished() = 0;
    [[nodiscard]] virtual bool isCanceled() = 0;
    /// After it sendPart does nothing.
    virtual void cancel() = 0;
    /// Percent, 0 to 100.
    [[nodiscard]] virtual std::uint32_t progress() = 0;
    /// CRC-16/ARC of the whole resource (upper 48 bits zero).
    [[nodiscard]] virtual std::uint64_t checksum() = 0;

    [[nodiscard]] const kstd::cAsciiString& identifier() const noexcept { return msIdentifier; }
    [[nodiscard]] const kstd::cAsciiString& type() const noexcept { return msType; }
    [[nodiscard]] const kstd::cAsciiString& transferType() const noexcept {
        return msTransferType;
    }
    [[nodiscard]] std::uint32_t id() const noexcept { return muiId; }
    /// Names the device whose request the parts answer in their headers (EDInfoType,
    /// EDInfoID, EDInfoCustom), so that a gang hands them to that member alone.
    void setRequester(const kstd::cAsciiString& type, const kstd::cAsciiString& id,
                       const kstd::cAsciiString& custom);
    [[nodiscard]] const kstd::cAsciiString& edInfoType() const noexcept { return msEDInfoType; }
    [[nodiscard]] const kstd::cAsciiString& edInfoID() const noexcept { return msEDInfoID; }
    [[nodiscard]] const kstd::cAsciiString& edInfoCustom() const noexcept {
        return msEDInfoCustom;
    }

protected:
    /// Writes this object's header with progress to s (which then writes labels).
    void writeHeader(ksa::cSerializeBinary& s, std::uint32_t progress) const;
    /// Compares type, identifier and transfer id of a received header with this object's;
    /// a difference raises the matching mismatch error.
    void checkHeader(const cTransferHeader& received) const;
    /// Writes label and a context holding the label "Data" with n bytes from data.
    static void writeData(ksa::cSerializeBinary& s, const char* label, const char* data,
                          std::uint32_t n);
    /// The writer of this object's parts and requests, empty at every call: its array and
    /// the part's take turns, so parts cost no allocation once both have grown.
    [[nodiscard]] ksa::cSerializeBinary& partWriter();
    /// Moves the bytes of partWriter() into the part (the writer takes the part's array
    /// before) and emits it through sigResourceSend.
    void emitPart(const kstd::cAsciiString& docId);
    /// Moves the bytes of partWriter() into bytes, the same way.
    void takeWritten(tBytes& bytes);

private:
    kstd::cAsciiString msIdentifier;
    kstd::cAsciiString msType;
    kstd::cAsciiString msTransferType;
    std::uint32_t muiId;
    kstd::cAsciiString msEDInfoType;
    kstd::cAsciiString msEDInfoID;
    kstd::cAsciiString msEDInfoCustom;
    std::unique_ptr<ksa::cSerializeBinary> mpWriter;
    tBytes mPart;
};
