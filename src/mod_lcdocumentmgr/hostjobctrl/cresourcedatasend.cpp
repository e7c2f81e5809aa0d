// Cutting parameter and file bytes into parts.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcedatasend.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"

#include <algorithm>

cResourceDataSend::cResourceDataSend(const kstd::cAsciiString& identifier,
                                     const kstd::cAsciiString& type, std::uint32_t id,
                                     std::uint32_t dataBlockSize, bool file)
    : cAbstractResourceSendObject(identifier, type, "send", id), muiDataBlockSize(dataBlockSize),
      mbFile(file) {}

void cResourceDataSend::throwNoPart() const {
    if (mbFile)
        cTransferExceptions::throwNoFilePart();
    cTransferExceptions::throwNoParamPart();
}

void cResourceDataSend::sendPart(const kstd::cAsciiString& docId) {
    if (mbCanceled)
        return;
    if (isFinished())
        throwNoPart();
    const std::uint32_t size = total();
    std::uint32_t offset = 0;
    std::uint32_t n = 0;
    bool last = true; // a resource of size 0 goes as one part without data
    if (muiSentBytes != size) {
        if (muiSentBytes > size)
            cTransferExceptions::throwSentBeyondSize(mbFile);
        offset = muiSentBytes;
        n = std::min(size - offset, muiDataBlockSize);
        if (n == 0)
            throwNoPart();
        const std::uint64_t end = std::uint64_t{offset} + n;
        if (end > size)
            cTransferExceptions::throwIntendBeyondSize(mbFile);
        last = end == size;
    }

    ksa::cSerializeBinary& s = partWriter();
    writeHeader(s, progress());
    s.newLabel("Meta");
    ksa::cContext meta(s.newContext(nullptr));
    writeMeta(s, offset, last);
    meta.release();
    writeData(s, mbFile ? "FileData" : "ParamData", n != 0 ? bytes().data() + offset : nullptr, n);
    emitPart(docId);
    muiSentBytes += n;
    ++muiPartsSent;
}

bool cResourceDataSend::isFinished() {
    if (muiPartsSent == 0)
        return false;
    if (muiSentBytes > total())
        cTransferExceptions::throwSentBeyondSize(mbFile);
    return muiSentBytes == total();
}

std::uint32_t cResourceDataSend::progress() {
    const std::uint32_t size = total();
    if (size == 0)
        return muiPartsSent != 0 ? 100 : 0;
    return static_cast<std::uint32_t>(std::uint64_t{muiSentBytes} * 100 / size);
}

std::uint64_t cResourceDataSend::checksum() {
    const tBytes& data = bytes();
    return cCrc16().update(data.length() != 0 ? data.data() : nullptr, data.length());
}
