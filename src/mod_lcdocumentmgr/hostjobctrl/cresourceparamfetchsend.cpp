// The parameter fetcher: requests, and the checks and assembly of the device's replies.
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamfetchsend.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"

#include <algorithm>
#include <cstring>

namespace {

/// Writes n bytes from p at offset (at most the current length) into data, growing it by
/// appends.
void storeAt(cAbstractResourceSendObject::tBytes& data, std::uint32_t offset, const char* p,
             std::uint32_t n) {
    const std::uint32_t inside = std::min<std::uint32_t>(n, data.length() - offset);
    if (inside != 0)
        std::memcpy(data.data() + offset, p, inside);
    if (inside < n)
        data.append(p + inside, n - inside);
}

} // namespace

cResourceParamFetchSend::cResourceParamFetchSend(const kstd::cAsciiString& identifier,
                                                 std::uint32_t id, std::uint32_t dataBlockSize)
    : cAbstractResourceSendObject(identifier, "ResourceParam", "fetchsend", id),
      mData(kstd::tSharedObject<tBytes>(new tBytes)), muiDataBlockSize(dataBlockSize) {
    mData.origin().setFitOnErase(false);
}

void cResourceParamFetchSend::sendPart(const kstd::cAsciiString& docId) {
    if (mbCanceled || mbFinished)
        return;
    tBytes bytes;
    {
        ksa::cSerializeBinary s;
        writeHeader(s, 0);
        s.newLabel("Meta");
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("DataBlockSize").store(static_cast<unsigned int>(muiDataBlockSize));
        meta.release();
        s.swapData(bytes);
    }
    sigResourceFetch(docId, identifier(), bytes);

    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    cTransferHeader header;
    header.deserialize(d);
    unsigned int length = 0;
    unsigned int offset = 0;
    bool last = false;
    tBytes part;
    // Each reading guard ends with its block: the reader leaves a context only then.
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("Length").load(length);
        d.findLabel("Offset").load(offset);
        d.findLabel("LastPart").load(last);
        meta.release();
    }
    d.findLabel("ParamData");
    {
        ksa::cContext data(d.getContext(nullptr));
        d.findLabel("Data").loadBlock(part);
        data.release();
    }

    // Everything is checked before a byte is stored.
    if (mbSizeKnown && length != muiLength)
        cTransferExceptions::throwSizeMismatch(length, muiLength);
    const std::uint64_t end = std::uint64_t{offset} + part.length();
    if (end > length)
        cTransferExceptions::throwSizeMismatch(end, length);
    // No part ahead of the bytes received: the data grows only with data that arrived.
    if (part.length() != 0 && offset > mui64End)
        cTransferExceptions::throwFetchGap(identifier(), offset, mui64End);
    const std::uint64_t reached = std::max(mui64End, part.length() != 0 ? end : mui64End);
    if (last && reached != length)
        cTransferExceptions::throwIncompleteFetch(identifier(), reached, length);

    mhReceivedHeader = header;
    mbSizeKnown = true;
    muiLength = length;
    if (part.length() != 0)
        storeAt(mData.origin(), offset, part.data(), part.length());
    mui64End = reached;
    muiLastOffset = offset;
    muiLastLength = part.length();
    mbFinished = last;
}

std::uint64_t cResourceParamFetchSend::checksum() {
    cCrc16 crc;
    const tBytes& bytes = mData.origin();
    return crc.update(bytes.length() != 0 ? bytes.data() : nullptr, bytes.length());
}
