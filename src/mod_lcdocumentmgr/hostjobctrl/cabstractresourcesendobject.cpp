// The common part of senders and fetchers: signals, names and the header of their parts.
#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

cAbstractResourceSendObject::cAbstractResourceSendObject(const kstd::cAsciiString& identifier,
                                                         const kstd::cAsciiString& type,
                                                         const kstd::cAsciiString& transferType,
                                                         std::uint32_t id)
    : msIdentifier(identifier), msType(type), msTransferType(transferType), muiId(id) {
    sigResourceSend.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigResourceFetch.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractResourceSendObject::~cAbstractResourceSendObject() = default;

void cAbstractResourceSendObject::setRequester(const kstd::cAsciiString& type,
                                                const kstd::cAsciiString& id,
                                                const kstd::cAsciiString& custom) {
    msEDInfoType = type;
    msEDInfoID = id;
    msEDInfoCustom = custom;
}

void cAbstractResourceSendObject::writeHeader(ksa::cSerializeBinary& s,
                                              std::uint32_t progress) const {
    s.setPreferNoLabels(false);
    cTransferHeader header(msType, msIdentifier, msTransferType, muiId, progress, msEDInfoType,
                           msEDInfoID, msEDInfoCustom);
    header.serialize(s);
}

void cAbstractResourceSendObject::checkHeader(const cTransferHeader& received) const {
    if (!(received.type() == msType))
        cTransferExceptions::throwTypeMismatch(received.type(), msType);
    if (!(received.identifier() == msIdentifier))
        cTransferExceptions::throwIdentifierMismatch(received.identifier(), msIdentifier);
    if (received.id() != muiId)
        cTransferExceptions::throwTransferIdMismatch(received.id(), muiId);
}

void cAbstractResourceSendObject::writeData(ksa::cSerializeBinary& s, const char* label,
                                            const char* data, std::uint32_t n) {
    s.newLabel(label);
    ksa::cContext context(s.newContext(nullptr));
    s.newLabel("Data").storeBlock(data, n);
    context.release();
}

ksa::cSerializeBinary& cAbstractResourceSendObject::partWriter() {
    if (!mpWriter)
        mpWriter = std::make_unique<ksa::cSerializeBinary>();
    mpWriter->clear();
    return *mpWriter;
}

void cAbstractResourceSendObject::takeWritten(tBytes& bytes) { mpWriter->swapData(bytes); }

void cAbstractResourceSendObject::emitPart(const kstd::cAsciiString& docId) {
    takeWritten(mPart);
    sigResourceSend(docId, msIdentifier, mPart);
}
