// The provider-module sender: loading the file, cutting it into parts and writing them.
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cresourceprovidermodulesend.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"

#include <algorithm>

namespace {
const char* const cResourceProviderModuleSendUnit =
    "mod_lcdocumentmgr/hostjobctrl/cresourceprovidermodulesend";
}

cResourceProviderModuleSend::cResourceProviderModuleSend()
    : msType(type()), msTransferType("send"), mFile(kucs::cString()) {
    sigResourceSend.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cResourceProviderModuleSend::cResourceProviderModuleSend(const kstd::cAsciiString& identifier,
                                                         const kio::cFileInfo& file,
                                                         std::uint32_t dataBlockSize)
    : msIdentifier(identifier), msType(type()), msTransferType("send"),
      muiDataBlockSize(dataBlockSize), mFile(file) {
    sigResourceSend.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    KSTD_ASSERT(muiDataBlockSize != 0, cResourceProviderModuleSendUnit);
    loadFile(file);
}

cResourceProviderModuleSend::~cResourceProviderModuleSend() = default;

void cResourceProviderModuleSend::loadFile(const kio::cFileInfo& file) {
    kpi::debugLine(cResourceProviderModuleSendUnit, __LINE__,
                   "cResourceProviderModuleSend::loadFile fullPath= ", file.fullPath());
    mData.clear();
    readResourceFile(file.fullPath(), mData);
    mFile = file;
    mui64FileCrc = cCrc16().update(mData.length() != 0 ? mData.data() : nullptr, mData.length());
}

void cResourceProviderModuleSend::prepareDataPart(std::uint32_t& offset, std::uint32_t& length,
                                                  bool& last) {
    last = false;
    if (isFinished())
        cTransferExceptions::throwNoFilePart();
    const std::uint32_t size = mData.length();
    offset = 0;
    length = 0;
    if (muiSentBytes == size) { // only an empty file at its first part
        last = true;
        return;
    }
    if (size < muiSentBytes)
        cTransferExceptions::throwSentBeyondSize(true);
    offset = muiSentBytes;
    length = std::min(size - muiSentBytes, muiDataBlockSize);
    if (length == 0)
        cTransferExceptions::throwNoFilePart();
    const std::uint64_t end = std::uint64_t{offset} + length;
    if (end > size)
        cTransferExceptions::throwIntendBeyondSize(true);
    last = end == size;
}

void cResourceProviderModuleSend::sendPart(const kstd::cAsciiString& docId) {
    if (mbCanceled)
        return;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool last = false;
    prepareDataPart(offset, length, last);

    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Meta");
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("type").store(msType);
        s.newLabel("identifier").store(msIdentifier);
        s.newLabel("FileName").store(mFile.fileName());
        s.newLabel("FileCrc16").store(mui64FileCrc);
        s.newLabel("FileSize").store(static_cast<unsigned int>(mData.length()));
        s.newLabel("Offset").store(static_cast<unsigned int>(offset));
        s.newLabel("LastPart").store(last);
        meta.release();
    }
    s.newLabel("FileData");
    {
        ksa::cContext data(s.newContext(nullptr));
        s.newLabel("Data").storeBlock(length != 0 ? mData.data() + offset : nullptr, length);
        data.release();
    }
    cByteArray part;
    s.swapData(part);
    sigResourceSend(docId, msIdentifier, part);
    muiSentBytes += length;
    ++muiPartsSent;
}

bool cResourceProviderModuleSend::isFinished() {
    if (muiPartsSent == 0)
        return false;
    if (muiSentBytes > mData.length())
        cTransferExceptions::throwSentBeyondSize(true);
    return muiSentBytes == mData.length();
}

std::uint32_t cResourceProviderModuleSend::progress() {
    const std::uint32_t size = mData.length();
    if (size == 0)
        return muiPartsSent != 0 ? 100 : 0;
    return static_cast<std::uint32_t>(std::uint64_t{muiSentBytes} * 100 / size);
}
