// The buffer fetcher: requests, and the checks and application of the device's fragments.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"

namespace {

const char* const cSourceFile = "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend";

void trace(unsigned int line, const char* text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(cSourceFile, line) << text;
    out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cResourceBufferFetchSend::cResourceBufferFetchSend(const kstd::cAsciiString& identifier,
                                                   std::uint64_t offset, std::uint64_t size,
                                                   std::uint32_t id, cAbstractVM& buffer,
                                                   std::uint32_t dataBlockSize)
    : cAbstractResourceSendObject(identifier, "ResourceBuffer", "fetchsend", id),
      mBuffer(&buffer), muiDataBlockSize(dataBlockSize),
      muiOffset(static_cast<std::uint32_t>(offset)), muiSize(static_cast<std::uint32_t>(size)) {
    checkWindow(buffer, identifier, offset, size);
    maprVMMLogical = std::make_unique<cVMMLogical>(buffer, muiOffset, muiSize);
    maprVMMLogical->createVersionList(mlSenderVersionList, nullptr);
}

cResourceBufferFetchSend::~cResourceBufferFetchSend() = default;

bool cResourceBufferFetchSend::isCanceled() {
    trace(__LINE__, "cResourceBufferFetchSend::isCanceled()");
    return mbCanceled;
}

void cResourceBufferFetchSend::cancel() {
    trace(__LINE__, "cResourceBufferFetchSend::cancel");
    mbCanceled = true;
}

void cResourceBufferFetchSend::sendPart(const kstd::cAsciiString& docId) {
    if (mbFinished || mbCanceled)
        return;
    const auto unInitialized =
        static_cast<unsigned char>(mBuffer.origin().findPhysical().unInitializedValue());
    {
        ksa::cSerializeBinary& s = partWriter();
        writeHeader(s, mbInitPartSent ? progress() : 0);
        s.newLabel("Meta");
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("InitPart").store(!mbInitPartSent);
        if (!mbInitPartSent) {
            s.newLabel("DataBlockSize").store(static_cast<unsigned int>(muiDataBlockSize));
            s.newLabel("Offset").store(static_cast<unsigned int>(muiOffset));
            s.newLabel("Size").store(static_cast<unsigned int>(muiSize));
            s.newLabel("SenderVersionList");
            ksa::cContext list(s.newContext(nullptr));
            for (const cVMMVersionPair& pair : mlSenderVersionList)
                pair >> s;
            list.release();
        }
        s.newLabel("BufferUnInitializedValue").store(unInitialized);
        meta.release();
        takeWritten(mBytes);
    }
    sigResourceFetch(docId, identifier(), mBytes);
    mbInitPartSent = true;
    if (mbCanceled)
        return;
    applyReply(mBytes);
}

void cResourceBufferFetchSend::applyReply(const tBytes& reply) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(reply, 0)};
    cTransferHeader header;
    header.deserialize(d);
    checkHeader(header);

    unsigned char received = 0;
    bool last = false;
    // Each reading guard ends with its block: the reader leaves a context only then.
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("BufferUnInitializedValue").load(received);
        d.findLabel("LastPart").load(last);
        meta.release();
    }
    const auto expected =
        static_cast<unsigned char>(mBuffer.origin().findPhysical().unInitializedValue());
    if (received != expected)
        cTransferExceptions::throwUnInitializedValueMismatch(received, expected);

    // The fragment is read where it lies in the reply.
    cVMMPatchStream::tFragmentView fragment;
    d.findLabel("BufferData");
    {
        ksa::cContext data(d.getContext(nullptr));
        d.findLabel("Data");
        unsigned int pos = 0;
        std::uint64_t size = 0;
        d.getNextBlockInfo(pos, size); // checked against the reply; leaving passes over it
        fragment.set(reply, pos, static_cast<unsigned int>(size));
        data.release();
    }

    KSTD_ASSERT(maprVMMLogical, cSourceFile);
    checkFragment(fragment);
    mhReceivedHeader = header;
    cVMMPatchStream::applyFragment(*maprVMMLogical, fragment, cVMMPatchStream::amApplyVersion);
    // Data read from the device is the user's until it is saved.
    if (fragment.length() != 0)
        if (cAbstractVMUIData* ui = mBuffer.origin().hasUIData())
            ui->markReadFromDevice();
    mbFinished = last;
}

void cResourceBufferFetchSend::checkFragment(const cVMMPatchStream::tFragmentView& fragment) const {
    if (fragment.length() == 0)
        return;
    // Fragments carry physical addresses: data must lie in the window's physical range, a
    // page record (unmap, version) must name a page that overlaps it.
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    maprVMMLogical->physicalRange(first, end);
    const std::uint64_t pageSize = mBuffer.origin().findPhysical().pageSize();
    const std::uint64_t firstPage = first - first % pageSize;
    ksa::cDeserializeBinary d{fragment};
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext record(d.getContext(nullptr));
        std::uint64_t address = 0;
        d.load(address);
        if (name == "map" || name == "unmap_and_map") {
            unsigned int pos = 0;
            std::uint64_t size = 0;
            d.getNextBlockInfo(pos, size);
            if (address < first || address > end || size > end - address)
                cTransferExceptions::throwFragmentOutside(identifier(), address);
        } else if (name == "unmap" || name == "sv") {
            if (address < firstPage || address >= end)
                cTransferExceptions::throwFragmentOutside(identifier(), address);
        }
        record.release();
    }
}

std::uint64_t cResourceBufferFetchSend::checksum() {
    KSTD_ASSERT(maprVMMLogical, cSourceFile);
    return bufferChecksum(*maprVMMLogical);
}
