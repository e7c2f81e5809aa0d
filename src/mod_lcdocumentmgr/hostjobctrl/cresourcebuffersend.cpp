// The buffer sender: reading the device's request, the difference of the version lists and
// the fragments of the patch stream.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"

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
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include <algorithm>
#include <vector>

namespace {

const char* const cSourceFile = "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend";

} // namespace

void readVersionList(ksa::cAbstractDeserializer& d, tVMMVersionList& list) {
    ksa::cContext context(d.getContext(nullptr));
    while (!d.eoc()) {
        cVMMVersionPair pair;
        pair << d;
        list.insert(list.end(), pair);
    }
    context.release();
}

void checkWindow(const cAbstractVM& buffer, const kstd::cAsciiString& identifier,
                 std::uint64_t offset, std::uint64_t size) {
    // A physical buffer addresses 0 .. logicalSize(); a window 0 .. logicalSize() - 1.
    const std::uint64_t space =
        std::uint64_t{buffer.logicalSize()} + (buffer.isPhysical() != nullptr ? 1 : 0);
    if (offset > space || size > space - offset)
        cTransferExceptions::throwWindowOutside(identifier, offset, size, space);
}

cBufferWindow::cBufferWindow(cAbstractVM& buffer, std::uint64_t offset, std::uint64_t size)
    : mBuffer(buffer) {
    if (offset == 0 && size > 0xFFFFFFFFU)
        return;
    mpWindow = std::make_unique<cVMMLogical>(buffer, static_cast<std::uint32_t>(offset),
                                             static_cast<std::uint32_t>(size));
}

cBufferWindow::~cBufferWindow() = default;

cAbstractVM& cBufferWindow::vm() noexcept {
    if (mpWindow)
        return *mpWindow;
    return mBuffer;
}

std::uint16_t bufferChecksum(cAbstractVM& buffer) {
    cCrc16 crc;
    if (buffer.logicalSize() == 0)
        return crc.update(buffer.findPhysical().unInitializedValue());
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    buffer.calcLimits(first, last); // nothing mapped: last stays 0, the byte at 0 counts
    const std::uint32_t chunk = std::max<std::uint32_t>(buffer.findPhysical().pageSize(), 4096);
    std::vector<char> scratch(chunk);
    std::uint64_t address = 0;
    const std::uint64_t end = std::uint64_t{last} + 1;
    while (address < end) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(chunk, end - address));
        buffer.getBlock(static_cast<std::uint32_t>(address), scratch.data(), n);
        crc.update(scratch.data(), n);
        address += n;
    }
    return crc.value();
}

cResourceBufferSend::cResourceBufferSend(char unInitializedValue)
    : cAbstractResourceSendObject(kstd::cAsciiString(), "ResourceBuffer", "send", 0),
      mBuffer(unInitializedValue) {}

cResourceBufferSend::cResourceBufferSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                                         const tBytes& request, cAbstractVM& buffer,
                                         std::uint32_t dataBlockSize)
    : cAbstractResourceSendObject(identifier, "ResourceBuffer", "send", id), mBuffer(&buffer),
      muiDataBlockSize(dataBlockSize) {
    readRequest(request);
    KSTD_ASSERT(maprVMMPatchStream, cSourceFile);
}

cResourceBufferSend::~cResourceBufferSend() = default;

void cResourceBufferSend::readRequest(const tBytes& request) {
    if (request.length() == 0)
        cTransferExceptions::throwNoRequest(identifier());
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(request, 0)};
    cTransferHeader header;
    header.deserialize(d);
    checkHeader(header);

    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    tVMMVersionList target;
    d.findLabel("Meta");
    {
        // The reader leaves the context when the guard ends.
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("Offset").load(offset);
        d.findLabel("Size").load(size);
        d.findLabel("VersionList");
        readVersionList(d, target);
        meta.release();
    }

    if (offset == 0 && size == 0)
        cTransferExceptions::throwEmptyWindow();
    cAbstractVM& vm = mBuffer.origin();
    checkWindow(vm, identifier(), offset, size);
    maprWindow = std::make_unique<cBufferWindow>(vm, offset, size);
    tVMMVersionList host;
    maprWindow->vm().createVersionList(host, nullptr);
    cAbstractVM::createDiff(host, target, mlDiffVersionList);

    cAbstractVM::dbgShowVersionList(kstd::cAsciiString("HostVersionList") + identifier(), host);
    cAbstractVM::dbgShowVersionList(kstd::cAsciiString("TargetVersionList") + identifier(),
                                    target);
    cAbstractVM::dbgShowVersionList(kstd::cAsciiString("DiffVersionList") + identifier(),
                                    mlDiffVersionList);
    if (mlDiffVersionList.empty()) {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cSourceFile, __LINE__) << "Buffer " << identifier() << " is up to date.";
        out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
    }
    maprVMMPatchStream = std::make_unique<cVMMPatchStream>(maprWindow->vm(), mlDiffVersionList);
}

void cResourceBufferSend::sendPart(const kstd::cAsciiString& docId) {
    if (mbFinished || mbCanceled)
        return;
    KSTD_ASSERT(maprVMMPatchStream, cSourceFile);
    // Header and Meta come first but tell the state after this part: a copy of the stream
    // finds it before the fragment is written, in place, behind them.
    cVMMPatchStream ahead(*maprVMMPatchStream);
    const bool wrote = ahead.skipNextFragment(muiDataBlockSize);

    ksa::cSerializeBinary& s = partWriter();
    writeHeader(s, ahead.progress());
    s.newLabel("Meta");
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("BufferUnInitializedValue")
            .store(
                static_cast<unsigned char>(mBuffer.origin().findPhysical().unInitializedValue()));
        s.newLabel("LastPart").store(!wrote);
        meta.release();
    }
    s.newLabel("BufferData");
    {
        ksa::cContext data(s.newContext(nullptr));
        s.newLabel("Data");
        const unsigned int block = s.beginBlock();
        maprVMMPatchStream->getNextFragment(s, muiDataBlockSize);
        s.endBlock(block);
        data.release();
    }
    emitPart(docId);
    if (!wrote)
        mbFinished = true;
}

std::uint32_t cResourceBufferSend::progress() {
    return maprVMMPatchStream ? maprVMMPatchStream->progress() : 0;
}

std::uint64_t cResourceBufferSend::checksum() {
    if (!maprWindow)
        return bufferChecksum(mBuffer.origin());
    return bufferChecksum(maprWindow->vm());
}
