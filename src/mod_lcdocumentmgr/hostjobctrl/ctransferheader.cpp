// The transfer header: writing it, and reading it the way the device plug-ins expect (the
// first five values by position, the device information texts by label).
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

namespace {

const char* const cSourceFile = "mod_lcdocumentmgr/hostjobctrl/ctransferheader";

/// One trace line on the debug output: text, then value when it is not null.
void trace(unsigned int line, const char* text, const kstd::cAsciiString* value = nullptr) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    kpi::cAbstractOut& m = out.debugMessage(cSourceFile, line);
    m << text;
    if (value != nullptr)
        m << " " << *value;
    out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
}

/// Reads the text under label into value when the label is in the current context.
void readOptional(ksa::cAbstractDeserializer& d, const char* label, const char* traceText,
                  kstd::cAsciiString& value) {
    if (!d.tryFindLabel(kstd::cAsciiString(label)))
        return;
    d.load(value);
    trace(__LINE__, traceText, &value);
}

} // namespace

cTransferHeader::cTransferHeader(const kstd::cAsciiString& type,
                                 const kstd::cAsciiString& identifier,
                                 const kstd::cAsciiString& transferType, std::uint32_t id,
                                 std::uint32_t progress, const kstd::cAsciiString& edInfoType,
                                 const kstd::cAsciiString& edInfoID,
                                 const kstd::cAsciiString& edInfoCustom)
    : msIdentifier(identifier), msType(type), msTransferType(transferType), muiId(id),
      muiProgress(progress), msEDInfoType(edInfoType), msEDInfoID(edInfoID),
      msEDInfoCustom(edInfoCustom) {}

void cTransferHeader::serialize(ksa::cAbstractSerializer& s) {
    s.newLabel(kstd::cAsciiString("Header"));
    ksa::cContext context(s.newContext(nullptr));
    s.newLabel(kstd::cAsciiString("type")).store(msType);
    s.newLabel(kstd::cAsciiString("identifier")).store(msIdentifier);
    s.newLabel(kstd::cAsciiString("transferType")).store(msTransferType);
    s.newLabel(kstd::cAsciiString("Id")).store(static_cast<unsigned int>(muiId));
    s.newLabel(kstd::cAsciiString("progress")).store(static_cast<unsigned int>(muiProgress));
    s.newLabel(kstd::cAsciiString("EDInfoType")).store(msEDInfoType);
    s.newLabel(kstd::cAsciiString("EDInfoID")).store(msEDInfoID);
    s.newLabel(kstd::cAsciiString("EDInfoCustom")).store(msEDInfoCustom);
    context.release();
    mbSerialized = true;
}

void cTransferHeader::deserialize(ksa::cAbstractDeserializer& d) {
    if (!d.tryFindLabel(kstd::cAsciiString("Header"))) {
        trace(__LINE__, "cTransferHeader::deserialize: NO Header found.");
        return;
    }
    trace(__LINE__, "cTransferHeader::deserialize: Header found.");
    ksa::cContext context(d.getContext(nullptr));
    // By position: the device plug-ins rely on this order, not on the labels.
    d.load(msType);
    d.load(msIdentifier);
    d.load(msTransferType);
    unsigned int value = 0;
    d.load(value);
    muiId = value;
    d.load(value);
    muiProgress = value;
    readOptional(d, "EDInfoType", "Found msEDInfoType:", msEDInfoType);
    readOptional(d, "EDInfoID", "Found msEDInfoID:", msEDInfoID);
    readOptional(d, "EDInfoCustom", "Found msEDInfoCustom:", msEDInfoCustom);
    context.release();
    mbDeserialized = true;
}
